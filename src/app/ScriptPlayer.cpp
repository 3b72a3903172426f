#include "app/ScriptPlayer.h"
#include "app/NumberText.h"

#include "platform/core/World.h"
#include "platform/device/FakeDevice.h"
#include "platform/kits/ShotDamage.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

#include <charconv>

using namespace engine;

namespace app {

ScriptPlayer::ScriptPlayer(Engine& engine, double frameTime, std::string firstScene)
    : engine_(engine),
      frameTime_(frameTime),
      firstScene_(std::move(firstScene)),
      capture_(engine.log()),
      headless_(engine, frameTime) {}

ScriptPlayer::~ScriptPlayer() = default;

std::optional<ScriptFailure> ScriptPlayer::play(const std::vector<ScriptCommand>& commands,
                                                const std::function<bool()>& stopRequested) {
    stop_ = &stopRequested;
    // A stop takes effect only before a frame (runFrames): the commands between
    // two frames (a run of `set key` lines) are the next frame's input and the
    // store keeps all of them or none, as it keeps a frame's writes.
    for (const auto& cmd : commands) {
        if (!sceneLoaded_ && !setsUp(cmd)) {
            host_->loadFirstScene(firstScene_);
            sceneLoaded_ = true;
        }
        auto failure = execute(cmd);
        if (stopped_) return ScriptFailure{cmd.line, {}, true};
        if (failure) return ScriptFailure{cmd.line, *failure};
        if (auto error = checkErrors()) return ScriptFailure{cmd.line, *error};
    }
    return std::nullopt;
}

bool ScriptPlayer::stopNow() {
    stopped_ = stopped_ || (*stop_ && (*stop_)());
    return stopped_;
}

std::optional<std::string> ScriptPlayer::checkErrors() {
    const auto& lines = capture_.lines();
    for (; errorCursor_ < lines.size(); ++errorCursor_) {
        if (lines[errorCursor_].level == LogLevel::Error)
            return fmt::format("error logged: {}", lines[errorCursor_].text);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::runFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) {
        if (stopNow()) break;
        host_->frame();
        if (auto failure = checkErrors()) return failure;
    }
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::execute(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const std::string& verb = w[0];
    FakeDevice* device = engine_.fakeDevice();

    // The words were checked when the script was read (Script.cpp).
    if (verb == "seed") return std::nullopt;  // the runner seeds the engine with it
    if (verb == "frame") return std::nullopt;  // `frame time`: the runner runs every frame with it
    if (verb == "wait") return runFrames(framesFor(toNumber(w[1]).value(), frameTime_));
    if (verb == "frames") return runFrames(toWhole(w[1]).value());
    if (verb == "key") {
        const auto key = keyCodeFromName(w[1]).value();
        host_->key(key, true);
        host_->key(key, false);
        return std::nullopt;
    }
    if (verb == "network") {
        if (!device) return std::string("network needs the scripted device");
        device->setNetworkReachable(w[1] == "on");
        return std::nullopt;
    }
    if (verb == "clock") {
        if (!device) return std::string("clock needs the scripted device");
        device->advanceWallClock(toNumber(w[1]).value());
        return std::nullopt;
    }
    if (verb == "ads") {
        OfflineAdService& ads = engine_.ads();
        if (w[1] == "video") {
            ads.setRewardedVideoAvailable(w[2] == "on");
            return std::nullopt;
        }
        if (w[1] == "banner") {
            // As the game's ad front would ask for it.
            if (w[2] == "off") {
                ads.hideBanner();
            } else {
                ads.showBanner(w[2] == "top" ? BannerPosition::Top : BannerPosition::Bottom, BannerType::Smart);
            }
            return std::nullopt;
        }
        const bool ended = w[1] == "finish" ? ads.finishVideo() : ads.closeVideo();
        if (!ended) return std::string("no rewarded video is playing");
        return std::nullopt;
    }
    if (verb == "tap") return tap(w[1]);
    if (verb == "drag") {
        SceneNode* node = engine_.world().findByPath(w[1]);
        if (!node) return fmt::format("no node at {}", w[1]);
        auto* rect = node->getComponent<UiRect>();
        if (!rect) return fmt::format("{} is not on screen (no UiRect)", w[1]);
        const auto dx = toNumber(w[2]);
        const auto dy = toNumber(w[3]);
        if (!dx || !dy) return fmt::format("bad drag: {} {}", w[2], w[3]);
        // A finger's drag: down, a few frames of equal steps, up where it ended.
        constexpr int kDragSteps = 5;
        const glm::vec2 from = rect->centre();
        const glm::vec2 by{static_cast<float>(*dx), static_cast<float>(*dy)};
        host_->touch(PointerPhase::Down, from);
        if (auto failed = runFrames(1)) return failed;
        for (int i = 1; i <= kDragSteps; ++i) {
            host_->touch(PointerPhase::Move, from + by * (static_cast<float>(i) / kDragSteps));
            if (auto failed = runFrames(1)) return failed;
        }
        host_->touch(PointerPhase::Up, from + by);
        return std::nullopt;
    }
    if (verb == "type") {
        SceneNode* node = engine_.world().findByPath(w[1]);
        auto* field = node ? node->getComponent<InputField>() : nullptr;
        if (!field) return fmt::format("no input field at {}", w[1]);
        field->setText("");
        field->type(cmd.text);
        return std::nullopt;
    }
    if (verb == "set") {
        PrefsStore& store = engine_.store();
        const std::string& key = w[2];
        const std::string& type = w[3];
        if (type == "string") {
            store.setString(key, cmd.text);
        } else if (type == "int") {
            int v = 0;
            std::from_chars(cmd.text.data(), cmd.text.data() + cmd.text.size(), v);
            store.setInt(key, v);
        } else {
            store.setFloat(key, static_cast<float>(toNumber(cmd.text).value()));
        }
        return std::nullopt;
    }
    if (verb == "hit") {
        SceneNode* node = engine_.world().findByPath(w[1]);
        if (!node) return fmt::format("no node at {}", w[1]);
        // A shot cannot reach what is not in play (an enemy of another level).
        if (!node->activeInHierarchy()) return fmt::format("{} is not active", w[1]);
        const auto amount = static_cast<float>(toNumber(w[2]).value());
        if (!dealShotDamage(*node, amount)) return fmt::format("{} cannot take damage", w[1]);
        return std::nullopt;
    }
    if (verb == "place") {
        SceneNode* node = engine_.world().findByPath(w[1]);
        if (!node) return fmt::format("no node at {}", w[1]);
        glm::vec3 at;
        for (int i = 0; i < 3; ++i) at[i] = static_cast<float>(toNumber(w[static_cast<std::size_t>(2 + i)]).value());
        node->setPosition(at);
        return std::nullopt;
    }
    if (verb == "load") {
        if (sceneLoaded_) {
            engine_.world().loadScene(w[2]);
        } else {
            firstScene_ = w[2];
        }
        return std::nullopt;
    }
    if (verb == "hold") return hold(cmd);
    if (verb == "release") return release(cmd);
    if (isHostCommand(cmd)) return hostCommand(cmd);
    if (verb == "expect") return expect(cmd);
    return fmt::format("unknown command {}", verb);
}

// A player's finger lands on whatever takes presses at the node's centre, so a
// tap on a hidden or covered node would press something else: refuse it.
std::optional<std::string> ScriptPlayer::tap(const std::string& path) {
    SceneNode* node = engine_.world().findByPath(path);
    if (!node) return fmt::format("no node at {}", path);
    auto* rect = node->getComponent<UiRect>();
    if (!rect) return fmt::format("{} is not on screen (no UiRect)", path);
    if (!node->activeInHierarchy()) return fmt::format("{} is not active, so it cannot be tapped", path);
    const glm::vec2 at = rect->centre();
    SceneNode* receiver = engine_.ui().hitTest(engine_.world(), at);
    if (!receiver) return fmt::format("nothing under the centre of {} takes a press", path);
    if (!receiver->isDescendantOf(*node))
        return fmt::format("{} is covered at its centre by {}", path, receiver->path());
    // The touch reaches the node even under an ad card, as headless.
    host_->touch(PointerPhase::Down, at);
    host_->touch(PointerPhase::Up, at);
    return std::nullopt;
}

}  // namespace app
