#pragma once
// Scenario scripts: one command a line, '#' starts a comment line.
//
//   wait S | frames N | key NAME | network on|off | clock +S|-S
//   ads video on|off | ads finish|close | tap PATH | type PATH TEXT
//   hold PATH [DX DY] (a pointer pressed on the node's centre, then moved by
//   DX DY pixels, and kept there) | release PATH (that pointer let go)
//   load scene NAME (before the first frame: the scene to start in)
//   hit PATH AMOUNT (the kit deals that much shot damage to the enemy or player at PATH)
//   place PATH X Y Z (puts the node at that world position, metres)
//   set key KEY int|float|string VALUE
//   expect scene NAME | expect key KEY VALUE|MIN..MAX|absent | expect log TEXT
//   expect active PATH true|false | expect text PATH TEXT
//   expect fog on|off | expect farclip PATH VALUE | expect timescale VALUE
//   expect audio on|paused | expect ads videos|interstitials COUNT
//
// PATH names a node by the names from its root joined with '/'. TEXT and
// string VALUEs are the rest of the line as written; wrap them in double
// quotes to keep leading or trailing spaces.

#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct ScriptCommand {
    int line = 0;
    std::vector<std::string> words;  // the verb and its arguments
    std::string text;                // the free text at the end, where the command takes one
};

struct ScriptError {
    int line;
    std::string message;
};

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(std::istream& in);

// True for the commands that advance time (wait, frames).
bool advancesTime(const ScriptCommand& command);

}  // namespace app
