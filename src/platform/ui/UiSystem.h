#pragma once
// UiSystem: turns the frame's pointer events into presses, drags and clicks
// (step 4 of the frame, after the fixed steps, before update).
//
// A press goes to the topmost active UiRect under the pointer that takes
// presses: canvases by sortOrder, then the tree in pre-order (siblings by
// their DrawLayer first), later drawn on top. That node's components get onPointerDown, onDrag for every move while
// the pointer is held and onPointerUp on release. On release over the same
// node, the nearest Button on it or above it is clicked. Each pointer id is
// its own press, so several fingers hold several controls at once, and a
// finger that slides off its control keeps it until it lifts. A cancelled
// press gets onPointerUp and clicks nothing.

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <glm/vec2.hpp>

#include <map>
#include <vector>

namespace engine {

class UiRect;
class Button;

class UiSystem : public EngineSystem {
public:
    void uiEvents(World& world) override;
    void sceneUnloaded(World&) override { presses_.clear(); }

    // The node a press at this point would land on, or null.
    SceneNode* hitTest(World& world, glm::vec2 screenPoint) const;
    // Active UiRects in draw order, bottom first.
    std::vector<UiRect*> drawOrder(World& world) const;
    // Whether a pointer pressed on this button (or on a node it owns) is still held.
    bool isHeld(const Button& button) const;

private:
    struct Press {
        Ref<SceneNode> target;
        glm::vec2 last{0.0f};
    };
    static Button* buttonFor(SceneNode* node);

    std::map<int, Press> presses_;
};

}  // namespace engine
