#pragma once
// MissionTarget: a soldier the kill missions count. The first frame its
// enemy is found dead it reports MissionDone to `mission`, once. A child
// node tagged "Soldier" marks it for MissionAI's count at start.

#include "level/MissionAI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MissionTarget : public engine::Copyable<MissionTarget> {
public:
    engine::Ref<MissionAI> mission{"mission"};
    bool reported = false;

    void update() override;
};
