#pragma once
// The game's sounds, made at start-up from a few lines of maths so the
// repository holds no audio files. 16-bit mono at kSampleRate. Each clip is
// scaled to its own peak (below full scale) instead of being cut at it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::clips {

inline constexpr int kSampleRate = 44100;  // samples per second

inline constexpr const char* kClick = "click";
inline constexpr const char* kExplosion = "explosion";  // the grenade's blast
inline constexpr const char* kPickup = "pickup";
inline constexpr const char* kHit = "hit";    // a shot landing on a body
inline constexpr const char* kKill = "kill";  // the confirmation of a kill
inline constexpr const char* kVoice = "voice";
inline constexpr const char* kReload = "reload";
inline constexpr const char* kEmpty = "empty";  // the trigger on an empty magazine
inline constexpr const char* kGrenadeThrow = "grenade_throw";
inline constexpr const char* kGrenadeBounce = "grenade_bounce";

// One shot per weapon of the table (data/weapons.json `sound`).
inline constexpr const char* kShotAk47 = "shot_ak47";
inline constexpr const char* kShotMachineGun = "shot_machinegun";
inline constexpr const char* kShotPistol = "shot_pistol";
inline constexpr const char* kShotM416 = "shot_m416";
inline constexpr const char* kShotMp5 = "shot_mp5";
inline constexpr const char* kShotSniper = "shot_sniper";

// Footsteps, one per kind of ground (Surface.h).
inline constexpr const char* kStepSand = "step_sand";
inline constexpr const char* kStepGrass = "step_grass";
inline constexpr const char* kStepConcrete = "step_concrete";
inline constexpr const char* kStepMetal = "step_metal";

// Music loops: the front end's, and one for each group of levels.
inline constexpr const char* kMusicMenu = "music_menu";
inline constexpr const char* kMusicDesert = "music_desert";  // levels 1-10
inline constexpr const char* kMusicForest = "music_forest";  // levels 11-20
inline constexpr const char* kMusicRidge = "music_ridge";    // levels 21 on

inline constexpr int kLevelsPerGroup = 10;
// The music of the group level `number` (1-based) belongs to.
std::string_view levelMusic(int number);

struct Clip {
    std::string name;
    std::vector<std::int16_t> samples;
    bool loop = false;  // music: its end runs on into its start
};

std::vector<Clip> generateAll();
// The names generateAll() makes, without making them (runs with no sound).
std::vector<std::string> names();

}  // namespace engine::clips
