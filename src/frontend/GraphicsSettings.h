#pragma once
// GraphicsSettings: the player's stored shadows and render scale handed to
// the renderer at the end of every frame (two store reads), so a change in
// either settings panel shows in the next frame drawn, in whatever scene.
// Stateless: one instance serves every world it is added to.

#include "platform/core/EngineSystem.h"

class GraphicsSettings final : public engine::EngineSystem {
public:
    void frameEnd(engine::World& world) override;

    static GraphicsSettings& shared();
};
