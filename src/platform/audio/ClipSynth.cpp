/*
 * Synthesises the game's effects from sines, noise and filters, and adds the music loops to them.
 * Each effect is a function of time that render evaluates sample by sample into a raw signal,
 * which make turns into a named clip at a given peak. Guns share one recipe driven by a table,
 * while the other effects have their own shapes. The set of names is listed separately from the
 * generator, so a new effect outside the gun table has to be added in both places.
 */
#include "platform/audio/ClipSynth.h"

#include "platform/audio/SynthParts.h"

#include <algorithm>
#include <array>
#include <functional>

namespace engine::clips {

using namespace synth;

namespace {

// Peaks, as shares of full scale: the blast loudest, shots next, the
// interface and confirmations under them, steps well below.
constexpr float kBlastPeak = 0.9f;
constexpr float kShotPeak = 0.8f;
constexpr float kCuePeak = 0.5f;
constexpr float kStepPeak = 0.35f;
constexpr float kEdge = 0.002f;  // seconds of fade in: no click at a clip's start

// `shape(t)` gives the raw signal at t seconds; toSamples scales it.
std::vector<float> render(float seconds, const std::function<float(float)>& shape) {
    const int n = samplesFor(seconds);
    std::vector<float> out(static_cast<std::size_t>(n));
    // Samples are asked for once each and in rising time; shapes that draw noise or run filters
    // depend on that order.
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = shape(timeOf(i));
    return out;
}

// The weights inside a shape set the balance between its parts, while `peak` carries the level of
// the whole clip to toSamples.
Clip make(std::string name, float peak, const std::vector<float>& signal) {
    return Clip{std::move(name), toSamples(signal, peak)};
}

// What sets one gun's shot apart from another's.
struct ShotVoice {
    const char* name;
    float seconds;
    // Larger is shorter: at 26 per second the body is down to about 7 percent after 0.1 s.
    float decay;      // per second, of the body
    float thumpHz;    // the low punch under the noise
    float brightHz;   // how much of the noise's top is kept
    float crack;      // weight of the first few milliseconds of high noise
    float echoDelay;  // seconds to a softer copy of the body (0: none)
    std::uint32_t seed;
};

// Rows follow the field order of ShotVoice. Both names and generateAll walk this table, so a new
// gun needs a row and a larger array size, but no edit there.
constexpr std::array<ShotVoice, 6> kShots = {{
    {kShotAk47, 0.28f, 26.0f, 120.0f, 3200.0f, 0.8f, 0.0f, 11u},
    {kShotMachineGun, 0.2f, 34.0f, 95.0f, 2200.0f, 0.5f, 0.0f, 12u},
    {kShotPistol, 0.22f, 32.0f, 190.0f, 5200.0f, 1.0f, 0.0f, 13u},
    {kShotM416, 0.24f, 30.0f, 150.0f, 4200.0f, 0.7f, 0.0f, 14u},
    {kShotMp5, 0.14f, 48.0f, 240.0f, 1600.0f, 0.3f, 0.0f, 15u},
    {kShotSniper, 0.9f, 9.0f, 70.0f, 6000.0f, 1.2f, 0.22f, 16u},
}};

std::vector<float> shot(const ShotVoice& v) {
    Noise noise(v.seed);
    LowPass tone(v.brightHz);
    HighPass crack(3000.0f);
    std::vector<float> body = render(v.seconds, [&](float t) {
        const float n = noise.next();
        const float env = std::exp(-v.decay * t);
        // Gone almost at once: after 10 ms the factor is exp(-4), about 0.02.
        const float snap = v.crack * std::exp(-400.0f * t) * crack(n);
        // The frequency given to the thump starts at three times thumpHz and settles on it, so a
        // 120 Hz thump begins at 360.
        return attack(t, kEdge) * (env * (0.8f * tone(n) + 0.6f * sine(v.thumpHz * (1.0f + 2.0f * std::exp(-60.0f * t)), t)) + snap);
    });
    if (v.echoDelay > 0.0f) {
        const auto lag = static_cast<std::size_t>(samplesFor(v.echoDelay));
        // Runs from the end backwards so that body[i - lag] is still the dry signal; going
        // forwards would feed echoes into later echoes. With a decay of 9 the body has fallen to
        // about 0.14 after 0.22 s, so the 0.35 copy stands out.
        for (std::size_t i = body.size(); i-- > lag;) body[i] += 0.35f * body[i - lag];
    }
    // The last few milliseconds fade out so the cut at the end is silent.
    const std::size_t tail = static_cast<std::size_t>(samplesFor(0.01f));
    // Counts from the last sample, which is multiplied by 0, up to nearly full level 10 ms
    // earlier. It comes after the echo so that the echo is faded too.
    for (std::size_t i = 0; i < tail && i < body.size(); ++i) body[body.size() - 1 - i] *= static_cast<float>(i) / tail;
    return body;
}

// A metal click: a few inharmonic partials ringing down.
float clank(float t, float decay, std::initializer_list<float> partials) {
    float sum = 0.0f;
    float weight = 1.0f;
    for (float hz : partials) {
        sum += weight * sine(hz, t);
        // Each further partial is weaker: 1, 0.6, 0.36. The order of the list therefore decides
        // which pitch dominates.
        weight *= 0.6f;
    }
    return attack(t, kEdge) * std::exp(-decay * t) * sum;
}

std::vector<float> blast() {
    Noise noise(21u);
    LowPass rumble(180.0f);
    LowPass rumble2(180.0f);
    HighPass crack(2000.0f);
    return render(1.8f, [&](float t) {
        const float n = noise.next();
        // Two low-pass filters in series cut the noise above the rumble more steeply than one;
        // each needs its own object because they filter different signals.
        const float low = rumble2(rumble(n));
        // The tone under the rumble slides from 78 towards 48 in its frequency argument while the
        // whole body dies away, to about 1 percent at 1.8 s.
        const float body = std::exp(-2.6f * t) * (6.0f * low + 0.5f * sine(48.0f + 30.0f * std::exp(-8.0f * t), t));
        const float snap = 0.6f * std::exp(-60.0f * t) * crack(n);
        return attack(t, 0.004f) * (body + snap);
    });
}

std::vector<float> reload() {
    // Magazine out, magazine in, the bolt: three clicks with a rattle between.
    Noise noise(31u);
    HighPass hiss(2500.0f);
    return render(0.8f, [&](float t) {
        float s = 0.0f;
        // Each click gets time counted from its own start, and overlapping tails add up.
        for (float at : {0.0f, 0.32f, 0.6f})
            if (t >= at) s += clank(t - at, 70.0f, {2300.0f, 3450.0f, 5100.0f});
        const float rattle = (t > 0.1f && t < 0.3f) ? 0.08f * hiss(noise.next()) : 0.0f;
        return s + rattle;
    });
}

float stepEnvelope(float t, float rise, float fall) { return attack(t, rise) * std::exp(-fall * t); }

std::vector<float> step(const char* name) {
    // As a string_view, the comparisons below test the text and not the pointers.
    const std::string_view which = name;
    // The seed depends only on the length of the name, so names of equal length share one.
    Noise noise(static_cast<std::uint32_t>(which.size()) * 97u + 41u);
    if (which == kStepSand) {
        LowPass grit(700.0f);
        return render(0.16f, [&](float t) { return stepEnvelope(t, 0.01f, 28.0f) * grit(noise.next()); });
    }
    if (which == kStepGrass) {
        HighPass swish(1500.0f);
        LowPass soft(6000.0f);
        return render(0.2f, [&](float t) { return stepEnvelope(t, 0.03f, 22.0f) * soft(swish(noise.next())); });
    }
    if (which == kStepConcrete) {
        LowPass body(1200.0f);
        return render(0.1f, [&](float t) {
            return stepEnvelope(t, kEdge, 55.0f) * (0.7f * body(noise.next()) + 0.5f * sine(210.0f, t));
        });
    }
    // Reached by the metal step and by any name not matched above: a ringing clank with a short
    // burst of noise.
    return render(0.25f, [&](float t) {
        return clank(t, 18.0f, {1250.0f, 2600.0f, 3900.0f}) + stepEnvelope(t, kEdge, 60.0f) * 0.3f * noise.next();
    });
}

}  // namespace

std::string_view levelMusic(int number) {
    // Numbers below 1 count as level 1. Subtracting 1 first puts levels 1 to kLevelsPerGroup in
    // group 0, and groups from 2 upwards all share the ridge track.
    const int group = (std::max(number, 1) - 1) / kLevelsPerGroup;
    if (group == 0) return kMusicDesert;
    if (group == 1) return kMusicForest;
    return kMusicRidge;
}

std::vector<std::string> names() {
    std::vector<std::string> out = {kClick,  kExplosion, kPickup,       kHit,           kKill,
                                    kVoice,  kReload,    kEmpty,        kGrenadeThrow,  kGrenadeBounce,
                                    kStepSand, kStepGrass, kStepConcrete, kStepMetal, kMusicMenu,
                                    kMusicDesert, kMusicForest, kMusicRidge};
    for (const ShotVoice& v : kShots) out.emplace_back(v.name);
    return out;
}

std::vector<Clip> generateAll() {
    std::vector<Clip> out;
    out.push_back(make(kClick, kCuePeak, render(0.03f, [](float t) {
                           return attack(t, kEdge) * std::exp(-150.0f * t) * sine(1800.0f, t);
                       })));
    for (const ShotVoice& v : kShots) out.push_back(make(v.name, kShotPeak, shot(v)));
    out.push_back(make(kExplosion, kBlastPeak, blast()));
    out.push_back(make(kPickup, kCuePeak, render(0.25f, [](float t) {
                           const float hz = t < 0.1f ? 880.0f : 1320.0f;  // two rising notes
                           // Time restarts for the second note, so it gets its own fade in, while
                           // the decay keeps running on t: the second note enters at about 0.55.
                           const float at = t < 0.1f ? t : t - 0.1f;
                           return attack(at, kEdge) * std::exp(-6.0f * t) * sine(hz, t);
                       })));
    Noise grit(41u);
    out.push_back(make(kHit, kCuePeak, render(0.15f, [&](float t) {
                           return attack(t, kEdge) * std::exp(-30.0f * t) * (0.6f * sine(120.0f, t) + 0.3f * grit.next());
                       })));
    out.push_back(make(kKill, kCuePeak, render(0.4f, [](float t) {
                           // A bell's two rising strikes: heard over gunfire, never mistaken for it.
                           const float second = t >= 0.09f ? std::exp(-9.0f * (t - 0.09f)) * sine(1760.0f, t) : 0.0f;
                           // By the second strike at 0.09 s the first has decayed to about 0.34,
                           // so the higher note stands out.
                           return attack(t, kEdge) * (std::exp(-12.0f * t) * sine(1320.0f, t) + second);
                       })));
    out.push_back(make(kVoice, kCuePeak, render(0.4f, [](float t) {
                           // A short hummed tone where a spoken line would be, with a gentle vibrato.
                           const float env = std::min(1.0f, t * 20.0f) * std::min(1.0f, (0.4f - t) * 10.0f);
                           return env * sine(220.0f + 6.0f * sine(5.0f, t), t);
                       })));
    out.push_back(make(kReload, kCuePeak, reload()));
    out.push_back(make(kEmpty, kCuePeak, render(0.06f, [](float t) { return clank(t, 90.0f, {1150.0f, 1900.0f}); })));
    Noise air(51u);
    LowPass whoosh(900.0f);
    out.push_back(make(kGrenadeThrow, kCuePeak, render(0.35f, [&](float t) {
                           // Half a sine wave over the clip: 0 at both ends and 1 at 0.175 s.
                           // Squaring it below softens the start and the end.
                           const float swell = std::sin(glm::pi<float>() * t / 0.35f);
                           return swell * swell * whoosh(air.next());
                       })));
    out.push_back(make(kGrenadeBounce, kCuePeak, render(0.15f, [](float t) {
                           return clank(t, 35.0f, {880.0f, 1430.0f, 2310.0f});
                       })));
    for (const char* name : {kStepSand, kStepGrass, kStepConcrete, kStepMetal})
        out.push_back(make(name, kStepPeak, step(name)));
    for (Clip& loop : musicLoops()) out.push_back(std::move(loop));
    return out;
}

}  // namespace engine::clips
