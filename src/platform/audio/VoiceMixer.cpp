/*
 * Turns requests for sounds and music into a stereo 16-bit stream. start() puts an effect in one
 * of a fixed set of slots, while playMusic() and releaseMusic() edit a list of claims from which
 * followClaims() picks the track. render() reads slots, tracks and volumes to produce frames,
 * moving positions and fades on as it goes. One non-recursive mutex guards this state, and the
 * private helpers expect it to be held already.
 */
#include "platform/audio/VoiceMixer.h"

#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr float kOutputScale = 32767.0f;
constexpr float kDuckSeconds = 0.25f;

float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

VoiceMixer::VoiceMixer(std::vector<std::string> known) {
    for (auto& name : known) known_.insert(std::move(name));
}

// Slots and tracks point into pcm_; a std::map keeps its elements in place when others are
// inserted, so those pointers last.
void VoiceMixer::load(std::vector<clips::Clip> clips) {
    std::lock_guard lock(mutex_);
    for (auto& clip : clips) {
        known_.insert(clip.name);
        pcm_[clip.name] = Pcm{std::move(clip.samples), clip.loop};
    }
    // Music asked for before its samples came has a null pcm and has stayed at position 0, so it
    // now plays from its beginning.
    music_.pcm = find(music_.clip);
}

const VoiceMixer::Pcm* VoiceMixer::find(std::string_view clip) const {
    auto it = pcm_.find(clip);
    return it == pcm_.end() ? nullptr : &it->second;
}

void VoiceMixer::note(std::string_view clip, Bus bus, Priority priority, StereoGains gains) {
    auto it = counts_.find(clip);
    if (it == counts_.end()) it = counts_.emplace(std::string(clip), 0).first;
    ++it->second;
    recent_.push_back({std::string(clip), bus, priority, gains});
    if (recent_.size() > kRecentKept) recent_.pop_front();
}

Voice VoiceMixer::play(std::string_view clip, float volume, bool loop) {
    return start({.clip = clip, .volume = volume, .loop = loop});
}

// A free slot; else the one the new sound may take: the lowest priority,
// the quietest of those, the oldest of those; -1 when the new sound loses.
int VoiceMixer::slotFor(Priority priority, float loudness) const {
    int victim = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        if (!s.pcm) return i;
        if (victim < 0) {
            victim = i;
            continue;
        }
        const Slot& v = slots_[static_cast<std::size_t>(victim)];
        if (s.priority != v.priority) {
            if (s.priority < v.priority) victim = i;
        } else if (s.loudness() != v.loudness()) {
            if (s.loudness() < v.loudness()) victim = i;
        } else if (s.serial < v.serial) {
            victim = i;
        }
    }
    // Every slot is busy here, so victim is set. On a full tie the newcomer wins: if the weakest
    // slot has the same priority and loudness 0.3, a new sound of 0.2 gets -1 and one of 0.3 takes
    // the slot.
    const Slot& v = slots_[static_cast<std::size_t>(victim)];
    if (v.priority > priority || (v.priority == priority && v.loudness() > loudness)) return -1;
    return victim;
}

Voice VoiceMixer::start(const SoundRequest& r) {
    std::lock_guard lock(mutex_);
    if (!known_.contains(r.clip)) return {};
    const StereoGains gains{unit(r.gains.left), unit(r.gains.right)};
    // Counted before the sample and slot checks, so a sound that finds no samples or loses its
    // place to others still shows in heard() and recent().
    note(r.clip, Bus::Effects, r.priority, gains);
    const Pcm* pcm = find(r.clip);
    // An empty clip must not reach a slot: render() reads a sample before it checks the position.
    if (!pcm || pcm->samples.empty()) return {};
    const float volume = unit(r.volume);
    const int channel = slotFor(r.priority, volume * std::max(gains.left, gains.right));
    if (channel < 0) return {};
    // The serial goes up with each start, so a Voice kept from an earlier sound in this slot no
    // longer matches, and stop() or setVolume() through it leaves the new sound alone.
    slots_[static_cast<std::size_t>(channel)] = Slot{pcm, 0, volume, gains, r.loop, r.priority, ++serial_};
    return {channel, serial_};
}

void VoiceMixer::stop(Voice v) {
    std::lock_guard lock(mutex_);
    if (!v.valid() || v.channel >= kMaxVoices) return;
    Slot& s = slots_[static_cast<std::size_t>(v.channel)];
    if (s.serial == v.serial) s.pcm = nullptr;
}

void VoiceMixer::setVolume(Voice v, float volume) {
    std::lock_guard lock(mutex_);
    if (!v.valid() || v.channel >= kMaxVoices) return;
    Slot& s = slots_[static_cast<std::size_t>(v.channel)];
    if (s.serial == v.serial) s.volume = unit(volume);
}

bool VoiceMixer::playing(Voice v) const {
    std::lock_guard lock(mutex_);
    if (!v.valid() || v.channel >= kMaxVoices) return false;
    const Slot& s = slots_[static_cast<std::size_t>(v.channel)];
    return s.serial == v.serial && s.pcm;
}

void VoiceMixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

