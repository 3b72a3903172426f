#pragma once
// The screens' shared colours, by the names screen files use for them.

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace content::palette {

inline constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.14f, 0.92f};
inline constexpr glm::vec4 kButton{0.2f, 0.45f, 0.8f, 1.0f};
inline constexpr glm::vec4 kWarning{0.6f, 0.15f, 0.12f, 0.95f};
inline constexpr glm::vec4 kField{0.95f, 0.95f, 0.95f, 1.0f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};

std::optional<glm::vec4> named(std::string_view name);
// "panel, button, ...", for messages.
std::string names();

}  // namespace content::palette
