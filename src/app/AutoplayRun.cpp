/*
 * Plays one level with the bot at the controls and turns the way it ended into a printed line and
 * an exit code. One frame is stepped right after the scene loads, because the level number is read
 * from the LevelManager found after it. The bot then acts ahead of each frame of the shared loop,
 * and the outcome is read from the GameManager once that loop returns.
 */
#include "app/AutoplayRun.h"

#include "app/NumberText.h"
#include "autoplay/Bot.h"
#include "content/levels/LevelLibrary.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/kits/KitPlayer.h"
#include "platform/runtime/Engine.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>

using namespace engine;

namespace app {

int playAutoplay(Engine& engine, const Options& options, std::uint64_t seed, FrameLoop& loop) {
    World& world = engine.world();
    loop.host().loadFirstScene("GamePlay");
    loop.host().frame();  // the level manager builds the stored level
    const auto* manager = world.findComponent<LevelManager>();
    if (!manager || manager->curLevel < 1 || manager->curLevel > content::kLevelCount) {
        fmt::print(stderr, "fps-game: autoplay: no level is running\n");
        return kExitAutoplayLost;
    }
    const int level = manager->curLevel;
    // Levels count from 1 and the library from 0, so level 1 reads entry 0; the range check above
    // keeps the index in bounds.
    autoplay::Bot bot(world, engine.ui(), content::levelLibrary()[static_cast<std::size_t>(level - 1)],
                      autoplay::paceOf(options.pace), seed);

    const double began = world.time().time;
    // At 1/60 s a frame the default 300 s comes to 18000 frames.
    const std::uint64_t frames = framesFor(options.seconds.value_or(kAutoplaySeconds), options.frameTime);
    // The instance is looked up afresh at each call, and a null one counts as not over.
    auto over = [] {
        const GameManager* gm = GameManager::instance.get();
        return gm && (gm->isCompleted || gm->isOver);
    };
    loop.run({.frames = frames, .done = over, .beforeFrame = [&] { bot.act(); }});
    const GameManager* gm = GameManager::instance.get();
    const bool won = gm && gm->isCompleted;
    const auto* player = world.findComponent<KitPlayer>();
    const double health = player ? player->hitPoints : 0.0;
    // A run cut short by a stop also reads as "not over after".
    const char* how = won ? "won in" : over() ? "lost in" : "not over after";
    // The fast pace's line stays as it always was: others read it.
    const std::string pace = options.pace == autoplay::PaceKind::Fast
                                 ? std::string()
                                 : fmt::format(", pace {}", autoplay::paceName(options.pace));
    fmt::print("autoplay: level {} {} {:.1f} s, health {:.0f}{}\n", level, how, world.time().time - began, health, pace);
    std::fflush(stdout);
    return won ? kExitOk : kExitAutoplayLost;
}

}  // namespace app
