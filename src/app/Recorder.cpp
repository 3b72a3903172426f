/*
 * Turns a live session into scenario text held in memory, then writes it out in one go. Input
 * reports go through line(), which first has at() write the ticks run since the last line, so each
 * command lands between the right frames. finish() adds the expectations and opens the file.
 * begin() has to come first: until then line() drops what it is given and finish() returns an
 * error. The Engine pointer kept by begin() is borrowed and must stay valid while frameDone() is
 * called.
 */
#include "app/Recorder.h"

#include "level/EnemyLeft.h"
#include "platform/kits/KitPlayer.h"
#include "platform/runtime/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

using namespace engine;

namespace app {

namespace {

constexpr const char* kPlayerPath = "Player";  // the level scene's player

// A text argument as the scenario parser reads it back: quoted when empty or
// when its ends are blank or quotes.
std::string textArg(const std::string& text) {
    const bool plain = !text.empty() && text.front() != ' ' && text.back() != ' ' && text.front() != '\t' &&
                       text.back() != '\t' && text.front() != '"';
    // The parser strips one outer pair of quotes, so inner ones need no escape: "a" with its
    // quotes goes out as ""a"" and comes back whole.
    return plain ? text : fmt::format("\"{}\"", text);
}

// The result points into `entries` and is good only while that vector is unchanged; null when the
// key is missing.
const PrefsEntry* findEntry(const std::vector<PrefsEntry>& entries, const std::string& key) {
    for (const auto& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

}  // namespace

void Recorder::begin(Engine& engine, std::uint64_t seed, double frameTime, const std::string& firstScene) {
    begun_ = true;
    seed_ = seed;
    engine_ = &engine;
    // At 0.02 s a frame this is 50 frames. At 3 s it rounds to 0, and the floor of 1 keeps the
    // modulo in frameDone() from dividing by zero.
    checkpointFrames_ = std::max<long>(1, std::lround(kCheckpointSeconds / frameTime));
    start_ = engine.store().entries();
    // Read back to the last bit: the replay's frames are the session's.
    header_.push_back(fmt::format("frame time {}", frameTime));
    header_.push_back(fmt::format("network {}", engine.device().networkReachable() ? "on" : "off"));
    for (const auto& e : start_)
        header_.push_back(fmt::format("set key {} {} {}", e.key, typeName(typeOf(e.value)), textArg(formatValue(e.value))));
    header_.push_back(fmt::format("load scene {}", firstScene));
    // The scene is built before any input reaches it.
    lines_.push_back("frames 0");
}

void Recorder::at() {
    // With 130 ticks run and 100 written this adds "frames 30"; a second input before the next
    // tick adds nothing.
    if (frames_ > written_) {
        lines_.push_back(fmt::format("frames {}", frames_ - written_));
        written_ = frames_;
    }
}

void Recorder::line(std::string text) {
    if (!begun_) return;
    at();
    lines_.push_back(std::move(text));
}

void Recorder::pointer(PointerPhase phase, glm::vec2 p) {
    const char* verb = phase == PointerPhase::Down ? "press" : phase == PointerPhase::Move ? "move" : "release";
    line(fmt::format("{} {} {}", verb, p.x, p.y));
}

void Recorder::finger(PointerPhase phase, int pointerId, glm::vec2 p) {
    if (phase == PointerPhase::Cancel) return;
    const char* verb = phase == PointerPhase::Down ? "down" : phase == PointerPhase::Move ? "move" : "up";
    line(fmt::format("finger {} {} {} {}", verb, pointerId, p.x, p.y));
}

void Recorder::appEvent(std::string_view what) { line(fmt::format("app {}", what)); }

void Recorder::key(KeyCode k, bool down) { line(fmt::format("{} {}", down ? "keydown" : "keyup", keyCodeName(k))); }

void Recorder::typed(const std::string& path, const std::string& text) {
    line(fmt::format("type {} {}", path, textArg(text)));
}

void Recorder::frameStarting() {
    if (look_ != glm::vec2(0.0f)) {
        // The engine sums the motion of a frame; one command with the same sum replays it.
        line(fmt::format("look {} {}", look_.x, look_.y));
        // Cleared even when line() dropped the motion, so movement from before begin() does not
        // leak into the first recorded frame.
        look_ = glm::vec2(0.0f);
    }
}

void Recorder::frameDone() {
    ++frames_;
    // The tick is counted first, so the checkpoint is written after it. Testing begun_ also keeps
    // checkpoint() from using a null engine_.
    if (begun_ && frames_ % checkpointFrames_ == 0) checkpoint();
}

void Recorder::checkpoint() {
    const EnemyLeft* tally = EnemyLeft::instance.get();
    SceneNode* player = engine_->world().findByPath(kPlayerPath);
    const KitPlayer* kit = player ? player->getComponent<KitPlayer>() : nullptr;
    if (!tally || !tally->isActiveAndEnabled() || !kit || !player->activeInHierarchy()) return;  // no level in play
    const glm::vec3 at = player->position();
    line(fmt::format("expect position {} {} {} {}", kPlayerPath, at.x, at.y, at.z));
    line(fmt::format("expect health {} {}", kPlayerPath, kit->hitPoints));
    // The parser takes no count below 0, so an overshot tally of -2 is written as 0.
    line(fmt::format("expect tally {}", std::max(0, tally->myenemiesleft)));
}

bool Recorder::finish(Engine& engine, std::string& error) {
    if (!begun_) {
        error = "nothing was recorded: the game never started a scene";
        return false;
    }
    // Ticks since the last input are still unwritten; without them the final expectations would be
    // checked too early.
    at();
    std::vector<std::string> expects;
    if (!engine.world().activeSceneName().empty())
        expects.push_back(fmt::format("expect scene {}", engine.world().activeSceneName()));
    const auto end = engine.store().entries();
    for (const auto& e : end) {
        const PrefsEntry* before = findEntry(start_, e.key);
        if (before && before->value == e.value) continue;
        expects.push_back(fmt::format("expect key {} {}", e.key, textArg(formatValue(e.value))));
    }
    for (const auto& e : start_)
        if (!findEntry(end, e.key)) expects.push_back(fmt::format("expect key {} absent", e.key));

    std::ofstream out(path_);
    if (!out) {
        error = fmt::format("cannot write {}", path_);
        return false;
    }
    out << "# Recorded in the window; replay with: fps-game --headless --script " << path_ << "\n";
    out << fmt::format("seed {}\n", seed_);
    for (const auto& l : header_) out << l << "\n";
    for (const auto& l : lines_) out << l << "\n";
    for (const auto& l : expects) out << l << "\n";
    // Buffered output can fail as late as the flush, on a full disk for example, so the stream is
    // tested again after it.
    out.flush();
    if (!out) {
        error = fmt::format("cannot write {}", path_);
        return false;
    }
    return true;
}

}  // namespace app
