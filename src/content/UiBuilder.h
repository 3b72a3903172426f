#pragma once
// Helpers for building screen-space UI in scene builders. Positions are the
// centre of a rectangle in pixels of the reference screen, origin bottom-left.

#include "content/scenes/ScreenPalette.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>

namespace content {

inline constexpr glm::vec2 kScreenSize{1280.0f, 720.0f};
inline constexpr glm::vec2 kScreenCentre = kScreenSize * 0.5f;

namespace colors {
using palette::kButton;
using palette::kField;
using palette::kPanel;
using palette::kWarning;
}  // namespace colors

engine::SceneNode& canvas(engine::World& world, std::string name, int sortOrder = 0);
engine::SceneNode& panel(engine::World& world, engine::SceneNode& parent, std::string name, glm::vec2 centre,
                         glm::vec2 size, glm::vec4 color = colors::kPanel);
engine::SceneNode& fullScreenPanel(engine::World& world, engine::SceneNode& parent, std::string name,
                                   glm::vec4 color = colors::kPanel);
engine::SceneNode& label(engine::World& world, engine::SceneNode& parent, std::string name, std::string text,
                         glm::vec2 centre, glm::vec2 size = {400.0f, 60.0f}, int fontSize = 32);
// A button that sounds its own click.
engine::SceneNode& button(engine::World& world, engine::SceneNode& parent, std::string name, std::string caption,
                          glm::vec2 centre, std::function<void()> onClick, glm::vec2 size = {240.0f, 80.0f});

}  // namespace content