// A track claimed again moves to the back and keeps its holder count. After A, B, A the list is B
// (1), A (2); A must be released twice before B sounds again, from its beginning.
void VoiceMixer::playMusic(std::string_view clip) {
    std::lock_guard lock(mutex_);
    if (!known_.contains(clip)) return;
    auto it = std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.clip == clip; });
    Claim claim = it == claims_.end() ? Claim{std::string(clip), 0} : *it;
    if (it != claims_.end()) claims_.erase(it);
    ++claim.holders;
    claims_.push_back(std::move(claim));
    followClaims();
}

void VoiceMixer::releaseMusic(std::string_view clip) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.clip == clip; });
    if (it == claims_.end()) return;
    if (--it->holders <= 0) claims_.erase(it);
    followClaims();
}

// The latest claim sounds. The same track as now plays on (even one fading
// out: the next scene's copy of it caught it); another starts from the top
// while the one before fades.
void VoiceMixer::followClaims() {
    // With no claims left the track is only let go: nextMusic() fades it out and clears it, so a
    // claim made before then can pick it up mid-fade.
    if (claims_.empty()) {
        music_.held = false;
        return;
    }
    const std::string& wanted = claims_.back().clip;
    if (music_.clip == wanted) {
        music_.held = true;
        return;
    }
    note(wanted, Bus::Music, Priority::Cue, {});
    if (!music_.clip.empty()) {
        outgoing_ = music_;
        outgoing_.held = false;
    }
    music_ = Track{wanted, find(wanted), 0, 0.0f, true};
}

void VoiceMixer::muteMusic(bool muted) {
    std::lock_guard lock(mutex_);
    musicMuted_ = muted;
}

void VoiceMixer::setBusVolume(Bus bus, float volume) {
    std::lock_guard lock(mutex_);
    (bus == Bus::Music ? musicVolume_ : effectsVolume_) = unit(volume);
}

float VoiceMixer::busVolume(Bus bus) const {
    std::lock_guard lock(mutex_);
    return bus == Bus::Music ? musicVolume_ : effectsVolume_;
}

void VoiceMixer::setMusicDucked(bool ducked) {
    std::lock_guard lock(mutex_);
    ducked_ = ducked;
}

// Both states are set again every frame, so a setPaused() or setMusicDucked() call from elsewhere
// lasts only until the next frameEnd().
void VoiceMixer::frameEnd(World& world) {
    setPaused(world.audioPaused());
    setMusicDucked(world.timeScale() == 0.0);
}

float VoiceMixer::nextMusic(Track& track, float fadeStep) {
    if (track.clip.empty()) return 0.0f;
    track.level = track.held ? std::min(1.0f, track.level + fadeStep) : std::max(0.0f, track.level - fadeStep);
    // A released track that reaches zero is reset, which empties its clip name; the same clip
    // claimed later starts from the top.
    if (track.level <= 0.0f && !track.held) {
        track = Track{};
        return 0.0f;
    }
    if (!track.pcm || track.pcm->samples.empty()) return 0.0f;
    const float s = static_cast<float>(track.pcm->samples[track.position]) * kSampleScale;
    track.position = (track.position + 1) % track.pcm->samples.size();
    return s * track.level;
}

void VoiceMixer::render(std::int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    // Nothing advances while paused: voices, fades and ducking go on from where they stopped.
    if (paused_) {
        std::fill(out, out + 2 * frames, std::int16_t{0});
        return;
    }
    const float fadeStep = 1.0f / (kMusicFadeSeconds * clips::kSampleRate);
    const float duckStep = 1.0f / (kDuckSeconds * clips::kSampleRate);
    for (int f = 0; f < frames; ++f) {
        float left = 0.0f;
        float right = 0.0f;
        for (Slot& s : slots_) {
            if (!s.pcm) continue;
            const float x = static_cast<float>(s.pcm->samples[s.position]) * kSampleScale * s.volume * effectsVolume_;
            left += x * s.gains.left;
            right += x * s.gains.right;
            // Checked after each step, so position is a valid index whenever the slot is read; a
            // one-shot that ends frees its slot.
            if (++s.position >= s.pcm->samples.size()) {
                s.position = 0;
                if (!s.loop) s.pcm = nullptr;
            }
        }
        // Mute wins over ducking. The step covers the whole 0..1 range in 0.25 s, so going from 1
        // to 0.35 takes about 0.16 s, and min and max stop it exactly on the target.
        const float towards = musicMuted_ ? 0.0f : ducked_ ? kMusicDucked : 1.0f;
        duck_ = duck_ > towards ? std::max(towards, duck_ - duckStep) : std::min(towards, duck_ + duckStep);
        const float m = (nextMusic(music_, fadeStep) + nextMusic(outgoing_, fadeStep)) * musicVolume_ * duck_;
        left += m;
        right += m;
        limiter_.process(left, right);
        out[2 * f] = static_cast<std::int16_t>(std::lround(left * kOutputScale));
        out[2 * f + 1] = static_cast<std::int16_t>(std::lround(right * kOutputScale));
    }
}

int VoiceMixer::heard(std::string_view clip) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(clip);
    return it == counts_.end() ? 0 : it->second;
}

std::deque<HeardSound> VoiceMixer::recent() const {
    std::lock_guard lock(mutex_);
    return recent_;
}

std::string VoiceMixer::music() const {
    std::lock_guard lock(mutex_);
    return music_.clip;
}

bool VoiceMixer::musicAudible() const {
    std::lock_guard lock(mutex_);
    return !music_.clip.empty() && music_.held && !musicMuted_ && !paused_;
}

}  // namespace engine
