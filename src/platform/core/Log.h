#pragma once
// The engine's log. Game code writes diagnostic lines; sinks decide where they
// go (stdout in the runner, a capture in tests). Debug is for lines written
// every frame: every sink receives them (scenarios and tests see them), and
// the runner prints them only when asked to (--verbose).

#include "platform/core/CallbackList.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sinks = CallbackList<LogLevel, std::string_view>;
    using Sink = Sinks::Callback;
    using SinkId = Sinks::Id;

    SinkId addSink(Sink sink) { return sinks_.add(std::move(sink)); }
    void removeSink(SinkId id) { sinks_.remove(id); }

    void write(LogLevel level, std::string_view text);
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }

    template <class... Args>
    void info(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void warning(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void error(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

private:
    Sinks sinks_;
};

// Records every line while it lives; tests read it back.
class LogCapture {
public:
    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    std::vector<LogLine> errors() const;  // warnings and errors
    void clear() { lines_.clear(); }

private:
    Log& log_;
    Log::SinkId id_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
