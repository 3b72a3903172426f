#include "platform/animation/Animator.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

namespace engine {

void Animator::setBool(std::string_view name, bool value) { bools_.insert_or_assign(std::string(name), value); }

bool Animator::getBool(std::string_view name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setTrigger(std::string_view name) { triggers_.insert_or_assign(std::string(name), true); }

void Animator::resetTrigger(std::string_view name) { triggers_.insert_or_assign(std::string(name), false); }

bool Animator::isTriggerSet(std::string_view name) const {
    const auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

bool Animator::consumeTrigger(std::string_view name) {
    const auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

void Animator::update() {
    ++ikPasses_;
    SceneNode& n = node();
    // By index: a handler may add components to the node.
    for (std::size_t i = 0; i < n.components().size(); ++i) {
        Component& c = *n.components()[i];
        if (&c == this || !c.isActiveAndEnabled()) continue;
        world().guard(&c, "onAnimatorIK", [&] { c.onAnimatorIK(0); });
    }
}

}  // namespace engine
