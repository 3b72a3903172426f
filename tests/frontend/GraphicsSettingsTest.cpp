// The graphics settings: stored with defaults and held to their range, set
// from either settings panel, applied to the next frame in a level and kept
// for the next session.

#include "frontend/SettingControls.h"
#include "platform/render/FrameBuilder.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PlayerSettings.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace engine;

namespace {

using GraphicsSettingsTest = testing_support::EngineTest;

// Each case empties the store, writes only the keys it is about and reads the settings back, so a
// setting it leaves alone must show its default.
TEST_F(GraphicsSettingsTest, ReadsDefaultsAndHoldsTheScaleToHalfAndFullPixels) {
    struct Case {
        const char* what;
        std::function<void(PrefsStore&)> store;
        bool shadows;
        float scale;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The scale is held between 0.5 and 1.0: 0.1 is raised to 0.5 and 2.0 lowered to 1.0. NaN
    // compares false with both bounds and would slip through a plain clamp, so it has a case of
    // its own and must give 1.0.
    const Case cases[] = {
        {"a fresh store", [](PrefsStore&) {}, true, 1.0f},
        {"chosen", [](PrefsStore& s) { s.setInt(keys::shadows, 0); s.setFloat(keys::renderScale, 0.75f); }, false, 0.75f},
        {"too small", [](PrefsStore& s) { s.setFloat(keys::renderScale, 0.1f); }, true, 0.5f},
        {"above full", [](PrefsStore& s) { s.setFloat(keys::renderScale, 2.0f); }, true, 1.0f},
        {"not a number", [nan](PrefsStore& s) { s.setFloat(keys::renderScale, nan); }, true, 1.0f},
        {"a flag other than 1 is off", [](PrefsStore& s) { s.setInt(keys::shadows, 2); }, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().deleteAll();
        c.store(store());
        const PlayerSettings s = PlayerSettings::read(store());
        EXPECT_EQ(s.shadows, c.shadows);
        EXPECT_FLOAT_EQ(s.renderScale, c.scale);
    }
}

// The controls of a settings panel, as the player works them.
struct Panel {
    SettingToggle& shadows;
    Slider& scale;
};

// Looks the controls up by component, so the same helper serves the level's panel and the main
// menu's, whose nodes sit at different paths.
Panel panelAt(SceneNode& shadows, SceneNode& scale) {
    auto* toggle = shadows.getComponent<SettingToggle>();
    auto* slider = scale.getComponent<Slider>();
    EXPECT_NE(toggle, nullptr);
    EXPECT_NE(slider, nullptr);
    return {*toggle, *slider};
}

// A drag that ends at `value`: the slider moves, then tells its listeners.
void drag(Slider& slider, float value) {
    slider.setValue(value);
    slider.onChanged.invoke();
}

// Blob shadow quads in the frame the renderer would draw now.
std::size_t shadowQuads(World& world, UiSystem& ui) {
    render::FrameBuilder builder(world.log());
    const render::RenderFrame frame = builder.build(world, ui, ScreenSpace{});
    std::size_t n = 0;
    // Steps one quad of four vertices at a time and judges it by its first vertex. The low 24 bits
    // hold the colour and the top 8 the alpha, so 0x80000000, black and half opaque, counts, while
    // 0x80ffffff and 0x00000000 do not.
    for (std::size_t v = 0; v < frame.effects.size(); v += 4)
        n += (frame.effects[v].rgba & 0x00ffffffu) == 0 && (frame.effects[v].rgba >> 24) > 0 ? 1 : 0;
    return n;
}

TEST_F(GraphicsSettingsTest, TheLevelsPanelAppliesThemAtOnceAndTheNextSessionKeepsThem) {
    store().setInt(keys::level, 1);
    startScene("GamePlay");
    frames(2);
    EXPECT_TRUE(world().renderQuality().shadows);
    EXPECT_FLOAT_EQ(world().renderQuality().renderScale, 1.0f);
    EXPECT_GT(shadowQuads(world(), engine_->ui()), 0u) << "the enemies in view stand on their shadows";

    at("HUD/SettingsPanel").setActive(true);
    Panel panel = panelAt(at("HUD/SettingsPanel/Shadows"), at("HUD/SettingsPanel/RenderScale"));
    EXPECT_EQ(at("HUD/SettingsPanel/Shadows/Caption").getComponent<Text>()->text, "On");
    panel.shadows.Toggle();
    drag(panel.scale, 0.5f);
    // The captions change within the calls themselves; the render quality is checked only after
    // the next frame.
    EXPECT_EQ(at("HUD/SettingsPanel/Shadows/Caption").getComponent<Text>()->text, "Off");
    EXPECT_EQ(at("HUD/SettingsPanel/RenderScaleValue").getComponent<Text>()->text, "50%");
    frames(1);
    EXPECT_FALSE(world().renderQuality().shadows);
    EXPECT_FLOAT_EQ(world().renderQuality().renderScale, 0.5f);
    EXPECT_EQ(shadowQuads(world(), engine_->ui()), 0u);

    // The second session writes the level again but neither graphics setting, so the values below
    // can only come from what the first one stored. Nothing held from the first scene, such as
    // panel, is used past this point.
    restart();
    store().setInt(keys::level, 1);
    startScene("GamePlay");
    frames(1);
    EXPECT_FALSE(world().renderQuality().shadows);
    EXPECT_FLOAT_EQ(world().renderQuality().renderScale, 0.5f);
}

TEST_F(GraphicsSettingsTest, TheMainMenusPanelSetsTheSameKeys) {
    startScene("MainMenu");
    frames(1);
    at("MenuCanvas/settingPanel").setActive(true);
    Panel panel = panelAt(at("MenuCanvas/settingPanel/Shadows"), at("MenuCanvas/settingPanel/RenderScale"));
    EXPECT_FLOAT_EQ(panel.scale.value(), 1.0f) << "the default, shown when the panel opens";
    panel.shadows.Toggle();
    drag(panel.scale, 0.75f);
    frames(1);
    // The stored keys are checked as well as the quality, because they are what ties this panel to
    // the one in the level.
    EXPECT_EQ(store().getInt(keys::shadows), 0);
    EXPECT_FLOAT_EQ(store().getFloat(keys::renderScale), 0.75f);
    EXPECT_FALSE(world().renderQuality().shadows);
    EXPECT_FLOAT_EQ(world().renderQuality().renderScale, 0.75f);
    // A second toggle must bring the shadows back, which shows that the control flips the setting
    // and does not merely switch it off.
    panel.shadows.Toggle();
    frames(1);
    EXPECT_TRUE(world().renderQuality().shadows);
}

}  // namespace
