/*
 * Runs a parsed scenario one command at a time, each through the member function its table entry
 * points to, and ends at the first failure, logged error or stop. Input commands go through host_,
 * while those for nodes, stored keys, the device and ads act on the engine directly. In this file
 * only wait, frames and drag let frames pass, by way of runFrames; the others act between two
 * frames. play sets loop_ and host_ before any command uses them. An empty optional means success
 * throughout, a string says what went wrong.
 */
#include "app/ScriptPlayer.h"
#include "app/NumberText.h"

#include "platform/core/World.h"
#include "platform/device/FakeDevice.h"
#include "platform/kits/Damage.h"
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
    // The loop is local, so loop_ is good only until this call returns; the other overload points
    // it at a new one before any command runs.
    FrameLoop loop(headless_, stopRequested);
    return play(commands, loop);
}

std::optional<ScriptFailure> ScriptPlayer::play(const std::vector<ScriptCommand>& commands, FrameLoop& loop) {
    loop_ = &loop;
    host_ = &loop.host();
    // A stop takes effect only before a frame (runFrames): the commands between
    // two frames (a run of `set key` lines) are the next frame's input and the
    // store keeps all of them or none, as it keeps a frame's writes.
    for (const auto& cmd : commands) {
        // The first command that is not a setting-up one builds the scene, and sceneLoaded_ keeps
        // that to once. A script made of setting-up commands alone builds none here.
        if (!sceneLoaded_ && !setsUp(cmd)) {
            host_->loadFirstScene(firstScene_);
            sceneLoaded_ = true;
        }
        auto failure = (this->*cmd.command->play)(cmd);
        // Asked before the failure: runFrames reports a stop as plain success and leaves only this
        // flag, so without the test the script would go on as if its wait had finished.
        if (stopped_) return ScriptFailure{cmd.line, {}, true};
        if (failure) return ScriptFailure{cmd.line, *failure};
        // Catches errors logged by commands that run no frames, and by the scene built just above;
        // they are reported at this command's line.
        if (auto error = checkErrors()) return ScriptFailure{cmd.line, *error};
    }
    return std::nullopt;
}

// Reads on from errorCursor_, so each log line is passed over once: after 10 clean lines the next
// call starts at index 10. At an error the cursor stays on that line, and a later call would
// report it again.
std::optional<std::string> ScriptPlayer::checkErrors() {
    const auto& lines = capture_.lines();
    for (; errorCursor_ < lines.size(); ++errorCursor_) {
        if (lines[errorCursor_].level == LogLevel::Error)
            return fmt::format("error logged: {}", lines[errorCursor_].text);
    }
    return std::nullopt;
}

// Checks the log after every frame, so a long wait ends at the frame that logged the error and not
// at its last one. With 0 frames it succeeds at once.
std::optional<std::string> ScriptPlayer::runFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) {
        if (!loop_->frame()) {
            stopped_ = true;
            break;
        }
        if (auto failure = checkErrors()) return failure;
    }
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playSetUp(const ScriptCommand&) { return std::nullopt; }

std::optional<std::string> ScriptPlayer::playWait(const ScriptCommand& cmd) {
    // The wait is counted in frames of frameTime_, not by a clock, so a slow machine runs the same
    // number of them.
    return runFrames(framesFor(toNumber(cmd.words[1]).value(), frameTime_));
}

std::optional<std::string> ScriptPlayer::playFrames(const ScriptCommand& cmd) {
    return runFrames(toWhole(cmd.words[1]).value());
}

