/*
 * Builds UI nodes in layers: rectNode makes a child with a place and a UiRect, and panel, label
 * and button put their own components on top. Each function returns the node the world made, so a
 * caller can go on to hang children or components on it.
 */
#include "content/UiBuilder.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

using namespace engine;

namespace content {

namespace {
SceneNode& rectNode(World& world, SceneNode& parent, std::string name, glm::vec2 centre, glm::vec2 size) {
    SceneNode& n = world.createNode(std::move(name), &parent);
    n.setPosition({centre.x, centre.y, 0.0f});
    n.addComponent<UiRect>(size);
    return n;
}
}  // namespace

SceneNode& canvas(World& world, std::string name, int sortOrder) {
    SceneNode& n = world.createNode(std::move(name));
    n.addComponent<Canvas>().sortOrder = sortOrder;
    return n;
}

SceneNode& panel(World& world, SceneNode& parent, std::string name, glm::vec2 centre, glm::vec2 size,
                 glm::vec4 color) {
    SceneNode& n = rectNode(world, parent, std::move(name), centre, size);
    n.addComponent<Image>(color);
    return n;
}

SceneNode& fullScreenPanel(World& world, SceneNode& parent, std::string name, glm::vec4 color) {
    // Centred on (640, 360), half of 1280 by 720, the panel reaches the edges of the reference
    // screen exactly.
    return panel(world, parent, std::move(name), kScreenCentre, kScreenSize, color);
}

SceneNode& label(World& world, SceneNode& parent, std::string name, std::string text, glm::vec2 centre,
                 glm::vec2 size, int fontSize) {
    SceneNode& n = rectNode(world, parent, std::move(name), centre, size);
    n.getComponent<UiRect>()->raycastTarget = false;  // presses go through to what is under it
    auto& t = n.addComponent<Text>(std::move(text));
    t.fontSize = fontSize;
    return n;
}

SceneNode& button(World& world, SceneNode& parent, std::string name, std::string caption, glm::vec2 centre,
                  std::function<void()> onClick, glm::vec2 size) {
    SceneNode& n = rectNode(world, parent, std::move(name), centre, size);
    n.addComponent<Image>(colors::kButton);
    n.addComponent<Button>().onClick.add(std::move(onClick));
    n.addComponent<AudioSource>(clips::kClick, 0.6f);
    // The caption is a child of the button yet gets the button's own centre, as positions are
    // screen pixels and not offsets from the parent. It also has the button's full size, so it
    // would swallow the presses if label left its raycastTarget on.
    label(world, n, "Caption", std::move(caption), centre, size, 28);
    return n;
}

}  // namespace content
