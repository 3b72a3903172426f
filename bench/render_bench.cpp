// Drawing the real scenes: the main menu, and the GamePlay scene with 8, 128
// and 512 enemies, beside a frame that only clears and presents, in one run.
// Under Xvfb this is Mesa's software renderer; run with LP_NUM_THREADS=0 for
// one raster thread, as a machine without a GPU has at worst. Each drawing
// benchmark also reports `xClear`: its median frame over the median
// clear-and-present frame of the same window, the two frames taken in turn,
// so the ratio holds on a loaded machine; `bestMs` and `bestClearMs` are the
// fastest of each. The GL benchmarks need a display and report a skip
// without one; building the frame packet runs anywhere.

#include "content/Scenes.h"
#include "frontend/MainMenuUI.h"
#include "level/GameKitHooks.h"
#include "level/LevelManager.h"
#include "platform/ads/OfflineAdScreens.h"
#include "platform/device/FakeDevice.h"
#include "platform/animation/Animator.h"
#include "platform/kits/Damage.h"
#include "platform/kits/KitPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/ModelView.h"
#include "platform/render/MuzzleFlash.h"
#include "platform/render/Primitive.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "progress/StoreKeys.h"
#include "support/GlTestWindow.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1280, kHeight = 720;

enum class Placement { AroundTheArena, AllInView };

// A scene of the game on a scratch store with a fake device and the ad
// cards over it, as the runner builds them.
struct GameScene {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("fps-render-bench-" + std::to_string(std::random_device{}()));
    std::unique_ptr<engine::Engine> engine;

