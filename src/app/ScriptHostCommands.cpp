// The scenario commands of the person at the window: pointer and keys at
// pixels, view motion, the seed, screenshots and the pixels on them. Headless
// they drive the engine's input directly; in the window they take the mouse's
// and keyboard's path.
#include "app/ScriptPlayer.h"
#include "app/ScriptWords.h"

#include "platform/runtime/Engine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

using namespace engine;

namespace app {

namespace {

constexpr double kDefaultPixelTolerance = 8.0;  // per channel, 0-255: software rasterisers differ a little

std::optional<glm::vec2> pointAt(const std::vector<std::string>& w, std::size_t first) {
    const auto x = toNumber(w[first]);
    const auto y = toNumber(w[first + 1]);
    if (!x || !y) return std::nullopt;
    return glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
}

}  // namespace

bool ScriptPlayer::isHostCommand(const ScriptCommand& cmd) {
    static const std::string_view verbs[] = {"press", "move", "release", "keydown", "keyup",
                                             "look",  "seed", "screenshot", "text"};
    for (auto v : verbs)
        if (cmd.words[0] == v) return true;
    return false;
}

std::optional<std::string> ScriptPlayer::hostCommand(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const std::string& verb = w[0];
    if (verb == "press" || verb == "move" || verb == "release") {
        const auto at = pointAt(w, 1);
        if (!at) return fmt::format("bad pixel: {} {}", w[1], w[2]);
        const PointerPhase phase = verb == "press"  ? PointerPhase::Down
                                   : verb == "move" ? PointerPhase::Move
                                                    : PointerPhase::Up;
        host_->pointer(phase, *at, false);
        return std::nullopt;
    }
    if (verb == "keydown" || verb == "keyup") {
        auto key = keyCodeFromName(w[1]);
        if (!key) return fmt::format("unknown key: {}", w[1]);
        host_->key(*key, verb == "keydown");
        return std::nullopt;
    }
    if (verb == "look") {
        const auto delta = pointAt(w, 1);
        if (!delta) return fmt::format("bad motion: {} {}", w[1], w[2]);
        host_->look(*delta);
        return std::nullopt;
    }
    if (verb == "seed") {
        std::uint64_t seed = 0;
        const auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), seed);
        if (ec != std::errc{} || end != w[1].data() + w[1].size()) return fmt::format("bad seed: {}", w[1]);
        if (sceneLoaded_) return std::string("seed belongs before the first frame");
        host_->reseed(seed);
        return std::nullopt;
    }
    if (verb == "text") {
        host_->text(cmd.text);
        return std::nullopt;
    }
    if (verb == "screenshot") {
        if (cmd.text.empty()) return std::string("screenshot needs a file name");
        if (!sceneLoaded_) return std::string("screenshot before the first frame: nothing is drawn yet");
        return host_->screenshot(cmd.text);
    }
    return fmt::format("unknown command {}", verb);
}

// expect pixel X Y R G B [TOL]: X Y in reference pixels, origin bottom-left,
// as the scenes place their UI; the colour 0-255 on the last screenshot.
std::optional<std::string> ScriptPlayer::expectPixel(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const auto at = pointAt(w, 2);
    if (!at) return fmt::format("bad pixel: {} {}", w[2], w[3]);
    double want[3];
    for (int i = 0; i < 3; ++i) {
        const auto v = toNumber(w[static_cast<std::size_t>(4 + i)]);
        if (!v || *v < 0 || *v > 255) return fmt::format("bad colour: {}", w[static_cast<std::size_t>(4 + i)]);
        want[i] = *v;
    }
    double tolerance = kDefaultPixelTolerance;
    if (!cmd.text.empty()) {
        const auto t = toNumber(cmd.text);
        if (!t || *t < 0) return fmt::format("bad tolerance: {}", cmd.text);
        tolerance = *t;
    }
    const render::Screenshot* shot = host_->lastScreenshot();
    if (!shot || shot->empty()) return std::string("expect pixel needs a screenshot first (and a window)");
    const glm::vec2 p = host_->screen().toWindow(*at);
    const int x = static_cast<int>(std::floor(p.x));
    const int row = shot->height - 1 - static_cast<int>(std::floor(p.y));
    if (x < 0 || x >= shot->width || row < 0 || row >= shot->height)
        return fmt::format("pixel {} {} is off the {}x{} screenshot", w[2], w[3], shot->width, shot->height);
    const std::uint8_t* px = &shot->rgba[(static_cast<std::size_t>(row) * shot->width + x) * 4];
    bool close = true;
    for (int i = 0; i < 3; ++i) close = close && std::abs(px[i] - want[i]) <= tolerance;
    if (close) return std::nullopt;
    return fmt::format("expected pixel {} {} = {} {} {} (within {}), saw {} {} {}", w[2], w[3], w[4], w[5], w[6],
                       tolerance, px[0], px[1], px[2]);
}

}  // namespace app
