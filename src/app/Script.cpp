/*
 * Reads scenario text into a list of checked commands, or returns the first error with its line.
 * loadScript() takes the whole file into memory and parseScript() walks its lines; parseLine()
 * matches each one against the table in shapes(), checks every word by its kind and leaves rules
 * that span several words to checkValue(). A command's words hold the fixed prefix followed by the
 * arguments, and its text holds the free part of the line. Later code indexes the words by
 * position without checking again, so a change to a table row must be matched wherever that
 * command is read.
 */
#include "app/Script.h"

#include "app/NumberText.h"
#include "content/SceneNames.h"
#include "platform/input/KeyCode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

constexpr double kMaxClockSeconds = 1e9;  // about 31 years either way

// Each kind has a case in both valid() and expectation(); a new one needs both, or it refuses
// every word and its message says nothing.
enum class Arg { Word, Seconds, SignedSeconds, Count, Seed, FrameTime, Number, Tolerance, Channel, Key, Scene, Choice };

struct ArgShape {
    Arg kind;
    std::string_view name;                   // what the argument is, for messages
    std::vector<std::string_view> choices{};  // the words a Choice takes
};

// Says what may follow the arguments. With None, a leftover word is an error.
enum class Text {
    None,
    Rest,            // the rest of the line
    RestThenCount,   // the rest of the line but its last word, which is a count
    OptionalRest,    // the rest of the line, which may be empty
};

// For "set key K int 5" the words become set, key, K, int and the text becomes 5. When
// lastArgOptional lets the last argument go missing, the words are one shorter, so its reader must
// check their size.
struct Shape {
    std::vector<std::string_view> prefix;  // the fixed words that pick the command
    std::vector<ArgShape> args;
    Text text = Text::None;
    bool lastArgOptional = false;
};

const ArgShape kPath{Arg::Word, "PATH"};
const ArgShape kOnOff{Arg::Choice, "switch", {"on", "off"}};
const ArgShape kTrueFalse{Arg::Choice, "truth", {"true", "false"}};

// Longest prefix first where two share a start.
const std::vector<Shape>& shapes() {
    // parseLine() takes the first row that matches and does not go back. Were "expect log" above
    // "expect log count", the line "expect log count Won 2" would look for the text "count Won 2".
    static const std::vector<Shape> table = {
        {{"seed"}, {{Arg::Seed, "seed"}}},
        {{"frame", "time"}, {{Arg::FrameTime, "frame time"}}},
        {{"wait"}, {{Arg::Seconds, "seconds"}}},
        {{"frames"}, {{Arg::Count, "frame count"}}},
        {{"key"}, {{Arg::Key, "key"}}},
        {{"network"}, {kOnOff}},
        {{"clock"}, {{Arg::SignedSeconds, "clock step"}}},
        {{"ads", "video"}, {kOnOff}},
        {{"ads", "banner"}, {{Arg::Choice, "banner place", {"top", "bottom", "off"}}}},
        {{"ads"}, {{Arg::Choice, "ads command", {"finish", "close"}}}},
        {{"tap"}, {kPath}},
        {{"hold"}, {kPath}, Text::OptionalRest},  // [DX DY]
        {{"drag"}, {kPath, {Arg::Number, "DX"}, {Arg::Number, "DY"}}},
        {{"load", "scene"}, {{Arg::Scene, "scene"}}},
        {{"hit"}, {kPath, {Arg::Number, "damage"}}},
        {{"place"}, {kPath, {Arg::Number, "X"}, {Arg::Number, "Y"}, {Arg::Number, "Z"}}},
        {{"type"}, {kPath}, Text::Rest},
        {{"set", "key"}, {{Arg::Word, "KEY"}, {Arg::Choice, "type", {"int", "float", "string"}}}, Text::Rest},
        {{"expect", "scene"}, {{Arg::Scene, "scene"}}},
        {{"expect", "key"}, {{Arg::Word, "KEY"}}, Text::Rest},
        {{"expect", "log", "count"}, {}, Text::RestThenCount},
        {{"expect", "log"}, {}, Text::Rest},
        {{"expect", "active"}, {kPath, kTrueFalse}},
        {{"expect", "exists"}, {kPath, kTrueFalse}},
        {{"expect", "position"},
         {kPath, {Arg::Number, "X"}, {Arg::Number, "Y"}, {Arg::Number, "Z"}, {Arg::Tolerance, "tolerance"}},
         Text::None,
         true},
        {{"expect", "count"}, {{Arg::Word, "NAME"}, {Arg::Count, "count"}}},
        {{"expect", "text"}, {kPath}, Text::Rest},
        {{"expect", "enabled"}, {kPath, kTrueFalse}},
        {{"expect", "picture"}, {kPath, {Arg::Word, "picture"}}},
        {{"expect", "fog"}, {kOnOff}},
        {{"expect", "farclip"}, {kPath, {Arg::Number, "distance"}}},
        {{"expect", "timescale"}, {{Arg::Number, "time scale"}}},
        {{"expect", "audio"}, {{Arg::Choice, "audio state", {"on", "paused"}}}},
        {{"expect", "health"}, {kPath, {Arg::Number, "hit points"}}},
        {{"expect", "tally"}, {{Arg::Count, "kills still needed"}}},
        {{"expect", "ads"}, {{Arg::Choice, "ad kind", {"videos", "interstitials"}}, {Arg::Count, "count"}}},
        // The person at the window and what it shows.
        {{"press"}, {{Arg::Number, "X"}, {Arg::Number, "Y"}}},
        {{"move"}, {{Arg::Number, "X"}, {Arg::Number, "Y"}}},
        {{"release"}, {{Arg::Word, "X or PATH"}}, Text::OptionalRest},  // X Y, or PATH of a held node
        {{"keydown"}, {{Arg::Key, "key"}}},
        {{"keyup"}, {{Arg::Key, "key"}}},
        {{"look"}, {{Arg::Number, "DX"}, {Arg::Number, "DY"}}},
        {{"finger"},
         {{Arg::Choice, "finger phase", {"down", "move", "up"}}, {Arg::Count, "finger ID"}, {Arg::Number, "X"},
          {Arg::Number, "Y"}}},
        {{"app"}, {{Arg::Choice, "app event", {"background", "foreground", "lowmemory"}}}},
        {{"text"}, {}, Text::Rest},
        {{"realtime"}, {kOnOff}},
        {{"screenshot"}, {}, Text::Rest},
        {{"expect", "pixel"},
         {{Arg::Number, "X"}, {Arg::Number, "Y"}, {Arg::Channel, "red"}, {Arg::Channel, "green"},
          {Arg::Channel, "blue"}, {Arg::Tolerance, "tolerance"}},
         Text::None,
         true},
    };
    return table;
}

