#pragma once
// A real engine for game-code tests: a store in a fresh temporary directory,
// the fake device, the offline ad service, and a log capture that fails the
// test on any error line it was not told to expect.

#include "platform/core/World.h"
#include "platform/device/FakeDevice.h"
#include "platform/runtime/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineTest();
    ~EngineTest() override;
    void TearDown() override;

    engine::World& world() { return engine_->world(); }
    engine::PrefsStore& store() { return engine_->store(); }
    engine::FakeDevice& device() { return *engine_->fakeDevice(); }
    engine::OfflineAdService& ads() { return engine_->ads(); }
    engine::LogCapture& logged() { return *capture_; }

    void frames(int n);
    void runSeconds(double seconds);
    // Registers the game's scenes and builds one of them now.
    void startScene(std::string_view name);
    // Quits in order and starts a new engine on the same store file, as the
    // player's next session does; scenes must be started again.
    void restart();
    // The node at `path` from its root, as scenarios name it; a test that
    // asks for one the scene lacks fails with its path.
    engine::SceneNode& at(const std::string& path);
    // Lets one error line through the end-of-test check.
    void expectError(std::string text) { expectedErrors_.push_back(std::move(text)); }

    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::LogCapture> capture_;

private:
    void openEngine();
    // The end-of-test check over the lines logged so far; the expected lines
    // that did not come are failures only at the end.
    void checkErrors(bool atEnd);
    std::vector<std::string> expectedErrors_;
    bool scenesRegistered_ = false;
};

}  // namespace testing_support
