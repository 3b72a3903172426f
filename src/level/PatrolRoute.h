#pragma once
// PatrolRoute: an enemy's orders from its level file: the weapon it carries
// and the points it walks, in order and back (world metres, feet). Data for
// the enemies' movement; it does nothing itself.

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class PatrolRoute : public engine::Copyable<PatrolRoute> {
public:
    std::string weapon;
    std::vector<glm::vec3> points;
};
