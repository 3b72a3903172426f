#pragma once
// ActiveCue: shows on screen whether one node is active, for the player's
// sake: the shop tab of the open sub-panel lit, the music option in force
// lit, a level's number shown only while its padlock is not, a line in a
// closed challenge's frame. Each frame `whenActive` nodes are shown exactly
// while `watched` is active in the hierarchy, `whenInactive` nodes exactly
// while it is not, and `tint`, when set, takes `activeColor` or
// `inactiveColor`. It only reads the watched node, never changes it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine {
class Image;
}

class ActiveCue : public engine::Component {
public:
    engine::Ref<engine::SceneNode> watched{"watched"};
    std::vector<engine::Ref<engine::SceneNode>> whenActive;
    std::vector<engine::Ref<engine::SceneNode>> whenInactive;
    engine::Ref<engine::Image> tint;  // optional
    glm::vec4 activeColor{1.0f};
    glm::vec4 inactiveColor{1.0f};

    static const engine::Linkable<ActiveCue> links;

    void onEnable() override { refresh(); }  // right as its panel opens
    void update() override { refresh(); }

private:
    void refresh();
};
