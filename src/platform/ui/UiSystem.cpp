/*
 * Builds one draw order from the canvases and their trees, and routes pointer events through it.
 * Hit testing walks that order backwards, so what is drawn last is pressed first. The press stored
 * for each pointer id at Down decides who receives its later Move, Up or Cancel, wherever the
 * pointer has gone by then.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace engine {

namespace {

int layerOf(const SceneNode& node) {
    const auto* layer = node.getComponent<DrawLayer>();
    return layer ? layer->layer : 0;
}

// Appends rects in pre-order, parent before children, so children draw over their parent. An
// inactive or dying node hides its whole subtree. A disabled UiRect on an active node is still
// appended, which is why hitTest() checks the component too.
void collect(SceneNode& node, std::vector<UiRect*>& out) {
    if (!node.activeInHierarchy() || node.destroyRequested()) return;
    if (auto* rect = node.getComponent<UiRect>()) out.push_back(rect);
    const auto& children = node.children();
    const bool layered = std::any_of(children.begin(), children.end(), [](const SceneNode* c) { return layerOf(*c) != 0; });
    if (!layered) {
        for (auto* child : children) collect(*child, out);
        return;
    }
    // Sorts a copy, leaving the node's own child list as it is; the stable sort keeps tree order
    // within a layer.
    std::vector<SceneNode*> ordered(children.begin(), children.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SceneNode* a, const SceneNode* b) { return layerOf(*a) < layerOf(*b); });
    for (auto* child : ordered) collect(*child, out);
}

template <class F>
void deliver(SceneNode& node, F&& hook) {
    // Index and size are read afresh each round because a hook may add components, which could
    // invalidate an iterator.
    for (std::size_t i = 0; i < node.components().size(); ++i) {
        Component& c = *node.components()[i];
        if (c.isActiveAndEnabled()) node.world().guard(&c, "pointer", [&] { hook(c); });
    }
}

}  // namespace

std::vector<UiRect*> UiSystem::drawOrder(World& world) const {
    std::vector<std::pair<int, SceneNode*>> canvases;
    for (auto* root : world.roots())
        if (auto* canvas = root->getComponent<Canvas>()) canvases.emplace_back(canvas->sortOrder, root);
    // Canvases with equal sortOrder keep the order of the world's roots.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<UiRect*> out;
    for (auto& [order, root] : canvases) collect(*root, out);
    return out;
}

SceneNode* UiSystem::hitTest(World& world, glm::vec2 screenPoint) const {
    const auto rects = drawOrder(world);
    for (auto it = rects.rbegin(); it != rects.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->isActiveAndEnabled() && (*it)->contains(screenPoint))
            return &(*it)->node();
    return nullptr;
}

bool UiSystem::isHeld(const Button& button) const {
    // A press with no target gives a null button here and so matches nothing.
    for (const auto& [id, press] : presses_)
        if (buttonFor(press.target.get()) == &button) return true;
    return false;
}

Button* UiSystem::buttonFor(SceneNode* node) {
    for (; node; node = node->parent())
        if (auto* b = node->getComponent<Button>()) return b;
    return nullptr;
}

void UiSystem::uiEvents(World& world) {
    for (const PointerInput& e : world.input().pointerEvents()) {
        switch (e.phase) {
            case PointerPhase::Down: {
                SceneNode* target = hitTest(world, e.position);
                // Stored even when nothing was hit, replacing any earlier press of this id, and
                // before delivery, so isHeld() already counts it inside onPointerDown.
                presses_[e.pointerId] = Press{target, e.position};
                PointerEvent pe{e.position, {0.0f, 0.0f}, e.pointerId, e.finger};
                if (target) deliver(*target, [&](Component& c) { c.onPointerDown(pe); });
                break;
            }
            case PointerPhase::Move: {
                auto it = presses_.find(e.pointerId);
                if (it == presses_.end()) break;
                PointerEvent pe{e.position, e.position - it->second.last, e.pointerId, e.finger};
                it->second.last = e.position;
                if (SceneNode* target = it->second.target.get())
                    deliver(*target, [&](Component& c) { c.onDrag(pe); });
                break;
            }
            case PointerPhase::Up:
            case PointerPhase::Cancel: {
                auto it = presses_.find(e.pointerId);
                if (it == presses_.end()) break;
                SceneNode* target = it->second.target.get();
                PointerEvent pe{e.position, e.position - it->second.last, e.pointerId, e.finger};
                // Erased before the hooks run, so onPointerUp and the click no longer see this
                // pointer as holding the button.
                presses_.erase(it);
                if (!target) break;
                deliver(*target, [&](Component& c) { c.onPointerUp(pe); });
                if (e.phase == PointerPhase::Cancel) break;
                SceneNode* over = hitTest(world, e.position);
                Button* pressed = buttonFor(target);
                // Buttons are compared, not nodes: pressing a button's label and releasing on its
                // background still clicks.
                if (pressed && over && buttonFor(over) == pressed) pressed->click();
                break;
            }
        }
    }
}

}  // namespace engine
