/*
 * Hands each log line to the registered sinks, and lets a capture record lines by registering
 * itself as one more sink. The capture holds a reference to its Log and unregisters on
 * destruction, so the Log must outlive it.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    sinks_.invoke(level, text);
}

LogCapture::LogCapture(Log& log) : log_(log) {
    id_ = log_.addSink([this](LogLevel level, std::string_view text) {
        // The view is only borrowed for the call, so the capture keeps its own copy.
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { log_.removeSink(id_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
    // Compares whole lines: "load" does not count "load failed".
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::vector<LogLine> LogCapture::errors() const {
    std::vector<LogLine> out;
    for (const auto& l : lines_)
        if (l.level == LogLevel::Warning || l.level == LogLevel::Error) out.push_back(l);
    return out;
}

}  // namespace engine
