/*
 * Hands the services to the world and registers those that take part in the frame loop; the device
 * clock, ad delivery and store commit are small adapters that get their pointers before the first
 * tick.
 */
#include "platform/runtime/Engine.h"

#include "platform/device/FakeDevice.h"

namespace engine {

void Engine::DeviceClock::frameBegin(World& world) {
    if (device) device->advanceTime(world.time().unscaledDeltaTime);
}

Engine::Engine(std::shared_ptr<PrefsStore> store, std::unique_ptr<Device> device, std::uint64_t seed)
    : store_(std::move(store)), device_(std::move(device)), world_(std::make_unique<World>(log_, seed)) {
    fakeDevice_ = dynamic_cast<FakeDevice*>(device_.get());
    deviceClock_.device = fakeDevice_;
    adDelivery_.ads = &ads_;
    storeCommit_.store = store_.get();
    storeLogBefore_ = store_->replaceLog([this](LogLevel level, std::string_view text) { log_.write(level, text); });

    world_->setStore(store_);
    world_->setDevice(device_.get());
    world_->setAds(&ads_);
    world_->setInput(&input_);
    world_->setPhysics(&physics_);
    world_->setAudio(&mixer_);
    world_->addSystem(deviceClock_);
    world_->addSystem(input_);
    world_->addSystem(adDelivery_);
    world_->addSystem(safeArea_);
    world_->addSystem(ui_);
    world_->addSystem(physics_);
    world_->addSystem(storeCommit_);
    world_->addSystem(mixer_);
}

Engine::~Engine() {
    // Components may still write to the store as the world is torn down, so the flush follows it.
    world_.reset();
    store_->flush();
    // The installed callback captures this, and a shared store can outlive the engine; restoring
    // after the flush lets its messages still reach log_.
    store_->replaceLog(std::move(storeLogBefore_));
}

}  // namespace engine
