#include "platform/audio/SoundDevice.h"

#include "platform/audio/ClipSynth.h"
#include "platform/audio/VoiceMixer.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <cstdint>

namespace engine {

namespace {

constexpr int kStereo = 2;
constexpr int kChunkFrames = 1024;  // device buffer: about 23 ms at 44.1 kHz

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

class MixerDevice final : public SoundDevice {
public:
    ~MixerDevice() override {
        if (!opened_) return;
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(Log& log, VoiceMixer& mixer) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log.warning(fmt::format("no sound: {}", SDL_GetError()));
            return false;
        }
        // No format changes allowed: SDL converts to what the card takes.
        if (Mix_OpenAudioDevice(clips::kSampleRate, AUDIO_S16SYS, kStereo, kChunkFrames, nullptr, 0) != 0) {
            log.warning(fmt::format("no sound: {}", Mix_GetError()));
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        opened_ = true;
        Mix_AllocateChannels(0);  // the mixer's own voices do the mixing
        if (!mixer.loaded()) mixer.load(clips::generateAll());
        Mix_HookMusic(&pull, &mixer);
        return true;
    }

private:
    static void pull(void* mixer, Uint8* stream, int bytes) {
        static_cast<VoiceMixer*>(mixer)->render(reinterpret_cast<std::int16_t*>(stream),
                                                bytes / static_cast<int>(kStereo * sizeof(std::int16_t)));
    }

    QuietAlsa quietAlsa_;  // first: outlives the sound device, closed in the destructor's body
    bool opened_ = false;
};

}  // namespace

std::unique_ptr<SoundDevice> openSoundDevice(Log& log, VoiceMixer& mixer) {
    auto out = std::make_unique<MixerDevice>();
    if (!out->open(log, mixer)) return nullptr;
    return out;
}

}  // namespace engine
