// The real frame, the headline figure: the playtest bot plays levels 1, 15
// and 30 headless through the touch controls (seeing, walking the mesh,
// fighting, taking pickups), every frame of its plays from the first after
// the level's start to the level's end; beside the same level with the
// player standing still from the start, for as long. When a play ends (won,
// lost or kMaxPlaySeconds gone) a fresh game starts it again, off the clock.
#include "FreshGame.h"

#include "autoplay/Bot.h"
#include "content/levels/LevelLibrary.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace {

constexpr double kMaxPlaySeconds = 60.0;  // of game time; the bot wins level 30 in under one
constexpr int kFrames = 3600;             // a minute of play at 60 Hz per run

class Play {
public:
    Play(int level, bool withBot) : game_(level) {
        game_.start("GamePlay");
        const auto* manager = game_.world().findComponent<LevelManager>();
        if (!manager || manager->curLevel != level) {
            problem_ = "the stored level did not start";
            return;
        }
        if (withBot)
            bot_.emplace(game_.world(), game_.engine().ui(),
                         content::levelLibrary()[static_cast<std::size_t>(level - 1)]);
    }
    void frame() {
        if (bot_) bot_->act();
        game_.tick();
        ++frames_;
    }
    bool won() const {
        const GameManager* gm = GameManager::instance.get();
        return gm && gm->isCompleted;
    }
    bool over() const {
        const GameManager* gm = GameManager::instance.get();
        return (gm && (gm->isCompleted || gm->isOver)) ||
               frames_ * bench_support::FreshGame::kFrame >= kMaxPlaySeconds;
    }
    std::string problem() const { return problem_.empty() ? game_.firstError() : problem_; }

private:
    bench_support::FreshGame game_;
    std::optional<autoplay::Bot> bot_;
    int frames_ = 0;
    std::string problem_;
};

void playedFrames(benchmark::State& state, bool withBot) {
    const int level = static_cast<int>(state.range(0));
    content::levelLibrary();
    std::unique_ptr<Play> play;
    int plays = 0;
    int won = 0;
    std::string problem;
    for (auto _ : state) {
        if (!play || play->over()) {
            state.PauseTiming();
            if (play) {
                won += play->won();
                problem = play->problem();
            }
            play.reset();
            if (problem.empty()) {
                play = std::make_unique<Play>(level, withBot);
                problem = play->problem();
                ++plays;
            }
            state.ResumeTiming();
            if (!problem.empty()) break;
        }
        play->frame();
    }
    if (problem.empty() && play) problem = play->problem();
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    state.counters["plays"] = plays;
    state.counters["won"] = won;
}

void BM_PlayedFrame(benchmark::State& state) { playedFrames(state, true); }
BENCHMARK(BM_PlayedFrame)->Arg(1)->Arg(15)->Arg(30)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// Baseline: the same level with nobody at the controls.
void BM_StandingFrame(benchmark::State& state) { playedFrames(state, false); }
BENCHMARK(BM_StandingFrame)->Arg(1)->Arg(15)->Arg(30)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
