#pragma once
// A button: clicked when a press and its release both land on it (or on a
// child of it that takes presses) while it is active, enabled and interactable.
// The node needs a UiRect.

#include "platform/core/Component.h"
#include "platform/ui/ClickEvent.h"

namespace engine {

class Button : public Copyable<Button> {
public:
    bool interactable = true;
    ClickEvent onClick;

    bool canBeClicked() const { return interactable && isActiveAndEnabled(); }
    // The engine's click: runs onClick when the button can be clicked.
    void click();
};

}  // namespace engine
