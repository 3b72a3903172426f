/*
 * Aims weapons in a built level and checks how far the view narrows, where the gun sits and
 * whether gun or scope is drawn. The set-up fills the store before it starts the scene, then finds
 * the scene's AimZoom; the tests drive its weapons through SelectSlot and ToggleAim and read the
 * camera, the scope and the held gun. The change is eased, so 0.6 s run before each new state is
 * measured.
 */
#include "combat/AimZoom.h"

#include "content/weapons/WeaponTable.h"
#include "platform/core/World.h"
#include "platform/kits/KitWeapon.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"
#include "progress/Preferences.h"
#include "support/TestEngine.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// The level's player as built, the sniper owned: aiming each weapon in turn.
class AimZoomTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        store().setInt("Sniper", 1);
        Preferences::Instance(store()).setLevel(1);
        startScene("GamePlay");
        frames(2);
        zoom = world().findComponent<AimZoom>();
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null zoom.
        ASSERT_NE(zoom, nullptr);
    }
    static float dataZoom(const std::string& weapon) {
        for (const content::WeaponSpec& w : content::weaponTable().weapons)
            if (w.name == weapon) return w.zoom;
        // A name missing from the table fails the test without stopping it; 1 then stands for no
        // magnification.
        ADD_FAILURE() << weapon;
        return 1.0f;
    }
    // How many times the view is magnified against its field of view at the hip.
    float magnification() const {
        // The ratio is of half-angle tangents, not of angles: from 60 degrees to 30 it is 0.577 /
        // 0.268 = 2.15, not 2.
        const float base = std::tan(glm::radians(zoom->baseFieldOfView()) * 0.5f);
        return base / std::tan(glm::radians(zoom->camera->fieldOfView) * 0.5f);
    }
    KitWeapon& held() { return *zoom->weapons->activeWeapon(); }
    bool gunShown() {
        const SceneNode& n = held().node();
        const Component* look = n.getComponent<ModelView>();
        if (!look) look = n.getComponent<Primitive>();
        return look && look->isActiveAndEnabled();
    }

    AimZoom* zoom = nullptr;
};

TEST_F(AimZoomTest, AimingMagnifiesByTheWeaponsZoomAndBringsTheGunToItsSights) {
    zoom->weapons->SelectSlot(1);  // the sniper is in the first
    frames(1);
    ASSERT_EQ(held().weaponName, "Ak47");
    const glm::vec3 hip = held().node().localPosition();
    EXPECT_NEAR(magnification(), 1.0f, 1e-4f);
    held().ToggleAim();
    runSeconds(0.6);  // eased in
    EXPECT_NEAR(magnification(), dataZoom("Ak47"), 0.01f);
    EXPECT_GT(glm::distance(held().node().localPosition(), hip), 0.1f) << "on the sights";
    EXPECT_TRUE(gunShown());
    EXPECT_FALSE(zoom->scope->activeSelf()) << "a rifle's sights, no scope";
    held().ToggleAim();
    runSeconds(0.6);
    EXPECT_NEAR(magnification(), 1.0f, 0.01f);
    EXPECT_NEAR(glm::distance(held().node().localPosition(), hip), 0.0f, 0.01f) << "back at the hip";
}

TEST_F(AimZoomTest, TheSniperAimedShowsItsScopeInsteadOfTheGunUntilPutAway) {
    zoom->weapons->SelectSlot(0);
    frames(1);
    ASSERT_EQ(held().weaponName, "Sniper");
    held().ToggleAim();
    runSeconds(0.6);
    EXPECT_NEAR(magnification(), dataZoom("Sniper"), 0.02f);
    EXPECT_TRUE(zoom->scope->activeInHierarchy());
    EXPECT_FALSE(gunShown());
    // Taken before the slot changes, since held() returns whichever weapon is active at the call
    // and would give the Ak47 afterwards.
    KitWeapon& sniper = held();
    zoom->weapons->SelectSlot(1);  // the Ak47
    runSeconds(0.6);
    EXPECT_FALSE(zoom->scope->activeSelf());
    EXPECT_NEAR(magnification(), 1.0f, 0.01f);
    sniper.node().setActive(true);  // to look at its look: shown again, as it was
    const Component* look = sniper.node().getComponent<ModelView>();
    if (!look) look = sniper.node().getComponent<Primitive>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->enabled());
}

}  // namespace
