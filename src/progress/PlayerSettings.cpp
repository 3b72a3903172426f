/*
 * Moves the player's settings between the store and a plain struct. Reading goes key by key
 * through readSetting() and readFlagSetting(), which find the range or default by key, so a single
 * setting read alone gives the same value as a full read(). A new setting needs a line in read(),
 * in write() and in the key lookups below.
 */
#include "progress/PlayerSettings.h"

#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"

#include <algorithm>
#include <cmath>

namespace {

float readFloat(const engine::PrefsStore& store, std::string_view key, const SettingRange& range) {
    const float value = store.getFloat(key, range.byDefault);
    // This must come before the clamp: NaN compares false with both ends and would pass through
    // it. An infinite value also gives the default here, not the nearest end. A finite 5.0 for
    // lookSensitivity becomes 3.0.
    if (!std::isfinite(value)) return range.byDefault;
    return std::clamp(value, range.least, range.most);
}

bool readFlag(const engine::PrefsStore& store, std::string_view key, bool byDefault) {
    // Absence has to be told apart from a stored 0, since some flags default to true. Any stored
    // int other than 1 reads as false.
    if (!store.hasKey(key)) return byDefault;
    return store.getInt(key) == 1;
}

}  // namespace

PlayerSettings PlayerSettings::read(const engine::PrefsStore& store) {
    PlayerSettings s;
    s.lookSensitivity = readSetting(store, keys::lookSensitivity);
    s.aimSensitivity = readSetting(store, keys::aimSensitivity);
    s.invertY = readFlagSetting(store, keys::invertY);
    s.aimAssist = readFlagSetting(store, keys::aimAssist);
    s.musicVolume = readSetting(store, keys::musicVolume);
    s.soundVolume = readSetting(store, keys::soundVolume);
    s.shadows = readFlagSetting(store, keys::shadows);
    s.renderScale = readSetting(store, keys::renderScale);
    return s;
}

// Values go out as they are, with no clamping; the ranges are applied on the next read.
void PlayerSettings::write(engine::PrefsStore& store) const {
    store.setFloat(keys::lookSensitivity, lookSensitivity);
    store.setFloat(keys::aimSensitivity, aimSensitivity);
    store.setInt(keys::invertY, invertY ? 1 : 0);
    store.setInt(keys::aimAssist, aimAssist ? 1 : 0);
    store.setFloat(keys::musicVolume, musicVolume);
    store.setFloat(keys::soundVolume, soundVolume);
    store.setInt(keys::shadows, shadows ? 1 : 0);
    store.setFloat(keys::renderScale, renderScale);
}

const SettingRange* settingRange(std::string_view key) {
    if (key == keys::lookSensitivity) return &PlayerSettings::kLookSensitivity;
    if (key == keys::aimSensitivity) return &PlayerSettings::kAimSensitivity;
    if (key == keys::musicVolume) return &PlayerSettings::kMusicVolume;
    if (key == keys::soundVolume) return &PlayerSettings::kVolume;
    if (key == keys::renderScale) return &PlayerSettings::kRenderScale;
    return nullptr;
}

bool isFlagSetting(std::string_view key) {
    return key == keys::invertY || key == keys::aimAssist || key == keys::shadows;
}

// Must agree with the member initialisers in PlayerSettings, which repeat these defaults.
bool flagSettingDefault(std::string_view key) { return key == keys::aimAssist || key == keys::shadows; }

float readSetting(const engine::PrefsStore& store, std::string_view key) {
    const SettingRange* range = settingRange(key);
    return range ? readFloat(store, key, *range) : 0.0f;
}

bool readFlagSetting(const engine::PrefsStore& store, std::string_view key) {
    return readFlag(store, key, flagSettingDefault(key));
}
