#pragma once
// LevelLockHint: what a tap on a closed level says. explain(level) writes
// how the level opens into `hint` and shows `popup` for `seconds` of scaled
// time; a later tap restarts the time. Levels open one after the other by
// winning the one before (a group's later levels also by moving on with
// "next"), so the hint names the level to win.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

class LevelLockHint : public engine::Component {
public:
    engine::Ref<engine::Text> hint{"hint"};
    engine::Ref<engine::SceneNode> popup{"popup"};
    float seconds = 2.5f;

    void explain(int level);

    static const engine::Linkable<LevelLockHint> links;
    static std::string textFor(int level);

private:
    engine::TimedSequence hideLater(std::uint64_t ticket);
    std::uint64_t shown_ = 0;
};
