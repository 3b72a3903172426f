#pragma once
// An image: a named picture tinted by `color`; fillAmount 0..1 shows that
// fraction of it from the left (health bars, timers); `rotation` turns it
// about its centre (a pointer round the crosshair).

#include "platform/core/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

class Image : public Copyable<Image> {
public:
    Image() = default;
    explicit Image(glm::vec4 tint, std::string pictureName = {}) : picture(std::move(pictureName)), color(tint) {}

    std::string picture;  // empty: a plain rectangle of `color`
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float fillAmount = 1.0f;
    float rotation = 0.0f;  // degrees, anticlockwise on screen

    void setFillAmount(float amount);
};

}  // namespace engine
