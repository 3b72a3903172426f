/*
 * Checks how a world and its UI become a RenderFrame: batches of mesh instances, the camera and
 * fog, UI quads and commands, texture updates and effect quads. Most tests place nodes, call
 * build() and read the frame's plain data, so nothing has to be drawn. One builder serves a whole
 * test, and its atlas carries over from one build to the next. Smaller groups test the atlas, the
 * UTF-8 decoder and the sun's patch directly, and one test counts the draws of a crowded level
 * through the null renderer.
 */
#include "platform/input/Input.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Effects.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/MuzzleFlash.h"
#include "platform/render/Pictures.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/RenderTestScenes.h"
#include "support/TestEngine.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>

using namespace engine;
using namespace engine::render;
using namespace render_test;
using testing_support::EngineTest;

namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// The builder is made from the world's log, which works because the base class, and with it the
// world, is constructed first. It lives as long as the test, so a second build() sees what the
// first one left in the atlas.
class FrameBuilderTest : public EngineTest {
protected:
    RenderFrame build(ScreenSpace screen = {}) { return builder.build(world(), engine_->ui(), screen); }

    // Gives 0 for a key without a batch, so a missing batch shows up as a wrong count.
    std::size_t batchSize(const RenderFrame& f, MeshKey key) {
        for (const auto& b : f.world)
            if (b.mesh == key) return b.instances.size();
        return 0;
    }
    // The colours of the UI's quads in submission order, one per quad.
    static std::vector<std::uint32_t> quadColors(const RenderFrame& f) {
        std::vector<std::uint32_t> out;
        // A UI quad has four vertices in a row, and its first corner's colour stands for the whole
        // quad.
        for (std::size_t v = 0; v < f.uiVertices.size(); v += 4) out.push_back(f.uiVertices[v].rgba);
        return out;
    }

    FrameBuilder builder{world().log()};
};

TEST_F(FrameBuilderTest, OneBatchPerMeshWithEveryActiveEnabledPrimitive) {
    camera(world(), {0.0f, 0.0f, 5.0f});  // near enough that round shapes keep their detailed mesh
    for (int i = 0; i < 3; ++i) primitive(world(), PrimitiveShape::Box, {float(i), 0, 0}, glm::vec3(1.0f), kRed);
    primitive(world(), PrimitiveShape::Sphere, {}, glm::vec3(1.0f), kRed);
    primitive(world(), PrimitiveShape::Plane, {}, {10.0f, 0.0f, 10.0f}, kGreen);
    // Two enemy-like capsules share a mesh; a squat one needs its own.
    primitive(world(), PrimitiveShape::Capsule, {}, {0.8f, 1.8f, 0.8f}, kBlue);
    // Capsules share a mesh by their ratio of width to height: 0.4 / 0.9 equals 0.8 / 1.8, about
    // 0.44, so this one is the same mesh at half size. The next has 1.0 / 1.2, about 0.83, and
    // needs another.
    primitive(world(), PrimitiveShape::Capsule, {}, {0.4f, 0.9f, 0.4f}, kBlue);
    primitive(world(), PrimitiveShape::Capsule, {}, {1.0f, 1.2f, 1.0f}, kBlue);
    // Not drawn: a hidden node, a child of a hidden node, a disabled component.
    primitive(world(), PrimitiveShape::Box, {}, glm::vec3(1.0f), kRed).node().setActive(false);
    // The sphere below is itself active; only its parent is switched off, so the test shows that
    // the parent's state counts.
    SceneNode& hidden = world().createNode("Hidden");
    primitive(world(), PrimitiveShape::Sphere, {}, glm::vec3(1.0f), kRed, &hidden);
    hidden.setActive(false);
    primitive(world(), PrimitiveShape::Sphere, {}, glm::vec3(1.0f), kRed).setEnabled(false);

    const RenderFrame f = build();
    // The mesh key holds the ratio rounded to whole steps, so the test has to round in the same
    // way to find the batch.
    const int enemyRatio = static_cast<int>(std::lround(0.8f / 1.8f * kCapsuleRatioSteps));
    EXPECT_EQ(batchSize(f, {MeshShape::Box, 0}), 3u);
    EXPECT_EQ(batchSize(f, {MeshShape::Sphere, 0}), 1u);
    EXPECT_EQ(batchSize(f, {MeshShape::Plane, 0}), 1u);
    EXPECT_EQ(batchSize(f, {MeshShape::Capsule, enemyRatio}), 2u);
    // Box, sphere, plane and two capsule ratios make five batches, with 3 + 1 + 1 + 2 + 1 = 8
    // instances.
    EXPECT_EQ(f.world.size(), 5u);
    EXPECT_EQ(f.instanceCount(), 8);
}

TEST_F(FrameBuilderTest, LeavesOutWhatIsWhollyOutsideTheView) {
    // With a 60 degree view at 16:9, the edge 10 m ahead lies 10 × tan 30° × 16/9 = 10.3 m to the
    // side. The box at x = 11 is 2 m wide and starts at 10, so it is drawn although its centre is
    // outside.
    camera(world(), {0.0f, 0.0f, 0.0f}).farClipPlane = 100.0f;  // looking down -Z
    const struct {
        glm::vec3 position;
        bool drawn;
    } cases[] = {
        {{0.0f, 0.0f, -10.0f}, true},     // straight ahead
        {{0.0f, 0.0f, 10.0f}, false},     // behind
        {{60.0f, 0.0f, -10.0f}, false},   // far to the right
        {{11.0f, 0.0f, -10.0f}, true},    // its centre just outside the edge (10.3 m), its side inside
        {{0.0f, 0.0f, -100.5f}, true},    // its front face inside the far plane
        {{0.0f, 0.0f, -150.0f}, false},   // beyond the far plane
    };
    for (const auto& c : cases) primitive(world(), PrimitiveShape::Box, c.position, glm::vec3(2.0f), kRed);
    const RenderFrame f = build();
    ASSERT_EQ(f.world.size(), 1u);
    std::vector<glm::vec3> drawn, expected;
    // The fourth column of the matrix is the position. The exact comparison also needs the batch
    // to keep the order in which the boxes were made.
    for (const Instance& i : f.world[0].instances) drawn.push_back(glm::vec3(i.model[3]));
    for (const auto& c : cases)
        if (c.drawn) expected.push_back(c.position);
    EXPECT_EQ(drawn, expected);
}

