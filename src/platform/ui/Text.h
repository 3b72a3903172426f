#pragma once
// A text label. The renderer draws `text` centred in the node's UiRect.

#include "platform/core/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

class Text : public Copyable<Text> {
public:
    Text() = default;
    explicit Text(std::string initial) : text(std::move(initial)) {}

    std::string text;
    int fontSize = 24;                     // pixels
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA 0..1
};

}  // namespace engine
