#include "platform/render/BlobShadows.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/UiBatch.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// A body's shade is thickest near its middle height: the patch reaches half
// as far as the top of the caster's geometric shadow would.
constexpr float kLeanShare = 0.5f;
// Below this the sun is too low for a shadow to end near the feet; the
// patch leans no further than it would at this slope.
constexpr float kLowestSunDown = 0.3f;

// The node's axis on the ground, unit; `fallback` where it stands straight up.
glm::vec3 flat(const glm::vec3& axis, const glm::vec3& fallback) {
    const glm::vec3 f(axis.x, 0.0f, axis.z);
    const float length = glm::length(f);
    return length > 1e-4f ? f / length : fallback;
}

}  // namespace

void addBlobShadows(std::vector<EffectVertex>& out, const std::vector<BlobCaster>& casters,
                    const glm::vec3& towardsLight, const glm::vec3& eye, const FogView& fog) {
    const float down = std::max(-towardsLight.y, kLowestSunDown);
    // Ground metres the shade moves per metre of the caster's height.
    const glm::vec3 leanPerMetre = glm::vec3(towardsLight.x, 0.0f, towardsLight.z) / down * kLeanShare;
    const float reach2 = kBlobShadowReach * kBlobShadowReach;
    for (const BlobCaster& c : casters) {
        const BlobShadow& s = *c.shadow;
        const glm::vec3 feet = glm::vec3(c.world[3]) - glm::vec3(0.0f, s.drop - kBlobShadowLift, 0.0f);
        const glm::vec3 fromEye = feet - eye;
        const float distance2 = glm::dot(fromEye, fromEye);
        if (distance2 > reach2) continue;
        float darkness = kBlobShadowDarkness;
        if (fog.enabled) darkness *= std::exp(-fog.density * fog.density * distance2);
        const glm::vec3 right = flat(glm::vec3(c.world[0]), {1.0f, 0.0f, 0.0f});
        const glm::vec3 forward = glm::cross(right, glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::vec3 lean = leanPerMetre * s.height;
        // Grown along each axis by half the lean and moved by it, the patch
        // runs from under the feet to where the shade falls.
        const glm::vec3 across = right * (s.halfSize.x + 0.5f * std::abs(glm::dot(lean, right)));
        const glm::vec3 along = forward * (s.halfSize.y + 0.5f * std::abs(glm::dot(lean, forward)));
        const glm::vec3 centre = feet + 0.5f * lean;
        const std::uint32_t rgba = packColor(glm::vec4(0.0f, 0.0f, 0.0f, darkness));
        out.push_back({centre - across - along, {-1.0f, -1.0f}, rgba});
        out.push_back({centre + across - along, {1.0f, -1.0f}, rgba});
        out.push_back({centre + across + along, {1.0f, 1.0f}, rgba});
        out.push_back({centre - across + along, {-1.0f, 1.0f}, rgba});
    }
}

}  // namespace engine::render
