/*
 * Ties the layout editor's sliders to the stored look of one picked control. A pick loads the
 * stored size and opacity into the sliders, a slider change is written to the store, and show()
 * reads the store again to rewrite the captions. The store is thus the shared state, and picked_,
 * an index into controls, decides whose keys are read and written. The mark is placed on every
 * update as well as by show(), so it follows a copy that moves.
 */
#include "controls/LayoutTuning.h"

#include "controls/LayoutControls.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr float kMarkMargin = 1.2f;  // the mark's width over the copy's: a ring just outside it

void range(Slider& slider, const SettingRange& r) {
    slider.minValue = r.least;
    slider.maxValue = r.most;
    slider.step = r.step;
}

}  // namespace

void LayoutTuning::awake() {
    range(*size, control_layout::kSize);
    range(*opacity, control_layout::kOpacity);
    // Both sliders are used here without a null test, so they must be linked before awake runs.
    // With nothing picked there are no keys to write to, and a change only refreshes the captions.
    size->onChanged.add([this] {
        if (picked_) world().store().setFloat(controls[*picked_].keys->size, size->value());
        show();
    });
    opacity->onChanged.add([this] {
        if (picked_) world().store().setFloat(controls[*picked_].keys->opacity, opacity->value());
        show();
    });
}

void LayoutTuning::onEnable() {
    picked_.reset();
    show();
}

void LayoutTuning::update() { placeMark(); }

void LayoutTuning::Pick(std::size_t index) {
    // An index past the end keeps the current pick. Later lookups use picked_ unchecked, so
    // controls must not shrink while something is picked.
    if (index >= controls.size()) return;
    picked_ = index;
    // Both values are read before either slider moves. picked_ already names the new control, so a
    // listener run by setValue writes to that control's keys and not to the former one's.
    const control_layout::Look look = control_layout::storedLook(world().store(), *controls[index].keys);
    size->setValue(look.size);
    opacity->setValue(look.opacity);
    show();
}

void LayoutTuning::ToggleLeftHanded() {
    control_layout::toggleLeftHanded(world());
    show();
}

void LayoutTuning::ResetLayout() {
    control_layout::resetLayout(world());
    // The sliders still hold the values from before the reset; picking the same control again
    // loads the restored ones.
    if (picked_) Pick(*picked_);
    show();
}

void LayoutTuning::show() {
    if (picked) picked->text = picked_ ? controls[*picked_].name : std::string(kNothingPicked);
    if (sliders) sliders->setActive(picked_.has_value());
    if (picked_) {
        // The sliders hold what is stored, so the labels say what the control shows.
        const control_layout::Look look = control_layout::storedLook(world().store(), *controls[*picked_].keys);
        if (sizeValue) sizeValue->text = fmt::format("{:.2f}x", look.size);
        // Rounded, not cut: an opacity of 0.746 reads 75%, where the cast alone would give 74%.
        if (opacityValue) opacityValue->text = fmt::format("{}%", static_cast<int>(std::lround(look.opacity * 100.0f)));
    }
    if (leftHandedCaption)
        leftHandedCaption->text = control_layout::leftHanded(world().store()) ? "Left-handed: On" : "Left-handed: Off";
    placeMark();
}

void LayoutTuning::placeMark() {
    if (!mark) return;
    SceneNode* copy = picked_ ? controls[*picked_].copy.get() : nullptr;
    mark->setActive(copy != nullptr);
    if (!copy) return;
    mark->setPosition(copy->position());
    auto* ring = mark->getComponent<UiRect>();
    const auto* rect = copy->getComponent<UiRect>();
    if (ring && rect) {
        const glm::vec2 s = rect->worldSize();
        // The longer side sets both dimensions, so the ring stays square around an oblong copy:
        // 100 by 60 gives 120 by 120.
        const float side = std::max(s.x, s.y) * kMarkMargin;
        ring->size = {side, side};
    }
}

void LayoutPick::onPointerDown(const PointerEvent&) {
    if (tuning) tuning->Pick(index);
}
