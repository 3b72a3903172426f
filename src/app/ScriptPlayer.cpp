#include "app/ScriptPlayer.h"
#include "app/ScriptWords.h"

#include "platform/core/World.h"
#include "platform/device/FakeDevice.h"
#include "platform/kits/ShotDamage.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

using namespace engine;

namespace app {

ScriptPlayer::ScriptPlayer(Engine& engine, double frameTime, std::string firstScene)
    : engine_(engine), frameTime_(frameTime), firstScene_(std::move(firstScene)), capture_(engine.log()), headless_(engine, frameTime) {}

ScriptPlayer::~ScriptPlayer() = default;

std::optional<ScriptFailure> ScriptPlayer::play(const std::vector<ScriptCommand>& commands,
                                                const std::function<bool()>& stopRequested) {
    stop_ = &stopRequested;
    for (const auto& cmd : commands) {
        if (stopRequested()) break;
        if (!sceneLoaded_ && advancesTime(cmd)) {
            host_->loadFirstScene(firstScene_);
            sceneLoaded_ = true;
        }
        if (auto failure = execute(cmd)) return ScriptFailure{cmd.line, *failure};
        if (auto failure = checkErrors()) return ScriptFailure{cmd.line, *failure};
    }
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::checkErrors() {
    const auto& lines = capture_.lines();
    for (; errorCursor_ < lines.size(); ++errorCursor_) {
        if (lines[errorCursor_].level == LogLevel::Error)
            return fmt::format("error logged: {}", lines[errorCursor_].text);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::runFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        if (*stop_ && (*stop_)()) break;
        host_->frame();
        if (auto failure = checkErrors()) return failure;
    }
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::execute(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const std::string& verb = w[0];
    FakeDevice* device = engine_.fakeDevice();

    if (verb == "wait") {
        auto s = toNumber(w[1]);
        if (!s || *s < 0) return fmt::format("bad seconds: {}", w[1]);
        return runFrames(std::lround(*s / frameTime_));
    }
    if (verb == "frames") {
        auto n = toNumber(w[1]);
        if (!n || *n < 0) return fmt::format("bad frame count: {}", w[1]);
        return runFrames(std::lround(*n));
    }
    if (verb == "key") {
        auto key = keyCodeFromName(w[1]);
        if (!key) return fmt::format("unknown key: {}", w[1]);
        host_->key(*key, true);
        host_->key(*key, false);
        return std::nullopt;
    }
    if (verb == "network") {
        auto on = toSwitch(w[1], "on", "off");
        if (!on) return fmt::format("network takes on or off, not {}", w[1]);
        if (!device) return std::string("network needs the scripted device");
        device->setNetworkReachable(*on);
        return std::nullopt;
    }
    if (verb == "clock") {
        auto s = toNumber(w[1]);
        if (!s || (w[1][0] != '+' && w[1][0] != '-')) return fmt::format("clock takes +S or -S, not {}", w[1]);
        if (!device) return std::string("clock needs the scripted device");
        device->advanceWallClock(*s);
        return std::nullopt;
    }
    if (verb == "ads") {
        OfflineAdService& ads = engine_.ads();
        if (w[1] == "video") {
            auto on = toSwitch(w[2], "on", "off");
            if (!on) return fmt::format("ads video takes on or off, not {}", w[2]);
            ads.setRewardedVideoAvailable(*on);
            return std::nullopt;
        }
        if (w[1] == "banner") {
            // As the game's ad front would ask for it.
            if (w[2] == "off") {
                ads.hideBanner();
            } else if (w[2] == "top" || w[2] == "bottom") {
                ads.showBanner(w[2] == "top" ? BannerPosition::Top : BannerPosition::Bottom, BannerType::Smart);
            } else {
                return fmt::format("ads banner takes top, bottom or off, not {}", w[2]);
            }
            return std::nullopt;
        }
        if (w[1] == "finish" || w[1] == "close") {
            const bool ended = w[1] == "finish" ? ads.finishVideo() : ads.closeVideo();
            if (!ended) return std::string("no rewarded video is playing");
            return std::nullopt;
        }
        return fmt::format("unknown ads command: {}", w[1]);
    }
    if (verb == "tap") {
        SceneNode* node = engine_.world().findByPath(w[1]);
        if (!node) return fmt::format("no node at {}", w[1]);
        auto* rect = node->getComponent<UiRect>();
        if (!rect) return fmt::format("{} is not on screen (no UiRect)", w[1]);
        const glm::vec2 at = rect->centre();
        host_->pointer(PointerPhase::Down, at, true);
        host_->pointer(PointerPhase::Up, at, true);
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
            const auto [end, ec] = std::from_chars(cmd.text.data(), cmd.text.data() + cmd.text.size(), v);
            if (ec != std::errc{} || end != cmd.text.data() + cmd.text.size())
                return fmt::format("not an int: {}", cmd.text);
            store.setInt(key, v);
        } else if (type == "float") {
            auto v = toNumber(cmd.text);
            if (!v) return fmt::format("not a float: {}", cmd.text);
            store.setFloat(key, static_cast<float>(*v));
        } else {
            return fmt::format("set key takes int, float or string, not {}", type);
        }
        return std::nullopt;
    }
    if (verb == "hit") {
        SceneNode* node = engine_.world().findByPath(w[1]);
        if (!node) return fmt::format("no node at {}", w[1]);
        auto amount = toNumber(w[2]);
        if (!amount) return fmt::format("bad damage: {}", w[2]);
        if (!dealShotDamage(*node, static_cast<float>(*amount))) return fmt::format("{} cannot take damage", w[1]);
        return std::nullopt;
    }
    if (verb == "place") {
        SceneNode* node = engine_.world().findByPath(w[1]);
        if (!node) return fmt::format("no node at {}", w[1]);
        glm::vec3 at;
        for (int i = 0; i < 3; ++i) {
            auto v = toNumber(w[static_cast<std::size_t>(2 + i)]);
            if (!v) return fmt::format("bad coordinate: {}", w[static_cast<std::size_t>(2 + i)]);
            at[i] = static_cast<float>(*v);
        }
        node->setPosition(at);
        return std::nullopt;
    }
    if (verb == "load") {
        if (!engine_.world().buildIndexOf(w[2])) return fmt::format("no scene named {}", w[2]);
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

}  // namespace app
