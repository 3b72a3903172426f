// The scenario commands of the person at the window: pointer and keys at
// pixels, view motion, typed text, screenshots and the pixels on them. Each
// is played as the mouse and keyboard events a person's hand makes (in the
// window they enter through SDL's queue): `press`, `release` a left button at
// the point, `move` a motion from the last point, `look` a motion with the
// right button held, which turns the view whether or not the cursor is captured.
// `finger down|move|up ID X Y` is a finger of the touch screen, as many at once
// as the script keeps down; `app background|foreground|lowmemory` the system's
// word about the app's life.
#include "app/NumberText.h"
#include "app/ScriptPlayer.h"

#include "platform/runtime/Engine.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

using namespace engine;

namespace app {

namespace {

constexpr double kDefaultPixelTolerance = 8.0;  // per channel, 0-255: software rasterisers differ a little

// The words were checked when the script was read (Script.cpp).
glm::vec2 pointAt(const std::vector<std::string>& w, std::size_t first) {
    return {static_cast<float>(toNumber(w[first]).value()), static_cast<float>(toNumber(w[first + 1]).value())};
}

}  // namespace

std::optional<std::string> ScriptPlayer::playMouseButton(const ScriptCommand& cmd) {
    mouse_ = pointAt(cmd.words, 1);
    host_->mouseButton(MouseButton::Left, cmd.words[0] == "press", mouse_);
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playMouseMove(const ScriptCommand& cmd) {
    const glm::vec2 to = pointAt(cmd.words, 1);
    const glm::vec2 from = mouse_;
    mouse_ = to;
    host_->mouseMotion(to, to - from);
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playKeyChange(const ScriptCommand& cmd) {
    host_->key(keyCodeFromName(cmd.words[1]).value(), cmd.words[0] == "keydown");
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playLook(const ScriptCommand& cmd) {
    host_->mouseButton(MouseButton::Right, true, mouse_);
    host_->mouseMotion(mouse_, pointAt(cmd.words, 1));
    host_->mouseButton(MouseButton::Right, false, mouse_);
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playFinger(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const PointerPhase phase = w[1] == "down" ? PointerPhase::Down : w[1] == "move" ? PointerPhase::Move : PointerPhase::Up;
    const int id = static_cast<int>(toNumber(w[2]).value());
    if (phase == PointerPhase::Down ? fingersDown_.contains(id) : !fingersDown_.contains(id))
        return fmt::format("finger {} is {}", id, phase == PointerPhase::Down ? "down already" : "not down");
    if (phase == PointerPhase::Down) fingersDown_.insert(id);
    if (phase == PointerPhase::Up) fingersDown_.erase(id);
    host_->finger(phase, id, pointAt(w, 3));
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playAppEvent(const ScriptCommand& cmd) {
    const std::string& what = cmd.words[1];
    host_->appEvent(what == "background"   ? AppEvent::Background
                    : what == "foreground" ? AppEvent::Foreground
                                           : AppEvent::LowMemory);
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playRealtime(const ScriptCommand& cmd) {
    host_->setPaced(cmd.words[1] == "on");
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playText(const ScriptCommand& cmd) {
    host_->text(cmd.text);
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::playScreenshot(const ScriptCommand& cmd) { return host_->screenshot(cmd.text); }

// expect pixel X Y R G B [TOL]: X Y in reference pixels, origin bottom-left,
// as the scenes place their UI; the colour 0-255 on the last screenshot.
std::optional<std::string> ScriptPlayer::expectPixel(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const glm::vec2 at = pointAt(w, 2);
    double want[3];
    for (std::size_t i = 0; i < 3; ++i) want[i] = toNumber(w[4 + i]).value();
    const double tolerance = w.size() > 7 ? toNumber(w[7]).value() : kDefaultPixelTolerance;

    const render::Screenshot* shot = host_->lastScreenshot();
    if (!shot || shot->empty()) return std::string("expect pixel needs a screenshot first (and a window)");
    const glm::vec2 p = host_->screen().toWindow(at);
    const int x = static_cast<int>(std::floor(p.x));
    const int row = shot->height - 1 - static_cast<int>(std::floor(p.y));
    if (x < 0 || x >= shot->width || row < 0 || row >= shot->height)
        return fmt::format("pixel {} {} is off the {}x{} screenshot", w[2], w[3], shot->width, shot->height);
    const std::uint8_t* px = &shot->rgba[(static_cast<std::size_t>(row) * shot->width + x) * 4];
    bool close = true;
    for (std::size_t i = 0; i < 3; ++i) close = close && std::abs(px[i] - want[i]) <= tolerance;
    if (close) return std::nullopt;
    return fmt::format("expected pixel {} {} = {} {} {} (within {}), saw {} {} {}", w[2], w[3], w[4], w[5], w[6],
                       tolerance, px[0], px[1], px[2]);
}

}  // namespace app
