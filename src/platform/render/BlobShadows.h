#pragma once
// The blob shadows' quads for the frame packet (RenderFrame::effects): each
// a dark ellipse lying flat on the ground, fading out from the middle as the
// effects' shader fades every quad.

#include "platform/render/RenderFrame.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class BlobShadow;
}

namespace engine::render {

// How much of what is under it a patch's middle darkens.
inline constexpr float kBlobShadowDarkness = 0.55f;
// Beyond this from the eye a patch is too small to see and is not drawn (metres).
inline constexpr float kBlobShadowReach = 60.0f;
// Lifted off the ground so the ground's own depth does not hide it (metres).
inline constexpr float kBlobShadowLift = 0.03f;

struct BlobCaster {
    glm::mat4 world;  // the node's
    const BlobShadow* shadow;
};

// `towardsLight`: the way the sun's light shines (down). Fog, when on, fades
// the patches as it fades the ground under them.
void addBlobShadows(std::vector<EffectVertex>& out, const std::vector<BlobCaster>& casters,
                    const glm::vec3& towardsLight, const glm::vec3& eye, const FogView& fog);

}  // namespace engine::render
