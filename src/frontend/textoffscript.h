#pragma once
// textoffscript: hides one text node 0.8 s (scaled) after it starts.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"

class textoffscript : public engine::Component {
public:
    static constexpr double kShowFor = 0.8;

    engine::Ref<engine::SceneNode> txt{"txt"};
    static inline engine::Ref<textoffscript> instance;  // the last created; nothing reads it

    static const engine::Linkable<textoffscript> links;

    void awake() override { instance = this; }
    void start() override;

private:
    engine::TimedSequence txtoff();
};
