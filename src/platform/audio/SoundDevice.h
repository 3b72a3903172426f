#pragma once
// SoundDevice: the sound card, pulling the mix from the engine's VoiceMixer
// (16-bit stereo at clips::kSampleRate) while it is open. Opening it makes
// the game's clips (ClipSynth.h) and hands them to the mixer. Null (the
// reason logged once, "no sound: ...") when there is no device.

#include <memory>

namespace engine {

class Log;
class VoiceMixer;

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
};

// The mixer must outlive the device.
std::unique_ptr<SoundDevice> openSoundDevice(Log& log, VoiceMixer& mixer);

}  // namespace engine
