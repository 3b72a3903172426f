/*
 * Ties the settings controls to the store, using the setting's key for both reading and writing.
 * For a slider, awake builds the engine Slider and its change handler, onEnable loads the stored
 * value into it, and show formats what the slider holds. A toggle keeps no state of its own: every
 * press and every label update reads the flag from the store again.
 */
#include "frontend/SettingControls.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Slider.h"
#include "progress/PlayerSettings.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;

const Linkable<SettingSlider> SettingSlider::links{
    {field("setting", &SettingSlider::setting, Need::Required,
           {std::string(keys::lookSensitivity), std::string(keys::aimSensitivity), std::string(keys::musicVolume),
            std::string(keys::soundVolume), std::string(keys::renderScale)}), field("handle", &SettingSlider::handle),
     field("fill", &SettingSlider::fill), field("label", &SettingSlider::label)},
    {}};

const Linkable<SettingToggle> SettingToggle::links{
    {field("setting", &SettingToggle::setting, Need::Required,
           {std::string(keys::invertY), std::string(keys::aimAssist), std::string(keys::shadows)}), field("label", &SettingToggle::label)}, {operation("Toggle", &SettingToggle::Toggle)}};

namespace {

std::string shown(float value, const SettingRange& range) {
    if (range.asPercent) return fmt::format("{}%", static_cast<int>(std::lround(value * 100.0f)));
    return fmt::format("{:.1f}x", value);
}

}  // namespace

void SettingSlider::awake() {
    const SettingRange* range = settingRange(setting);
    if (!range) throw ContentError(fmt::format("SettingSlider: \"{}\" is not a setting a slider holds", setting));
    slider_ = &node().addComponent<Slider>();
    slider_->minValue = range->least;
    slider_->maxValue = range->most;
    slider_->step = range->step;
    // The handle and fill are optional; without them the Slider keeps its own defaults.
    if (handle) slider_->handle = *handle;
    if (fill) slider_->fill = *fill;
    slider_->onChanged.add([this] {
        world().store().setFloat(setting, slider_->value());
        show();
    });
}

void SettingSlider::onEnable() {
    // slider_ stays null until awake has run, so there is nothing to load before that.
    if (!slider_) return;
    slider_->setValue(readSetting(world().store(), setting));
    show();
}

void SettingSlider::show() {
    // The range is dereferenced unchecked because slider_ is set only after awake has found a
    // range for the setting.
    if (label && slider_) label->text = shown(slider_->value(), *settingRange(setting));
}

void SettingToggle::onEnable() {
    if (!isFlagSetting(setting))
        throw ContentError(fmt::format("SettingToggle: \"{}\" is not a yes/no setting", setting));
    show();
}

void SettingToggle::Toggle() {
    if (!isFlagSetting(setting)) return;
    // The current state comes from readFlagSetting, the same reading show uses, so a press flips
    // what the label says; the store gets 0 or 1.
    world().store().setInt(setting, readFlagSetting(world().store(), setting) ? 0 : 1);
    show();
}

void SettingToggle::show() {
    if (label) label->text = readFlagSetting(world().store(), setting) ? "On" : "Off";
}
