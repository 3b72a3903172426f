/*
 * Sets the trigger whenever the component is enabled; a node without an Animator is left alone.
 */
#include "content/scenes/ShowFlourish.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneNode.h"

namespace content {

void ShowFlourish::onEnable() {
    if (auto* animator = node().getComponent<engine::Animator>()) animator->SetTrigger(kTrigger);
}

}  // namespace content
