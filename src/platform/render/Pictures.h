#pragma once
// The pictures an Image can name, drawn by the program at start-up so the
// repository holds no image files. Each is white with grey detail and
// coverage in alpha, so an Image's colour tints it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

namespace pictures {
inline constexpr std::string_view kCrosshair = "crosshair";
inline constexpr std::string_view kArrowUp = "arrow_up";
inline constexpr std::string_view kArrowDown = "arrow_down";
inline constexpr std::string_view kArrowLeft = "arrow_left";
inline constexpr std::string_view kArrowRight = "arrow_right";
inline constexpr std::string_view kLock = "lock";
inline constexpr std::string_view kChest = "chest";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kPistol = "pistol";
inline constexpr std::string_view kM416 = "m416";
inline constexpr std::string_view kMp5 = "mp5";
inline constexpr std::string_view kSniper = "sniper";
inline constexpr std::string_view kGrenade = "grenade";
inline constexpr std::string_view kHealth = "health";
inline constexpr std::string_view kHitMarker = "hit_marker";    // four ticks round the crosshair's gap
inline constexpr std::string_view kDamageArc = "damage_arc";    // a crescent, its bulge up
inline constexpr std::string_view kScope = "scope";             // black round a clear circle
inline constexpr std::string_view kEdgeLeft = "edge_left";      // opaque at that edge, clear at the other
inline constexpr std::string_view kEdgeRight = "edge_right";
inline constexpr std::string_view kEdgeTop = "edge_top";
inline constexpr std::string_view kEdgeBottom = "edge_bottom";
// The touch controls: a round face, and what each does on it.
inline constexpr std::string_view kDisc = "disc";
inline constexpr std::string_view kRing = "ring";  // the active weapon slot's mark
inline constexpr std::string_view kFire = "fire";
inline constexpr std::string_view kAim = "aim";
inline constexpr std::string_view kReload = "reload";
inline constexpr std::string_view kJump = "jump";
inline constexpr std::string_view kRun = "run";
inline constexpr std::string_view kCrouch = "crouch";
inline constexpr std::string_view kSwap = "swap";
inline constexpr std::string_view kTake = "take";
inline constexpr std::string_view kDrop = "drop";
// The level's top row, on the same round faces.
inline constexpr std::string_view kSkip = "skip";
inline constexpr std::string_view kSettings = "settings";  // a cog
inline constexpr std::string_view kPause = "pause";
inline constexpr std::string_view kHalo = "halo";  // a thin circle round the control the layout editor has picked
}  // namespace pictures

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
};

std::vector<Picture> generatePictures();

}  // namespace engine::render