// The default set removes line endings, including the CR of a CRLF file, but keeps trailing
// blanks, which may belong to a free text.
std::string_view trimRight(std::string_view s, std::string_view chars = "\r\n") {
    while (!s.empty() && chars.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
    return s;
}

// Takes the next whitespace-separated word off the front of s.
std::string_view nextWord(std::string_view& s) {
    const auto start = s.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        s = {};
        return {};
    }
    s.remove_prefix(start);
    const auto end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    // The blank after the word stays in s, so that freeText() can drop exactly that one and keep
    // further blanks as text.
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return word;
}

// The text after the separating blank, unquoted; nullopt when there is none.
std::optional<std::string> freeText(std::string_view rest) {
    // Just one blank is the separator: after "type A" the rest "  hi" gives " hi" with its leading
    // blank.
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    // A pair of quotes alone gives an empty text, which differs from the nullopt of a missing one.
    // The size test leaves a single quote character as it is.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

// Completes the phrase "takes ..." in error messages, so each answer has to agree with the limits
// in valid(). The .10g format writes 1e9 as 1000000000.
std::string expectation(const ArgShape& a) {
    switch (a.kind) {
        case Arg::Word: return "a word";
        case Arg::Seconds: return fmt::format("seconds from 0 to {:.10g}", kMaxRunSeconds);
        case Arg::SignedSeconds: return fmt::format("+S or -S, at most {:.10g} seconds", kMaxClockSeconds);
        case Arg::Count: return fmt::format("a whole number from 0 to {}", kMaxFrames);
        case Arg::Seed:
            return fmt::format("a whole number from 0 to {}", std::numeric_limits<std::uint64_t>::max());
        case Arg::FrameTime: return fmt::format("seconds from {:.10g} to {:.10g}", kMinFrameTime, kMaxFrameTime);
        case Arg::Number: return "a finite number";
        case Arg::Tolerance: return "a finite number, 0 or more";
        case Arg::Channel: return "a colour channel from 0 to 255";
        case Arg::Key: return "a key name such as Alpha7, E or Space";
        case Arg::Scene: return "a scene of the build list";
        case Arg::Choice: return fmt::format("{}", fmt::join(a.choices, " or "));
    }
    return {};
}

// Judges one word by itself; rules that join several words are in checkValue().
bool valid(const ArgShape& a, std::string_view w) {
    switch (a.kind) {
        case Arg::Word: return true;
        case Arg::Seconds: return toNumberIn(w, 0.0, kMaxRunSeconds).has_value();
        case Arg::SignedSeconds:
            // The sign is required because the value is a step: "+30" passes and "30" is refused.
            return (w.starts_with('+') || w.starts_with('-')) &&
                   toNumberIn(w, -kMaxClockSeconds, kMaxClockSeconds).has_value();
        case Arg::Count: {
            const auto n = toWhole(w);
            // The frame limit caps every Count in the table, finger IDs and tallies included, not
            // just the frames command.
            return n && *n <= kMaxFrames;
        }
        case Arg::Seed: return toWhole(w).has_value();
        case Arg::FrameTime: return toNumberIn(w, kMinFrameTime, kMaxFrameTime).has_value();
        case Arg::Number: return toNumber(w).has_value();
        case Arg::Tolerance: return toNumberIn(w, 0.0, std::numeric_limits<double>::max()).has_value();
        case Arg::Channel: return toNumberIn(w, 0.0, 255.0).has_value();
        case Arg::Key: return engine::keyCodeFromName(w).has_value();
        case Arg::Scene:
            return std::find(content::kBuildList.begin(), content::kBuildList.end(), w) != content::kBuildList.end();
        case Arg::Choice: return std::find(a.choices.begin(), a.choices.end(), w) != a.choices.end();
    }
    return false;
}

// Checks that depend on more than one word.
std::optional<std::string> checkValue(const ScriptCommand& cmd) {
    // Runs after parseLine() has filled the command, so the required words are present and the
    // fixed indexes below hold; w[3] is the type in "set key KEY TYPE".
    const auto& w = cmd.words;
    if (w[0] == "set") {
        const std::string& type = w[3];
        if (type == "int") {
            int v = 0;
            const auto [end, ec] = std::from_chars(cmd.text.data(), cmd.text.data() + cmd.text.size(), v);
            // The number must use up the whole text: "12a" stops at the a and is refused, and
            // 2147483648 fails as out of range.
            if (ec != std::errc{} || end != cmd.text.data() + cmd.text.size())
                return fmt::format("not a 32-bit int: \"{}\"", cmd.text);
        } else if (type == "float") {
            // The bounds are those of float although the text is read as a double, so 1e39 is
            // refused here.
            const auto v = toNumberIn(cmd.text, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
            if (!v) return fmt::format("not a finite float: \"{}\"", cmd.text);
        }
    }
    // The first word decides the form. If it reads as a number it is X and a Y must follow;
    // otherwise it is a PATH and stands alone.
    if (w[0] == "release" && toNumber(w[1]) && !toNumber(cmd.text))
        return fmt::format("release: Y takes a finite number, not \"{}\"", cmd.text);
    if (w[0] == "release" && !toNumber(w[1]) && !cmd.text.empty()) return std::string("release: PATH takes nothing after it");
    if (w[0] == "expect" && w[1] == "key") {
        // Two dots make the value a range: "1..5" splits into 1 and 5, and both ends must be
        // numbers. Other values pass through unchanged.
        if (const auto dots = cmd.text.find(".."); dots != std::string::npos) {
            const auto low = toNumber(std::string_view(cmd.text).substr(0, dots));
            const auto high = toNumber(std::string_view(cmd.text).substr(dots + 2));
            if (!low || !high) return fmt::format("bad range: \"{}\" (MIN..MAX, finite numbers)", cmd.text);
        }
    }
    return std::nullopt;
}

// Returns a message on failure and nullopt on success. A failed cmd may be partly filled and has
// to be thrown away. The line must come without leading blanks or line ending.
std::optional<std::string> parseLine(std::string_view line, ScriptCommand& cmd) {
    std::vector<std::string_view> leading;
    std::string_view probe = line;
    // Three is the length of the longest prefix in the table. Short lines are padded with empty
    // words, so the index below stays in range; a longer prefix needs a larger count here.
    for (int i = 0; i < 3; ++i) leading.push_back(nextWord(probe));

    const Shape* shape = nullptr;
    for (const auto& s : shapes()) {
        bool match = true;
        for (std::size_t i = 0; i < s.prefix.size(); ++i) match = match && leading[i] == s.prefix[i];
        if (match) {
            shape = &s;
            break;
        }
    }
    if (!shape) return fmt::format("unknown command: {}", line);
    const std::string verb = fmt::format("{}", fmt::join(shape->prefix, " "));

    // Starts over from the front of the line, because probe may have gone past the prefix into the
    // arguments.
    std::string_view rest = line;
    for (std::size_t i = 0; i < shape->prefix.size(); ++i) cmd.words.emplace_back(nextWord(rest));
    for (std::size_t i = 0; i < shape->args.size(); ++i) {
        const ArgShape& arg = shape->args[i];
        std::string_view w = nextWord(rest);
        if (w.empty()) {
            if (shape->lastArgOptional && i + 1 == shape->args.size()) break;
            return fmt::format("{}: missing {}", verb, arg.name);
        }
        // For "network yes" this reads: network: switch takes on or off, not "yes".
        if (!valid(arg, w)) return fmt::format("{}: {} takes {}, not \"{}\"", verb, arg.name, expectation(arg), w);
        cmd.words.emplace_back(w);
    }

    switch (shape->text) {
        case Text::None:
            if (!nextWord(rest).empty()) return fmt::format("{}: too many arguments", verb);
            break;
        case Text::Rest: {
            auto text = freeText(rest);
            if (!text) return fmt::format("{}: missing text (write \"\" for none)", verb);
            cmd.text = std::move(*text);
            break;
        }
        case Text::OptionalRest:
            // A missing text and a quoted empty one both end up as the empty string here.
            cmd.text = freeText(rest).value_or("");
            break;
        // For "expect log count Enemy down 3" the last blank splits off 3 as the count and leaves
        // "Enemy down" as the text. The count is added to the words after the prefix, at index 3.
        case Text::RestThenCount: {
            const ArgShape count{Arg::Count, "count"};
            // Trailing blanks go first; otherwise the last word would come out empty and be
            // reported as a missing count.
            rest = trimRight(rest, " \t");
            const auto lastBlank = rest.find_last_of(" \t");
            const std::string_view n = lastBlank == std::string_view::npos ? rest : rest.substr(lastBlank + 1);
            if (n.empty()) return fmt::format("{}: missing count", verb);
            if (!valid(count, n)) return fmt::format("{}: count takes {}, not \"{}\"", verb, expectation(count), n);
            // Trimming happens outside the quotes, so a quoted text keeps its own trailing blanks.
            // A line with just a count leaves nothing here and is an error.
            auto text = freeText(trimRight(rest.substr(0, lastBlank == std::string_view::npos ? 0 : lastBlank), " \t"));
            if (!text) return fmt::format("{}: missing text", verb);
            cmd.text = std::move(*text);
            cmd.words.emplace_back(n);
            break;
        }
    }
    return checkValue(cmd);
}

}  // namespace

// Blank lines and # lines are skipped but still counted, so reported line numbers match the file.
// A script with no commands gives an empty list, not an error.
ParsedScript parseScript(std::istream& in) {
    std::vector<ScriptCommand> out;
    std::string raw;
    int lineNo = 0;
    bool pastSetUp = false;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A view into raw, which the next getline overwrites; the command keeps its own copies of
        // the words.
        std::string_view line = trimRight(raw);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;

        ScriptCommand cmd;
        cmd.line = lineNo;
        if (auto error = parseLine(line.substr(first), cmd)) return ScriptError{lineNo, std::move(*error)};
        if (cmd.words[0] == "seed" && pastSetUp) return ScriptError{lineNo, "seed: only before the first frame"};
        if (cmd.words[0] == "frame" && pastSetUp)
            return ScriptError{lineNo, "frame time: only before the first frame"};
        // Once set it stays set: after "frames 0", a later "set key" does not make a seed line
        // legal again. The test comes after the seed and frame time checks, so it takes effect
        // from the next command.
        pastSetUp = pastSetUp || !setsUp(cmd);
        out.push_back(std::move(cmd));
    }
    return out;
}

