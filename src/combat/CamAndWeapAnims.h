#pragma once
// CamAndWeapAnims: position and angle offsets for the camera and the weapon,
// read by the second kit's camera, sights and weapon components. Metres and
// degrees. No behaviour.

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

class CamAndWeapAnims : public engine::Copyable<CamAndWeapAnims> {
public:
    glm::vec3 camPosAnim{0.0f};
    glm::vec3 camAngleAnim{0.0f};
    glm::vec3 weapPosAnim{0.0f};
    glm::vec3 weapAngleAnim{0.0f};
};
