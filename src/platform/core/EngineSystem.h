#pragma once
// A subsystem that the frame loop calls at fixed points of the frame (see
// World::tick): input, physics, UI, the store and the ad service plug in here.

namespace engine {

class World;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void frameBegin(World&) {}                        // step 1: deliver input and callbacks
    virtual void physicsStep(World&, double /*seconds*/) {}   // step 3: after each fixed step's fixedUpdate
    virtual void uiEvents(World&) {}                          // step 4: clicks and drags
    virtual void frameEnd(World&) {}                          // step 7: after destroys and scene loads
    virtual void sceneUnloaded(World&) {}                     // the scene's nodes are gone, the next not built
};

}  // namespace engine
