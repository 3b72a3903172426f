// The game's screens as the GL backend draws them, held to reviewed pictures
// in tests/platform/render/pictures/: a change to how the renderer draws
// (its passes, its shaders, the context) must leave what a player sees as
// it was. Run with FPS_UPDATE_PICTURES=1 to write the pictures anew after a
// change meant to alter them, and look at every one before committing;
// FPS_RENDER_SHOTS=DIR keeps each picture drawn and, where one differs, the
// difference in red. Skipped without a display.

#include "frontend/MainMenuUI.h"
#include "level/GameManager.h"
#include "platform/kits/Damage.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/render/Renderer.h"
#include "progress/Preferences.h"
#include "progress/StoreKeys.h"
#include "support/GlTestWindow.h"
#include "support/PictureDiff.h"
#include "support/TestEngine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace engine;
using namespace engine::render;
using testing_support::EngineTest;
using testing_support::GlTestWindow;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// A channel this far off is the same colour to the eye (and covers rounding
// that differs between shader compilers).
constexpr int kSameColour = 6;
// Pixels further off may be this share of the picture: edges of round
// shapes that land a pixel over. A moved panel, a lost fog, a wrong colour or
// a missing pass each show on far more.
constexpr double kDifferingShare = 0.002;

// A screen as a player meets it: a scene, the stored state before it, and a
// panel opened on it.
// In a level: a shot just fired (its muzzle flash and tracer), a shot of the
// player's that hit a soldier (the hit marker), the view aimed (zoomed, the gun
// on its sights).
enum class Opened { Nothing, Shop, Settings, Pause, Shot, Hit, Aimed };
struct Screen {
    const char* name;
    const char* scene;
    int level = 0;          // stored before the scene starts; 0 leaves the default
    bool accepted = true;   // a returning player: no consent panel over the menu
    Opened opened = Opened::Nothing;
    friend void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
};

class GlPicturesTest : public EngineTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        if (!window.available()) GTEST_SKIP() << "GL tests need a display: " << window.reason();
        renderer = makeGlRenderer(world());
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();  // while the context lives
        EngineTest::TearDown();
    }
    Screenshot draw() {
        renderer->draw(world(), engine_->ui(), ScreenSpace{});
        Screenshot shot = renderer->lastFrame();
        window.swap();
        return shot;
    }

    KitWeapon& heldWeapon() {
        auto* manager = world().findComponent<KitWeaponManager>();
        EXPECT_NE(manager, nullptr);
        KitWeapon* gun = manager ? manager->activeWeapon() : nullptr;
        EXPECT_NE(gun, nullptr);
        return *gun;
    }

    GlTestWindow window{kWidth, kHeight};
    std::unique_ptr<Renderer> renderer;
};

void keep(const Screenshot& shot, const std::string& name) {
    const char* dir = std::getenv("FPS_RENDER_SHOTS");
    if (!dir) return;
    std::string error;
    EXPECT_TRUE(savePng(shot, (std::filesystem::path(dir) / (name + ".png")).string(), &error)) << error;
}

TEST_P(GlPicturesTest, LooksAsReviewed) {
    const Screen& screen = GetParam();
    if (screen.level) Preferences::Instance(store()).setLevel(screen.level);
    if (screen.accepted) store().setInt(keys::privacyAccepted, 1);
    startScene(screen.scene);
    frames(2);
    switch (screen.opened) {
        case Opened::Nothing: break;
        case Opened::Shop: MainMenuUI::instance->ShopPan(); break;
        case Opened::Settings: MainMenuUI::instance->SettingOn(); break;
        case Opened::Pause: GameManager::instance->btn_pause(); break;
        case Opened::Shot: heldWeapon().fire(); break;
        case Opened::Hit: dealShotDamage(*world().findByPath("Levels/Level1/Enemies/Npc1"), 10.0f); break;
        case Opened::Aimed:
            heldWeapon().ToggleAim();
            frames(20);  // the view eases in
            break;
    }
    frames(2);
    const Screenshot shot = draw();
    ASSERT_FALSE(shot.empty());
    keep(shot, screen.name);

    const std::filesystem::path reviewed = std::filesystem::path(FPS_TEST_PICTURES_DIR) / (std::string(screen.name) + ".png");
    if (std::getenv("FPS_UPDATE_PICTURES")) {
        std::string error;
        ASSERT_TRUE(savePng(shot, reviewed.string(), &error)) << error;
        GTEST_SKIP() << "wrote " << reviewed << ": look at it before committing";
    }
    std::string error;
    const Screenshot expected = testing_support::loadPng(reviewed.string(), &error);
    ASSERT_FALSE(expected.empty()) << reviewed << ": " << error;
    const testing_support::PictureDiff diff = testing_support::comparePictures(shot, expected, kSameColour);
    ASSERT_TRUE(diff.sameSize) << shot.width << "x" << shot.height << " against " << expected.width << "x"
                               << expected.height;
    EXPECT_LE(diff.differing, static_cast<int>(kDifferingShare * diff.pixels))
        << diff.differing << " pixels differ; the most, by " << diff.largest << ", at " << diff.worstX << ","
        << diff.worstY << " (top-left origin)";
    if (diff.differing > 0) keep(testing_support::differenceImage(shot, expected, kSameColour), std::string(screen.name) + "-diff");
}

const Screen kScreens[] = {
    {"gate", "Gate"},
    {"consent", "MainMenu", 0, false},
    {"main-menu", "MainMenu"},
    {"shop", "MainMenu", 0, true, Opened::Shop},
    {"settings", "MainMenu", 0, true, Opened::Settings},
    {"level-selection", "LevelSelection"},
    {"level-1", "GamePlay", 1},
    {"level-1-paused", "GamePlay", 1, true, Opened::Pause},
    {"level-1-shot", "GamePlay", 1, true, Opened::Shot},
    {"level-1-hit", "GamePlay", 1, true, Opened::Hit},
    {"level-1-aimed", "GamePlay", 1, true, Opened::Aimed},
    {"level-15-fog", "GamePlay", 15},
    {"level-27", "GamePlay", 27},
};
INSTANTIATE_TEST_SUITE_P(Screens, GlPicturesTest, ::testing::ValuesIn(kScreens), [](const ::testing::TestParamInfo<Screen>& param) {
    std::string name = param.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
