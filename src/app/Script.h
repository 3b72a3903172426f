#pragma once
// Scenario scripts: one command a line, '#' starts a comment line.
//
//   seed N | frame time S (before the first frame: the seed, the seconds every
//   frame takes) | wait S | frames N | key NAME
//   network on|off | clock +S|-S | ads video on|off | ads finish|close
//   tap PATH | type PATH TEXT
//   hold PATH [DX DY] (a pointer pressed on the node's centre, then moved by
//   DX DY pixels, and kept there) | release PATH (that pointer let go)
//   drag PATH DX DY (press on the node, move DX, DY pixels over five frames, release)
//   load scene NAME (before the first frame: the scene to start in)
//   hit PATH AMOUNT (the kit deals that much shot damage to the enemy or player at PATH)
//   place PATH X Y Z (puts the node at that world position, metres)
//   set key KEY int|float|string VALUE
//   expect scene NAME | expect key KEY VALUE|MIN..MAX|absent
//   expect log TEXT | expect log count TEXT N
//   expect active PATH true|false | expect exists PATH true|false
//   expect position PATH X Y Z [TOLERANCE] | expect count NAME N
//   expect text PATH TEXT | expect fog on|off | expect farclip PATH VALUE
//   expect enabled PATH true|false (a button takes taps) | expect picture PATH NAME
//   expect timescale VALUE | expect audio on|paused
//   expect health PATH VALUE (the hit points of the player or enemy at PATH)
//   expect tally N (kills the level in play still needs)
//   expect ads videos|interstitials COUNT | ads banner top|bottom|off
//   press X Y | move X Y | release X Y (the primary pointer at reference pixels)
//   keydown NAME | keyup NAME | look DX DY | text TEXT (typed characters)
//   screenshot FILE | expect pixel X Y R G B [TOLERANCE] (on the last screenshot)
//   realtime on|off (in a window, the frames that follow take real time, so a
//   person, or the X server, can play along)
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

struct ScriptCommand {
    int line = 0;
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
