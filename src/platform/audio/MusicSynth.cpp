// The music loops: chords, a bass line, an arpeggio and drums, written into
// a ring as long as the loop, so a note still sounding at the end carries on
// at the start and the loop has no seam.
#include "platform/audio/SynthParts.h"

#include <array>
#include <cmath>
#include <functional>

namespace engine::clips::synth {

namespace {

constexpr float kMusicPeak = 0.6f;  // of full scale; the music bus turns it down further
constexpr int kBeatsPerBar = 4;
constexpr int kChordsPerLoop = 4;
constexpr float kEdge = 0.004f;  // seconds of fade in of every note

// A sine by rotation: no library call per sample.
struct Osc {
    double c = 1.0, s = 0.0, dc, ds;
    explicit Osc(float hz) : dc(std::cos(glm::two_pi<double>() * hz / kSampleRate)), ds(std::sin(glm::two_pi<double>() * hz / kSampleRate)) {}
    float next() {
        const double out = s;
        const double nc = c * dc - s * ds;
        s = s * dc + c * ds;
        c = nc;
        return static_cast<float>(out);
    }
};

float midiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

struct Chord {
    int root;   // midi note
    bool minor;
    std::array<int, 3> notes() const { return {root, root + (minor ? 3 : 4), root + 7}; }
};

struct Song {
    const char* name;
    int bpm;  // 44100 * 60 / bpm is whole: every beat starts on a sample
    int bars;
    std::array<Chord, kChordsPerLoop> chords;  // an equal share of the bars each
    bool drums;  // the levels drive; the menu floats
    std::uint32_t seed;
};

constexpr std::array<Song, 4> kSongs = {{
    {kMusicMenu, 100, 8, {{{57, true}, {53, false}, {48, false}, {55, false}}}, false, 61u},
    {kMusicDesert, 120, 8, {{{50, true}, {51, false}, {50, true}, {48, false}}}, true, 62u},
    {kMusicForest, 105, 8, {{{52, true}, {48, false}, {55, false}, {50, false}}}, true, 63u},
    {kMusicRidge, 140, 8, {{{48, true}, {44, false}, {46, false}, {43, false}}}, true, 64u},
}};

class Ring {
public:
    explicit Ring(std::size_t n) : buf_(n, 0.0f) {}
    // Adds `voice(t)` for `seconds` from `start`, wrapping past the end.
    void add(std::size_t start, float seconds, const std::function<float(float)>& voice) {
        const int n = samplesFor(seconds);
        for (int i = 0; i < n; ++i) buf_[(start + static_cast<std::size_t>(i)) % buf_.size()] += voice(timeOf(i));
    }
    const std::vector<float>& samples() const { return buf_; }

private:
    std::vector<float> buf_;
};

// Held chord notes: two slightly detuned voices each, slow in and out.
void pad(Ring& ring, std::size_t at, float seconds, int note) {
    Osc a(midiHz(note) * 0.997f), b(midiHz(note) * 1.003f);
    const float release = 0.6f;
    ring.add(at, seconds + release, [=](float t) mutable {
        const float in = std::min(1.0f, t / 0.25f);
        const float out = t < seconds ? 1.0f : std::max(0.0f, 1.0f - (t - seconds) / release);
        return 0.12f * in * out * (a.next() + b.next());
    });
}

void bass(Ring& ring, std::size_t at, float seconds, int note) {
    Osc h1(midiHz(note)), h2(midiHz(note) * 2.0f), h3(midiHz(note) * 3.0f);
    ring.add(at, seconds, [=](float t) mutable {
        const float env = attack(t, kEdge) * std::exp(-5.0f * t) * std::min(1.0f, (seconds - t) / 0.01f);
        return 0.35f * env * (h1.next() + 0.5f * h2.next() + 0.25f * h3.next());
    });
}

void pluck(Ring& ring, std::size_t at, int note) {
    Osc h1(midiHz(note)), h3(midiHz(note) * 3.0f);
    const float seconds = 0.3f;
    ring.add(at, seconds, [=](float t) mutable {
        const float env = attack(t, kEdge) * std::exp(-12.0f * t) * std::min(1.0f, (seconds - t) / 0.01f);
        return 0.14f * env * (h1.next() + 0.3f * h3.next());
    });
}

void kick(Ring& ring, std::size_t at) {
    double phase = 0.0;
    ring.add(at, 0.3f, [=](float t) mutable {
        const float hz = 45.0f + 75.0f * std::exp(-30.0f * t);
        phase += glm::two_pi<double>() * hz / kSampleRate;
        return 0.6f * attack(t, kEdge) * std::exp(-9.0f * t) * static_cast<float>(std::sin(phase));
    });
}

void snare(Ring& ring, std::size_t at, Noise& noise) {
    Osc body(185.0f);
    LowPass soft(5000.0f);
    ring.add(at, 0.18f, [=, &noise](float t) mutable {
        const float env = attack(t, kEdge) * std::exp(-20.0f * t);
        return env * (0.25f * soft(noise.next()) + 0.2f * body.next());
    });
}

void hat(Ring& ring, std::size_t at, Noise& noise) {
    HighPass thin(7000.0f);
    ring.add(at, 0.05f, [=, &noise](float t) mutable {
        return 0.12f * attack(t, kEdge) * std::exp(-70.0f * t) * thin(noise.next());
    });
}

Clip loop(const Song& song) {
    const std::size_t beat = static_cast<std::size_t>(kSampleRate * 60 / song.bpm);
    const float beatSeconds = 60.0f / static_cast<float>(song.bpm);
    const int beats = song.bars * kBeatsPerBar;
    const int beatsPerChord = beats / kChordsPerLoop;
    Ring ring(beat * static_cast<std::size_t>(beats));
    Noise noise(song.seed);
    for (int c = 0; c < kChordsPerLoop; ++c) {
        const Chord chord = song.chords[static_cast<std::size_t>(c)];
        const std::size_t from = beat * static_cast<std::size_t>(c * beatsPerChord);
        for (int note : chord.notes()) pad(ring, from, beatSeconds * static_cast<float>(beatsPerChord), note);
        const int arpeggio[] = {0, 1, 2, 1};
        for (int b = 0; b < beatsPerChord; ++b) {
            const std::size_t at = from + beat * static_cast<std::size_t>(b);
            const int steps = song.drums ? 2 : 1;  // eighths when driving, quarters when floating
            for (int s = 0; s < steps; ++s) {
                const std::size_t when = at + beat * static_cast<std::size_t>(s) / static_cast<std::size_t>(steps);
                bass(ring, when, beatSeconds / static_cast<float>(steps) * 0.9f, chord.root - 24);
                pluck(ring, when, chord.notes()[static_cast<std::size_t>(arpeggio[(b * steps + s) % 4])] + 12);
                if (song.drums) hat(ring, when, noise);
            }
            if (song.drums && b % 2 == 0) kick(ring, at);
            if (song.drums && b % 2 == 1) snare(ring, at, noise);
            if (!song.drums && b % kBeatsPerBar == 0) kick(ring, at);
        }
    }
    return Clip{song.name, toSamples(ring.samples(), kMusicPeak), true};
}

}  // namespace

std::vector<Clip> musicLoops() {
    std::vector<Clip> out;
    for (const Song& song : kSongs) out.push_back(loop(song));
    return out;
}

}  // namespace engine::clips::synth