// The mesh goes by the height in window pixels, not by distance alone. At 40 m the capsule is
// about 28 px tall in the 720 px window but 112 px in the 2880 px one, where it joins the near
// capsule in the detailed batch.
TEST_F(FrameBuilderTest, RoundShapesSmallOnScreenTakeTheCoarseMesh) {
    camera(world(), {0.0f, 0.0f, 0.0f});  // 60 degrees: 720 px see 0.83 m at 1 m away
    const glm::vec3 enemy{0.8f, 1.8f, 0.8f};
    primitive(world(), PrimitiveShape::Capsule, {0.0f, 0.0f, -5.0f}, enemy, kBlue);   // ~224 px tall
    primitive(world(), PrimitiveShape::Capsule, {0.0f, 0.0f, -40.0f}, enemy, kBlue);  // ~28 px
    primitive(world(), PrimitiveShape::Sphere, {0.0f, 0.0f, -40.0f}, glm::vec3(1.0f), kRed);
    primitive(world(), PrimitiveShape::Box, {0.0f, 0.0f, -40.0f}, glm::vec3(1.0f), kRed);  // boxes have one mesh
    const RenderFrame f = build();
    const int ratio = static_cast<int>(std::lround(0.8f / 1.8f * kCapsuleRatioSteps));
    // The key's last part picks the coarse mesh, so two capsules of one ratio fall into separate
    // batches.
    EXPECT_EQ(batchSize(f, {MeshShape::Capsule, ratio, false}), 1u);
    EXPECT_EQ(batchSize(f, {MeshShape::Capsule, ratio, true}), 1u);
    EXPECT_EQ(batchSize(f, {MeshShape::Sphere, 0, true}), 1u);
    EXPECT_EQ(batchSize(f, {MeshShape::Box, 0, false}), 1u);
    EXPECT_EQ(f.world.size(), 4u);
    // A bigger window shows the same capsule bigger: detailed again.
    EXPECT_EQ(batchSize(build({{1280, 720}, {5120, 2880}}), {MeshShape::Capsule, ratio, false}), 2u);
}

TEST_F(FrameBuilderTest, InstanceCarriesTheNodesPoseTimesTheShapeSize) {
    camera(world(), {0.0f, 0.0f, 6.0f});
    SceneNode& parent = world().createNode("Parent");
    parent.setPosition({1.0f, 2.0f, 3.0f});
    parent.setLocalScale(glm::vec3(2.0f));
    primitive(world(), PrimitiveShape::Box, {}, {1.0f, 2.0f, 3.0f}, kGreen, &parent).node().setLocalPosition(
        {1.0f, 0.0f, 0.0f});
    // A capsule's instance scale restores its size from the unit-tall mesh.
    primitive(world(), PrimitiveShape::Capsule, {}, {0.8f, 1.8f, 0.8f}, kBlue);

    const RenderFrame f = build();
    ASSERT_EQ(f.world.size(), 2u);
    const Instance& box = f.world[0].instances[0];
    EXPECT_EQ(glm::vec3(box.color), glm::vec3(kGreen));
    EXPECT_EQ(box.color.a, 0.0f) << "plain: no surface layer";
    // The parent's scale of 2 applies to the child's offset and to its size: the position is (1 +
    // 2 × 1, 2, 3), and the box of 1 x 2 x 3 gets columns of length 2, 4 and 6.
    EXPECT_EQ(glm::vec3(box.model[3]), glm::vec3(3.0f, 2.0f, 3.0f));
    EXPECT_NEAR(glm::length(glm::vec3(box.model[1])), 4.0f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(box.model[2])), 6.0f, 1e-5f);

    const InstanceBatch& capsule = f.world[1];
    // The mesh is one unit tall and as wide as its rounded ratio. The instance's x scale has to
    // make up for that rounding, so that scale times mesh width is the asked 0.8 again.
    const float meshWidth = static_cast<float>(capsule.mesh.capsuleRatio) / kCapsuleRatioSteps;
    EXPECT_NEAR(glm::length(glm::vec3(capsule.instances[0].model[0])) * meshWidth, 0.8f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(capsule.instances[0].model[1])), 1.8f, 1e-5f);
}

