/*
 * Turns pointer presses and drags into a limited, snapped value and keeps the handle and fill in
 * step with it. The pointer's place along the track becomes a fraction, setValue() makes a value
 * of it, and place() moves the two optional nodes. Pointer input measures the track in world size,
 * while placement uses its local size.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::start() { setValue(value_); }

float Slider::fraction() const {
    const float span = maxValue - minValue;
    return span > 0.0f ? (value_ - minValue) / span : 0.0f;
}

void Slider::setValue(float v) {
    // NaN would pass straight through the clamp, and an infinity also ends up at minValue here.
    if (!std::isfinite(v)) v = minValue;
    v = std::clamp(v, minValue, std::max(minValue, maxValue));
    // Rounding can overshoot the top: over 0..1 with step 0.6, v = 1 rounds to two steps, 1.2, and
    // is brought back to 1.
    if (step > 0.0f) v = std::min(minValue + std::round((v - minValue) / step) * step, maxValue);
    value_ = v;
    place();
}

void Slider::followPointer(glm::vec2 screenPoint) {
    if (!interactable) return;
    const auto* track = node().getComponent<UiRect>();
    if (!track) return;
    const float width = track->worldSize().x;
    if (width <= 0.0f) return;
    const float left = track->centre().x - width / 2.0f;
    const float f = std::clamp((screenPoint.x - left) / width, 0.0f, 1.0f);
    const float before = value_;
    setValue(minValue + f * (maxValue - minValue));
    // Compared after snapping, so a drag that stays within one step runs nothing.
    if (value_ != before) onChanged.invoke();
}

void Slider::onPointerDown(const PointerEvent& e) { followPointer(e.position); }
void Slider::onDrag(const PointerEvent& e) { followPointer(e.position); }

void Slider::place() {
    const auto* track = node().getComponent<UiRect>();
    if (!track) return;
    const glm::vec2 size = track->size;
    const float f = fraction();
    // Local to the track: its centre is the node's origin.
    const float x = (f - 0.5f) * size.x;
    if (handle) handle->setLocalPosition({x, 0.0f, 0.0f});
    if (fill) {
        fill->setLocalPosition({(x - size.x / 2.0f) / 2.0f, 0.0f, 0.0f});
        if (auto* rect = fill->getComponent<UiRect>()) rect->size = {f * size.x, rect->size.y};
    }
}

}  // namespace engine
