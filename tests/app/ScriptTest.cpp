// Reading scenario scripts: what a malformed line is, and how the words of a
// good one come out.

#include "app/NumberText.h"
#include "app/Script.h"
#include "app/ScriptCommands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using app::ScriptCommand;
using app::ScriptError;

// Checks script reading without an engine: text goes in through parse, and either a list of
// commands or one error with its line comes out. Further tests take the seed and frame time from
// parsed commands and turn waits into frames. The last two hold the command table against the
// README and against the parser, so a command added to the table must also be documented and must
// parse.
app::ParsedScript parse(const std::string& text) {
    std::istringstream in(text);
    return app::parseScript(in);
}

// The reason is searched for inside the message, so a row may give only its beginning. Rows that
// quote the limits or the refused word pin those too.
TEST(ScriptTest, MalformedLinesAreRefusedWithTheirLineAndReason) {
    struct Case {
        const char* script;
        // Counted from 1. In the scripts of several lines the earlier ones are valid, so the
        // number shows that the error belongs to the line that caused it.
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"wait nan", 1, "wait: seconds takes seconds from 0 to 1000000"},
        {"wait inf", 1, "wait: seconds takes"},
        {"wait -1", 1, "wait: seconds takes"},
        {"wait 1e300", 1, "wait: seconds takes"},
        {"wait 1 2", 1, "wait: too many arguments"},
        {"frames 1.5", 1, "frames: frame count takes a whole number"},
        {"frames -1", 1, "frames: frame count takes a whole number"},
        {"frames 2000000000", 1, "frames: frame count takes a whole number from 0 to 1000000000"},
        {"frames 1\nexpect key level", 2, "expect key: missing text"},
        {"expect text HUD/Coins", 1, "expect text: missing text"},
        {"expect log", 1, "expect log: missing text"},
        {"expect log count 3", 1, "expect log count: missing text"},
        {"expect log count Level Complete", 1, "expect log count: count takes a whole number"},
        {"tap", 1, "tap: missing PATH"},
        {"seed -1", 1, "seed: seed takes a whole number"},
        {"seed 18446744073709551616", 1, "seed: seed takes a whole number"},
        {"load scene GamePlay\nframes 1\nseed 4", 3, "seed: only before the first frame"},
        {"load scene Nowhere", 1, "load scene: scene takes a scene of the build list"},
        {"expect scene Nowhere", 1, "expect scene: scene takes a scene of the build list"},
        {"set key score int 2147483648", 1, "not a 32-bit int"},
        {"set key speed float nan", 1, "not a finite float"},
        {"set key speed float 1e39", 1, "not a finite float"},
        {"set key name string", 1, "set key: missing text"},
        {"expect key score 1..inf", 1, "bad range"},
        {"expect position Player 1 2", 1, "expect position: missing Z"},
        {"expect position Player 1 2 3 -0.5", 1, "expect position: tolerance takes a finite number, 0 or more"},
        {"expect count Npc1 many", 1, "expect count: count takes a whole number"},
        {"expect exists Player maybe", 1, "expect exists: truth takes true or false"},
        {"hit Player inf", 1, "hit: damage takes a finite number"},
        {"clock 5", 1, "clock: clock step takes +S or -S"},
        {"key Nokey", 1, "key: key takes a key name"},
        {"fly away", 1, "unknown command: fly away"},
        {"frame time 0", 1, "frame time: frame time takes seconds from 0.001 to 0.25, not \"0\""},
        {"frame time 1/60", 1, "frame time: frame time takes seconds from 0.001 to 0.25"},
        {"load scene GamePlay\nframes 1\nframe time 0.02", 3, "frame time: only before the first frame"},
        {"expect health Player lots", 1, "expect health: hit points takes a finite number"},
        {"expect tally -1", 1, "expect tally: kills still needed takes a whole number"},
        {"realtime maybe", 1, "realtime: switch takes on or off"},
        {"hold Controls/Fire 12 up", 1, "hold takes PATH [DX DY], not 12 up"},
        {"hold Controls/Fire 12", 1, "hold takes PATH [DX DY], not 12"},
        {"hold Controls/Fire 1 2 3", 1, "hold takes PATH [DX DY], not 1 2 3"},
        {"release 10 down", 1, "release: Y takes a finite number, not \"down\""},
        {"release Controls/Fire now", 1, "release: PATH takes nothing after it"},
        {"finger press 0 10 10", 1, "finger: finger phase takes down or move or up"},
        {"finger down -1 10 10", 1, "finger: finger ID takes a whole number"},
        {"finger down 0 10", 1, "finger: missing Y"},
        {"finger up 0 10 nan", 1, "finger: Y takes a finite number"},
        {"app sleep", 1, "app: app event takes background or foreground or lowmemory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto parsed = parse(c.script);
        const auto* error = std::get_if<ScriptError>(&parsed);
        // An accepted script leaves the pointer null, so the test must end here. The rows after it
        // are then not tried.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->line, c.line);
        EXPECT_NE(error->message.find(c.reason), std::string::npos) << error->message;
    }
}