std::optional<std::string> ScriptPlayer::playKey(const ScriptCommand& cmd) {
    const auto key = keyCodeFromName(cmd.words[1]).value();
    // Both changes come before the next frame, so no frame runs with the key held; keydown and
    // keyup are the commands for that.
    host_->key(key, true);
    host_->key(key, false);
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playNetwork(const ScriptCommand& cmd) {
    FakeDevice* device = engine_.fakeDevice();
    if (!device) return std::string("network needs the scripted device");
    device->setNetworkReachable(cmd.words[1] == "on");
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playClock(const ScriptCommand& cmd) {
    FakeDevice* device = engine_.fakeDevice();
    if (!device) return std::string("clock needs the scripted device");
    // Moves the device's clock by the given amount, and no frame runs meanwhile.
    device->advanceWallClock(toNumber(cmd.words[1]).value());
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playAdsVideo(const ScriptCommand& cmd) {
    engine_.ads().setRewardedVideoAvailable(cmd.words[2] == "on");
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playAdsBanner(const ScriptCommand& cmd) {
    // As the game's ad front would ask for it.
    const std::string& place = cmd.words[2];
    if (place == "off") {
        engine_.ads().hideBanner();
    } else {
        // Any word but off and top means the bottom.
        engine_.ads().showBanner(place == "top" ? BannerPosition::Top : BannerPosition::Bottom, BannerType::Smart);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playAdsEnd(const ScriptCommand& cmd) {
    OfflineAdService& ads = engine_.ads();
    const bool ended = cmd.words[1] == "finish" ? ads.finishVideo() : ads.closeVideo();
    if (!ended) return std::string("no rewarded video is playing");
    return std::nullopt;
}

// Takes six frames, one after the press and one after each of the five moves. The final up is sent
// without a frame of its own, so it waits for whatever command next runs one. Unlike playTap it
// makes no check that the node is active or uncovered.
std::optional<std::string> ScriptPlayer::playDrag(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    SceneNode* node = engine_.world().findByPath(w[1]);
    if (!node) return fmt::format("no node at {}", w[1]);
    auto* rect = node->getComponent<UiRect>();
    if (!rect) return fmt::format("{} is not on screen (no UiRect)", w[1]);
    // A finger's drag: down, a few frames of equal steps, up where it ended.
    constexpr int kDragSteps = 5;
    // Copied before the first frame, because the frames below may move the node or its rect; the
    // path of the finger must not follow them.
    const glm::vec2 from = rect->centre();
    const glm::vec2 by{static_cast<float>(toNumber(w[2]).value()), static_cast<float>(toNumber(w[3]).value())};
    host_->touch(PointerPhase::Down, from);
    if (auto failed = runFrames(1)) return failed;
    for (int i = 1; i <= kDragSteps; ++i) {
        // Each point is worked out from the start and not from the last one, so rounding does not
        // add up. A drag by 100 goes to 20, 40, 60, 80 and 100, the last being where the up lands.
        host_->touch(PointerPhase::Move, from + by * (static_cast<float>(i) / kDragSteps));
        if (auto failed = runFrames(1)) return failed;
    }
    host_->touch(PointerPhase::Up, from + by);
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playType(const ScriptCommand& cmd) {
    SceneNode* node = engine_.world().findByPath(cmd.words[1]);
    // A missing node and a node without an input field end in the same message.
    auto* field = node ? node->getComponent<InputField>() : nullptr;
    if (!field) return fmt::format("no input field at {}", cmd.words[1]);
    // Emptied first so that the field holds just the typed text. The field is addressed directly,
    // so it needs no press or focus beforehand.
    field->setText("");
    field->type(cmd.text);
    return std::nullopt;
}

// The type word chooses the setter: string and int by name, anything else is stored as a float.
// The value itself is in cmd.text, not among the words.
std::optional<std::string> ScriptPlayer::playSetKey(const ScriptCommand& cmd) {
    PrefsStore& store = engine_.store();
    const std::string& key = cmd.words[2];
    const std::string& type = cmd.words[3];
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

std::optional<std::string> ScriptPlayer::playHit(const ScriptCommand& cmd) {
    const std::string& path = cmd.words[1];
    SceneNode* node = engine_.world().findByPath(path);
    if (!node) return fmt::format("no node at {}", path);
    // A shot cannot reach what is not in play (an enemy of another level).
    if (!node->activeInHierarchy()) return fmt::format("{} is not active", path);
    const auto amount = static_cast<float>(toNumber(cmd.words[2]).value());
    if (!dealShotDamage(*node, amount)) return fmt::format("{} cannot take damage", path);
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playPlace(const ScriptCommand& cmd) {
    SceneNode* node = engine_.world().findByPath(cmd.words[1]);
    if (!node) return fmt::format("no node at {}", cmd.words[1]);
    glm::vec3 at;
    // Words 2, 3 and 4 are x, y and z.
    for (int i = 0; i < 3; ++i) at[i] = static_cast<float>(toNumber(cmd.words[static_cast<std::size_t>(2 + i)]).value());
    node->setPosition(at);
    return std::nullopt;
}

// Before the first scene is built this only changes the name play will build, so the last of
// several such commands wins. Afterwards it asks the running world for the scene.
std::optional<std::string> ScriptPlayer::playLoadScene(const ScriptCommand& cmd) {
    if (sceneLoaded_) {
        engine_.world().loadScene(cmd.words[2]);
    } else {
        firstScene_ = cmd.words[2];
    }
    return std::nullopt;
}

// A player's finger lands on whatever takes presses at the node's centre, so a
// tap on a hidden or covered node would press something else: refuse it.
std::optional<std::string> ScriptPlayer::playTap(const ScriptCommand& cmd) {
    const std::string& path = cmd.words[1];
    SceneNode* node = engine_.world().findByPath(path);
    if (!node) return fmt::format("no node at {}", path);
    auto* rect = node->getComponent<UiRect>();
    if (!rect) return fmt::format("{} is not on screen (no UiRect)", path);
    if (!node->activeInHierarchy()) return fmt::format("{} is not active, so it cannot be tapped", path);
    const glm::vec2 at = rect->centre();
    SceneNode* receiver = engine_.ui().hitTest(engine_.world(), at);
    if (!receiver) return fmt::format("nothing under the centre of {} takes a press", path);
    // A child of the node may be what takes the press, such as a label on a button, and that still
    // counts as tapping the node.
    if (!receiver->isDescendantOf(*node))
        return fmt::format("{} is covered at its centre by {}", path, receiver->path());
    // The touch reaches the node even under an ad card, as headless.
    host_->touch(PointerPhase::Down, at);
    // No frame runs between down and up, so the node cannot move away from the point that was just
    // checked.
    host_->touch(PointerPhase::Up, at);
    return std::nullopt;
}

}  // namespace app
