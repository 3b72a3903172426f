// Pixels drawn by the GL backend in a real context (Mesa's software
// renderer under Xvfb in `make test`). Skipped without a display.

#include "platform/render/BlobShadow.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Pictures.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTestScenes.h"
#include "platform/ui/InputField.h"
#include "progress/Preferences.h"
#include "support/GlTestWindow.h"
#include "support/TestEngine.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace engine;
using namespace engine::render;
using namespace render_test;
using testing_support::EngineTest;
using testing_support::GlTestWindow;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kTolerance = 3;  // per channel, for rounding in the blend

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
        return os << "(" << c.r << "," << c.g << "," << c.b << ")";
    }
};

Rgb rgbOf(glm::vec3 c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

bool within(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
bool near(Rgb a, Rgb b) { return within(a, b, kTolerance); }

class GlRendererTest : public EngineTest {
protected:
    void SetUp() override {
        if (!window.available()) GTEST_SKIP() << "GL tests need a display: " << window.reason();
        renderer = makeGlRenderer(world());
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();  // while the context lives
        EngineTest::TearDown();
    }
    const Screenshot& draw() {
        renderer->draw(world(), engine_->ui(), screen);
        shot = renderer->lastFrame();
        window.swap();
        return shot;
    }
    // A pixel of the last frame, in UI coordinates: origin bottom-left.
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(shot.height - 1 - y) * shot.width + x) * 4;
        return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
    }
    int pixelsUnlike(Rgb background, int x0, int y0, int x1, int y1) const {
        int n = 0;
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, shot.width), y1 = std::min(y1, shot.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += within(at(x, y), background, 40) ? 0 : 1;
        return n;
    }
    // Keeps the pictures where FPS_RENDER_SHOTS says, for a person to look at.
    void keep(const std::string& name) {
        const char* dir = std::getenv("FPS_RENDER_SHOTS");
        if (!dir) return;
        std::string error;
        EXPECT_TRUE(savePng(shot, (std::filesystem::path(dir) / (name + ".png")).string(), &error)) << error;
    }

    GlTestWindow window{kWidth, kHeight};
    std::unique_ptr<Renderer> renderer;
    ScreenSpace screen{};
    Screenshot shot;
};

const Rgb kBackground = rgbOf(kNoCameraColor);

// Each channel between the horizon's and the zenith's: the sky above the horizon.
bool skyBetweenHorizonAndZenith(Rgb c) {
    const Rgb lo = rgbOf(glm::min(kSkyColor, kSkyZenithColor)), hi = rgbOf(glm::max(kSkyColor, kSkyZenithColor));
    auto in = [](int v, int a, int b) { return v >= a - kTolerance && v <= b + kTolerance; };
    return in(c.r, lo.r, hi.r) && in(c.g, lo.g, hi.g) && in(c.b, lo.b, hi.b);
}

// The ES runs must draw on ES for real: a test window that quietly fell back
// to desktop GL would pass every picture without testing the phone's path.
TEST_F(GlRendererTest, NamesTheContextItDrawsOnInOneInfoLine) {
    std::vector<std::string> named;
    for (const LogLine& line : logged().lines())
        if (line.level == LogLevel::Info && line.text.starts_with("renderer: ")) named.push_back(line.text);
    ASSERT_EQ(named.size(), 1u);
    const bool es = named[0].find("OpenGL ES") != std::string::npos;
    EXPECT_EQ(es, window.api() == GlApi::Es) << named[0];
    // A version string follows the prefix, whatever the driver's wording.
    EXPECT_NE(named[0].find_first_of("0123456789"), std::string::npos) << named[0];
}

TEST_F(GlRendererTest, PanelShowsItsColourWhereItIsAndAHiddenOneShowsNothing) {
    SceneNode& ui = canvas(world(), "Ui");
    panel(world(), ui, "Shown", {200, 600}, {200, 100}, {1.0f, 0.5f, 0.0f, 1.0f});
    panel(world(), ui, "Hidden", {900, 200}, {200, 100}, {0.0f, 1.0f, 0.0f, 1.0f}).node().setActive(false);
    // Half see-through over the shown one: blended.
    panel(world(), ui, "Glass", {250, 600}, {100, 100}, {0.0f, 0.0f, 1.0f, 0.5f});
    draw();
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    EXPECT_EQ(shot.rgba[3], 255);
    EXPECT_PRED2(near, at(120, 600), (Rgb{255, 128, 0}));
    EXPECT_PRED2(near, at(250, 600), (Rgb{128, 64, 128}));
    EXPECT_PRED2(near, at(900, 200), kBackground);
    EXPECT_PRED2(near, at(90, 600), kBackground);  // just left of the panel
    // Rows come top first: the panel is near the top of the picture.
    EXPECT_EQ(shot.rgba[(static_cast<std::size_t>(720 - 600) * kWidth + 120) * 4], 255);
    keep("panels");
}