TEST_F(FrameBuilderTest, ViewComesFromTheFirstActiveCameraWithItsClipPlanesAndTheScenesFog) {
    Camera& off = camera(world(), {0.0f, 50.0f, 0.0f}, "Off");
    // Made first but disabled, so the choice must skip it and take the next camera.
    off.setEnabled(false);
    Camera& cam = camera(world(), {0.0f, 1.0f, 5.0f});
    cam.fieldOfView = 70.0f;
    cam.nearClipPlane = 0.3f;
    cam.farClipPlane = 70.0f;
    world().sceneSettings().fog = true;
    world().sceneSettings().fogColor = {0.2f, 0.3f, 0.4f};
    world().sceneSettings().fogDensity = 0.05f;
    primitive(world(), PrimitiveShape::Box, {}, glm::vec3(1.0f), kRed);

    // The window's shape is 2:1, unlike the 16:9 reference, so the projection below proves that
    // the aspect comes from the window.
    const ScreenSpace wide{{1280.0f, 720.0f}, {1600.0f, 800.0f}};
    const RenderFrame f = build(wide);
    ASSERT_TRUE(f.camera.has_value());
    EXPECT_EQ(f.farClip, 70.0f);
    EXPECT_EQ(f.camera->position, glm::vec3(0.0f, 1.0f, 5.0f));
    const glm::mat4 expected = glm::perspective(glm::radians(70.0f), 2.0f, 0.3f, 70.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(f.camera->projection[c][r], expected[c][r], 1e-5f);
    // The origin is 5 m ahead and 1 m below the eye.
    const glm::vec4 seen = f.camera->view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(seen.z, -5.0f, 1e-5f);
    EXPECT_NEAR(seen.y, -1.0f, 1e-5f);
    EXPECT_TRUE(f.fog.enabled);
    EXPECT_EQ(f.fog.color, glm::vec3(0.2f, 0.3f, 0.4f));
    EXPECT_EQ(f.clearColor, glm::vec3(0.2f, 0.3f, 0.4f));  // the sky fades into the fog

    // Swaps which camera is usable. The node of one is deactivated while the component of the
    // other is enabled, so both kinds of switch are covered.
    cam.node().setActive(false);
    off.setEnabled(true);
    EXPECT_EQ(build().camera->position, glm::vec3(0.0f, 50.0f, 0.0f));
    off.setEnabled(false);
    // Without a camera the frame is still built, but its world part stays empty.
    const RenderFrame none = build();
    EXPECT_FALSE(none.camera.has_value());
    EXPECT_TRUE(none.world.empty());
}

TEST_F(FrameBuilderTest, UiDrawsCanvasesBySortOrderAndNodesInHierarchyOrderSkippingWhatIsOff) {
    SceneNode& top = canvas(world(), "Top", 5);
    SceneNode& bottom = canvas(world(), "Bottom", -1);
    panel(world(), top, "TopPanel", {100, 100}, {50, 50}, kRed);
    SceneNode& back = rect(world(), bottom, "Back", {100, 100}, {200, 200});
    back.addComponent<Image>(kGreen);
    panel(world(), back, "Front", {100, 100}, {50, 50}, kBlue);  // a child draws over its parent
    panel(world(), bottom, "Hidden", {100, 100}, {50, 50}, {1, 1, 0, 1}).node().setActive(false);
    panel(world(), bottom, "Disabled", {100, 100}, {50, 50}, {0, 1, 1, 1}).setEnabled(false);
    SceneNode& off = canvas(world(), "Off", 9);
    off.getComponent<Canvas>()->setEnabled(false);
    panel(world(), off, "UnderOff", {100, 100}, {50, 50}, {1, 0, 1, 1});

    const RenderFrame f = build();
    // Vertices stay in painting order, the canvas of order -1 first: green has 0 to 3, blue 4 to 7
    // and red 8 to 11. The opaque indices run the other way, from the top quad down, with two
    // triangles for each quad.
    EXPECT_EQ(quadColors(f), (std::vector<std::uint32_t>{packColor(kGreen), packColor(kBlue), packColor(kRed)}));
    // All three opaque and unclipped: one draw of them, the one on top first.
    EXPECT_TRUE(f.uiCommands.empty());
    EXPECT_EQ(f.uiOpaqueIndices, (std::vector<std::uint32_t>{8, 9, 10, 8, 10, 11, 4, 5, 6, 4, 6, 7, 0, 1, 2, 0, 2, 3}));
}

// Only a quad that hides all it covers may leave the ordered commands.
struct QuadCase {
    const char* label;
    glm::vec4 color;
    bool picture;
    bool clipped;
    // Whether the quad is expected among the opaque indices instead of the ordered ones.
    bool opaque;
    friend void PrintTo(const QuadCase& c, std::ostream* os) { *os << c.label; }
};

class FrameBuilderQuadTest : public FrameBuilderTest, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(FrameBuilderQuadTest, GoesToTheOpaqueQuadsOnlyWhenItHidesAllUnderIt) {
    const QuadCase& c = GetParam();
    SceneNode& ui = canvas(world(), "Ui");
    SceneNode& holder = c.clipped ? rect(world(), ui, "Field", {400, 300}, {200, 60}) : ui;
    if (c.clipped) holder.addComponent<InputField>().setText("");  // its caret is clipped to it
    if (!c.clipped) panel(world(), holder, "Quad", {100, 100}, {50, 50}, c.color, c.picture ? "coin" : "");

    const RenderFrame f = build();
    ASSERT_FALSE(f.uiVertices.empty());
    // One quad is six indices. The second check makes sure that it is in one list only, neither
    // drawn twice nor lost.
    EXPECT_EQ(f.uiOpaqueIndices.size(), c.opaque ? 6u : 0u);
    EXPECT_EQ(f.uiIndices.empty(), c.opaque);
}

// An alpha of 0.99 still lets a little through, so it counts as see-through. A picture stays in
// order even with an opaque tint, since its texels may be transparent, and a clipped quad stays
// because the clip rectangle belongs to its command.
INSTANTIATE_TEST_SUITE_P(Quads, FrameBuilderQuadTest,
                         ::testing::Values(QuadCase{"plain_opaque", kRed, false, false, true},
                                           QuadCase{"plain_see_through", {1, 0, 0, 0.5f}, false, false, false},
                                           QuadCase{"plain_nearly_opaque", {1, 0, 0, 0.99f}, false, false, false},
                                           QuadCase{"picture", kRed, true, false, false},
                                           QuadCase{"clipped_caret", kRed, false, true, false}),
                         [](const ::testing::TestParamInfo<QuadCase>& param) { return std::string(param.param.label); });

// A full-screen see-through panel is folded into what lies under it rather
// than drawn: the same picture for a blended pass less over every pixel.
struct VeilCase {
    const char* label;
    glm::vec2 window;
    glm::vec4 color;
    // False means that the veil stays an ordinary quad and changes nothing else in the frame.
    bool folded;
    friend void PrintTo(const VeilCase& c, std::ostream* os) { *os << c.label; }
};

class FrameBuilderVeilTest : public FrameBuilderTest, public ::testing::WithParamInterface<VeilCase> {};

TEST_P(FrameBuilderVeilTest, FoldsIntoWhatIsUnderItOnlyWhenItCoversTheWholeWindow) {
    const VeilCase& c = GetParam();
    camera(world(), {0.0f, 0.0f, 5.0f});
    SceneNode& ui = canvas(world(), "Ui");
    const glm::vec4 under{0.8f, 0.4f, 0.2f, 1.0f};
    panel(world(), ui, "Under", {100, 100}, {50, 50}, under);
    // Lies between the other two in painting order, so folding it may change Under and the world
    // but must leave Over alone.
    panel(world(), ui, "Veil", {640, 360}, {1280, 720}, c.color);
    panel(world(), ui, "Over", {200, 100}, {50, 50}, kGreen);
    ScreenSpace screen;
    screen.window = c.window;
    const RenderFrame f = build(screen);

    const std::vector<std::uint32_t> colors = quadColors(f);
    if (!c.folded) {
        ASSERT_EQ(colors.size(), 3u);
        EXPECT_EQ(colors[0], packColor(under));
        EXPECT_EQ(f.worldTint, glm::vec3(1.0f));
        EXPECT_EQ(f.clearColor, kSkyColor);
        return;
    }
    // What blending the veil over each would give: x (1 - a) + c a.
    const float a = c.color.a;
    // With the colour (0.1, 0.2, 0.3) at alpha 0.7 the offset is (0.07, 0.14, 0.21), so a red of
    // 0.8 under the veil ends as 0.8 × 0.3 + 0.07 = 0.31.
    const glm::vec3 offset = glm::vec3(c.color) * a;
    ASSERT_EQ(colors.size(), 2u);  // no quad for the veil
    EXPECT_EQ(colors[0], packColor(glm::vec4(glm::vec3(under) * (1.0f - a), 1.0f)));
    // The vertex colour carries only the scaled part; the part to add travels in the vertex's
    // offset.
    EXPECT_EQ(f.uiVertices[0].offset, packColor(glm::vec4(offset, 0.0f)));
    EXPECT_EQ(colors[1], packColor(kGreen));  // over the veil: as it is
    EXPECT_EQ(f.uiVertices[4].offset, 0u);
    // The world gets its factor and offset as separate values, while the clear colour already has
    // both worked in.
    EXPECT_NEAR(f.worldTint.r, 1.0f - a, 1e-6f);
    EXPECT_NEAR(f.worldTintOffset.g, offset.g, 1e-6f);
    EXPECT_NEAR(f.clearColor.b, kSkyColor.b * (1.0f - a) + offset.b, 1e-6f);
}

// In the 1600 x 720 window the UI keeps scale 1 and is 1280 px wide, which leaves 160 px on each
// side that the veil does not cover; a tint on the whole world would darken those too. At 2560 x
// 1440 the scale is 2 and the panel reaches every edge.
INSTANTIATE_TEST_SUITE_P(
    Veils, FrameBuilderVeilTest,
    ::testing::Values(VeilCase{"dim_over_the_reference_window", {1280, 720}, {0.1f, 0.2f, 0.3f, 0.7f}, true},
                      VeilCase{"dim_over_a_window_of_another_size", {2560, 1440}, {0.1f, 0.2f, 0.3f, 0.7f}, true},
                      // Wider than the reference screen: the UI is centred, bars of world show beside it.
                      VeilCase{"dim_short_of_a_wider_window", {1600, 720}, {0.1f, 0.2f, 0.3f, 0.7f}, false},
                      VeilCase{"opaque_panel", {1280, 720}, {0.1f, 0.2f, 0.3f, 1.0f}, false}),
    [](const ::testing::TestParamInfo<VeilCase>& param) { return std::string(param.param.label); });

struct FillCase {
    const char* label;
    float fill;
    bool picture;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.label; }
};

