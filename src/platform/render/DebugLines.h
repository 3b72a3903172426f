#pragma once
// Diagnostic lines for the development viewer: each lasts one frame. Game
// code adds them; a viewer draws and clears them. Headless runs keep only
// the latest kMaxLines.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

struct DebugLine {
    glm::vec3 from;
    glm::vec3 to;
    glm::vec4 color;
};

class DebugLines {
public:
    static constexpr std::size_t kMaxLines = 4096;

    static void draw(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    static const std::vector<DebugLine>& lines();
    static void clear();
};

}  // namespace engine
