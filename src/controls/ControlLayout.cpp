#include "controls/ControlLayout.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/UiRect.h"

#include <glm/common.hpp>

#include <cmath>
#include <string>

using namespace engine;

namespace control_layout {

glm::vec3 onScreen(const SceneNode& node, glm::vec3 place) {
    const glm::vec2 screen = kReferenceScreen;
    const auto* rect = node.getComponent<UiRect>();
    const glm::vec2 half = rect ? rect->worldSize() * 0.5f : glm::vec2(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float low = half[axis];
        const float high = screen[axis] - half[axis];
        place[axis] = low <= high ? glm::clamp(place[axis], low, high) : screen[axis] * 0.5f;
    }
    return place;
}

void reapply(Component& self, SceneNode& control, Position& ButtonPosition, const Keys& keys, bool logFlag,
             Authored& authored) {
    if (!authored.place) authored.place = control.position();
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
    control.setPosition(onScreen(control, place));
}

void drag(Component& self, SceneNode& control, Position& ButtonPosition, const Keys& keys, const PointerEvent& event) {
    self.node().setPosition(onScreen(self.node(), {event.position.x, event.position.y, 0.0f}));
    PrefsStore& store = self.world().store();
    store.setString(keys.flag, std::string(kCustomized));
    const glm::vec3 at = control.position();
    ButtonPosition = {at.x, at.y, at.z};
    store.setFloat(keys.x, ButtonPosition[0]);
    store.setFloat(keys.y, ButtonPosition[1]);
    store.setFloat(keys.z, ButtonPosition[2]);
}

void restore(SceneNode& control, const Authored& authored) {
    if (authored.place) control.setPosition(*authored.place);
}

void removeKeys(World& world, const Keys& keys) {
    PrefsStore& store = world.store();
    for (std::string_view key : {keys.flag, keys.x, keys.y, keys.z}) store.deleteKey(key);
}

}  // namespace control_layout
