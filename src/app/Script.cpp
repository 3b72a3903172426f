#include "app/Script.h"

#include "app/NumberText.h"
#include "app/ScriptCommands.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

using script::Arg;
using script::ArgShape;
using script::Command;
using script::expectation;
using script::valid;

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
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return word;
}

// The text after the separating blank, unquoted; nullopt when there is none.
std::optional<std::string> freeText(std::string_view rest) {
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

std::optional<std::string> parseLine(std::string_view line, ScriptCommand& cmd) {
    std::vector<std::string_view> leading;
    std::string_view probe = line;
    for (int i = 0; i < 3; ++i) leading.push_back(nextWord(probe));

    const Command* shape = nullptr;
    for (const auto& s : script::commands()) {
        bool match = true;
        for (std::size_t i = 0; i < s.prefix.size(); ++i) match = match && leading[i] == s.prefix[i];
        if (match) {
            shape = &s;
            break;
        }
    }
    if (!shape) return fmt::format("unknown command: {}", line);
    const std::string verb = fmt::format("{}", fmt::join(shape->prefix, " "));

    std::string_view rest = line;
    for (std::size_t i = 0; i < shape->prefix.size(); ++i) cmd.words.emplace_back(nextWord(rest));
    for (std::size_t i = 0; i < shape->args.size(); ++i) {
        const ArgShape& arg = shape->args[i];
        std::string_view w = nextWord(rest);
        if (w.empty()) {
            if (shape->lastArgOptional && i + 1 == shape->args.size()) break;
            return fmt::format("{}: missing {}", verb, arg.name);
        }
        if (!valid(arg, w)) return fmt::format("{}: {} takes {}, not \"{}\"", verb, arg.name, expectation(arg), w);
        cmd.words.emplace_back(w);
    }

    cmd.command = shape;
    switch (shape->text) {
        case script::Text::None:
            if (!nextWord(rest).empty()) return fmt::format("{}: too many arguments", verb);
            break;
        case script::Text::Rest: {
            auto text = freeText(rest);
            if (!text) return fmt::format("{}: missing text (write \"\" for none)", verb);
            cmd.text = std::move(*text);
            break;
        }
        case script::Text::OptionalRest:
            cmd.text = freeText(rest).value_or("");
            break;
        case script::Text::RestThenCount: {
            const ArgShape count{Arg::Count, "count"};
            rest = trimRight(rest, " \t");
            const auto lastBlank = rest.find_last_of(" \t");
            const std::string_view n = lastBlank == std::string_view::npos ? rest : rest.substr(lastBlank + 1);
            if (n.empty()) return fmt::format("{}: missing count", verb);
            if (!valid(count, n)) return fmt::format("{}: count takes {}, not \"{}\"", verb, expectation(count), n);
            auto text = freeText(trimRight(rest.substr(0, lastBlank == std::string_view::npos ? 0 : lastBlank), " \t"));
            if (!text) return fmt::format("{}: missing text", verb);
            cmd.text = std::move(*text);
            cmd.words.emplace_back(n);
            break;
        }
    }
    return shape->check ? shape->check(cmd) : std::nullopt;
}

}  // namespace

ParsedScript parseScript(std::istream& in) {
    std::vector<ScriptCommand> out;
    std::string raw;
    int lineNo = 0;
    bool pastSetUp = false;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = trimRight(raw);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;

        ScriptCommand cmd;
        cmd.line = lineNo;
        if (auto error = parseLine(line.substr(first), cmd)) return ScriptError{lineNo, std::move(*error)};
        if (cmd.command->place == script::Place::HeadOnly && pastSetUp)
            return ScriptError{lineNo, fmt::format("{}: only before the first frame", fmt::join(cmd.command->prefix, " "))};
        pastSetUp = pastSetUp || !setsUp(cmd);
        out.push_back(std::move(cmd));
    }
    return out;
}

ParsedScript loadScript(const std::string& path) {
    // Read with plain calls: a stream takes a read error for the end of the file.
    const auto failed = [] { return ScriptError{0, fmt::format("cannot read: {}", std::strerror(errno))}; };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed();
    std::string content;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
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

bool setsUp(const ScriptCommand& command) { return command.command->place != script::Place::Anywhere; }

std::optional<double> scriptFrameTime(const std::vector<ScriptCommand>& commands) {
    std::optional<double> frameTime;
    for (const auto& cmd : commands)
        if (cmd.words[0] == "frame") frameTime = toNumber(cmd.words[2]);
    return frameTime;
}

std::optional<std::uint64_t> scriptSeed(const std::vector<ScriptCommand>& commands) {
    std::optional<std::uint64_t> seed;
    for (const auto& cmd : commands)
        if (cmd.words[0] == "seed") seed = toWhole(cmd.words[1]);
    return seed;
}

}  // namespace app