    explicit GameScene(const char* scene, int storedLevel = 1) {
        installGameKitHooks();
        std::filesystem::create_directories(dir);
        auto opened = engine::PrefsStore::open(dir / "prefs.db");
        engine = std::make_unique<engine::Engine>(opened.takeStore(), std::make_unique<engine::FakeDevice>(), 1);
        // A returning player: no consent panel over the menu, and its banner shows.
        engine->store().setInt(keys::privacyAccepted, 1);
        engine->store().setInt(keys::level, storedLevel);
        engine::World& world = engine->world();
        content::registerScenes(world);
        engine::OfflineAdScreens::build(world, engine->ads(), engine::ScreenSpace{}.reference);
        world.loadSceneNow(scene);
        engine->tick(kFrame);
    }
    ~GameScene() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The GamePlay scene at its first level, its enemy group grown to `enemies`.
struct Level : GameScene {
    explicit Level(int enemies, Placement placement = Placement::AroundTheArena) : GameScene("GamePlay") {
        engine::World& world = engine->world();
        engine::SceneNode* group = world.findByPath("Levels/Level1/Enemies");
        engine::SceneNode* model = world.findByPath("Levels/Level1/Enemies/Npc1");
        engine::SceneNode* eyes = world.findByPath("Player/MainCamera");
        if (!group || !model || !eyes) return;
        const glm::vec3 ahead = eyes->forward();
        const glm::vec3 side = glm::normalize(glm::cross(ahead, glm::vec3(0.0f, 1.0f, 0.0f)));
        for (int i = static_cast<int>(group->children().size()); i < enemies; ++i) {
            engine::SceneNode& npc = world.instantiate(*model, group);
            npc.setName(fmt::format("Npc{}", i + 1));
            if (placement == Placement::AroundTheArena) {
                // Rings around the arena centre, the way the level places its own.
                const float ring = 6.0f + 3.0f * static_cast<float>(i % 8);
                const float angle = 0.37f * static_cast<float>(i);
                npc.setLocalPosition({ring * std::cos(angle), 0.9f, ring * std::sin(angle)});
            } else {
                // Rows of 32 ahead of the player, every one on screen.
                const float row = 8.0f + static_cast<float>(i / 32), across = static_cast<float>(i % 32 - 16) * 0.4f;
                npc.setPosition(eyes->position() + ahead * row + side * across - glm::vec3(0.0f, 0.8f, 0.0f));
            }
        }
        engine->tick(kFrame);
    }
    int enemyCount() {
        engine::SceneNode* group = engine->world().findByPath("Levels/Level1/Enemies");
        return group ? static_cast<int>(group->children().size()) : 0;
    }
};

void report(benchmark::State& state, const engine::render::FrameStats& s) {
    state.counters["draws"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["uiVerts"] = s.uiVertices;
}

void clearAndPresent(testing_support::GlTestWindow& window) {
    glClearColor(0.55f, 0.7f, 0.88f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.swap();
    glFinish();
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Draws `scene` every iteration as the window front end does (draw, swap),
// waiting for the rasterizer to finish each frame. After each, untimed, a
// clear-and-present frame of the same window: the two see the same load.
void drawFrames(benchmark::State& state, testing_support::GlTestWindow& window, GameScene& scene) {
    auto renderer = engine::render::makeGlRenderer(scene.engine->world());
    if (!renderer) {
        state.SkipWithError("the GL renderer did not start");
        return;
    }
    const engine::ScreenSpace screen{};
    renderer->draw(scene.engine->world(), scene.engine->ui(), screen);  // the first uploads the atlas
    window.swap();
    std::vector<double> drawing, clearing;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer->draw(scene.engine->world(), scene.engine->ui(), screen);
        window.swap();
        glFinish();
        drawing.push_back(seconds(start));

        state.PauseTiming();
        glDisable(GL_SCISSOR_TEST);  // the renderer sets its own state again each frame
        const auto baseline = std::chrono::steady_clock::now();
        clearAndPresent(window);
        clearing.push_back(seconds(baseline));
        state.ResumeTiming();
    }
    report(state, renderer->stats());
    if (drawing.empty()) return;
    const double clear = median(clearing);
    state.counters["xClear"] = median(drawing) / clear;
    state.counters["clearMs"] = clear * 1e3;
    // The fastest of each: the least disturbed by other work on the machine.
    state.counters["bestMs"] = *std::min_element(drawing.begin(), drawing.end()) * 1e3;
    state.counters["bestClearMs"] = *std::min_element(clearing.begin(), clearing.end()) * 1e3;
}

// False, with the run marked skipped, where there is no display to draw on.
bool displayed(benchmark::State& state, const testing_support::GlTestWindow& window) {
    if (window.available()) return true;
    state.SkipWithError(("needs a display: " + window.reason()).c_str());
    return false;
}

void drawLevelFrames(benchmark::State& state, Placement placement) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (!displayed(state, window)) return;
    Level level(static_cast<int>(state.range(0)), placement);
    drawFrames(state, window, level);
    state.counters["enemies"] = level.enemyCount();
}
void BM_DrawLevelFrame(benchmark::State& state) { drawLevelFrames(state, Placement::AroundTheArena); }
BENCHMARK(BM_DrawLevelFrame)->Arg(8)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

// The stored level's first view as the player sees it: level 1 in the sun,
// 15 in fog, 30 the last; its own enemies, as the level places them.
void BM_DrawStoredLevelFrame(benchmark::State& state) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (!displayed(state, window)) return;
    const int level = static_cast<int>(state.range(0));
    GameScene scene("GamePlay", level);
    const auto* manager = scene.engine->world().findComponent<LevelManager>();
    if (!manager || manager->curLevel != level) {
        state.SkipWithError("the stored level did not start");
        return;
    }
    drawFrames(state, window, scene);
}
BENCHMARK(BM_DrawStoredLevelFrame)->Arg(1)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

// The graphics settings' cost: the level frame with 8 enemies, shadows off
// (the second argument 0) or on (1), at a render scale of the third
// argument in percent, stored as the settings panel stores them.
void BM_DrawLevelFrameQuality(benchmark::State& state) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (!displayed(state, window)) return;
    Level level(static_cast<int>(state.range(0)), Placement::AroundTheArena);
    level.engine->store().setInt(keys::shadows, static_cast<int>(state.range(1)));
    level.engine->store().setFloat(keys::renderScale, static_cast<float>(state.range(2)) / 100.0f);
    level.engine->tick(kFrame);  // the settings reach the renderer at the frame's end
    drawFrames(state, window, level);
    state.counters["enemies"] = level.enemyCount();
}
BENCHMARK(BM_DrawLevelFrameQuality)
    ->Args({8, 0, 100})
    ->Args({8, 1, 100})
    ->Args({8, 1, 50})
    ->Args({8, 0, 50})
    ->Unit(benchmark::kMillisecond);

