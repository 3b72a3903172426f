#pragma once
// LayoutTuning: the layout editor's tools beside the draggable copies. A
// press on a copy picks its control (LayoutPick, on the copy); the size and
// opacity sliders then show the picked control's stored look and store each
// change at once (<word>Size, <word>Opacity), which every editor and applier
// of that control applies from the same frame on. A mark rings the picked
// copy. The left-handed button flips the preset, Reset layout returns every
// default (control_layout::toggleLeftHanded, resetLayout), and both show the
// result at once. Each time the panel opens nothing is picked.
//
// Fields are set by the builder (content/LayoutEditors.cpp).

#include "controls/ControlLayout.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Slider;
class Text;
}  // namespace engine

class LayoutTuning : public engine::Component {
public:
    struct Tuned {
        const control_layout::Keys* keys = nullptr;
        engine::Ref<engine::SceneNode> copy;  // the editor's copy that picks it
        std::string name;                     // shown while it is picked
    };
    static constexpr std::string_view kNothingPicked = "Tap a control to size it";

    std::vector<Tuned> controls;
    engine::Ref<engine::Slider> size{"size"};
    engine::Ref<engine::Slider> opacity{"opacity"};
    engine::Ref<engine::Text> sizeValue{"sizeValue"};
    engine::Ref<engine::Text> opacityValue{"opacityValue"};
    engine::Ref<engine::Text> picked{"picked"};
    engine::Ref<engine::SceneNode> sliders{"sliders"};  // shown while a control is picked
    engine::Ref<engine::SceneNode> mark{"mark"};
    engine::Ref<engine::Text> leftHandedCaption{"leftHandedCaption"};

    void awake() override;
    void onEnable() override;
    void update() override;

    void Pick(std::size_t index);
    void ToggleLeftHanded();
    void ResetLayout();

    std::optional<std::size_t> pickedControl() const { return picked_; }

private:
    void show();
    void placeMark();
    std::optional<std::size_t> picked_;
};

// On each copy: a press picks its control, whether a drag follows or not.
class LayoutPick : public engine::Copyable<LayoutPick> {
public:
    engine::Ref<LayoutTuning> tuning{"tuning"};
    std::size_t index = 0;

    void onPointerDown(const engine::PointerEvent&) override;
};