// Opaque panels are drawn first, nearest first, and the rest after them:
// what shows must still be what drawing in hierarchy order shows.
TEST_F(GlRendererTest, PanelsOverlapInHierarchyOrderWhetherOpaqueOrSeeThrough) {
    world().sceneSettings().ambientLight = glm::vec3(1.0f);
    camera(world(), {0.0f, 0.0f, 5.0f});
    primitive(world(), PrimitiveShape::Box, {0.0f, 0.0f, -20.0f}, glm::vec3(40.0f, 40.0f, 1.0f), {0.0f, 1.0f, 0.0f, 1.0f});  // fills the view
    SceneNode& ui = canvas(world(), "Ui");
    // See-through, then an opaque one over its middle: the opaque one alone shows there.
    panel(world(), ui, "Glass", {300, 360}, {200, 200}, {0.0f, 0.0f, 1.0f, 0.5f});
    panel(world(), ui, "Over", {300, 360}, {100, 100}, {1.0f, 0.0f, 0.0f, 1.0f});
    // Opaque, then see-through over it: blended.
    panel(world(), ui, "Under", {800, 360}, {100, 100}, {1.0f, 0.0f, 0.0f, 1.0f});
    panel(world(), ui, "Tint", {800, 360}, {200, 200}, {0.0f, 0.0f, 1.0f, 0.5f});
    // Two opaque ones: the later on top.
    panel(world(), ui, "First", {1100, 360}, {100, 100}, {1.0f, 1.0f, 0.0f, 1.0f});
    panel(world(), ui, "Second", {1150, 360}, {100, 100}, {1.0f, 0.0f, 1.0f, 1.0f});
    draw();
    keep("overlaps");
    EXPECT_PRED2(near, at(300, 360), (Rgb{255, 0, 0}));
    EXPECT_PRED2(near, at(300 + 75, 360), (Rgb{0, 128, 128}));  // the glass over the world
    EXPECT_PRED2(near, at(800, 360), (Rgb{128, 0, 128}));
    EXPECT_PRED2(near, at(800 + 75, 360), (Rgb{0, 128, 128}));
    EXPECT_PRED2(near, at(1070, 360), (Rgb{255, 255, 0}));
    EXPECT_PRED2(near, at(1125, 360), (Rgb{255, 0, 255}));
    EXPECT_PRED2(near, at(640, 600), (Rgb{0, 255, 0}));  // the world where no panel is
}

TEST_F(GlRendererTest, BoxInFrontOfTheCameraFillsTheMiddleOfTheViewInItsLitColour) {
    world().sceneSettings().ambientLight = glm::vec3(1.0f);  // unlit: the colour as authored
    camera(world(), {0.0f, 0.0f, 5.0f});
    primitive(world(), PrimitiveShape::Box, {}, glm::vec3(1.0f), {0.8f, 0.2f, 0.1f, 1.0f});
    draw();
    EXPECT_PRED2(near, at(640, 360), rgbOf({0.8f, 0.2f, 0.1f}));
    EXPECT_PRED2(near, at(20, 360), rgbOf(kSkyColor));  // beside it, the sky at the horizon

    // Dark ambient: the face towards the camera gets some sun, less than full.
    world().sceneSettings().ambientLight = glm::vec3(0.2f);
    draw();
    const Rgb lit = at(640, 360);
    EXPECT_GT(lit.r, 0.2 * 0.8 * 255 + 10);
    EXPECT_LT(lit.r, 0.8 * 255 - 10);

    // Far away in thick fog, it fades into the fog colour.
    world().sceneSettings().fog = true;
    world().sceneSettings().fogColor = {0.0f, 0.5f, 0.0f};
    world().sceneSettings().fogDensity = 1.0f;
    draw();
    EXPECT_PRED2(near, at(640, 360), (Rgb{0, 128, 0}));
}

