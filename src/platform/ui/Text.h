#pragma once
// A text label. The renderer draws `text` in the node's UiRect, centred
// vertically and placed across by `alignment`; '\n' starts a new line.

#include "platform/core/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

enum class TextAlignment { Left, Centre, Right };

class Text : public Copyable<Text> {
public:
    Text() = default;
    explicit Text(std::string initial) : text(std::move(initial)) {}

    std::string text;
    int fontSize = 24;                     // pixels
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA 0..1
    TextAlignment alignment = TextAlignment::Centre;
};

}  // namespace engine
