/*
 * Keeps one process-wide list of diagnostic lines, shared by all callers. A draw that finds it
 * full empties the whole list before adding its own line.
 */
#include "platform/render/DebugLines.h"

namespace engine {

namespace {
std::vector<DebugLine>& store() {
    static std::vector<DebugLine> lines;
    return lines;
}
}  // namespace

void DebugLines::draw(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    auto& lines = store();
    if (lines.size() >= kMaxLines) lines.clear();
    lines.push_back({from, to, color});
}

const std::vector<DebugLine>& DebugLines::lines() { return store(); }

void DebugLines::clear() { store().clear(); }

}  // namespace engine
