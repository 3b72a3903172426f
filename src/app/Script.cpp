#include "app/Script.h"

#include <fmt/format.h>

#include <sstream>
#include <string_view>

namespace app {

namespace {

struct Shape {
    std::vector<std::string_view> prefix;  // the fixed words that pick the command
    int words;                             // words after the prefix, not counting the text
    bool takesText;
};

// Longest prefix first where two share a start.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> table = {
        {{"wait"}, 1, false},
        {{"frames"}, 1, false},
        {{"key"}, 1, false},
        {{"network"}, 1, false},
        {{"clock"}, 1, false},
        {{"ads", "video"}, 1, false},
        {{"ads", "banner"}, 1, false},
        {{"ads"}, 1, false},
        {{"tap"}, 1, false},
        {{"hold"}, 1, true},
        {{"load", "scene"}, 1, false},
        {{"hit"}, 2, false},
        {{"place"}, 4, false},
        {{"type"}, 1, true},
        {{"set", "key"}, 2, true},
        {{"expect", "scene"}, 1, false},
        {{"expect", "key"}, 1, true},
        {{"expect", "log"}, 0, true},
        {{"expect", "active"}, 2, false},
        {{"expect", "text"}, 1, true},
        {{"expect", "fog"}, 1, false},
        {{"expect", "farclip"}, 2, false},
        {{"expect", "timescale"}, 1, false},
        {{"expect", "audio"}, 1, false},
        {{"expect", "ads"}, 2, false},
        // The person's input and what the window shows.
        {{"press"}, 2, false},
        {{"move"}, 2, false},
        {{"release"}, 1, true},  // X Y at pixels, or PATH of a held node
        {{"keydown"}, 1, false},
        {{"keyup"}, 1, false},
        {{"look"}, 2, false},
        {{"seed"}, 1, false},
        {{"screenshot"}, 0, true},
        {{"text"}, 0, true},
        {{"expect", "pixel"}, 5, true},
    };
    return table;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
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
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return word;
}

std::string freeText(std::string_view rest) {
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(std::istream& in) {
    std::vector<ScriptCommand> out;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = trimRight(raw);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;

        std::vector<std::string_view> leading;
        std::string_view probe = line;
        for (int i = 0; i < 2; ++i) leading.push_back(nextWord(probe));

        const Shape* shape = nullptr;
        for (const auto& s : shapes()) {
            bool match = true;
            for (std::size_t i = 0; i < s.prefix.size(); ++i) match = match && leading[i] == s.prefix[i];
            if (match) {
                shape = &s;
                break;
            }
        }
        if (!shape) return ScriptError{lineNo, fmt::format("unknown command: {}", line.substr(first))};

        ScriptCommand cmd;
        cmd.line = lineNo;
        std::string_view rest = line;
        for (std::size_t i = 0; i < shape->prefix.size(); ++i) cmd.words.emplace_back(nextWord(rest));
        for (int i = 0; i < shape->words; ++i) {
            std::string_view w = nextWord(rest);
            if (w.empty()) return ScriptError{lineNo, fmt::format("missing argument: {}", line.substr(first))};
            cmd.words.emplace_back(w);
        }
        if (shape->takesText) {
            cmd.text = freeText(rest);
        } else if (!nextWord(rest).empty()) {
            return ScriptError{lineNo, fmt::format("too many arguments: {}", line.substr(first))};
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

bool advancesTime(const ScriptCommand& command) {
    return command.words[0] == "wait" || command.words[0] == "frames";
}

}  // namespace app
