#pragma once
// VolumeSettings: the player's stored music and sound volumes on the mix's
// two buses, set again at the end of every frame (two store reads), so a
// slider's change is heard at once in whatever scene it was made. Stateless:
// one instance serves every world it is added to.

#include "platform/core/EngineSystem.h"

class VolumeSettings final : public engine::EngineSystem {
public:
    void frameEnd(engine::World& world) override;

    static VolumeSettings& shared();
};
