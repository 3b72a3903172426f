#pragma once
// ModelView: draws a loaded model at the node's transform. The pose comes
// from the Animator on the same node when that animator poses the model's
// rig; otherwise the model stands in its bind pose. Headless runs build the
// same draw list and never touch GL.

#include "platform/core/Component.h"
#include "platform/render/Model.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace engine {

class ModelView : public Copyable<ModelView> {
public:
    ModelView() = default;
    ModelView(std::shared_ptr<const render::Model> m, glm::vec3 at = glm::vec3(0.0f))
        : model(std::move(m)), offset(at) {}

    std::shared_ptr<const render::Model> model;  // none: nothing is drawn
    glm::vec3 offset{0.0f};  // metres: the model's origin in the node's space
    glm::vec4 tint{1.0f};    // times the palette colours
};

}  // namespace engine
