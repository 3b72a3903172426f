#include "controls/ControlLayout.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/PrefsStore.h"

#include <string>

using namespace engine;

namespace control_layout {

void reapply(Component& self, SceneNode& control, Position& ButtonPosition, const Keys& keys, bool logFlag) {
    ButtonPosition = Position{};
    PrefsStore& store = self.world().store();
    const std::string flag = store.getString(keys.flag);
    if (flag != kCustomized) return;
    if (logFlag) self.world().log().info(flag);
    ButtonPosition[0] = store.getFloat(keys.x);
    ButtonPosition[1] = store.getFloat(keys.y);
    ButtonPosition[2] = store.getFloat(keys.z);
    control.setPosition({ButtonPosition[0], ButtonPosition[1], ButtonPosition[2]});
}

void drag(Component& self, SceneNode& control, Position& ButtonPosition, const Keys& keys) {
    World& world = self.world();
    const glm::vec2 pointer = world.input().pointerPosition();
    self.node().setPosition({pointer.x, pointer.y, 0.0f});
    PrefsStore& store = world.store();
    store.setString(keys.flag, std::string(kCustomized));
    const glm::vec3 at = control.position();
    ButtonPosition = {at.x, at.y, at.z};
    store.setFloat(keys.x, ButtonPosition[0]);
    store.setFloat(keys.y, ButtonPosition[1]);
    store.setFloat(keys.z, ButtonPosition[2]);
}

}  // namespace control_layout
