#pragma once
// Engine: one running game. Owns the world and the services it stands on and
// wires them into the frame loop in a fixed order:
//   frameBegin: the device clock (fake devices), input, ad callbacks, the
//               safe area the banner leaves
//   uiEvents:   clicks and drags
//   frameEnd:   the safe area again (a scene just built), then the store
//               commits what the frame changed
// While the engine lives, the store's messages go to its log as they happen.
// Front ends (the headless runner, tests, a desktop window) make one, register
// the scenes, load the first and call tick() once per frame.

#include "platform/ads/OfflineAdService.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiSystem.h"

#include <cstdint>
#include <memory>

namespace engine {

class FakeDevice;

class Engine {
public:
    // The store may be shared with the front end, which then outlives the
    // engine with it: the final flush and what the file holds at exit.
    Engine(std::shared_ptr<PrefsStore> store, std::unique_ptr<Device> device, std::uint64_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    UiSystem& ui() { return ui_; }
    PhysicsWorld& physics() { return physics_; }
    // The world's audio; silent (but counting) until a window opens a sound device on it.
    VoiceMixer& mixer() { return mixer_; }
    OfflineAdService& ads() { return ads_; }
    Device& device() { return *device_; }
    FakeDevice* fakeDevice() { return fakeDevice_; }  // null on a real device
    PrefsStore& store() { return *store_; }

    void tick(double realSeconds) { world_->tick(realSeconds); }

    // Writes what is pending; the store also does this when it closes.
    void flushStore() { store_->flush(); }

private:
    struct DeviceClock : EngineSystem {
        FakeDevice* device = nullptr;
        void frameBegin(World& world) override;
    };
    struct AdDelivery : EngineSystem {
        AdService* ads = nullptr;
        void frameBegin(World&) override { ads->deliverPending(); }
    };
    struct StoreCommit : EngineSystem {
        PrefsStore* store = nullptr;
        void frameEnd(World&) override { store->commitFrame(); }
    };

    // Declaration order is teardown order in reverse: the world goes first,
    // so components' onDestroy still reach every service.
    Log log_;
    std::shared_ptr<PrefsStore> store_;
    PrefsLog storeLogBefore_;  // handed back to the store when the engine goes
    std::unique_ptr<Device> device_;
    FakeDevice* fakeDevice_ = nullptr;
    OfflineAdService ads_;
    Input input_;
    SafeAreaLayout safeArea_{ads_};
    UiSystem ui_;
    PhysicsWorld physics_;
    VoiceMixer mixer_{clips::names()};
    DeviceClock deviceClock_;
    AdDelivery adDelivery_;
    StoreCommit storeCommit_;
    std::unique_ptr<World> world_;
};

}  // namespace engine
