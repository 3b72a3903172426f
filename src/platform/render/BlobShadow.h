#pragma once
// BlobShadow: a soft dark patch on the ground under a character or a loose
// object (a car, a pickup), so that it stands on the ground rather than
// floating over it. The frame builder lays it flat at the node's feet,
// reaching a little away from the sun, and draws every one of them in the
// effects' single blended draw. Metres.

#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

class BlobShadow : public Copyable<BlobShadow> {
public:
    BlobShadow() = default;
    BlobShadow(float dropToGround, glm::vec2 footprint, float casterHeight)
        : drop(dropToGround), halfSize(footprint), height(casterHeight) {}

    float drop = 0.0f;               // from the node's origin straight down to the ground
    glm::vec2 halfSize{0.4f, 0.4f};  // the patch's half extents along the node's right and forward
    float height = 1.8f;             // how tall the caster stands: how far its shadow leans from the sun
};

}  // namespace engine
