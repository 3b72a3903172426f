#pragma once
// PressEvents: callbacks for the moment a press lands on the node and the
// moment it is let go (wherever the pointer is then). For held controls: the
// fire button, run, the use of a held pointer. The node needs a UiRect.

#include "platform/core/Component.h"
#include "platform/ui/ClickEvent.h"

namespace engine {

class PressEvents : public Copyable<PressEvents> {
public:
    ClickEvent onPress;
    ClickEvent onRelease;

    bool held() const { return held_; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;  // a press cut short by hiding counts as let go

private:
    bool held_ = false;
};

}  // namespace engine