// At a render scale below 1 the 3D view is drawn smaller and stretched over
// the whole window; the UI keeps the window's own pixels: a one-pixel line
// stays one pixel wide, with nothing smeared beside it.
TEST_F(GlRendererTest, ScaledViewFillsTheWindowWhileTheUiStaysSharp) {
    world().sceneSettings().ambientLight = glm::vec3(1.0f);
    camera(world(), {0.0f, 0.0f, 5.0f});
    primitive(world(), PrimitiveShape::Box, {}, glm::vec3(1.0f), {0.8f, 0.2f, 0.1f, 1.0f});
    SceneNode& ui = canvas(world(), "Ui");
    panel(world(), ui, "Line", {100.5f, 600.0f}, {1.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    for (float scale : {0.5f, 1.0f}) {
        SCOPED_TRACE(scale);
        world().renderQuality().renderScale = scale;
        draw();
        ASSERT_EQ(shot.width, kWidth);
        EXPECT_EQ(renderer->stats().sceneWidth, static_cast<int>(kWidth * scale));
        EXPECT_EQ(renderer->stats().sceneHeight, static_cast<int>(kHeight * scale));
        EXPECT_PRED2(near, at(640, 360), rgbOf({0.8f, 0.2f, 0.1f}));
        EXPECT_FALSE(near(at(320, 180), rgbOf({0.8f, 0.2f, 0.1f}))) << "the small view left unstretched";
        EXPECT_PRED2(near, at(20, 360), rgbOf(kSkyColor));
        EXPECT_TRUE(skyBetweenHorizonAndZenith(at(1270, 710))) << at(1270, 710) << ": the view reaches every corner";
        EXPECT_EQ(at(100, 600), (Rgb{255, 255, 255}));
        EXPECT_FALSE(within(at(99, 600), Rgb{255, 255, 255}, 60));
        EXPECT_FALSE(within(at(101, 600), Rgb{255, 255, 255}, 60));
    }
}

// A blob shadow darkens the ground under a caster, seen from above; off in
// the settings, the ground is even again.
TEST_F(GlRendererTest, BlobShadowDarkensTheGroundUnderItsCaster) {
    Camera& cam = camera(world(), {0.0f, 10.0f, 0.0f});
    cam.node().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    primitive(world(), PrimitiveShape::Plane, {}, glm::vec3(40.0f, 0.0f, 40.0f), {0.6f, 0.6f, 0.6f, 1.0f});
    SceneNode& caster = world().createNode("Caster");
    caster.setPosition({0.0f, 0.9f, 0.0f});
    caster.addComponent<BlobShadow>(0.9f, glm::vec2(0.5f), 1.8f);
    draw();
    keep("blob_shadow");
    const Rgb under = at(640, 360), away = at(100, 100);
    EXPECT_LT(under.r + 30, away.r) << under << " under the caster, " << away << " far from it";

    world().renderQuality().shadows = false;
    draw();
    EXPECT_PRED2(near, at(640, 360), at(100, 100));
}

// A surface is grain over the colour: the face varies texel to texel, its
// mean stays the colour, on every face however large the piece (the tile
// repeats by the metre rather than stretching over the piece).
TEST_F(GlRendererTest, ASurfaceShowsItsGrainOverThePiecesOwnColour) {
    world().sceneSettings().ambientLight = glm::vec3(1.0f);  // unlit: the colour as authored
    camera(world(), {0.0f, 0.0f, 5.0f});
    const glm::vec3 colour{0.6f, 0.5f, 0.4f};
    Primitive& box = primitive(world(), PrimitiveShape::Box, {}, {3.0f, 3.0f, 1.0f}, glm::vec4(colour, 1.0f));
    for (const Surface s : kTexturedSurfaces) {
        SCOPED_TRACE(static_cast<int>(s));
        box.surface = s;
        draw();
        // The middle of the face: a metre across, half a tile.
        constexpr int kHalf = 60;
        double sum = 0;
        std::set<int> shades;
        for (int y = 360 - kHalf; y < 360 + kHalf; ++y)
            for (int x = 640 - kHalf; x < 640 + kHalf; ++x) {
                const Rgb c = at(x, y);
                sum += c.r;
                shades.insert(c.r);
            }
        const double mean = sum / (4.0 * kHalf * kHalf);
        EXPECT_NEAR(mean, colour.r * 255, colour.r * 255 * 0.15) << "the colour, on average";
        EXPECT_GT(shades.size(), 10u) << "grain, not one flat colour";
    }
    box.surface = Surface::Plain;
    draw();
    EXPECT_PRED2(near, at(640, 360), rgbOf(colour));
    EXPECT_PRED2(near, at(600, 400), rgbOf(colour));
}

// Behind everything: the horizon's colour level with the eye, deepening
// towards the zenith, the sun's disc where the light comes from; fog hides
// it all in the fog's colour.
TEST_F(GlRendererTest, SkyDeepensUpwardsAndShowsTheSunWhereTheLightComesFrom) {
    Camera& cam = camera(world(), {0.0f, 0.0f, 0.0f});
    cam.node().setRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(1.0f, 0.0f, 0.0f)));  // looking up
    draw();
    keep("sky");
    const Rgb low = at(640, 0), high = at(640, 719);
    EXPECT_TRUE(skyBetweenHorizonAndZenith(low)) << low;
    EXPECT_TRUE(skyBetweenHorizonAndZenith(high)) << high;
    EXPECT_LT(high.r, low.r - 20) << "deeper blue higher up";
    // Straight at the sun: its disc.
    const glm::vec3 towardsSun = -glm::normalize(kSunDirection);
    cam.node().setRotation(glm::quatLookAt(towardsSun, glm::vec3(0.0f, 1.0f, 0.0f)));
    draw();
    keep("sun");
    EXPECT_PRED2(near, at(640, 360), rgbOf(kSunColor));
    EXPECT_FALSE(near(at(640, 460), rgbOf(kSunColor))) << "a disc, not the whole sky";
    world().sceneSettings().fog = true;
    world().sceneSettings().fogColor = {0.5f, 0.5f, 0.5f};
    draw();
    EXPECT_PRED2(near, at(640, 360), (Rgb{128, 128, 128}));
}

