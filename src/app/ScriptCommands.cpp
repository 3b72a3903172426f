/*
 * Defines the scenario language as data: one table row ties a command's fixed words, argument
 * kinds, free text and allowed place to the ScriptPlayer operation that plays it. A line is judged
 * in two steps, first word by word with valid() against the row's ArgShapes, then across its words
 * by the row's check function where it has one. expectation() words the same limits for messages,
 * so it and valid() have to change together. The play methods unwrap numbers without testing them
 * again, which holds only because these checks refused bad ones when the script was read.
 */
#include "app/ScriptCommands.h"

#include "app/NumberText.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "content/SceneNames.h"
#include "platform/input/KeyCode.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

namespace app::script {

namespace {

// Applied to both signs by valid() and quoted by expectation(), so the message and the test cannot
// drift apart.
constexpr double kMaxClockSeconds = 1e9;  // about 31 years either way

const ArgShape kPath{Arg::Word, "PATH"};
// The shared shapes are copied into the table on the first call of commands(). That call has to
// come after this file's globals are built, so not from the initialiser of a global elsewhere.
const ArgShape kOnOff{Arg::Choice, "switch", {"on", "off"}};
const ArgShape kTrueFalse{Arg::Choice, "truth", {"true", "false"}};

// Cross-word check of `set key`: the type in words[3] decides how the free text has to read. A
// string is taken as it stands, so only int and float can fail here.
std::optional<std::string> storedValue(const ScriptCommand& cmd) {
    const std::string& type = cmd.words[3];
    if (type == "int") {
        int v = 0;
        const auto [end, ec] = std::from_chars(cmd.text.data(), cmd.text.data() + cmd.text.size(), v);
        // Both tests are needed. from_chars stops at the first character it cannot use, so "12x"
        // gives 12 without an error and only the end pointer shows the rest; 2147483648 reads to
        // the end but sets the out-of-range error. A leading '+' or space is refused too.
        if (ec != std::errc{} || end != cmd.text.data() + cmd.text.size())
            return fmt::format("not a 32-bit int: \"{}\"", cmd.text);
    } else if (type == "float") {
        // The limits are those of float, not of double: 1e39 is finite as a double but would not
        // fit the 32-bit value that is asked for.
        const auto v = toNumberIn(cmd.text, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
        if (!v) return fmt::format("not a finite float: \"{}\"", cmd.text);
    }
    // An empty result means the line passed, as in the other checks.
    return std::nullopt;
}

// Checks only the range form of `expect key`; other text is left for expectKey to compare as
// written. Both look for the first "..", so they agree on which form a line has: "5..10" is a
// range from 5 to 10, and a text such as "a..b" is refused as a bad one.
std::optional<std::string> expectedValue(const ScriptCommand& cmd) {
    if (const auto dots = cmd.text.find(".."); dots != std::string::npos) {
        const auto low = toNumber(std::string_view(cmd.text).substr(0, dots));
        // Skips both dots. When nothing follows them the offset equals the text's length, which
        // substr answers with an empty view instead of throwing.
        const auto high = toNumber(std::string_view(cmd.text).substr(dots + 2));
        if (!low || !high) return fmt::format("bad range: \"{}\" (MIN..MAX, finite numbers)", cmd.text);
    }
    return std::nullopt;
}

// DX and DY come as a pair or not at all. A row can make only its last argument optional, so
// `hold` takes the two as free text and has them checked here.
std::optional<std::string> heldOffset(const ScriptCommand& cmd) {
    // Plain `hold PATH` gives no offset, which is allowed.
    if (cmd.text.empty()) return std::nullopt;
    std::istringstream words(cmd.text);
    std::string dx;
    std::string dy;
    std::string extra;
    // A read that finds no more words leaves its string empty. "10 -5" fills dx and dy and leaves
    // extra empty, while "10 -5 3" puts 3 in extra and is refused.
    words >> dx >> dy >> extra;
    if (!toNumber(dx) || !toNumber(dy) || !extra.empty()) return fmt::format("hold takes PATH [DX DY], not {}", cmd.text);
    return std::nullopt;
}

// `release X Y` is the mouse at a pixel, `release PATH` a held node.
std::optional<std::string> releaseForm(const ScriptCommand& cmd) {
    // The first word alone picks the form: if it reads as a number it is X, and the free text has
    // to be Y. `release 120 80` passes with words[1] = "120" and text = "80", and a node whose
    // whole path is a number cannot be named this way.
    if (toNumber(cmd.words[1]) && !toNumber(cmd.text))
        return fmt::format("release: Y takes a finite number, not \"{}\"", cmd.text);
    // The first word is a path here, so text after it has no meaning and is refused instead of
    // being dropped.
    if (!toNumber(cmd.words[1]) && !cmd.text.empty()) return std::string("release: PATH takes nothing after it");
    return std::nullopt;
}

}  // namespace

// Row order matters to a search that takes the first matching prefix. With `ads` above `ads
// video`, the line `ads video on` would match the shorter row and fail because "video" is neither
// finish nor close; `expect log count` stands above `expect log` for the same reason.
const std::vector<Command>& commands() {
    using P = ScriptPlayer;
    // The play methods find arguments by position: the prefix words come first in words, then the
    // arguments. In `expect position PATH X Y Z` the path is words[2] and X is words[3], so
    // lengthening a prefix or reordering args shifts the indices its method reads. Where several
    // rows share a method, as both `expect log` forms do, the method can tell them apart by their
    // words.
    static const std::vector<Command> table = {
        {.usages = {"seed N"},
         .prefix = {"seed"},
         .args = {{Arg::Seed, "seed"}},
         .place = Place::HeadOnly,
         .play = &P::playSetUp},
        {.usages = {"frame time S"},
         .prefix = {"frame", "time"},
         .args = {{Arg::FrameTime, "frame time"}},
         .place = Place::HeadOnly,
         .play = &P::playSetUp},
        {.usages = {"wait S"}, .prefix = {"wait"}, .args = {{Arg::Seconds, "seconds"}}, .play = &P::playWait},
        {.usages = {"frames N"}, .prefix = {"frames"}, .args = {{Arg::Count, "frame count"}}, .play = &P::playFrames},
        {.usages = {"key NAME"}, .prefix = {"key"}, .args = {{Arg::Key, "key"}}, .play = &P::playKey},
        {.usages = {"network on|off"},
         .prefix = {"network"},
         .args = {kOnOff},
         .place = Place::SetUp,
         .play = &P::playNetwork},
        {.usages = {"clock +S|-S"},
         .prefix = {"clock"},
         .args = {{Arg::SignedSeconds, "clock step"}},
         .place = Place::SetUp,
         .play = &P::playClock},
        {.usages = {"ads video on|off"},
         .prefix = {"ads", "video"},
         .args = {kOnOff},
         .place = Place::SetUp,
         .play = &P::playAdsVideo},
        {.usages = {"ads banner top|bottom|off"},
         .prefix = {"ads", "banner"},
         .args = {{Arg::Choice, "banner place", {"top", "bottom", "off"}}},
         .play = &P::playAdsBanner},
        {.usages = {"ads finish|close"},
         .prefix = {"ads"},
         .args = {{Arg::Choice, "ads command", {"finish", "close"}}},
         .play = &P::playAdsEnd},
        {.usages = {"tap PATH"}, .prefix = {"tap"}, .args = {kPath}, .play = &P::playTap},
        {.usages = {"hold PATH [DX DY]"},
         .prefix = {"hold"},
         .args = {kPath},
         .text = Text::OptionalRest,
         .check = heldOffset,
         .play = &P::hold},
        {.usages = {"drag PATH DX DY"},
         .prefix = {"drag"},
         .args = {kPath, {Arg::Number, "DX"}, {Arg::Number, "DY"}},
         .play = &P::playDrag},
        {.usages = {"load scene NAME"},
         .prefix = {"load", "scene"},
         .args = {{Arg::Scene, "scene"}},
         .place = Place::SetUp,
         .play = &P::playLoadScene},
        {.usages = {"hit PATH AMOUNT"},
         .prefix = {"hit"},
         .args = {kPath, {Arg::Number, "damage"}},
         .play = &P::playHit},
        {.usages = {"place PATH X Y Z"},
         .prefix = {"place"},
         .args = {kPath, {Arg::Number, "X"}, {Arg::Number, "Y"}, {Arg::Number, "Z"}},
         .play = &P::playPlace},
        {.usages = {"type PATH TEXT"}, .prefix = {"type"}, .args = {kPath}, .text = Text::Rest, .play = &P::playType},
        {.usages = {"set key KEY int|float|string VALUE"},
         .prefix = {"set", "key"},
         .args = {{Arg::Word, "KEY"}, {Arg::Choice, "type", {"int", "float", "string"}}},
         .text = Text::Rest,
         .place = Place::SetUp,
         .check = storedValue,
         .play = &P::playSetKey},
        {.usages = {"expect scene NAME"},
         .prefix = {"expect", "scene"},
         .args = {{Arg::Scene, "scene"}},
         .play = &P::expectScene},
        {.usages = {"expect key KEY VALUE|MIN..MAX|absent"},
         .prefix = {"expect", "key"},
         .args = {{Arg::Word, "KEY"}},
         .text = Text::Rest,
         .check = expectedValue,
         .play = &P::expectKey},
        {.usages = {"expect log count TEXT N"},
         .prefix = {"expect", "log", "count"},
         .text = Text::RestThenCount,
         .play = &P::expectLog},
        {.usages = {"expect log TEXT"}, .prefix = {"expect", "log"}, .text = Text::Rest, .play = &P::expectLog},
        {.usages = {"expect active PATH true|false"},
         .prefix = {"expect", "active"},
         .args = {kPath, kTrueFalse},
         .play = &P::expectActive},
        {.usages = {"expect exists PATH true|false"},
         .prefix = {"expect", "exists"},
         .args = {kPath, kTrueFalse},
         .play = &P::expectExists},
        {.usages = {"expect position PATH X Y Z [TOLERANCE]"},
         .prefix = {"expect", "position"},
         .args = {kPath, {Arg::Number, "X"}, {Arg::Number, "Y"}, {Arg::Number, "Z"}, {Arg::Tolerance, "tolerance"}},
         .lastArgOptional = true,
         .play = &P::expectPosition},
        {.usages = {"expect count NAME N"},
         .prefix = {"expect", "count"},
         .args = {{Arg::Word, "NAME"}, {Arg::Count, "count"}},
         .play = &P::expectCount},
        {.usages = {"expect text PATH TEXT"},
         .prefix = {"expect", "text"},
         .args = {kPath},
         .text = Text::Rest,
         .play = &P::expectText},
        {.usages = {"expect enabled PATH true|false"},
         .prefix = {"expect", "enabled"},
         .args = {kPath, kTrueFalse},
         .play = &P::expectEnabled},
        {.usages = {"expect picture PATH NAME"},
         .prefix = {"expect", "picture"},
         .args = {kPath, {Arg::Word, "picture"}},
         .play = &P::expectPicture},
        {.usages = {"expect fog on|off"}, .prefix = {"expect", "fog"}, .args = {kOnOff}, .play = &P::expectFog},
        {.usages = {"expect farclip PATH VALUE"},
         .prefix = {"expect", "farclip"},
         .args = {kPath, {Arg::Number, "distance"}},
         .play = &P::expectFarclip},
        {.usages = {"expect timescale VALUE"},
         .prefix = {"expect", "timescale"},
         .args = {{Arg::Number, "time scale"}},
         .play = &P::expectTimescale},
        {.usages = {"expect audio on|paused"},
         .prefix = {"expect", "audio"},
         .args = {{Arg::Choice, "audio state", {"on", "paused"}}},
         .play = &P::expectAudio},
        {.usages = {"expect sound CLIP"},
         .prefix = {"expect", "sound"},
         .args = {{Arg::Word, "clip"}},
         .play = &P::expectSound},
        {.usages = {"expect no sound CLIP"},
         .prefix = {"expect", "no", "sound"},
         .args = {{Arg::Word, "clip"}},
         .play = &P::expectSound},
        {.usages = {"expect music CLIP|none"},
         .prefix = {"expect", "music"},
         .args = {{Arg::Word, "music clip"}},
         .play = &P::expectMusic},
        {.usages = {"expect health PATH VALUE"},
         .prefix = {"expect", "health"},
         .args = {kPath, {Arg::Number, "hit points"}},
         .play = &P::expectHealth},
        {.usages = {"expect tally N"},
         .prefix = {"expect", "tally"},
         .args = {{Arg::Count, "kills still needed"}},
         .play = &P::expectTally},
        {.usages = {"expect ads videos|interstitials N"},
         .prefix = {"expect", "ads"},
         .args = {{Arg::Choice, "ad kind", {"videos", "interstitials"}}, {Arg::Count, "count"}},
         .play = &P::expectAds},
        // The person at the window and what it shows.
        {.usages = {"press X Y"},
         .prefix = {"press"},
         .args = {{Arg::Number, "X"}, {Arg::Number, "Y"}},
         .play = &P::playMouseButton},
        {.usages = {"move X Y"},
         .prefix = {"move"},
         .args = {{Arg::Number, "X"}, {Arg::Number, "Y"}},
         .play = &P::playMouseMove},
        {.usages = {"release X Y", "release PATH"},
         .prefix = {"release"},
         .args = {{Arg::Word, "X or PATH"}},
         .text = Text::OptionalRest,
         .check = releaseForm,
         .play = &P::release},
        {.usages = {"keydown NAME"}, .prefix = {"keydown"}, .args = {{Arg::Key, "key"}}, .play = &P::playKeyChange},
        {.usages = {"keyup NAME"}, .prefix = {"keyup"}, .args = {{Arg::Key, "key"}}, .play = &P::playKeyChange},
        {.usages = {"look DX DY"},
         .prefix = {"look"},
         .args = {{Arg::Number, "DX"}, {Arg::Number, "DY"}},
         .play = &P::playLook},
        {.usages = {"finger down|move|up ID X Y"},
         .prefix = {"finger"},
         .args = {{Arg::Choice, "finger phase", {"down", "move", "up"}},
                  {Arg::Count, "finger ID"},
                  {Arg::Number, "X"},
                  {Arg::Number, "Y"}},
         .play = &P::playFinger},
        {.usages = {"app background|foreground|lowmemory"},
         .prefix = {"app"},
         .args = {{Arg::Choice, "app event", {"background", "foreground", "lowmemory"}}},
         .play = &P::playAppEvent},
        {.usages = {"text TEXT"}, .prefix = {"text"}, .text = Text::Rest, .play = &P::playText},
        {.usages = {"realtime on|off"}, .prefix = {"realtime"}, .args = {kOnOff}, .play = &P::playRealtime},
        {.usages = {"screenshot FILE"}, .prefix = {"screenshot"}, .text = Text::Rest, .play = &P::playScreenshot},
        {.usages = {"expect pixel X Y R G B [TOL]"},
         .prefix = {"expect", "pixel"},
         .args = {{Arg::Number, "X"},
                  {Arg::Number, "Y"},
                  {Arg::Channel, "red"},
                  {Arg::Channel, "green"},
                  {Arg::Channel, "blue"},
                  {Arg::Tolerance, "tolerance"}},
         .lastArgOptional = true,
         .play = &P::expectPixel},
    };
    // A parsed ScriptCommand points at its row, so the table is built once and stays const: adding
    // a row at run time could move the others and leave those pointers dangling.
    return table;
}

// Completes a message about a refused argument. Each case has to describe what valid() accepts for
// the same kind.
std::string expectation(const ArgShape& a) {
    switch (a.kind) {
        case Arg::Word: return "a word";
        case Arg::Seconds: return fmt::format("seconds from 0 to {:.10g}", kMaxRunSeconds);
        // Ten significant digits print 1e9 as 1000000000; the six that a plain g format gives
        // would turn it into 1e+09.
        case Arg::SignedSeconds: return fmt::format("+S or -S, at most {:.10g} seconds", kMaxClockSeconds);
        // The frame limit bounds each argument of this kind, including node counts, kills, ad
        // counts and finger IDs.
        case Arg::Count: return fmt::format("a whole number from 0 to {}", kMaxFrames);
        case Arg::Seed:
            return fmt::format("a whole number from 0 to {}", std::numeric_limits<std::uint64_t>::max());
        case Arg::FrameTime: return fmt::format("seconds from {:.10g} to {:.10g}", kMinFrameTime, kMaxFrameTime);
        case Arg::Number: return "a finite number";
        case Arg::Tolerance: return "a finite number, 0 or more";
        case Arg::Channel: return "a colour channel from 0 to 255";
        case Arg::Key: return "a key name such as Alpha7, E or Space";
        case Arg::Scene: return "a scene of the build list";
        // Joins the words in table order, so the banner places read "top or bottom or off".
        case Arg::Choice: return fmt::format("{}", fmt::join(a.choices, " or "));
    }
    // Each Arg has its case above. Leaving out a default label lets the compiler warn when a new
    // kind is added without one.
    return {};
}

// Judges one word by itself. Rules that depend on a second word belong in the row's check
// function.
bool valid(const ArgShape& a, std::string_view w) {
    switch (a.kind) {
        // A path, key or clip name cannot be judged while the script is read, since nodes and
        // stored values change during the run. The play method reports a missing node instead.
        case Arg::Word: return true;
        case Arg::Seconds: return toNumberIn(w, 0.0, kMaxRunSeconds).has_value();
        case Arg::SignedSeconds:
            // The sign is compulsory because the value is a step and not a time of day: `clock 60`
            // is refused, while `clock -60` is taken.
            return (w.starts_with('+') || w.starts_with('-')) &&
                   toNumberIn(w, -kMaxClockSeconds, kMaxClockSeconds).has_value();
        case Arg::Count: {
            const auto n = toWhole(w);
            // The value is tested for presence before it is read; a word that is no whole number
            // ends the test there.
            return n && *n <= kMaxFrames;
        }
        // No limit beyond the parse itself, because a seed may use the whole unsigned 64-bit
        // range.
        case Arg::Seed: return toWhole(w).has_value();
        case Arg::FrameTime: return toNumberIn(w, kMinFrameTime, kMaxFrameTime).has_value();
        case Arg::Number: return toNumber(w).has_value();
        // The upper limit is the largest double, so in effect only negative and non-finite values
        // are refused.
        case Arg::Tolerance: return toNumberIn(w, 0.0, std::numeric_limits<double>::max()).has_value();
        case Arg::Channel: return toNumberIn(w, 0.0, 255.0).has_value();
        case Arg::Key: return engine::keyCodeFromName(w).has_value();
        case Arg::Scene:
            // Names must match an entry exactly, including case, so a misspelt scene stops the
            // script before it runs.
            return std::find(content::kBuildList.begin(), content::kBuildList.end(), w) != content::kBuildList.end();
        case Arg::Choice: return std::find(a.choices.begin(), a.choices.end(), w) != a.choices.end();
    }
    // Reached only by a value that is no Arg enumerator, which is then refused.
    return false;
}

}  // namespace app::script
