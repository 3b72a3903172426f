#pragma once
// The settings a player chooses, kept in the store under their own keys and
// read with their defaults. A stored value out of range (an old or edited
// save) is held to the nearest end when read; the row is left as written.

#include <string_view>

namespace engine {
class PrefsStore;
}

struct SettingRange {
    float least;
    float most;
    float byDefault;
    float step;       // what one notch of its slider moves
    bool asPercent;   // shown as 0-100 %, else as a multiple ("1.5x")
};

struct PlayerSettings {
    // Multipliers of the view's turn per pixel dragged; aim's applies on top
    // while the gun is along its sights.
    static constexpr SettingRange kLookSensitivity{0.2f, 3.0f, 1.0f, 0.1f, false};
    static constexpr SettingRange kAimSensitivity{0.2f, 2.0f, 1.0f, 0.1f, false};
    static constexpr SettingRange kVolume{0.0f, 1.0f, 1.0f, 0.05f, true};
    static constexpr SettingRange kMusicVolume{0.0f, 1.0f, 0.5f, 0.05f, true};  // under the effects
    // The 3D view's share of the window's pixels along each side; the UI
    // stays sharp at every step.
    static constexpr SettingRange kRenderScale{0.5f, 1.0f, 1.0f, 0.05f, true};

    float lookSensitivity = kLookSensitivity.byDefault;
    float aimSensitivity = kAimSensitivity.byDefault;
    bool invertY = false;
    bool aimAssist = true;  // a thumb on glass needs it; on from the start
    float musicVolume = kMusicVolume.byDefault;
    float soundVolume = kVolume.byDefault;
    bool shadows = true;  // one cheap blended draw: on for every renderer
    float renderScale = kRenderScale.byDefault;

    static PlayerSettings read(const engine::PrefsStore& store);
    void write(engine::PrefsStore& store) const;
};

// The range a float setting's key holds; nullptr for a key that is not one.
const SettingRange* settingRange(std::string_view key);
// A yes/no setting's default; false too for a key that is not one (see isFlagSetting).
bool isFlagSetting(std::string_view key);
bool flagSettingDefault(std::string_view key);
// Reads one setting as it would be used: its default when absent, held to its range.
float readSetting(const engine::PrefsStore& store, std::string_view key);
bool readFlagSetting(const engine::PrefsStore& store, std::string_view key);
