#pragma once
// The eleven controls a player may move, by the key word their stored places
// use (controls/LayoutControls.h). Each stands where data/scenes/GamePlay.json
// puts it under "HUD/GamePlayPanel", until the player drags it; the layout
// editors' copies start at the same places, so both show the same layout.

#include "content/scenes/ScreenData.h"

#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace content {

struct LayoutControl {
    std::string_view key;      // node name of the editor's copy and the stored keys' stem
    std::string_view path;     // of the control, under the play panel
    std::string_view caption;  // on the editor's copy
};

inline constexpr std::array<LayoutControl, 11> kLayoutControls = {{
    {"Fire", "Controls/Fire", "Fire"},
    {"Zoom", "Controls/Zoom", "Aim"},
    {"GunChange", "Controls/GunChange", "Swap"},
    {"GunPickup", "Controls/GunPickup", "Take"},
    {"GunDrop", "Controls/GunDrop", "Drop"},
    {"Jump", "Controls/Jump", "Jump"},
    {"Movement", "Controls/Movement", "Move"},
    {"Reload", "Controls/Reload", "R"},
    {"Run", "Controls/Run", "Run"},
    {"Crouch", "Controls/Crouch", "C"},
    {"Gernade", "GrenadeButton", "G"},
}};

inline constexpr std::string_view kPlayPanel = "HUD/GamePlayPanel";

// Centre and size on the reference screen, as authored.
struct ControlPlace {
    glm::vec2 centre{0.0f};
    glm::vec2 size{0.0f};
    std::optional<AnchorEdge> anchor;  // the edge it keeps to, as the level's screen says
};

// The control's place in the level's screen (`gamePlay`, GamePlay.json's),
// or DataFileError naming the file and the control's node when it has none.
ControlPlace authoredPlace(const ScreenData& gamePlay, const LayoutControl& control);
// Every control's place, checked once as the screens load.
void checkControlPlaces(const ScreenData& gamePlay);

}  // namespace content
