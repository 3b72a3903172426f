// A level's start: "GamePlay" built with the stored level and its first frame
// played (the level switched on, its navigation mesh made, everything's
// start), beside the gate's first frame, the game's first screen, in the same
// run; headless, and drawn in a window as the player sees it (the GL ones
// need a display and report a skip without one). The mesh is loaded from the
// build's bake; the "building the mesh" variant points the game at an empty
// folder, as when no bake is at hand.
#include "FreshGame.h"

#include "content/levels/LevelLibrary.h"
#include "level/LevelManager.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/Renderer.h"
#include "support/GlTestWindow.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// The kept meshes' folder pointed elsewhere while it lives.
class NavMeshDirectoryOverride {
public:
    explicit NavMeshDirectoryOverride(const std::filesystem::path& dir) {
        if (const char* old = std::getenv("FPS_NAVMESH_DIR")) old_ = old;
        setenv("FPS_NAVMESH_DIR", dir.c_str(), 1);
    }
    ~NavMeshDirectoryOverride() {
        if (old_)
            setenv("FPS_NAVMESH_DIR", old_->c_str(), 1);
        else
            unsetenv("FPS_NAVMESH_DIR");
    }
    NavMeshDirectoryOverride(const NavMeshDirectoryOverride&) = delete;
    NavMeshDirectoryOverride& operator=(const NavMeshDirectoryOverride&) = delete;

private:
    std::optional<std::string> old_;
};

// Starts of a fresh game each, so the figure does not hang on the
// benchmark's own choice of how many to make.
constexpr int kStarts = 5;

// Each iteration times the scene's build and first frame of a fresh game
// (drawn and shown, with `window`); making and dropping the game, and the
// renderer, are left out.
void firstFrame(benchmark::State& state, const std::string& scene, int level,
                testing_support::GlTestWindow* window = nullptr, bool meshKept = true) {
    content::levelLibrary();  // the runner reads the levels before the first scene
    if (window && !window->available()) {
        state.SkipWithError(("needs a display: " + window->reason()).c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<bench_support::FreshGame>(level);
        std::unique_ptr<engine::render::Renderer> renderer;
        if (window) renderer = engine::render::makeGlRenderer(game->world());
        state.ResumeTiming();
        game->start(scene);
        if (renderer) {
            renderer->draw(game->world(), game->engine().ui(), engine::ScreenSpace{});
            window->swap();
            glFinish();
        }
        state.PauseTiming();
        std::string problem = game->firstError();
        if (window && !renderer) problem = "the GL renderer did not start";
        if (problem.empty() && scene == "GamePlay") {
            const auto* manager = game->world().findComponent<LevelManager>();
            const auto* surface = engine::NavMeshSurface::active.get();
            if (!manager || manager->curLevel != level || !surface || !surface->mesh())
                problem = "the stored level did not start with a mesh";
            else if (surface->keptMeshUsed() != meshKept)
                problem = meshKept ? "the level built its mesh: bake the meshes first (the build does)"
                                   : "the level loaded a kept mesh where none should be";
        }
        renderer.reset();
        game.reset();
        state.ResumeTiming();
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
}

void BM_GateFirstFrame(benchmark::State& state) { firstFrame(state, "Gate", 1); }
BENCHMARK(BM_GateFirstFrame)->Iterations(kStarts)->Unit(benchmark::kMillisecond);

void BM_LevelFirstFrame(benchmark::State& state) { firstFrame(state, "GamePlay", static_cast<int>(state.range(0))); }
BENCHMARK(BM_LevelFirstFrame)->Arg(1)->Arg(15)->Arg(30)->Iterations(kStarts)->Unit(benchmark::kMillisecond);

void BM_LevelFirstFrameBuildingTheMesh(benchmark::State& state) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("fps-bench-no-navmesh-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    {
        NavMeshDirectoryOverride none(empty);
        firstFrame(state, "GamePlay", static_cast<int>(state.range(0)), nullptr, false);
    }
    std::filesystem::remove_all(empty);
}
BENCHMARK(BM_LevelFirstFrameBuildingTheMesh)
    ->Arg(1)
    ->Arg(15)
    ->Arg(30)
    ->Iterations(kStarts)
    ->Unit(benchmark::kMillisecond);

void BM_GateFirstFrameDrawn(benchmark::State& state) {
    testing_support::GlTestWindow window;
    firstFrame(state, "Gate", 1, &window);
}
BENCHMARK(BM_GateFirstFrameDrawn)->Iterations(kStarts)->Unit(benchmark::kMillisecond);

void BM_LevelFirstFrameDrawn(benchmark::State& state) {
    testing_support::GlTestWindow window;
    firstFrame(state, "GamePlay", static_cast<int>(state.range(0)), &window);
}
BENCHMARK(BM_LevelFirstFrameDrawn)->Arg(1)->Arg(15)->Arg(30)->Iterations(kStarts)->Unit(benchmark::kMillisecond);

}  // namespace
