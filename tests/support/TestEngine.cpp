/*
 * Gives each test a running engine over a store in its own temporary folder, and turns the
 * engine's log into a check. Construction installs the hooks, then builds store, device, engine
 * and capture. The capture is built on the engine's log, so it is released before the engine, both
 * on restart and at the end.
 */
#include "support/TestEngine.h"

#include "content/Scenes.h"
#include "level/GameKitHooks.h"

#include <random>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("fps-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, which in a destructor would end
    // the test program.
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() {
    installGameKitHooks();
    open();
}

void EngineTest::open() {
    auto opened = engine::PrefsStore::open(dir_.path() / "prefs.db");
    EXPECT_TRUE(opened.ok());
    auto device = std::make_unique<engine::FakeDevice>();
    device->setNetworkReachable(true);
    engine_ = std::make_unique<engine::Engine>(opened.takeStore(), std::move(device), 1234);
    capture_ = std::make_unique<engine::LogCapture>(engine_->log());
}

void EngineTest::restart() {
    TearDown();  // the errors of the session that ends
    capture_.reset();
    engine_.reset();
    // The new engine has a new world, so the next startScene must register the scenes again.
    scenesRegistered_ = false;
    open();
}

EngineTest::~EngineTest() {
    capture_.reset();
    engine_.reset();
}

void EngineTest::TearDown() {
    for (const auto& line : capture_->lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        auto it = std::find(expectedErrors_.begin(), expectedErrors_.end(), line.text);
        if (it == expectedErrors_.end()) {
            ADD_FAILURE() << "unexpected error logged: " << line.text;
        } else {
            // Each expectation covers one line: an error logged twice needs expectError twice.
            expectedErrors_.erase(it);
        }
    }
    for (const auto& missing : expectedErrors_) ADD_FAILURE() << "expected error not logged: " << missing;
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->tick(kFrame);
}

// Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where a bare cast
// would run 19.
void EngineTest::runSeconds(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

engine::SceneNode& EngineTest::at(const std::string& path) {
    engine::SceneNode* n = world().findByPath(path);
    if (!n) throw std::runtime_error("no node " + path);
    return *n;
}

void EngineTest::startScene(std::string_view name) {
    if (!scenesRegistered_) {
        content::registerScenes(world());
        scenesRegistered_ = true;
    }
    world().loadSceneNow(name);
}

}  // namespace testing_support