// The same frame in a fight: the player's muzzle flash lit, tracers and the
// puffs of a burst of impacts ahead (some 200 particles), the hit marker on
// the crosshair; with the second argument 1 the player is under 30% health
// (the red edges and wash).
void BM_DrawLevelFrameInAFight(benchmark::State& state) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (!displayed(state, window)) return;
    Level level(static_cast<int>(state.range(0)), Placement::AroundTheArena);
    engine::World& world = level.engine->world();
    auto* effects = world.findComponent<engine::Effects>();
    auto* player = world.findComponent<engine::KitPlayer>();
    auto* view = world.findComponent<engine::Camera>();
    engine::SceneNode* enemy = world.findByPath("Levels/Level1/Enemies/Npc1");
    if (!effects || !player || !view || !enemy) {
        state.SkipWithError("the level has no effects, player, view or enemy");
        return;
    }
    constexpr int kImpacts = 16;
    const glm::vec3 eyes = view->node().position(), ahead = view->node().forward();
    for (int i = 0; i < kImpacts; ++i) {
        const float across = static_cast<float>(i % 4) - 1.5f, up = static_cast<float>(i / 4) * 0.4f;
        const glm::vec3 at = eyes + ahead * 8.0f + glm::vec3(across, up - 0.6f, 0.0f);
        effects->impact(at, -ahead, i % 3 == 0 ? engine::ImpactSurface::Body : engine::ImpactSurface::Scenery);
        effects->tracer(eyes + glm::vec3(0.2f, -0.2f, 0.0f) + ahead * 0.6f, at);
    }
    if (state.range(1)) player->hitPoints = 0.2f * player->fullHitPoints();
    engine::dealShotDamage(*enemy, 1.0f, eyes);
    for (auto* flash : world.findComponents<engine::MuzzleFlash>()) flash->light(world.time().time);
    level.engine->tick(kFrame);  // the HUD shows it; what is lit stays lit while nothing ticks
    drawFrames(state, window, level);
    state.counters["enemies"] = level.enemyCount();
    state.counters["particles"] = static_cast<double>(effects->particles().size());
}
BENCHMARK(BM_DrawLevelFrameInAFight)->Args({8, 0})->Args({8, 1})->Unit(benchmark::kMillisecond);

// A built-up level as the player first sees it: level 7's yards of crates,
// sandbags, trucks and buildings, level 8's streets of houses. With the
// second argument 0 its pieces are the plain boxes they were: props, windows,
// doors and roof edges off, each prop's box drawn in its place.
void stripPieces(engine::SceneNode& node) {
    for (engine::SceneNode* child : node.children()) {
        const std::string& name = child->name();
        const bool dressing = name.starts_with("Prop") || name.starts_with("Window") || name.starts_with("Door") ||
                              name == "RoofEdge";
        if (!dressing) continue;
        child->setActive(false);
        const auto* box = node.getComponent<engine::BoxCollider>();
        if (box && !node.getComponent<engine::Primitive>())
            node.addComponent<engine::Primitive>(engine::PrimitiveShape::Box, box->size(), glm::vec4(0.5f, 0.4f, 0.3f, 1.0f));
    }
}

void BM_DrawBuiltUpLevelFrame(benchmark::State& state) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (!displayed(state, window)) return;
    const int number = static_cast<int>(state.range(0));
    GameScene level("GamePlay", number);
    engine::SceneNode* pieces = level.engine->world().findByPath(fmt::format("Levels/Level{}", number));
    if (!pieces) {
        state.SkipWithError("the level was not built");
        return;
    }
    if (!state.range(1))
        for (engine::SceneNode* piece : pieces->children()) stripPieces(*piece);
    level.engine->tick(kFrame);
    drawFrames(state, window, level);
}
BENCHMARK(BM_DrawBuiltUpLevelFrame)->Args({7, 0})->Args({7, 1})->Args({8, 0})->Args({8, 1})->Unit(benchmark::kMillisecond);

// The worst case: no enemy left out by the view.
void BM_DrawLevelFrameAllInView(benchmark::State& state) { drawLevelFrames(state, Placement::AllInView); }
BENCHMARK(BM_DrawLevelFrameAllInView)->Arg(512)->Unit(benchmark::kMillisecond);

