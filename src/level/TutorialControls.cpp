/*
 * Polls held input every frame and turns it into tutorial steps through Performed(), which looks
 * the operation up in kTutorialSteps by number.
 */
#include "level/TutorialControls.h"

#include "platform/core/SceneNode.h"
#include "platform/kits/KitInput.h"

using namespace engine;

void TutorialControls::update() {
    if (KitInputSettings::joystickInputVector != glm::vec2(0.0f)) Performed(kMove);
    if (KitInputSettings::touchPanelLook != glm::vec2(0.0f)) Performed(kRotate);
    if (fire->setFire) Performed(kFire);
}

void TutorialControls::Performed(std::int32_t step) {
    if (step < 0 || step >= Tutorial::kSteps || !tutorial) return;
    const auto k = static_cast<std::size_t>(step);
    // Also stops repeats from held input: the step hides its panel, so the next frame's call ends
    // here.
    if (k >= tutorial->tutorials.size() || !tutorial->tutorials[k] || !tutorial->tutorials[k]->activeInHierarchy())
        return;
    ((*tutorial).*kTutorialSteps[k].perform)();
}