// Words are the split-up arguments and text is the free part of the line. Quotes are removed but
// keep the spaces inside them, and a quoted empty text is allowed where a missing one is refused.
TEST(ScriptTest, WellFormedLinesKeepTheirWordsAndText) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
        std::string text;
    };
    // For "expect log count" the number is the last word and what stands before it is the text. So
    // "expect log count 3 0" looks for the text "3" zero times, and trailing spaces do not hide
    // the 12 in the row above it.
    const Case cases[] = {
        {"wait 0", {"wait", "0"}, ""},
        {"frames 0", {"frames", "0"}, ""},
        {"seed 18446744073709551615", {"seed", "18446744073709551615"}, ""},
        {"expect log count \"Level Complete\" 1", {"expect", "log", "count", "1"}, "Level Complete"},
        {"expect log count Level Complete 12  ", {"expect", "log", "count", "12"}, "Level Complete"},
        {"expect log count 3 0", {"expect", "log", "count", "0"}, "3"},
        {"expect log Level Complete", {"expect", "log"}, "Level Complete"},
        {"expect text HUD/Coins \"\"", {"expect", "text", "HUD/Coins"}, ""},
        {"expect text HUD/Coins \" 3 \"", {"expect", "text", "HUD/Coins"}, " 3 "},
        {"expect position Player 1 -2.5 3", {"expect", "position", "Player", "1", "-2.5", "3"}, ""},
        {"expect position Player 1 2 3 0.1", {"expect", "position", "Player", "1", "2", "3", "0.1"}, ""},
        {"expect exists Levels/Level7 false", {"expect", "exists", "Levels/Level7", "false"}, ""},
        {"expect count MenuMusic 1", {"expect", "count", "MenuMusic", "1"}, ""},
        {"clock -86400", {"clock", "-86400"}, ""},
        {"finger move 2 100.5 -3", {"finger", "move", "2", "100.5", "-3"}, ""},
        {"app lowmemory", {"app", "lowmemory"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = parse(c.line);
        const auto* commands = std::get_if<std::vector<ScriptCommand>>(&parsed);
        // The streamed message is evaluated only when the assertion fails, which is when the
        // result does hold a ScriptError.
        ASSERT_NE(commands, nullptr) << std::get<ScriptError>(parsed).message;
        ASSERT_EQ(commands->size(), 1u);
        EXPECT_EQ(commands->front().words, c.words);
        EXPECT_EQ(commands->front().text, c.text);
    }
}

// Both seeds come before the first frame, so both are legal, and the later one wins: 4 is replaced
// by 6. Loading a scene does not end the set-up.
TEST(ScriptTest, SeedCountsOnlyAmongTheSetUpAtTheHead) {
    const auto parsed = parse("set key level int 3\nseed 4\nload scene GamePlay\nseed 6\nframes 1\n");
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    EXPECT_EQ(app::scriptSeed(commands), 6u);
    // No seed gives an empty result, which a caller can tell from a seed of 0.
    EXPECT_FALSE(app::scriptSeed(std::get<std::vector<ScriptCommand>>(parse("frames 1"))).has_value());
    // The frame time likewise, to the last bit of the double written.
    const auto timed = parse("frame time 0.016666666666666666\nframes 1\n");
    // Compared without tolerance, because the decimal text has enough digits to read back as
    // exactly the double 1.0 / 60.0.
    EXPECT_EQ(app::scriptFrameTime(std::get<std::vector<ScriptCommand>>(timed)), 1.0 / 60.0);
    EXPECT_FALSE(app::scriptFrameTime(std::get<std::vector<ScriptCommand>>(parse("frames 1"))).has_value());
}

TEST(ScriptTest, WaitRoundsToTheNearestWholeFrame) {
    struct Case {
        double seconds;
        double frameTime;
        std::uint64_t frames;
    };
    // At 60 frames a second, 0.005 seconds is 0.3 of a frame and gives 0, while 0.01 is 0.6 and
    // gives 1. With a frame of 0.25, 0.7 seconds is 2.8 frames and gives 3. Rounding down would
    // fail the last two, rounding up the first. No row tests an exact half.
    for (const Case c : {Case{0.0, 1.0 / 60.0, 0}, Case{0.005, 1.0 / 60.0, 0}, Case{0.01, 1.0 / 60.0, 1},
                         Case{2.1, 1.0 / 60.0, 126}, Case{1.0, 0.03, 33}, Case{0.7, 0.25, 3}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(app::framesFor(c.seconds, c.frameTime), c.frames);
    }
}

// The README's table of scenario commands: the backquoted forms in its first
// column, `\|` read as `|`.
std::set<std::string> readmeCommandForms() {
    // If the file cannot be opened, the first getline fails and the set stays empty, which the
    // caller checks for.
    std::ifstream readme(std::string(FPS_SOURCE_DIR) + "/../README.md");
    std::set<std::string> forms;
    std::string line;
    bool inTable = false;
    while (std::getline(readme, line)) {
        // The header has to match to the letter. If it is reworded in the README, no forms are
        // found at all.
        if (line == "| command | effect |") {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        // The first line without a leading bar ends the table, so later tables are not read.
        if (!line.starts_with('|')) break;
        // The first cell ends at the first bar that is not written as \|.
        std::string cell;
        // Starts at 1 to step over the bar that opens the row.
        for (std::size_t i = 1; i < line.size() && line[i] != '|'; ++i) {
            // Skips the backslash so that only the bar is added: `on\|off` is read as `on|off`.
            // Without this the cell would end in the middle of the form.
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') ++i;
            cell += line[i];
        }
        // Takes the backquotes in pairs, since one cell may hold several forms. The row of dashes
        // under the header has none and adds nothing.
        for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
            const std::size_t close = cell.find('`', open + 1);
            if (close == std::string::npos) break;
            forms.insert(cell.substr(open + 1, close - open - 1));
            // Moves on to the closing quote, so the next search finds a new opening one. Otherwise
            // the text between two forms would be taken for a form.
            open = close;
        }
    }
    return forms;
}

TEST(ScriptTest, TheReadmeListsEveryCommandAndNoOther) {
    std::set<std::string> table;
    for (const auto& command : app::script::commands())
        for (auto usage : command.usages) table.insert(std::string(usage));
    const std::set<std::string> readme = readmeCommandForms();
    // Gives one clear message when the table was not found, instead of one failure for every
    // command.
    ASSERT_FALSE(readme.empty()) << "no command table in the README";
    // The sets are compared in both directions, one form at a time, so each failure names the form
    // that is missing or left over.
    for (const auto& form : table) EXPECT_TRUE(readme.contains(form)) << "the README does not list `" << form << "`";
    for (const auto& form : readme) EXPECT_TRUE(table.contains(form)) << "the README lists `" << form << "`, no command";
}

// Each usage of the table, its placeholders filled in, is a line the parser takes.
TEST(ScriptTest, EveryUsageOfTheTableParses) {
    // Keys are whole words of a usage, some with bars in them. A new placeholder needs an entry
    // here, or its own name goes to the parser as the argument, which a numeric argument would
    // refuse. NAME becomes "Space", a key name, and the scene commands swap it for a scene further
    // down.
    const std::map<std::string, std::string> sample = {
        {"N", "3"}, {"S", "0.02"}, {"+S|-S", "+60"}, {"NAME", "Space"}, {"PATH", "Controls/Fire"}, {"DX", "4"},
        {"DY", "5"}, {"X", "1"}, {"Y", "2"}, {"Z", "3"}, {"AMOUNT", "10"}, {"TEXT", "hello"}, {"KEY", "score"},
        {"VALUE", "7"}, {"TOLERANCE", "0.5"}, {"R", "1"}, {"G", "2"}, {"B", "3"}, {"TOL", "4"}, {"FILE", "shot.png"},
        {"VALUE|MIN..MAX|absent", "1..9"}, {"int|float|string", "int"}, {"ID", "0"},
    };
    for (const auto& command : app::script::commands()) {
        for (auto usage : command.usages) {
            std::string form(usage);  // optional parts given
            // Dropping only the brackets keeps what they enclose, so "PATH [DX DY]" is tried as
            // "Controls/Fire 4 5". The shorter form without the optional part is not tried here.
            std::erase(form, '[');
            std::erase(form, ']');
            std::istringstream words{form};
            std::string line;
            for (std::string word; words >> word;) {
                std::string filled = word;
                // The whole word is looked up before it is split at a bar. So
                // "VALUE|MIN..MAX|absent" becomes "1..9", where splitting first would leave the
                // bare word VALUE.
                if (auto it = sample.find(word); it != sample.end()) {
                    filled = it->second;
                } else if (word.find('|') != std::string::npos) {
                    // For a choice of plain words only the first is tried: "on|off" gives "on".
                    filled = word.substr(0, word.find('|'));  // the first of the choices
                }
                line += (line.empty() ? "" : " ") + filled;
            }
            // The scene of `load scene` and `expect scene` is a scene of the build list.
            if (line.ends_with(" scene Space")) line.replace(line.size() - 5, 5, "Gate");
            SCOPED_TRACE(line);
            // The line is parsed alone, so a usage must be valid without any set-up lines before
            // it.
            const auto parsed = parse(line);
            EXPECT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed))
                << std::get<ScriptError>(parsed).message;
        }
    }
}

}  // namespace
