#pragma once
// Where the level HUD's eleven on-screen controls sit until the player drags
// them (reference pixels, centre of each rectangle). The layout editor's
// copies start at the same places, so both show the same layout.

#include <glm/vec2.hpp>

#include <array>

namespace content {

struct ControlSpot {
    const char* name;     // the control's key word: node name and stored keys
    const char* caption;
    glm::vec2 centre;
    glm::vec2 size;
};

enum ControlIndex { kFire, kZoom, kGunChange, kGunPickup, kGunDrop, kJump, kMovement, kReload, kRun, kCrouch, kGernade };

inline constexpr std::array<ControlSpot, 11> kControlSpots = {{
    {"Fire", "Fire", {1150.0f, 300.0f}, {150.0f, 150.0f}},
    {"Zoom", "Aim", {980.0f, 260.0f}, {90.0f, 90.0f}},
    {"GunChange", "Swap", {850.0f, 532.0f}, {90.0f, 60.0f}},
    {"GunPickup", "Take", {950.0f, 532.0f}, {90.0f, 60.0f}},
    {"GunDrop", "Drop", {1050.0f, 532.0f}, {90.0f, 60.0f}},
    {"Jump", "Jump", {1200.0f, 450.0f}, {90.0f, 90.0f}},
    {"Movement", "Move", {215.0f, 150.0f}, {160.0f, 160.0f}},
    {"Reload", "R", {980.0f, 380.0f}, {90.0f, 90.0f}},
    {"Run", "Run", {1080.0f, 450.0f}, {90.0f, 90.0f}},
    {"Crouch", "C", {1210.0f, 130.0f}, {90.0f, 90.0f}},
    {"Gernade", "G", {1080.0f, 160.0f}, {100.0f, 100.0f}},
}};

}  // namespace content
