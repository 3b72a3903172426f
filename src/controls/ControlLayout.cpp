#include "controls/ControlLayout.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiRect.h"

#include <glm/common.hpp>

#include <cmath>
#include <string>

using namespace engine;

namespace control_layout {

namespace {

// Stored places are on the authored screen, relative to the control's anchor:
// on a 16:9 window with no insets that is where it stands, and a control put
// near its edge on one shape comes back near that edge on another.
glm::vec3 toScreen(const SceneNode& control, glm::vec3 stored) {
    return stored + glm::vec3(anchorShift(control, layoutAreaOf(control.world())), 0.0f);
}

glm::vec3 toStored(const SceneNode& control, glm::vec3 place) {
    return place - glm::vec3(anchorShift(control, layoutAreaOf(control.world())), 0.0f);
}

}  // namespace

glm::vec3 onScreen(const SceneNode& node, glm::vec3 place) {
    const LayoutArea area = layoutAreaOf(node.world());
    const SafeArea in = area.insets();
    const glm::vec2 from{in.left, in.bottom};
    const glm::vec2 to = area.shape.size - glm::vec2(in.right, in.top);
    const auto* rect = node.getComponent<UiRect>();
    const glm::vec2 half = rect ? rect->worldSize() * 0.5f : glm::vec2(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float low = from[axis] + half[axis];
        const float high = to[axis] - half[axis];
        place[axis] = low <= high ? glm::clamp(place[axis], low, high) : (from[axis] + to[axis]) * 0.5f;
    }
    return place;
}

void reapply(Component& self, SceneNode& control, Position& ButtonPosition, const Keys& keys, bool logFlag,
             Authored& authored) {
    if (!authored.place) authored.place = toStored(control, control.position());
    ButtonPosition = Position{};
    PrefsStore& store = self.world().store();
    const std::string flag = store.getString(keys.flag);
    if (flag != kCustomized) return;
    if (logFlag) self.world().log().debug(flag);
    ButtonPosition[0] = store.getFloat(keys.x);
    ButtonPosition[1] = store.getFloat(keys.y);
    ButtonPosition[2] = store.getFloat(keys.z);
    glm::vec3 place = *authored.place;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::isfinite(ButtonPosition[axis])) place[axis] = ButtonPosition[axis];
    }
    control.setPosition(onScreen(control, toScreen(control, place)));
}

void drag(Component& self, SceneNode& control, Position& ButtonPosition, const Keys& keys, const PointerEvent& event) {
    self.node().setPosition(onScreen(self.node(), {event.position.x, event.position.y, 0.0f}));
    PrefsStore& store = self.world().store();
    store.setString(keys.flag, std::string(kCustomized));
    const glm::vec3 at = toStored(control, control.position());
    ButtonPosition = {at.x, at.y, at.z};
    store.setFloat(keys.x, ButtonPosition[0]);
    store.setFloat(keys.y, ButtonPosition[1]);
    store.setFloat(keys.z, ButtonPosition[2]);
}

void restore(SceneNode& control, const Authored& authored) {
    if (authored.place) control.setPosition(toScreen(control, *authored.place));
}

void removeKeys(World& world, const Keys& keys) {
    PrefsStore& store = world.store();
    for (std::string_view key : {keys.flag, keys.x, keys.y, keys.z}) store.deleteKey(key);
}

}  // namespace control_layout
