#pragma once
// The settings panels' controls, each bound by the screen file to one of the
// player's settings (its store key, PlayerSettings.h):
//
// SettingSlider: a float setting on a slider. Creation adds the engine's
//   Slider to its node (the track), over the setting's range in its steps;
//   each time the panel opens it shows the stored value (or the default),
//   and each drag writes the store at once and shows the value in `label`.
// SettingToggle: a yes/no setting on a button: Toggle (the button's click)
//   flips the stored flag; `label` shows "On" or "Off".
//
// The screen file may name only a setting of the control's kind: any other
// key is refused when the file is read, naming it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/runtime/ComponentLinks.h"
#include "platform/ui/Text.h"

#include <string>

namespace engine {
class Slider;
}

class SettingSlider : public engine::Component {
public:
    std::string setting;
    engine::Ref<engine::SceneNode> handle{"handle"};
    engine::Ref<engine::SceneNode> fill{"fill"};
    engine::Ref<engine::Text> label{"label"};

    static const engine::Linkable<SettingSlider> links;

    void awake() override;
    void onEnable() override;

private:
    void show();
    engine::Slider* slider_ = nullptr;
};

class SettingToggle : public engine::Component {
public:
    std::string setting;
    engine::Ref<engine::Text> label{"label"};

    static const engine::Linkable<SettingToggle> links;

    void onEnable() override;
    void Toggle();

private:
    void show();
};
