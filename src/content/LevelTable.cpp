#include "content/LevelTable.h"

#include <fmt/format.h>

namespace content {

const char* groupName(int level) {
    if (level <= 10) return "Elite Mission";
    if (level <= 20) return "Royale Battle";
    return "Combat Field";
}

std::string briefingFor(int level) {
    const LevelData& data = levelLibrary().at(static_cast<std::size_t>(level - 1));
    return fmt::format("{} - level {}: {}\n{}", groupName(level), level, data.title, data.briefing);
}

}  // namespace content
