#include "app/ScriptPlayer.h"

#include "platform/core/World.h"
#include "platform/device/FakeDevice.h"
#include "platform/kits/ShotDamage.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/store/PrefsValue.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

using namespace engine;

namespace app {

namespace {

std::optional<double> toNumber(const std::string& s) {
    double v = 0.0;
    const char* begin = s.data() + (s.starts_with('+') ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<bool> toSwitch(const std::string& s, std::string_view yes, std::string_view no) {
    if (s == yes) return true;
    if (s == no) return false;
    return std::nullopt;
}

std::string storedValueText(PrefsStore& store, const std::string& key) {
    for (const auto& e : store.entries())
        if (e.key == key) return formatValue(e.value);
    return "absent";
}

}  // namespace

ScriptPlayer::ScriptPlayer(Engine& engine, double frameTime, std::string firstScene)
    : engine_(engine), frameTime_(frameTime), firstScene_(std::move(firstScene)), capture_(engine.log()) {}

ScriptPlayer::~ScriptPlayer() = default;

std::optional<ScriptFailure> ScriptPlayer::play(const std::vector<ScriptCommand>& commands,
                                                const std::function<bool()>& stopRequested) {
    stop_ = &stopRequested;
    for (const auto& cmd : commands) {
        if (stopRequested()) break;
        if (!sceneLoaded_ && advancesTime(cmd)) {
            engine_.world().loadSceneNow(firstScene_);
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
        engine_.tick(frameTime_);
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
        engine_.input().queueKeyDown(*key);
        engine_.input().queueKeyUp(*key);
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
        engine_.input().queuePointer(PointerPhase::Down, at);
        engine_.input().queuePointer(PointerPhase::Up, at);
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
    if (verb == "expect") return expect(cmd);
    return fmt::format("unknown command {}", verb);
}

std::optional<std::string> ScriptPlayer::expect(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const std::string& what = w[1];
    World& world = engine_.world();

    if (what == "scene") {
        if (world.activeSceneName() == w[2]) return std::nullopt;
        return fmt::format("expected scene {}, saw {}", w[2], world.activeSceneName());
    }
    if (what == "key") {
        const std::string seen = storedValueText(engine_.store(), w[2]);
        if (const auto dots = cmd.text.find(".."); dots != std::string::npos) {
            const auto low = toNumber(cmd.text.substr(0, dots));
            const auto high = toNumber(cmd.text.substr(dots + 2));
            const auto value = toNumber(seen);
            if (!low || !high) return fmt::format("bad range: {}", cmd.text);
            if (value && *value >= *low && *value <= *high) return std::nullopt;
            return fmt::format("expected key {} in {}, saw {}", w[2], cmd.text, seen);
        }
        if (seen == cmd.text) return std::nullopt;
        return fmt::format("expected key {} = {}, saw {}", w[2], cmd.text, seen);
    }
    if (what == "log") {
        const auto& lines = capture_.lines();
        const std::size_t from = logCursor_;
        logCursor_ = lines.size();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].text == cmd.text) return std::nullopt;
        std::string seen;
        for (std::size_t i = from; i < lines.size(); ++i) seen += fmt::format("\n    {}", lines[i].text);
        return fmt::format("expected log line \"{}\", saw {} line(s):{}", cmd.text, lines.size() - from, seen);
    }
    if (what == "active") {
        SceneNode* node = world.findByPath(w[2]);
        if (!node) return fmt::format("no node at {}", w[2]);
        auto want = toSwitch(w[3], "true", "false");
        if (!want) return fmt::format("expect active takes true or false, not {}", w[3]);
        const bool seen = node->activeInHierarchy();
        if (seen == *want) return std::nullopt;
        return fmt::format("expected {} active {}, saw {}", w[2], w[3], seen ? "true" : "false");
    }
    if (what == "text") {
        SceneNode* node = world.findByPath(w[2]);
        if (!node) return fmt::format("no node at {}", w[2]);
        std::string seen;
        if (auto* t = node->getComponent<Text>()) {
            seen = t->text;
        } else if (auto* f = node->getComponent<InputField>()) {
            seen = f->text();
        } else {
            return fmt::format("{} has no text", w[2]);
        }
        if (seen == cmd.text) return std::nullopt;
        return fmt::format("expected text \"{}\" at {}, saw \"{}\"", cmd.text, w[2], seen);
    }
    if (what == "fog") {
        auto want = toSwitch(w[2], "on", "off");
        if (!want) return fmt::format("expect fog takes on or off, not {}", w[2]);
        const bool seen = world.sceneSettings().fog;
        if (seen == *want) return std::nullopt;
        return fmt::format("expected fog {}, saw {}", w[2], seen ? "on" : "off");
    }
    if (what == "farclip") {
        SceneNode* node = world.findByPath(w[2]);
        auto* camera = node ? node->getComponent<Camera>() : nullptr;
        if (!camera) return fmt::format("no camera at {}", w[2]);
        auto want = toNumber(w[3]);
        if (!want) return fmt::format("bad distance: {}", w[3]);
        if (std::abs(camera->farClipPlane - *want) < 1e-4) return std::nullopt;
        return fmt::format("expected far clip {} at {}, saw {}", w[3], w[2], camera->farClipPlane);
    }
    if (what == "timescale") {
        auto want = toNumber(w[2]);
        if (!want) return fmt::format("bad time scale: {}", w[2]);
        if (std::abs(world.timeScale() - *want) < 1e-9) return std::nullopt;
        return fmt::format("expected time scale {}, saw {}", w[2], world.timeScale());
    }
    if (what == "audio") {
        auto paused = toSwitch(w[2], "paused", "on");
        if (!paused) return fmt::format("expect audio takes on or paused, not {}", w[2]);
        if (world.audioPaused() == *paused) return std::nullopt;
        return fmt::format("expected audio {}, saw {}", w[2], world.audioPaused() ? "paused" : "on");
    }
    if (what == "ads") {
        auto want = toNumber(w[3]);
        if (!want) return fmt::format("bad count: {}", w[3]);
        std::size_t seen = 0;
        if (w[2] == "videos") {
            seen = engine_.ads().videosShown();
        } else if (w[2] == "interstitials") {
            seen = engine_.ads().interstitialsShown();
        } else {
            return fmt::format("expect ads takes videos or interstitials, not {}", w[2]);
        }
        if (static_cast<double>(seen) == *want) return std::nullopt;
        return fmt::format("expected {} {}, saw {}", w[3], w[2], seen);
    }
    return fmt::format("unknown expectation: {}", what);
}

}  // namespace app
