#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

Log::SinkId Log::addSink(Sink sink) {
    const SinkId id = nextId_++;
    sinks_.push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(SinkId id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

void Log::write(LogLevel level, std::string_view text) {
    // A sink may add or remove sinks; walk a snapshot.
    const auto snapshot = sinks_;
    for (const auto& e : snapshot) e.sink(level, text);
}

LogCapture::LogCapture(Log& log) : log_(log) {
    id_ = log_.addSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { log_.removeSink(id_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::vector<LogLine> LogCapture::errors() const {
    std::vector<LogLine> out;
    for (const auto& l : lines_)
        if (l.level != LogLevel::Info) out.push_back(l);
    return out;
}

}  // namespace engine
