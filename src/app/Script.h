#pragma once
// Scenario scripts: one command a line, '#' starts a comment line. The
// commands, their arguments and what plays them are the table in
// ScriptCommands.cpp; the README lists them.
//
// PATH names a node by the names from its root joined with '/'. TEXT and
// string VALUEs are the rest of the line as written; wrap them in double
// quotes to keep leading or trailing spaces (`""` is the empty text).
//
// Every argument is checked when the script is read, so a malformed line is
// refused before anything runs: numbers must be finite and in range, counts
// whole, switches one of their words, scene names in the build list.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

namespace script {
struct Command;
}

struct ScriptCommand {
    int line = 0;
    const script::Command* command = nullptr;  // its row of the command table
    std::vector<std::string> words;  // the verb and its arguments
    std::string text;                // the free text, where the command takes one
};

struct ScriptError {
    int line;  // 0 when the file itself could not be read
    std::string message;
};

using ParsedScript = std::variant<std::vector<ScriptCommand>, ScriptError>;

ParsedScript parseScript(std::istream& in);
// Reads and parses a file; an unreadable file is an error at line 0 with the reason.
ParsedScript loadScript(const std::string& path);

// True for the commands that set the game up and may run before the first scene is built.
bool setsUp(const ScriptCommand& command);
// The seed a script asks for, if any.
std::optional<std::uint64_t> scriptSeed(const std::vector<ScriptCommand>& commands);
// The frame time a script asks for (a recording's), if any.
std::optional<double> scriptFrameTime(const std::vector<ScriptCommand>& commands);

}  // namespace app
