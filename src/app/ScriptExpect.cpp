// The `expect` commands of a scenario: each compares one thing the game shows
// or stores with the script's words and says what it saw when they differ.
#include "app/ScriptPlayer.h"
#include "app/NumberText.h"

#include "level/EnemyLeft.h"
#include "platform/core/World.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/store/PrefsValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace engine;

namespace app {

namespace {

constexpr double kPositionTolerance = 1e-3;  // metres, when the script gives none

// The hit points of whichever kit takes the hits at the node.
std::optional<double> hitPointsAt(const SceneNode& node) {
    // The first kit found decides, in the order player, NPC, enemy. A node with none of them gives
    // no value, which keeps "has no hit points" apart from a health of 0.
    if (const auto* player = node.getComponent<KitPlayer>()) return player->hitPoints;
    if (const auto* npc = node.getComponent<KitNpc>()) return npc->health;
    if (const auto* enemy = node.getComponent<KitEnemyDamage>()) return enemy->hitPoints;
    return std::nullopt;
}

// Looks the key up by exact name and returns its value in text form, which is what the script's
// words can be compared with.
std::string storedValueText(PrefsStore& store, const std::string& key) {
    for (const auto& e : store.entries())
        if (e.key == key) return formatValue(e.value);
    // The same word the script uses, so `expect key KEY absent` passes through the ordinary text
    // comparison. It is not a number, so a range check on a missing key fails.
    return "absent";
}

}  // namespace

// Like the other expectations, returns nothing when the game agrees and the message to report when
// it does not. With a two-word prefix, the first argument is words[2].
std::optional<std::string> ScriptPlayer::expectScene(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    if (world.activeSceneName() == w[2]) return std::nullopt;
    return fmt::format("expected scene {}, saw {}", w[2], world.activeSceneName());
}

std::optional<std::string> ScriptPlayer::expectKey(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const std::string seen = storedValueText(engine_.store(), w[2]);
    // Range form, with both ends included: "5..10" splits at index 1 into 5 and 10, and a stored
    // 10 passes. value() cannot throw here, because expectedValue refused lines whose ends are not
    // numbers. A stored text that is no number fails the range.
    if (const auto dots = cmd.text.find(".."); dots != std::string::npos) {
        const double low = toNumber(std::string_view(cmd.text).substr(0, dots)).value();
        const double high = toNumber(std::string_view(cmd.text).substr(dots + 2)).value();
        const auto value = toNumber(seen);
        if (value && *value >= low && *value <= high) return std::nullopt;
        return fmt::format("expected key {} in {}, saw {}", w[2], cmd.text, seen);
    }
    // Compared as text, so the script has to spell a number the way formatValue does.
    if (seen == cmd.text) return std::nullopt;
    return fmt::format("expected key {} = {}, saw {}", w[2], cmd.text, seen);
}

// Looks only at the lines logged since the previous log check, and serves both `expect log` and
// `expect log count`.
std::optional<std::string> ScriptPlayer::expectLog(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const auto& lines = capture_.lines();
    const std::size_t from = logCursor_;
    // The cursor moves before the result is known, so a failed check uses up its lines as well. If
    // A and B were both logged, `expect log A` followed at once by `expect log B` finds no lines
    // left for B.
    logCursor_ = lines.size();
    std::uint64_t matches = 0;
    // The whole line has to equal the text; a part of it does not count.
    for (std::size_t i = from; i < lines.size(); ++i) matches += lines[i].text == cmd.text ? 1 : 0;
    // The free text is not in words, so the plain form has two words and the counting form four,
    // with N in w[3]. A count of 0 checks that the line did not appear.
    const bool counting = w.size() > 2;  // expect log count TEXT N
    const std::uint64_t want = counting ? toWhole(w[3]).value() : 0;
    if (counting ? matches == want : matches > 0) return std::nullopt;
    std::string seen;
    for (std::size_t i = from; i < lines.size(); ++i) seen += fmt::format("\n    {}", lines[i].text);
    const std::string expected = counting ? fmt::format("{} time(s)", want) : "at least once";
    return fmt::format("expected log line \"{}\" {}, saw it {} time(s) among {} line(s):{}", cmd.text, expected,
                       matches, lines.size() - from, seen);
}

std::optional<std::string> ScriptPlayer::expectActive(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    SceneNode* node = world.findByPath(w[2]);
    // A missing node fails even when `false` is expected; expectExists is the check for absence.
    if (!node) return fmt::format("no node at {}", w[2]);
    const bool seen = node->activeInHierarchy();
    // The parser let only true or false through, so comparing with "true" settles both.
    if (seen == (w[3] == "true")) return std::nullopt;
    return fmt::format("expected {} active {}, saw {}", w[2], w[3], seen ? "true" : "false");
}

std::optional<std::string> ScriptPlayer::expectExists(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    SceneNode* node = world.findByPath(w[2]);
    // A node already marked for destruction counts as gone, although the path may still find it.
    const bool seen = node && !node->destroyRequested();
    if (seen == (w[3] == "true")) return std::nullopt;
    return fmt::format("expected {} exists {}, saw {}", w[2], w[3], seen ? "true" : "false");
}

std::optional<std::string> ScriptPlayer::expectPosition(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    SceneNode* node = world.findByPath(w[2]);
    if (!node) return fmt::format("no node at {}", w[2]);
    glm::dvec3 want;
    // X, Y and Z are words 3 to 5, already checked as numbers when the script was read.
    for (int i = 0; i < 3; ++i) want[i] = toNumber(w[static_cast<std::size_t>(3 + i)]).value();
    // Six words make up the line without a tolerance, so a seventh is the script's own.
    const double tolerance = w.size() > 6 ? toNumber(w[6]).value() : kPositionTolerance;
    const glm::dvec3 seen(node->position());
    // Measures the straight distance, not each axis: being off by 0.0008 on all three gives about
    // 0.0014 and fails the default of 0.001. A tolerance of 0 demands an exact match.
    if (glm::length(seen - want) <= tolerance) return std::nullopt;
    return fmt::format("expected {} at ({}, {}, {}) within {} m, saw ({}, {}, {})", w[2], want.x, want.y, want.z,
                       tolerance, seen.x, seen.y, seen.z);
}

// Counts nodes by exact name across the whole tree, whether or not they are active.
std::optional<std::string> ScriptPlayer::expectCount(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    std::uint64_t seen = 0;
    // Works on its own copy of the roots, since the walk uses the list as its stack and empties
    // it. The visiting order does not affect the count.
    std::vector<SceneNode*> open = world.roots();
    while (!open.empty()) {
        SceneNode* n = open.back();
        open.pop_back();
        // Skips the children too, as they are never pushed: nothing below a node marked for
        // destruction is counted.
        if (n->destroyRequested()) continue;
        if (n->name() == w[2]) ++seen;
        for (auto* child : n->children()) open.push_back(child);
    }
    const std::uint64_t want = toWhole(w[3]).value();
    if (seen == want) return std::nullopt;
    return fmt::format("expected {} node(s) named {}, saw {}", want, w[2], seen);
}

std::optional<std::string> ScriptPlayer::expectText(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    SceneNode* node = world.findByPath(w[2]);
    if (!node) return fmt::format("no node at {}", w[2]);
    std::string seen;
    // A node with both components is judged by its Text; the input field is read only when there
    // is none.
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

std::optional<std::string> ScriptPlayer::expectEnabled(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    SceneNode* node = world.findByPath(w[2]);
    // A missing node and a node without a button end in the same message.
    auto* button = node ? node->getComponent<Button>() : nullptr;
    if (!button) return fmt::format("no button at {}", w[2]);
    // Both flags have to be set, so an interactable button whose component is switched off reads
    // as not enabled.
    const bool seen = button->interactable && button->enabled();
    if (seen == (w[3] == "true")) return std::nullopt;
    return fmt::format("expected {} enabled {}, saw {}", w[2], w[3], seen ? "true" : "false");
}

std::optional<std::string> ScriptPlayer::expectPicture(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    SceneNode* node = world.findByPath(w[2]);
    auto* image = node ? node->getComponent<Image>() : nullptr;
    if (!image) return fmt::format("no image at {}", w[2]);
    if (image->picture == w[3]) return std::nullopt;
    return fmt::format("expected picture {} at {}, saw \"{}\"", w[3], w[2], image->picture);
}

std::optional<std::string> ScriptPlayer::expectFog(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    const bool seen = world.sceneSettings().fog;
    // Two booleans are compared, so `off` passes when fog is false.
    if (seen == (w[2] == "on")) return std::nullopt;
    return fmt::format("expected fog {}, saw {}", w[2], seen ? "on" : "off");
}

std::optional<std::string> ScriptPlayer::expectFarclip(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    SceneNode* node = world.findByPath(w[2]);
    auto* camera = node ? node->getComponent<Camera>() : nullptr;
    if (!camera) return fmt::format("no camera at {}", w[2]);
    // The margin is absolute and does not grow with the distance: for an expected 300, a plane at
    // 300.00005 passes and one at 300.001 fails.
    if (std::abs(camera->farClipPlane - toNumber(w[3]).value()) < 1e-4) return std::nullopt;
    return fmt::format("expected far clip {} at {}, saw {}", w[3], w[2], camera->farClipPlane);
}

std::optional<std::string> ScriptPlayer::expectTimescale(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    // Much tighter than the far clip margin, so a scale of 0.001 does not pass for a stopped clock
    // of 0.
    if (std::abs(world.timeScale() - toNumber(w[2]).value()) < 1e-9) return std::nullopt;
    return fmt::format("expected time scale {}, saw {}", w[2], world.timeScale());
}

std::optional<std::string> ScriptPlayer::expectAudio(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    if (world.audioPaused() == (w[2] == "paused")) return std::nullopt;
    return fmt::format("expected audio {}, saw {}", w[2], world.audioPaused() ? "paused" : "on");
}

// Sounds asked for since the previous check of the same clip (headless and
// muted runs count them all the same).
std::optional<std::string> ScriptPlayer::expectSound(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    // The `no` form has one word more, which is why the clip is taken from the end of words and
    // not by index.
    const bool none = w[1] == "no";
    const std::string& clip = w.back();
    const int now = engine_.mixer().heard(clip);
    // A clip not checked before starts at 0, so its first check covers all the mixer has counted
    // for it. Each clip has its own mark, unlike the single cursor of the log.
    int& before = soundsChecked_[clip];
    const int fresh = now - before;
    // Moves the mark for both forms and also on failure. With 3 plays at one check and 5 at the
    // next, the second sees 2 fresh ones.
    before = now;
    if (none ? fresh == 0 : fresh > 0) return std::nullopt;
    return none ? fmt::format("expected no sound {}, heard it {} times", clip, fresh)
                : fmt::format("expected sound {}, not heard since the last check", clip);
}

std::optional<std::string> ScriptPlayer::expectMusic(const ScriptCommand& cmd) {
    const std::string& wanted = cmd.words[2];
    const VoiceMixer& mixer = engine_.mixer();
    // Music that is set but cannot be heard counts as "none".
    const std::string playing = mixer.musicAudible() ? mixer.music() : "none";
    if (playing == wanted) return std::nullopt;
    return fmt::format("expected music {}, heard {}", wanted, playing);
}

std::optional<std::string> ScriptPlayer::expectHealth(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    World& world = engine_.world();
    SceneNode* node = world.findByPath(w[2]);
    if (!node) return fmt::format("no node at {}", w[2]);
    const auto seen = hitPointsAt(*node);
    if (!seen) return fmt::format("{} has no hit points", w[2]);
    // Hit points are 32-bit floats: the script's value is compared as one.
    if (static_cast<float>(*seen) == static_cast<float>(toNumber(w[3]).value())) return std::nullopt;
    // Printed as a float so that 0.1 shows as 0.1 and not with the extra digits it gains as a
    // double.
    return fmt::format("expected {} health {}, saw {}", w[2], w[3], static_cast<float>(*seen));
}

std::optional<std::string> ScriptPlayer::expectTally(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const EnemyLeft* tally = EnemyLeft::instance.get();
    // Without an active tally the check fails for any N, so a missing level is not mistaken for
    // one with 0 kills left.
    if (!tally || !tally->isActiveAndEnabled()) return std::string("expected a tally, but no level is in play");
    const std::uint64_t want = toWhole(w[2]).value();
    // Negative counts become 0 before the cast; -1 would otherwise turn into a huge unsigned
    // number.
    const auto seen = static_cast<std::uint64_t>(std::max(0, tally->myenemiesleft));
    if (seen == want) return std::nullopt;
    return fmt::format("expected tally {} (kills still needed), saw {}", want, seen);
}

std::optional<std::string> ScriptPlayer::expectAds(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const std::uint64_t want = toWhole(w[3]).value();
    // The parser allows only the two kinds, so whatever is not videos is interstitials. These are
    // running totals: unlike a sound or log check, this one uses nothing up.
    const std::uint64_t seen = w[2] == "videos" ? engine_.ads().videosShown() : engine_.ads().interstitialsShown();
    if (seen == want) return std::nullopt;
    return fmt::format("expected {} {}, saw {}", want, w[2], seen);
}

}  // namespace app
