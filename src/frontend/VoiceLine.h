#pragma once
// VoiceLine: a node that speaks when it becomes active: it plays its node's
// AudioSource each time it is shown (PlayVoice shows these in turn).

#include "platform/core/Component.h"
#include "platform/runtime/ComponentLinks.h"

class VoiceLine : public engine::Component {
public:
    static const engine::Linkable<VoiceLine> links;
    void onEnable() override;
};
