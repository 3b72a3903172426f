#pragma once
// PlayVoice: voice lines one after another. Activates seven nodes in turn,
// each after its own wait (seconds of scaled time, counted from the
// activation before it); each node's own audio plays as it becomes active.
// The chain runs once per creation, from start; deactivating the node ends
// it for good.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"

class PlayVoice : public engine::Component {
public:
    static const engine::Linkable<PlayVoice> links;
    static constexpr int kLines = 7;

    engine::Ref<engine::SceneNode> Sound1{"Sound1"};
    float waitForSound1 = 0.0f;
    engine::Ref<engine::SceneNode> Sound2{"Sound2"};
    float waitForSound2 = 0.0f;
    engine::Ref<engine::SceneNode> Sound3{"Sound3"};
    float waitForSound3 = 0.0f;
    engine::Ref<engine::SceneNode> Sound4{"Sound4"};
    float waitForSound4 = 0.0f;
    engine::Ref<engine::SceneNode> Sound5{"Sound5"};
    float waitForSound5 = 0.0f;
    engine::Ref<engine::SceneNode> Sound6{"Sound6"};
    float waitForSound6 = 0.0f;
    engine::Ref<engine::SceneNode> Sound7{"Sound7"};
    float waitForSound7 = 0.0f;

    void start() override;

private:
    // Voice1 .. Voice7: line `line` (0-based) waits, shows its node, then starts the next.
    engine::TimedSequence Voice(int line);
};
