#pragma once
// What the level files say about a level, shown by a screen: each writes its
// text into the Text of its node when it awakes (the level previews awake
// as they first open, before they are drawn).

#include "platform/core/Component.h"
#include "platform/runtime/ComponentLinks.h"

namespace content {

// The level's briefing: group, number and title, then its orders.
class LevelBriefingText : public engine::Component {
public:
    int level = 1;
    void awake() override;
    static const engine::Linkable<LevelBriefingText> links;
};

// The name of the group the level belongs to.
class LevelGroupText : public engine::Component {
public:
    int level = 1;
    void awake() override;
    static const engine::Linkable<LevelGroupText> links;
};

}  // namespace content