// Skinning beside unskinned drawing: the same soldiers, all in view, each
// frame a tick (their clips sampled and blended) and a draw, as skinned
// models, then as the capsules they replaced (their models and animators off).
enum class Look { SkinnedModels, Capsules };

void drawSoldiers(benchmark::State& state, Look look) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (!displayed(state, window)) return;
    Level level(static_cast<int>(state.range(0)), Placement::AllInView);
    engine::World& world = level.engine->world();
    if (look == Look::Capsules) {
        for (engine::ModelView* view : world.findComponents<engine::ModelView>()) {
            engine::SceneNode& n = view->node();
            view->setEnabled(false);
            if (auto* a = n.getComponent<engine::Animator>()) a->setEnabled(false);
            n.addComponent<engine::Primitive>(engine::PrimitiveShape::Capsule, glm::vec3(0.8f, 1.8f, 0.8f),
                                              glm::vec4(0.3f, 0.35f, 0.2f, 1.0f));
        }
    }
    auto renderer = engine::render::makeGlRenderer(world);
    if (!renderer) {
        state.SkipWithError("the GL renderer did not start");
        return;
    }
    const engine::ScreenSpace screen{};
    for (auto _ : state) {
        level.engine->tick(kFrame);
        renderer->draw(world, level.engine->ui(), screen);
        window.swap();
        glFinish();
    }
    report(state, renderer->stats());
    state.counters["enemies"] = level.enemyCount();
    state.counters["models"] = renderer->stats().models;
}
void BM_DrawSoldiersSkinned(benchmark::State& state) { drawSoldiers(state, Look::SkinnedModels); }
BENCHMARK(BM_DrawSoldiersSkinned)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);
void BM_DrawSoldiersAsCapsules(benchmark::State& state) { drawSoldiers(state, Look::Capsules); }
BENCHMARK(BM_DrawSoldiersAsCapsules)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

// The main menu of a returning player: its 3D stage, the soldier shown on it,
// the main panel, the top bar and the banner over it.
void BM_DrawMainMenuFrame(benchmark::State& state) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (!displayed(state, window)) return;
    GameScene menu("MainMenu");
    menu.engine->tick(kFrame);
    drawFrames(state, window, menu);
}
BENCHMARK(BM_DrawMainMenuFrame)->Unit(benchmark::kMillisecond);

// The menu's two stages of models, each opened as its button opens it: the
// character turntable (a soldier model idling on its hole) and the weapon
// carousel (the Ak47's model turning on its stand).
void drawMenuPanel(benchmark::State& state, void (MainMenuUI::*open)()) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (!displayed(state, window)) return;
    GameScene menu("MainMenu");
    menu.engine->tick(kFrame);
    ((*MainMenuUI::instance).*open)();
    menu.engine->tick(kFrame);
    drawFrames(state, window, menu);
}
void BM_DrawMenuCharactersFrame(benchmark::State& state) { drawMenuPanel(state, &MainMenuUI::SelectTeamPan); }
BENCHMARK(BM_DrawMenuCharactersFrame)->Unit(benchmark::kMillisecond);
void BM_DrawMenuWeaponsFrame(benchmark::State& state) { drawMenuPanel(state, &MainMenuUI::InventoryPan); }
BENCHMARK(BM_DrawMenuWeaponsFrame)->Unit(benchmark::kMillisecond);

// Baseline: the same window, cleared and presented with nothing drawn.
void BM_ClearAndPresentEmptyFrame(benchmark::State& state) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (!displayed(state, window)) return;
    glViewport(0, 0, kWidth, kHeight);
    for (auto _ : state) clearAndPresent(window);
}
BENCHMARK(BM_ClearAndPresentEmptyFrame)->Unit(benchmark::kMillisecond);

// The frame packet alone (the walk, the batching, the UI geometry), no GL.
void BM_BuildLevelFramePacket(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    auto renderer = engine::render::makeNullRenderer();
    const engine::ScreenSpace screen{};
    for (auto _ : state) renderer->draw(level.engine->world(), level.engine->ui(), screen);
    report(state, renderer->stats());
    state.counters["enemies"] = level.enemyCount();
}
BENCHMARK(BM_BuildLevelFramePacket)->Arg(8)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
