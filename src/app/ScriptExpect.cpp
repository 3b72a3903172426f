// The `expect` commands of a scenario: each compares one thing the game shows
// or stores with the script's words and says what it saw when they differ.
#include "app/ScriptPlayer.h"
#include "app/ScriptWords.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/store/PrefsValue.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;

namespace app {

namespace {

std::string storedValueText(PrefsStore& store, const std::string& key) {
    for (const auto& e : store.entries())
        if (e.key == key) return formatValue(e.value);
    return "absent";
}

}  // namespace

std::optional<std::string> ScriptPlayer::expect(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const std::string& what = w[1];
    World& world = engine_.world();

    if (what == "pixel") return expectPixel(cmd);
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
