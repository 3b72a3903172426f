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
    std::string_view key;   // node name of the editor's copy and the stored keys' stem
    std::string_view path;  // of the control, under the play panel
    std::string_view name;  // what the layout editor calls it once picked
};

inline constexpr std::array<LayoutControl, 11> kLayoutControls = {{
    {"Fire", "Controls/Fire", "Fire"},
    {"Zoom", "Controls/Zoom", "Aim"},
    {"GunChange", "Controls/GunChange", "Swap weapon"},
    {"GunPickup", "Controls/GunPickup", "Take weapon"},
    {"GunDrop", "Controls/GunDrop", "Drop weapon"},
    {"Jump", "Controls/Jump", "Jump"},
    {"Movement", "Controls/Movement", "Move stick"},
    {"Reload", "Controls/Reload", "Reload"},
    {"Run", "Controls/Run", "Run"},
    {"Crouch", "Controls/Crouch", "Crouch"},
    {"Gernade", "GrenadeButton", "Grenade"},
}};

// Pieces of the play panel beside the thumb controls that change sides with
// them in the left-handed layout, so none of the mirrored controls lands on them.
inline constexpr std::array<std::string_view, 3> kHandedPieces = {"HealthButton", "HealthKits", "GrenadeCount"};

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
// The control's node as the level's screen has it (its pictures for the
// editor's copy), or the same DataFileError.
const NodeSpec& controlSpec(const ScreenData& gamePlay, const LayoutControl& control);
// Every control's place, checked once as the screens load.
void checkControlPlaces(const ScreenData& gamePlay);

}  // namespace content