class FillAmountTest : public FrameBuilderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillAmountTest, ShrinksTheQuadAndItsTexelsFromTheLeftTogether) {
    const FillCase& c = GetParam();
    SceneNode& ui = canvas(world(), "Ui");
    Image& bar = panel(world(), ui, "Bar", {300, 100}, {200, 20}, kRed,
                       c.picture ? std::string(pictures::kCoin) : std::string());
    bar.setFillAmount(c.fill);
    const RenderFrame f = build();
    // An empty bar gives no quad at all, so there are no corners to compare.
    if (c.fill == 0.0f) {
        EXPECT_TRUE(f.uiVertices.empty());
        return;
    }
    ASSERT_EQ(f.uiVertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners, the lower left and the upper right, and so give the
    // quad's whole extent.
    const UiVertex& lo = f.uiVertices[0];
    const UiVertex& hi = f.uiVertices[2];
    EXPECT_FLOAT_EQ(lo.pos.x, 200.0f);
    // The bar is 200 wide around x = 300, so its left edge stays at 200; a quarter fill ends at
    // 250.
    EXPECT_FLOAT_EQ(hi.pos.x, 200.0f + 200.0f * c.fill);
    EXPECT_FLOAT_EQ(hi.pos.y - lo.pos.y, 20.0f);
    if (c.picture) {
        // The coordinates are in texels of the atlas. The right one must shrink by the same share
        // as the quad, or the picture would be squeezed instead of cut off.
        const AtlasRegion r = *builder.picture(std::string(pictures::kCoin));
        EXPECT_FLOAT_EQ(lo.uv.x, static_cast<float>(r.x));
        EXPECT_FLOAT_EQ(hi.uv.x, static_cast<float>(r.x) + static_cast<float>(r.width) * c.fill);
        EXPECT_FLOAT_EQ(hi.uv.y - lo.uv.y, static_cast<float>(r.height));
    } else {
        // A plain quad samples the atlas's white texel at every corner, so the fill has no effect
        // on its coordinates.
        EXPECT_EQ(lo.uv, builder.atlas().whiteUv());
        EXPECT_EQ(hi.uv, builder.atlas().whiteUv());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FillAmountTest,
                         ::testing::Values(FillCase{"plain full", 1.0f, false}, FillCase{"plain quarter", 0.25f, false},
                                           FillCase{"plain empty", 0.0f, false},
                                           FillCase{"picture half", 0.5f, true},
                                           FillCase{"picture full", 1.0f, true}),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and the labels contain spaces.
                             std::string n = param.param.label;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(FrameBuilderTest, UiFollowsTheWindowScaledUniformlyAndCentred) {
    SceneNode& ui = canvas(world(), "Ui");
    panel(world(), ui, "P", {640, 360}, {100, 100}, kRed);
    // Twice the reference, then a taller window: letterboxed top and bottom.
    const RenderFrame big = build({{1280, 720}, {2560, 1440}});
    // At scale 2 the panel's centre moves to (1280, 720) and its half size grows to 100.
    EXPECT_EQ(big.uiVertices[0].pos, glm::vec2(1180, 620));
    EXPECT_EQ(big.uiVertices[2].pos, glm::vec2(1380, 820));
    const RenderFrame tall = build({{1280, 720}, {1280, 1024}});
    // The width allows scale 1 only, so (1024 - 720) / 2 = 152 px stay free below the UI: 360 +
    // 152 - 50 = 462.
    EXPECT_EQ(tall.uiVertices[0].pos, glm::vec2(590, 462));
    EXPECT_EQ(tall.viewport, glm::ivec2(1280, 1024));
}

TEST_F(FrameBuilderTest, ButtonDarkensWhileHeldAndGreysWhenNotInteractable) {
    SceneNode& ui = canvas(world(), "Ui");
    constexpr glm::vec4 kBlueish{0.2f, 0.4f, 0.8f, 1.0f};
    SceneNode& node = rect(world(), ui, "B", {200, 200}, {100, 100});
    node.addComponent<Image>(kBlueish);
    Button& button = node.addComponent<Button>();
    Text& caption = label(world(), node, "Caption", {200, 200}, {100, 100}, "");
    (void)caption;
    // Vertex 0 belongs to the button's image, since a node is painted before its children. Each
    // call builds a new frame, so it shows the button's state at that moment.
    const auto color = [&] { return build().uiVertices.at(0).rgba; };
    EXPECT_EQ(color(), packColor(kBlueish));

    // The press is only queued here; the frame that follows hands it to the UI.
    world().input().queuePointer(PointerPhase::Down, {200, 200});
    frames(1);
    const std::uint32_t held = color();
    // The red byte is the lowest and blue sits in bits 16 to 23. Masking both sides is enough to
    // compare them without a shift.
    EXPECT_LT(held & 0xFF0000u, packColor(kBlueish) & 0xFF0000u);  // less blue
    world().input().queuePointer(PointerPhase::Up, {200, 200});
    frames(1);
    EXPECT_EQ(color(), packColor(kBlueish));

    button.interactable = false;
    const std::uint32_t greyed = color();
    const int r = greyed & 0xFF, b = (greyed >> 16) & 0xFF;
    // Blue and red start 0.6 × 255 = 153 apart, and less than half of that may be left.
    EXPECT_LT(b - r, static_cast<int>(255 * (kBlueish.b - kBlueish.r)) / 2);  // most of the hue gone
}

TEST_F(FrameBuilderTest, InputFieldClipsItsTextAndCaretToItsRectInCommandsOfTheirOwn) {
    if (!builder.glyphs().available()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    SceneNode& ui = canvas(world(), "Ui");
    // See-through, so they stay in the ordered commands beside the field's text.
    panel(world(), ui, "Before", {100, 100}, {50, 50}, {1.0f, 0.0f, 0.0f, 0.5f});
    SceneNode& field = rect(world(), ui, "Field", {400, 300}, {200, 60});
    field.addComponent<Image>(glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    field.addComponent<InputField>().setText("a very long answer that does not fit");
    panel(world(), ui, "After", {100, 100}, {50, 50}, {0.0f, 0.0f, 1.0f, 0.5f});

    const RenderFrame f = build();
    // A new command starts where the clip rectangle changes: unclipped quads, then the field's
    // text and caret, then unclipped again. Before and the field's background share the first,
    // which makes 12 indices.
    ASSERT_EQ(f.uiCommands.size(), 3u);
    EXPECT_FALSE(f.uiCommands[0].clip.has_value());  // Before and the field's background
    EXPECT_EQ(f.uiCommands[0].indexCount, 12u);
    ASSERT_TRUE(f.uiCommands[1].clip.has_value());
    // The field is 200 x 60 around (400, 300), so its lower left corner is (300, 270).
    EXPECT_EQ(*f.uiCommands[1].clip, (ClipRect{300, 270, 200, 60}));
    EXPECT_GT(f.uiCommands[1].indexCount, 6u * 20u);  // the glyphs and the caret
    EXPECT_FALSE(f.uiCommands[2].clip.has_value());
    EXPECT_EQ(f.uiCommands[2].indexCount, 6u);
    // Commands cover the indices in order, without gaps.
    EXPECT_EQ(f.uiCommands[1].indexOffset, 12u);
    EXPECT_EQ(f.uiCommands[2].indexOffset, 12u + f.uiCommands[1].indexCount);
}

struct AlignCase {
    TextAlignment alignment;
    float expectedLeft;  // of the first glyph, within a few pixels
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << static_cast<int>(c.alignment); }
};

class TextAlignmentTest : public FrameBuilderTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, PlacesTheLineAcrossItsRectAndCentresItVertically) {
    if (!builder.glyphs().available()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    SceneNode& ui = canvas(world(), "Ui");
    Text& t = label(world(), ui, "L", {400, 300}, {400, 100}, "IIII", 40);
    t.alignment = GetParam().alignment;
    const RenderFrame f = build();
    ASSERT_EQ(f.uiVertices.size(), 16u);  // four glyph quads
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    // Measures the line by the outermost corners of its four glyphs, since the width depends on
    // the font.
    for (const UiVertex& v : f.uiVertices) {
        left = std::min(left, v.pos.x), right = std::max(right, v.pos.x);
        bottom = std::min(bottom, v.pos.y), top = std::max(top, v.pos.y);
    }
    const float width = right - left;
    EXPECT_NEAR(left, GetParam().expectedLeft - (GetParam().alignment == TextAlignment::Left ? 0 : width) *
                                                     (GetParam().alignment == TextAlignment::Centre ? 0.5f : 1.0f),
                6.0f);
    // Capitals sit a little above the block's centre (descender room below): within the rect.
    EXPECT_GT(bottom, 250.0f);
    EXPECT_LT(top, 350.0f);
    EXPECT_NEAR((bottom + top) * 0.5f, 300.0f, 8.0f);
    EXPECT_EQ(f.uiVertices[0].rgba, packColor(glm::vec4(1.0f)));
}

// The rect is 400 wide around x = 400, so its left edge, middle and right edge are at 200, 400 and
// 600.
INSTANTIATE_TEST_SUITE_P(Cases, TextAlignmentTest,
                         ::testing::Values(AlignCase{TextAlignment::Left, 200.0f},
                                           AlignCase{TextAlignment::Centre, 400.0f},
                                           AlignCase{TextAlignment::Right, 600.0f}));

TEST_F(FrameBuilderTest, AtlasChangesReachTheFrameOnceOnlyTheNewGlyphs) {
    if (!builder.glyphs().available()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    SceneNode& ui = canvas(world(), "Ui");
    Text& t = label(world(), ui, "L", {400, 300}, {400, 100}, "ab");
    const RenderFrame first = build();
    ASSERT_EQ(first.textureUpdates.size(), 1u);  // the whole new texture
    EXPECT_TRUE(first.atlasResized);
    EXPECT_EQ(first.textureUpdates[0].width, first.atlasSize.x);

    // The first build handed its update over, so the same text has nothing more to upload.
    EXPECT_TRUE(build().textureUpdates.empty());
    t.text = "abc";
    const RenderFrame third = build();
    ASSERT_EQ(third.textureUpdates.size(), 1u);
    EXPECT_FALSE(third.atlasResized);
    // Only the cell of the new "c" is sent; "a" and "b" keep their places in the atlas.
    EXPECT_LT(third.textureUpdates[0].width, 40);
}

TEST(AtlasTest, GrowsKeepingRegionsAndTheirTexels) {
    Atlas atlas;
    RenderFrame frame;
    // Takes the updates of the new atlas out of the way, so that the call further down reports
    // what the added pictures caused.
    atlas.takeUpdates(frame);
    const glm::ivec2 before = atlas.size();
    const std::vector<std::uint8_t> red(64 * 64 * 4, 0);
    std::vector<std::uint8_t> marked = red;
    marked[0] = 200;  // top-left texel of the picture
    const AtlasRegion firstRegion = *atlas.add(64, 64, marked.data(), 64 * 4);
    // With the marked one these are 201 pictures of 64 x 64, at least 823,296 texels, which has to
    // force the atlas to grow. It may grow in height only, so the first region's place stays
    // valid.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(atlas.add(64, 64, red.data(), 64 * 4));
    EXPECT_GT(atlas.size().y, before.y);
    EXPECT_EQ(atlas.size().x, before.x);
    // Top row first in, bottom row first in the atlas.
    EXPECT_EQ(atlas.texel(firstRegion.x, firstRegion.y + 63) & 0xFF, 200u);
    atlas.takeUpdates(frame);
    EXPECT_TRUE(frame.atlasResized);
    ASSERT_EQ(frame.textureUpdates.size(), 1u);
    // After growing, one update covers the full height instead of one for each picture.
    EXPECT_EQ(frame.textureUpdates[0].height, atlas.size().y);
    // A picture wider than the largest atlas gets no region, and the caller has to check for that.
    EXPECT_FALSE(atlas.add(Atlas::kMaxSide + 1, 4, red.data(), 4).has_value());
}

TEST(Utf8Test, DecodesCodepointsAndReplacesBrokenBytes) {
    // A broken byte costs one U+FFFD, and decoding goes on at the byte after it: FF followed by x
    // gives U+FFFD and then x. A lead byte at the end of the text also gives just one.
    const struct {
        std::string text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"Az", {U'A', U'z'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, U't', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x99\x82", {0x1F642}},
        {"\xC3", {0xFFFD}},
        {"\xFFx", {0xFFFD, U'x'}},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> seen;
        // The loop has no increment of its own: nextCodepoint moves i forward, and it must do so
        // even on a broken byte or the loop would not end.
        for (std::size_t i = 0; i < c.text.size();) seen.push_back(nextCodepoint(c.text, i));
        EXPECT_EQ(seen, c.expected) << c.text;
    }
}

TEST_F(FrameBuilderTest, LevelWith512EnemiesInViewTakesAHandfulOfDraws) {
    startScene("GamePlay");
    frames(1);
    SceneNode* group = world().findByPath("Levels/Level1/Enemies");
    SceneNode* model = world().findByPath("Levels/Level1/Enemies/Npc1");
    SceneNode* eyes = world().findByPath("Player/MainCamera");
    ASSERT_TRUE(group && model && eyes);
    const glm::vec3 ahead = eyes->forward();
    const glm::vec3 side = glm::normalize(glm::cross(ahead, glm::vec3(0.0f, 1.0f, 0.0f)));
    // The level's own enemies count towards the 512, so only the difference is added.
    const int before = static_cast<int>(group->children().size());
    for (int i = before; i < 512; ++i) {
        SceneNode& npc = world().instantiate(*model, group);
        // Rows of 32 stand 1 m apart starting 8 m ahead, with 0.3 m between neighbours. Number 32,
        // for example, opens the second row at 9 m and 4.8 m to the left. The last row is 23 m
        // away.
        const float row = 8.0f + static_cast<float>(i / 32), across = static_cast<float>(i % 32 - 16) * 0.3f;
        npc.setPosition(eyes->position() + ahead * row + side * across - glm::vec3(0.0f, 0.8f, 0.0f));
    }
    frames(1);
    auto renderer = makeNullRenderer(&world().log());
    renderer->draw(world(), engine_->ui(), ScreenSpace{});
    const FrameStats s = renderer->stats();
    // Counts only the added copies, which are placed in front of the camera; the level's own
    // enemies may be out of view.
    EXPECT_GE(s.instances, 512 - before);
    EXPECT_GT(s.uiVertices, 0);
    // However many enemies: one draw for the ground, one for the boxes, one
    // per character model (soldier, raider), one for the arms in hand, one per
    // pickup's model (health kit, ammo box, grenade, the machine gun), one per
    // prop (crate) and per facade part (window, door), the remaining
    // primitives, the HUD's opaque quads and the rest of the HUD.
    EXPECT_LE(s.drawCalls, 15);
    EXPECT_TRUE(renderer->lastFrame().empty());
}

}  // namespace

namespace {

// Flashes and particles end up in one list of quads. The alpha byte tells them apart: a glow has 0
// and only adds light, while a puff has more and covers what is behind it.
TEST_F(FrameBuilderTest, LitMuzzleFlashesAndLiveParticlesBecomeViewFacingEffectQuads) {
    camera(world(), {0.0f, 0.0f, 5.0f});
    SceneNode& muzzle = world().createNode("Muzzle");
    auto& flash = muzzle.addComponent<MuzzleFlash>();
    auto& effects = world().createNode("Effects").addComponent<Effects>();
    frames(1);
    EXPECT_TRUE(build().effects.empty()) << "nothing lit, nothing alive";

    // The flash is lit at the world's current time, so it runs out as later frames move that clock
    // on.
    flash.light(world().time().time);
    const RenderFrame lit = build();
    ASSERT_FALSE(lit.effects.empty());
    EXPECT_EQ(lit.effects.size() % 4, 0u);
    // A glow gives light and covers nothing: premultiplied alpha 0.
    for (const EffectVertex& v : lit.effects) EXPECT_EQ(v.rgba >> 24, 0u);
    // The glow's quad faces the camera on the z axis: its corners share one z.
    EXPECT_FLOAT_EQ(lit.effects[0].position.z, lit.effects[2].position.z);
    frames(4);  // past its few frames
    EXPECT_TRUE(build().effects.empty());

    effects.impact({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, ImpactSurface::Body);
    const RenderFrame puffed = build();
    // The flash has gone out by now, so the list holds four corners for each live particle and
    // nothing else.
    EXPECT_EQ(puffed.effects.size(), 4 * effects.particles().size());
    bool covering = false;
    for (const EffectVertex& v : puffed.effects) covering = covering || (v.rgba >> 24) > 0;
    EXPECT_TRUE(covering) << "a red puff covers what is behind it";
}

}  // namespace

// The sun's patch is shaded per pixel over the sky's grid: it must hold the
// whole disc wherever the disc is on screen, and stay small.
struct SunPatchCase {
    const char* name;
    float yawDegrees, pitchDegrees;  // the view's turn away from the sun
};
class SunPatchTest : public testing::TestWithParam<SunPatchCase> {};

TEST_P(SunPatchTest, HoldsTheWholeDiscAndLittleMore) {
    // kSunDirection is the way the light travels, so the sun itself lies the opposite way.
    const glm::vec3 towardsSun = -glm::normalize(kSunDirection);
    CameraView view;
    view.projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(GetParam().yawDegrees), glm::vec3(0, 1, 0)) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(GetParam().pitchDegrees), glm::vec3(1, 0, 0));
    // The sun stays put and the view turns away from it. The w of 0 makes this a direction, which
    // only rotates.
    const glm::vec3 ahead = glm::vec3(turn * glm::vec4(towardsSun, 0.0f));
    view.view = glm::lookAt(glm::vec3(0.0f), ahead, glm::vec3(0, 1, 0));
    const std::optional<glm::vec4> patch = sunPatch(view, towardsSun);
    ASSERT_TRUE(patch);
    // The disc's rim, 2.5 degrees from the sun all round, on screen.
    const glm::vec3 side = glm::normalize(glm::cross(towardsSun, glm::vec3(0, 1, 0)));
    const glm::vec3 up = glm::cross(side, towardsSun);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 32; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 32.0f;
        // The rim is built one unit from the eye, where a radius of tan 2.5° spans 2.5 degrees.
        const float r = std::tan(glm::radians(2.5f));
        const glm::vec3 rim = towardsSun + r * (std::cos(a) * side + std::sin(a) * up);
        // With w = 0 the rim is projected as if infinitely far away, so the eye's position has no
        // effect.
        const glm::vec4 clip = view.projection * view.view * glm::vec4(rim, 0.0f);
        const glm::vec2 at = glm::vec2(clip) / clip.w;
        if (glm::any(glm::greaterThan(glm::abs(at), glm::vec2(1.0f)))) continue;  // off screen: nothing to hold
        EXPECT_GE(at.x, patch->x);
        EXPECT_GE(at.y, patch->y);
        EXPECT_LE(at.x, patch->z);
        EXPECT_LE(at.y, patch->w);
        // Gathers the bounds of the part of the rim that is on screen, which the patch's size is
        // compared with below.
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
    // If every rim point had been skipped as off screen, lo and hi would keep their starting
    // values and the loop would have checked nothing; this turns that into a failure.
    ASSERT_LT(lo.x, hi.x);
    // The area may be up to four times that of the visible rim's bounds, or twice as long on each
    // side.
    EXPECT_LT((patch->z - patch->x) * (patch->w - patch->y), 4.0f * (hi.x - lo.x) * (hi.y - lo.y)) << "not much past the disc";
}

// From its middle the view reaches 30 degrees up and down and about 45.7 to each side, as atan(tan
// 30° × 16/9). The cases put the disc in the middle, near the left edge, near a corner and across
// the top edge.
INSTANTIATE_TEST_SUITE_P(Cases, SunPatchTest,
                         testing::Values(SunPatchCase{"Ahead", 0.0f, 0.0f}, SunPatchCase{"NearTheLeftEdge", 40.0f, 0.0f},
                                         SunPatchCase{"NearACorner", 38.0f, 22.0f},
                                         SunPatchCase{"HalfOffTheTop", 0.0f, 30.0f}),
                         [](const ::testing::TestParamInfo<SunPatchCase>& param) { return std::string(param.param.name); });

TEST(SunPatchOutOfViewTest, NoneWhenTheSunIsOutOfView) {
    const glm::vec3 towardsSun = -glm::normalize(kSunDirection);
    CameraView view;
    view.projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
    // Looks straight away from the sun, then at a right angle to it; both are far beyond the 45.7
    // degrees the view reaches sideways.
    for (const glm::vec3 ahead : {-towardsSun, glm::normalize(glm::cross(towardsSun, glm::vec3(0, 1, 0)))}) {
        view.view = glm::lookAt(glm::vec3(0.0f), ahead, glm::vec3(0, 1, 0));
        EXPECT_FALSE(sunPatch(view, towardsSun));
    }
    // Just above the top of the view: the patch would be all off screen.
    const glm::vec3 below = glm::vec3(glm::rotate(glm::mat4(1.0f), glm::radians(-36.0f), glm::normalize(glm::cross(towardsSun, glm::vec3(0, 1, 0)))) * glm::vec4(towardsSun, 0.0f));
    // The view is tilted 36 degrees below the sun and its top edge is 30 degrees up. The disc's
    // lower rim, at 36 - 2.5 = 33.5 degrees, just misses it.
    view.view = glm::lookAt(glm::vec3(0.0f), below, glm::vec3(0, 1, 0));
    EXPECT_FALSE(sunPatch(view, towardsSun));
}
namespace {

// The four corners of each blob shadow quad in a frame.
std::vector<std::array<EffectVertex, 4>> blobQuads(const RenderFrame& f) {
    // Takes every four effect vertices as one shadow, so the scene must hold no lit flash or live
    // particle. Adding 3 to the index, rather than taking it off the size, keeps an empty list
    // from wrapping around.
    std::vector<std::array<EffectVertex, 4>> out;
    for (std::size_t v = 0; v + 3 < f.effects.size(); v += 4)
        out.push_back({f.effects[v], f.effects[v + 1], f.effects[v + 2], f.effects[v + 3]});
    return out;
}

// A caster whose node is `drop` above the ground at `feet`.
SceneNode& caster(World& world, glm::vec3 feet, float drop, float height) {
    SceneNode& n = world.createNode("Caster");
    n.setPosition(feet + glm::vec3(0.0f, drop, 0.0f));
    // The shadow gets the same drop as the node was raised by, so it can find the ground under the
    // feet again.
    n.addComponent<BlobShadow>(drop, glm::vec2(0.4f), height);
    return n;
}

TEST_F(FrameBuilderTest, BlobShadowLiesFlatUnderTheFeetAndLeansAwayFromTheSun) {
    camera(world(), {0.0f, 1.7f, 6.0f});
    const glm::vec3 feet{0.0f, 0.0f, 0.0f};
    caster(world(), feet, 0.9f, 1.8f);
    const RenderFrame f = build();
    const auto quads = blobQuads(f);
    ASSERT_EQ(quads.size(), 1u);
    glm::vec3 centre{0.0f};
    for (const EffectVertex& v : quads[0]) {
        // On the ground, a hair above it so the ground does not hide it.
        EXPECT_GT(v.position.y, 0.0f);
        EXPECT_LT(v.position.y, 0.1f);
        EXPECT_EQ(v.rgba & 0x00ffffffu, 0u) << "dark";
        EXPECT_GT(v.rgba >> 24, 0u) << "covers what is under it";
        centre += v.position / 4.0f;
    }
    // The feet are inside the ellipse: the shape runs -1..1 across the quad.
    const glm::vec3 a = quads[0][0].position, b = quads[0][1].position, d = quads[0][3].position;
    // Corners 1 and 3 are the neighbours of corner 0, so these are the quad's two half axes.
    const glm::vec3 across = (b - a) * 0.5f, along = (d - a) * 0.5f;
    const glm::vec3 toFeet = feet - centre;
    // Dividing by the squared length gives the feet's place in units of the half axes: 0 at the
    // centre and ±1 at the edges. A squared length below 1 is then inside the ellipse.
    const glm::vec2 shape{glm::dot(toFeet, across) / glm::dot(across, across),
                          glm::dot(toFeet, along) / glm::dot(along, along)};
    EXPECT_LT(glm::dot(shape, shape), 1.0f) << "the feet stand on the patch";
    // The patch reaches the way the light travels along the ground.
    const glm::vec2 lean{centre.x - feet.x, centre.z - feet.z};
    const glm::vec2 light{f.lightDirection.x, f.lightDirection.z};
    // A positive product means that the centre has shifted the way the light goes; the amount is
    // left open.
    EXPECT_GT(glm::dot(lean, light), 0.0f);
}

TEST_F(FrameBuilderTest, BlobShadowsGoWithTheSettingAndFarOrFoggedOnesFade) {
    camera(world(), {0.0f, 1.7f, 6.0f});
    caster(world(), {0.0f, 0.0f, 0.0f}, 0.9f, 1.8f);
    caster(world(), {0.0f, 0.0f, -200.0f}, 0.9f, 1.8f);  // far beyond where a patch can be told
    // Two casters but one quad: the far one is left out, not drawn with no alpha.
    EXPECT_EQ(blobQuads(build()).size(), 1u);

    world().renderQuality().shadows = false;
    EXPECT_TRUE(build().effects.empty());

    world().renderQuality().shadows = true;
    const std::uint32_t clear = blobQuads(build()).at(0)[0].rgba >> 24;
    world().sceneSettings().fog = true;
    world().sceneSettings().fogDensity = 0.2f;  // thick at 6 m
    // The caster and the camera are the same as for the clear value, so only the fog can have
    // lowered the alpha.
    const std::uint32_t fogged = blobQuads(build()).at(0)[0].rgba >> 24;
    EXPECT_LT(fogged, clear) << "fog hides the patch as it hides the ground";
}

TEST_F(FrameBuilderTest, RenderScaleIsHeldToHalfAndFullPixels) {
    camera(world(), {0.0f, 0.0f, 5.0f});
    struct Case {
        float chosen;
        glm::ivec2 pixels;
    };
    // The chosen scale is held between 0.5 and 1 before it is applied to 1280 x 720: 0.1 becomes
    // 0.5 and gives 640 x 360, 3.0 becomes 1, and 0.75 is used as it is.
    for (const Case c : {Case{1.0f, {1280, 720}}, Case{0.5f, {640, 360}}, Case{0.75f, {960, 540}},
                         Case{0.1f, {640, 360}}, Case{3.0f, {1280, 720}}}) {
        SCOPED_TRACE(c.chosen);
        world().renderQuality().renderScale = c.chosen;
        EXPECT_EQ(build().scenePixels(), c.pixels);
    }
}

}  // namespace
