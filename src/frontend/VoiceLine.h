#pragma once
// VoiceLine: a node that speaks when it becomes active: it plays its node's
// AudioSource each time it is shown (PlayVoice shows these in turn).

#include "platform/core/Component.h"

class VoiceLine : public engine::Component {
public:
    void onEnable() override;
};
