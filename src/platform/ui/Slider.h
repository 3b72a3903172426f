#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging
// along the node's UiRect (its track, left to right). The optional handle
// node is moved to the value's place on the track, and the optional fill
// node's rect covers the track up to it. onChanged runs once for each
// change made by the pointer (not for setValue). The node needs a UiRect.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/ClickEvent.h"

namespace engine {

class UiRect;

class Slider : public Copyable<Slider> {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float step = 0.0f;  // above 0: the value snaps to minValue + k × step
    bool interactable = true;
    Ref<SceneNode> handle{"handle"};
    Ref<SceneNode> fill{"fill"};
    ClickEvent onChanged;

    float value() const { return value_; }
    // Held to the range and snapped; places the handle. Runs no onChanged.
    void setValue(float v);
    // 0 at minValue, 1 at maxValue.
    float fraction() const;

    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

private:
    void followPointer(glm::vec2 screenPoint);
    void place();
    float value_ = 0.0f;
};

}  // namespace engine