TEST_F(GlRendererTest, FarClipHidesWhatIsBeyondIt) {
    Camera& cam = camera(world(), {0.0f, 0.0f, 0.0f});
    primitive(world(), PrimitiveShape::Sphere, {0.0f, 0.0f, -50.0f}, glm::vec3(20.0f), {1.0f, 1.0f, 1.0f, 1.0f});
    draw();
    EXPECT_FALSE(near(at(640, 360), rgbOf(kSkyColor)));
    cam.farClipPlane = 30.0f;
    draw();
    EXPECT_PRED2(near, at(640, 360), rgbOf(kSkyColor));
}

TEST_F(GlRendererTest, CrosshairPictureSitsAtTheCentre) {
    SceneNode& ui = canvas(world(), "Ui");
    panel(world(), ui, "Crosshair", {640, 360}, {64, 64}, glm::vec4(1.0f), std::string(pictures::kCrosshair));
    draw();
    EXPECT_PRED2(near, at(640, 360), (Rgb{255, 255, 255}));       // the dot
    EXPECT_PRED2(near, at(640, 360 + 18), (Rgb{255, 255, 255}));  // a tick above
    EXPECT_PRED2(near, at(640 + 18, 360), (Rgb{255, 255, 255}));  // a tick to the right
    EXPECT_PRED2(near, at(640 + 5, 360 + 5), kBackground);        // the gap between
    EXPECT_PRED2(near, at(640 + 18, 360 + 18), kBackground);      // between the ticks
    keep("crosshair");
}

TEST_F(GlRendererTest, EveryPictureInksItsRectAndOnlyIt) {
    const auto all = generatePictures();
    // Shown at twice their size, left to right in rows, each named below, as
    // many screens as they take.
    std::size_t first = 0;
    for (int page = 1; first < all.size(); ++page) {
        SceneNode& ui = canvas(world(), "Ui" + std::to_string(page));
        std::vector<glm::ivec2> centres;
        glm::ivec2 pen{20, 600};
        std::size_t last = first;
        for (; last < all.size(); ++last) {
            const Picture& pic = all[last];
            if (pen.x + pic.width * 2 > kWidth) pen = {20, pen.y - 230};
            if (pen.y - pic.height - 100 < 0) break;
            const glm::ivec2 centre{pen.x + pic.width, pen.y};
            centres.push_back(centre);
            panel(world(), ui, pic.name, centre, {pic.width * 2, pic.height * 2}, {1.0f, 0.85f, 0.2f, 1.0f}, pic.name);
            label(world(), ui, pic.name + "Name", centre - glm::ivec2(0, 100), {150.0f, 30.0f}, pic.name, 18);
            pen.x += pic.width * 2 + 30;
        }
        ASSERT_GT(last, first) << "a picture too big for the screen";
        draw();
        keep(page == 1 ? "pictures" : "pictures-" + std::to_string(page));
        for (std::size_t i = first; i < last; ++i) {
            const int hw = all[i].width, hh = all[i].height;
            const glm::ivec2 c = centres[i - first];
            const int inked = pixelsUnlike(kBackground, c.x - hw, c.y - hh, c.x + hw, c.y + hh);
            EXPECT_GT(inked, hw * hh / 4) << all[i].name;           // a real shape, not a speck
            EXPECT_LT(inked, hw * hh * 4 * 9 / 10) << all[i].name;  // nor a filled square
        }
        ui.setActive(false);
        first = last;
    }
}