ParsedScript loadScript(const std::string& path) {
    // Read with plain calls: a stream takes a read error for the end of the file.
    const auto failed = [] { return ScriptError{0, fmt::format("cannot read: {}", std::strerror(errno))}; };
    // Opening a directory can succeed here; the read then fails and is reported, where a stream
    // might have looked like an empty script.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed();
    std::string content;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal that arrives during the read is no file error, so the same read is tried
            // again.
            if (errno == EINTR) continue;
            const ScriptError error = failed();
            ::close(fd);
            return error;
        }
        content.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    std::istringstream in(content);
    return parseScript(in);
}

// Of the ads commands only "ads video" counts as set-up. Reading words[1] relies on the table,
// where every ads row has at least two words.
bool setsUp(const ScriptCommand& command) {
    const std::string& verb = command.words[0];
    return verb == "seed" || verb == "frame" || verb == "set" || verb == "load" || verb == "network" || verb == "clock" ||
           (verb == "ads" && command.words[1] == "video");
}

// If the script sets it more than once, the last one wins; nullopt leaves the choice to the
// caller. The value is at index 2, after "frame" and "time".
std::optional<double> scriptFrameTime(const std::vector<ScriptCommand>& commands) {
    std::optional<double> frameTime;
    for (const auto& cmd : commands)
        if (cmd.words[0] == "frame") frameTime = toNumber(cmd.words[2]);
    return frameTime;
}

// Also takes the last one given, here from index 1 because the prefix is a single word. Both
// lookups rely on parseLine() having checked the number.
std::optional<std::uint64_t> scriptSeed(const std::vector<ScriptCommand>& commands) {
    std::optional<std::uint64_t> seed;
    for (const auto& cmd : commands)
        if (cmd.words[0] == "seed") seed = toWhole(cmd.words[1]);
    return seed;
}

}  // namespace app
