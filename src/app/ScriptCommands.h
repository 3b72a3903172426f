#pragma once
// The scenario language, one row a command: how its line reads (the fixed
// words, the checked arguments, the free text), what is checked across its
// words, when it may stand, and the ScriptPlayer operation that plays it.
// The parser (Script.cpp) and the player (ScriptPlayer.cpp) both read this
// table, and the README's command table is checked against its usages.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand;
class ScriptPlayer;

namespace script {

enum class Arg { Word, Seconds, SignedSeconds, Count, Seed, FrameTime, Number, Tolerance, Channel, Key, Scene, Choice };

struct ArgShape {
    Arg kind;
    std::string_view name;                    // what the argument is, for messages
    std::vector<std::string_view> choices{};  // the words a Choice takes
};

enum class Text {
    None,
    Rest,           // the rest of the line
    RestThenCount,  // the rest of the line but its last word, which is a count
    OptionalRest,   // the rest of the line, which may be empty
};

enum class Place {
    Anywhere,
    SetUp,       // may run before the first scene is built
    HeadOnly,    // set-up that is refused after the first frame
};

// A check across the words once each argument passed its own; the message when it fails.
using Check = std::optional<std::string> (*)(const ScriptCommand&);
using Play = std::optional<std::string> (ScriptPlayer::*)(const ScriptCommand&);

struct Command {
    std::vector<std::string_view> usages;  // as the README's table writes them
    std::vector<std::string_view> prefix;  // the fixed words that pick the command
    std::vector<ArgShape> args{};
    Text text = Text::None;
    bool lastArgOptional = false;
    Place place = Place::Anywhere;
    Check check = nullptr;
    Play play = nullptr;
};

// Longest prefix first where two share a start.
const std::vector<Command>& commands();

// What an argument of this shape accepts, for messages.
std::string expectation(const ArgShape& arg);
bool valid(const ArgShape& arg, std::string_view word);

}  // namespace script
}  // namespace app
