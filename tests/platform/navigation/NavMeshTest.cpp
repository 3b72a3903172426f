/*
 * Builds navigation meshes from a few boxes and checks the paths found on them. A test puts its
 * obstacles on a shared floor, builds a mesh, asks for a path between two points and then looks at
 * the corners it got back: their total length, their distance from an obstacle, or just whether a
 * path exists. The build helper reports a failed build but cannot end the test, so its callers
 * assert on the mesh before they use it. The last test calls the real builder directly, because
 * there a null mesh is the expected result.
 */
#include "platform/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace engine;

namespace {

// glm's quaternion constructor takes w first, so this is the identity: no turn at all.
constexpr glm::quat kLevel{1.0f, 0.0f, 0.0f, 0.0f};

NavBox box(glm::vec3 centre, glm::vec3 size) { return {centre, size, kLevel}; }

// A 30 x 30 m floor whose top is y = 0.
std::vector<NavBox> floorAnd(std::vector<NavBox> more) {
    more.push_back(box({0.0f, -0.1f, 0.0f}, {30.0f, 0.2f, 30.0f}));
    return more;
}

std::unique_ptr<NavMesh> build(const std::vector<NavBox>& solids, const std::vector<NavBox>& keepOut = {}) {
    std::string error;
    auto mesh = NavMesh::build(solids, keepOut, NavSettings{}, error);
    // A non-fatal check, since gtest's ASSERT macros need a function that returns void. A null
    // mesh still reaches the caller.
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

float length(const std::vector<glm::vec3>& corners) {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

// Every leg of the path stays clear of the box (sampled every 10 cm).
bool clearOf(const std::vector<glm::vec3>& corners, const NavBox& b) {
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const float leg = glm::distance(corners[i - 1], corners[i]);
        // t runs in metres along the leg, and dividing it by the leg's length turns it into a
        // fraction.
        for (float t = 0.0f; t <= leg; t += 0.1f) {
            const glm::vec3 p = corners[i - 1] + (corners[i] - corners[i - 1]) * (t / leg);
            const glm::vec3 d = glm::abs(p - b.centre) - b.size * 0.5f;
            // Height is left out of the check, so a path over the top of the box counts as running
            // through it.
            if (d.x < 0.0f && d.z < 0.0f) return false;
        }
    }
    return true;
}

TEST(NavMeshTest, PathsGoAroundCoverNeverThroughIt) {
    const NavBox wall = box({0.0f, 1.0f, 0.0f}, {20.0f, 2.0f, 1.0f});  // ends at x = +-10
    auto mesh = build(floorAnd({wall}));
    ASSERT_NE(mesh, nullptr);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(mesh->findPath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}, corners));
    EXPECT_GT(corners.size(), 2u);
    EXPECT_TRUE(clearOf(corners, wall));
    // From the start to the wall's end at x = 10 is about sqrt(10² + 5²) = 11.2 m, and the same
    // again to the goal, so even the tightest way round is longer than 20 m.
    EXPECT_GT(length(corners), 20.0f) << "round an end of the wall, not 10 m straight through";
    EXPECT_NEAR(glm::distance(corners.front(), glm::vec3(0.0f, 0.0f, -5.0f)), 0.0f, 0.3f);
    EXPECT_NEAR(glm::distance(corners.back(), glm::vec3(0.0f, 0.0f, 5.0f)), 0.0f, 0.3f);

    // The corners vector is used again, so a length near 10 m also needs findPath to have dropped
    // the earlier path.
    ASSERT_TRUE(mesh->findPath({-12.0f, 0.0f, -5.0f}, {-12.0f, 0.0f, 5.0f}, corners));
    EXPECT_NEAR(length(corners), 10.0f, 0.3f) << "past the wall's end the way is straight";
}

TEST(NavMeshTest, ReachabilityOfPlacesShutInRaisedOrKeptOut) {
    struct Case {
        const char* what;
        std::vector<NavBox> solids;
        std::vector<NavBox> keepOut;
        glm::vec3 goal;
        bool reachable;
    };
    const NavBox platform = box({8.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 6.0f});  // roof at 3 m, 5 m to 11 m in x
    // 20 degrees up to the roof's -x edge, a 0.3 m thick plank.
    const float slope = glm::radians(20.0f);
    const float run = 3.0f / std::tan(slope);
    // A 3 m rise at 20 degrees needs a run of about 8.24 m, which puts the foot near x = -3.24.
    // The centre sits 0.15 / cos(20°) = 0.16 m below mid-height, half the thickness measured
    // vertically, so that the plank's top face, not its middle, meets the roof edge.
    NavBox ramp = box({5.0f - run * 0.5f, 1.5f - 0.15f / std::cos(slope), 0.0f}, {3.0f / std::sin(slope), 0.3f, 3.0f});
    ramp.rotation = glm::angleAxis(slope, glm::vec3(0.0f, 0.0f, 1.0f));
    // The two walls along z are 6.5 m long to reach the outer faces of the other two at z =
    // +-3.25, so the corners leave no gap.
    const std::vector<NavBox> pen = {box({-8.0f, 1.0f, -3.0f}, {6.0f, 2.0f, 0.5f}), box({-8.0f, 1.0f, 3.0f}, {6.0f, 2.0f, 0.5f}),
                                     box({-11.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 6.5f}), box({-5.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 6.5f})};
    const Case cases[] = {
        {"open floor", {}, {}, {10.0f, 0.0f, 10.0f}, true},
        {"inside a closed pen", pen, {}, {-8.0f, 0.0f, 0.0f}, false},
        {"a roof without a way up", {platform}, {}, {8.0f, 3.0f, 0.0f}, false},
        {"a roof up a ramp", {platform, ramp}, {}, {8.0f, 3.0f, 0.0f}, true},
        {"beyond a kept-out strip", {}, {box({0.0f, 0.5f, 6.0f}, {30.0f, 1.0f, 2.0f})}, {0.0f, 0.0f, 10.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = build(floorAnd(c.solids), c.keepOut);
        ASSERT_NE(mesh, nullptr);
        std::vector<glm::vec3> corners;
        EXPECT_EQ(mesh->findPath({0.0f, 0.0f, -8.0f}, c.goal, corners), c.reachable);
    }
}

// A death volume in the way: the path goes round it with room to spare, so a
// body drifting off the path by a little does not brush it.
TEST(NavMeshTest, PathsKeepClearOfAKeptOutBoxByTheRadiusAndAMargin) {
    const NavBox pool = box({0.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    auto mesh = build(floorAnd({}), {pool});
    ASSERT_NE(mesh, nullptr);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(mesh->findPath({0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, 8.0f}, corners));
    constexpr float kWanted = 1.0f;  // metres: a body's radius alone (0.4) leaves no room to drift
    float nearest = 1e9f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            const glm::vec3 p = glm::mix(corners[i - 1], corners[i], t);
            // Distance on the floor plane from the pool's square: (3, 1) gives (1, 0), so 1 m,
            // while a point inside gives 0.
            const glm::vec2 out = glm::max(glm::abs(glm::vec2(p.x, p.z)) - glm::vec2(2.0f), glm::vec2(0.0f));
            nearest = std::min(nearest, glm::length(out));
        }
    EXPECT_GE(nearest, kWanted);
}

TEST(NavMeshTest, NoGeometryNoMesh) {
    std::string error;
    EXPECT_EQ(NavMesh::build({}, {}, NavSettings{}, error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
