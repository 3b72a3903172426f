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
// The main menu's.
inline constexpr glm::vec4 kCard{0.12f, 0.15f, 0.21f, 0.96f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.7f};  // behind a panel that holds the screen
inline constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr glm::vec4 kTopBar{0.05f, 0.06f, 0.09f, 0.95f};
inline constexpr glm::vec4 kGold{0.96f, 0.78f, 0.25f, 1.0f};
inline constexpr glm::vec4 kGo{0.2f, 0.65f, 0.3f, 1.0f};       // play, buy, collect
inline constexpr glm::vec4 kOffer{0.85f, 0.45f, 0.15f, 1.0f};  // a rewarded video
inline constexpr glm::vec4 kNotChosen{0.14f, 0.2f, 0.3f, 1.0f};
inline constexpr glm::vec4 kDotDim{0.35f, 0.38f, 0.42f, 1.0f};
inline constexpr glm::vec4 kLockGrey{0.55f, 0.58f, 0.62f, 1.0f};

std::optional<glm::vec4> named(std::string_view name);
// "panel, button, ...", for messages.
std::string names();

}  // namespace content::palette
