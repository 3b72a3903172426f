#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipSynth.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr int kChannels = 32;      // sounds at once
constexpr int kChunkBytes = 1024;  // mixer buffer: about 11 ms at 44.1 kHz

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own error lines to stderr while SDL looks for a sound
// device (eight of them on a machine without a sound card), before SDL
// reports the failure that our one warning names. Its printer is replaced
// while the mixer lives. The library is the one SDL uses: one copy per
// process. Where it is missing, SDL does not use ALSA either.
class QuietAlsa {
public:
    QuietAlsa() {
        lib_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (lib_) setHandler(&ignoreAlsaError);
    }
    ~QuietAlsa() {
        if (!lib_) return;
        setHandler(nullptr);  // ALSA's own printer again
        dlclose(lib_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void setHandler(Handler handler) {
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"))) set(handler);
    }

    void* lib_ = nullptr;
};

class MixerOutput final : public AudioOutput {
public:
    ~MixerOutput() override {
        if (!opened_) return;
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(Log& log) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log.warning(fmt::format("no sound: {}", SDL_GetError()));
            return false;
        }
        if (Mix_OpenAudio(clips::kSampleRate, AUDIO_S16SYS, 1, kChunkBytes) != 0) {
            log.warning(fmt::format("no sound: {}", Mix_GetError()));
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        opened_ = true;
        Mix_AllocateChannels(kChannels);
        serials_.assign(kChannels, 0);
        for (auto& clip : clips::generateAll()) {
            auto& pcm = pcm_[clip.name];
            pcm = std::move(clip.samples);
            Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                                 static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
            if (chunk) chunks_[clip.name] = chunk;
        }
        return true;
    }

    Voice play(std::string_view clip, float volume, bool loop) override {
        auto it = chunks_.find(std::string(clip));
        if (it == chunks_.end()) return {};
        const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return {};
        Mix_Volume(channel, toMixer(volume));
        if (paused_) Mix_Pause(channel);
        return {channel, ++serials_[static_cast<std::size_t>(channel)]};
    }

    void stop(Voice v) override {
        if (current(v)) Mix_HaltChannel(v.channel);
    }
    void setVolume(Voice v, float volume) override {
        if (current(v)) Mix_Volume(v.channel, toMixer(volume));
    }
    bool playing(Voice v) const override { return current(v) && Mix_Playing(v.channel); }

    void setPaused(bool paused) override {
        if (paused == paused_) return;
        paused_ = paused;
        if (paused) {
            Mix_Pause(-1);
        } else {
            Mix_Resume(-1);
        }
    }

private:
    static int toMixer(float volume) {
        return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
    }
    bool current(Voice v) const {
        return v.valid() && v.channel < kChannels && serials_[static_cast<std::size_t>(v.channel)] == v.serial;
    }

    QuietAlsa quietAlsa_;  // first: outlives the sound device, closed in the destructor's body
    bool opened_ = false;
    bool paused_ = false;
    std::unordered_map<std::string, std::vector<std::int16_t>> pcm_;  // the chunks point into these
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::uint64_t> serials_;
};

}  // namespace

std::unique_ptr<AudioOutput> openMixerOutput(Log& log) {
    auto out = std::make_unique<MixerOutput>();
    if (!out->open(log)) return nullptr;
    return out;
}

}  // namespace engine