TEST_F(GlRendererTest, SunLightsTopFacesMoreThanSideFaces) {
    Camera& cam = camera(world(), {0.0f, 3.0f, 4.0f});
    cam.node().setRotation(glm::angleAxis(glm::radians(-35.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    primitive(world(), PrimitiveShape::Box, {0.0f, 0.0f, 0.0f}, glm::vec3(1.5f), {0.9f, 0.9f, 0.9f, 1.0f});
    primitive(world(), PrimitiveShape::Sphere, {-2.2f, 0.0f, 0.0f}, glm::vec3(1.5f), {0.9f, 0.3f, 0.3f, 1.0f});
    primitive(world(), PrimitiveShape::Capsule, {2.2f, 0.0f, 0.0f}, {0.8f, 1.8f, 0.8f}, {0.3f, 0.3f, 0.9f, 1.0f});
    primitive(world(), PrimitiveShape::Plane, {0.0f, -0.9f, 0.0f}, {20.0f, 0.0f, 20.0f}, {0.3f, 0.6f, 0.3f, 1.0f});
    draw();
    keep("shapes");
    // The box's top face is above its front face on screen.
    int topY = -1, frontY = -1;
    for (int y = 700; y > 100 && frontY < 0; --y) {
        const Rgb c = at(640, y);
        if (c.r > 100 && c.g > 100 && c.b > 100 && std::abs(c.r - c.b) < 10) {
            if (topY < 0) topY = y - 5;
        } else if (topY >= 0 && y < topY - 20) {
            frontY = y + 20;
        }
    }
    ASSERT_GT(topY, 0);
    ASSERT_GT(frontY, 0);
    EXPECT_GT(at(640, topY).r, at(640, frontY).r + 20);
}

TEST_F(GlRendererTest, LabelInksPixelsInsideItsRectOnly) {
    SceneNode& ui = canvas(world(), "Ui");
    label(world(), ui, "Hello", {640, 360}, {400, 80}, "Hello, player", 40);
    draw();
    EXPECT_GT(pixelsUnlike(kBackground, 440, 320, 840, 400), 400);
    EXPECT_EQ(pixelsUnlike(kBackground, 440, 400, 840, 440), 0);
    EXPECT_EQ(pixelsUnlike(kBackground, 440, 280, 840, 320), 0);
    keep("label");
}

TEST_F(GlRendererTest, InputFieldTextStopsAtTheFieldsEdges) {
    SceneNode& ui = canvas(world(), "Ui");
    panel(world(), ui, "Page", {640, 360}, {1280, 720}, glm::vec4(1.0f));  // the dark text would show on it
    SceneNode& field = rect(world(), ui, "Field", {300, 500}, {200, 60});
    field.addComponent<Image>(glm::vec4(1.0f));
    field.addComponent<InputField>().setText("WWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    draw();
    const Rgb white{255, 255, 255};
    EXPECT_GT(pixelsUnlike(white, 200, 470, 400, 530), 500);  // dark letters on the field
    EXPECT_EQ(pixelsUnlike(white, 401, 440, 1000, 560), 0);   // none past its right edge
}

TEST_F(GlRendererTest, TextDrawnBeforeTheAtlasGrowsStillShowsAfter) {
    SceneNode& ui = canvas(world(), "Ui");
    label(world(), ui, "First", {640, 680}, {1200, 60}, "The first line", 32);
    // Many sizes of the whole alphabet: more glyphs than the first atlas holds.
    for (int i = 0; i < 24; ++i)
        label(world(), ui, "Size" + std::to_string(i), {640, 300}, {1280, 400},
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 20 + 3 * i);
    FrameBuilder sameScene(world().log());
    const RenderFrame packet = sameScene.build(world(), engine_->ui(), screen);
    ASSERT_GT(packet.atlasSize.y, Atlas::kInitialSide);
    draw();
    EXPECT_GT(pixelsUnlike(kBackground, 40, 650, 1240, 710), 300);
}

TEST_F(GlRendererTest, WindowOfAnotherSizeDrawsTheUiScaledAndCentred) {
    screen.window = {640.0f, 480.0f};  // half the width: scale 0.5, bars above and below
    SceneNode& ui = canvas(world(), "Ui");
    panel(world(), ui, "Corner", {50, 50}, {100, 100}, {1.0f, 0.0f, 0.0f, 1.0f});
    draw();
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    // Reference (0..100, 0..100) lands at (0..50, 60..110).
    EXPECT_PRED2(near, at(25, 85), (Rgb{255, 0, 0}));
    EXPECT_PRED2(near, at(25, 40), kBackground);
}

TEST_F(GlRendererTest, CountsTheSameWorkAsTheNullBackendAndStaysWithinAFewDraws) {
    startScene("GamePlay");
    frames(2);
    draw();
    auto null = makeNullRenderer(&world().log());
    null->draw(world(), engine_->ui(), screen);
    const FrameStats gl = renderer->stats(), counted = null->stats();
    EXPECT_EQ(gl.drawCalls, counted.drawCalls);
    EXPECT_EQ(gl.instances, counted.instances);
    EXPECT_EQ(gl.uiVertices, counted.uiVertices);
    EXPECT_GT(gl.textureUploads, 0);  // the first frame creates the atlas
    draw();
    EXPECT_EQ(renderer->stats().textureUploads, 0);  // nothing new to upload
}

TEST_F(GlRendererTest, SavedPngReadsBackAsDrawn) {
    SceneNode& ui = canvas(world(), "Ui");
    panel(world(), ui, "Top", {640, 700}, {1280, 40}, {0.0f, 0.0f, 1.0f, 1.0f});
    draw();
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(savePng(shot, path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kWidth);
    EXPECT_EQ(rgba->h, kHeight);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_PRED2(near, (Rgb{px[0], px[1], px[2]}), (Rgb{0, 0, 255}));  // the top-left is the strip
    const std::size_t bottom = static_cast<std::size_t>(kHeight - 1) * rgba->pitch;
    EXPECT_PRED2(near, (Rgb{px[bottom], px[bottom + 1], px[bottom + 2]}), kBackground);
    SDL_FreeSurface(rgba);
    EXPECT_FALSE(savePng(Screenshot{}, path, &error));
}

}  // namespace

namespace {

// The game's own scenes, drawn as they are built: a few pixels a player would see.
TEST_F(GlRendererTest, GateShowsTheQuestionPanelWithItsFieldAndButton) {
    startScene("Gate");
    frames(2);
    draw();
    keep("gate");
    const Rgb panelColor = at(20, 20);
    EXPECT_LT(panelColor.b, 60);                              // the dark panel fills the screen
    EXPECT_PRED2(near, at(640 - 100, 240), (Rgb{51, 115, 204}));  // the OK button, left of its caption
    EXPECT_PRED2(near, at(760 + 100, 400), (Rgb{242, 242, 242}));  // the answer field's right end
    EXPECT_GT(pixelsUnlike(panelColor, 240, 530, 1040, 590), 500);  // the prompt's letters
}

TEST_F(GlRendererTest, LevelShowsSkyGroundEnemiesAndTheHud) {
    startScene("GamePlay");
    frames(2);
    draw();
    keep("gameplay");
    EXPECT_TRUE(skyBetweenHorizonAndZenith(at(640, 560))) << at(640, 560);
    const Rgb ground = at(640, 40);
    EXPECT_GT(ground.g, ground.b);  // the arena floor, green-brown
    EXPECT_PRED2(near, at(40, 680), (Rgb{204, 26, 26}));  // the full health bar
}

TEST_F(GlRendererTest, RoyaleBattleLevelFadesIntoItsFog) {
    Preferences::Instance(store()).setLevel(15);  // group 2: fog on, far clip 70 m
    startScene("GamePlay");
    frames(2);
    draw();
    keep("gameplay-fog");
    ASSERT_TRUE(world().sceneSettings().fog);
    const Rgb fog = rgbOf(world().sceneSettings().fogColor);
    EXPECT_PRED2(near, at(640, 560), fog);  // the sky is the fog
    const Rgb ground = at(640, 40);
    EXPECT_FALSE(within(ground, fog, 10));  // the floor at the player's feet is still clear
}

}  // namespace
