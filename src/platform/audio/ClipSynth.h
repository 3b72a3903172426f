#pragma once
// The game's sounds, made at start-up from a few lines of maths so the
// repository holds no audio files. 16-bit mono at kSampleRate.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::clips {

inline constexpr int kSampleRate = 44100;  // samples per second

inline constexpr const char* kClick = "click";
inline constexpr const char* kExplosion = "explosion";
inline constexpr const char* kPickup = "pickup";
inline constexpr const char* kHit = "hit";
inline constexpr const char* kVoice = "voice";
inline constexpr const char* kShotPistol = "shot_pistol";
inline constexpr const char* kShotRifle = "shot_rifle";
inline constexpr const char* kShotSmg = "shot_smg";
inline constexpr const char* kShotSniper = "shot_sniper";

struct Clip {
    std::string name;
    std::vector<std::int16_t> samples;
};

std::vector<Clip> generateAll();

}  // namespace engine::clips
