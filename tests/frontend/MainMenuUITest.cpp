/*
 * Exercises the main menu in its real scene: which panels and popups each operation shows, the
 * settings and their sounds, the weapon carousel, and what the menu reads from and writes to the
 * store. SetUp starts the scene and keeps the live menu, which the tests then drive. Operations
 * called directly switch panels at once and are compared straight away, whereas store changes,
 * delayed returns and queued taps need frames to run first. Panel results are compared as rows of
 * cells, so the order of the node lists must match the columns of the tables.
 */
#include "frontend/LinkAddresses.h"
#include "frontend/MainMenuUI.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipSynth.h"
#include "platform/store/PrefsStore.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

using namespace engine;

namespace {

// The real menu scene, consent already given.
struct MainMenuUITest : testing_support::EngineTest {
    MainMenuUI* menu = nullptr;
    void SetUp() override {
        // Stored before the scene starts, so the menu comes up with consent already in place.
        store().setInt(keys::privacyAccepted, 1);
        startScene("MainMenu");
        frames(1);
        menu = MainMenuUI::instance.get();
        ASSERT_NE(menu, nullptr);
    }
    // The order here is the column order of the table below; moving an entry shifts the meaning of
    // each row.
    std::array<SceneNode*, 12> panels() {
        MainMenuUI& m = *menu;
        return {&*m.MainmenuPanel, &*m.ShopPanel,   &*m.InventoryPanel, &*m.SelectTeamPanel,
                &*m.DaiyBonusPanel, &*m.MissionsPanel, &*m.CoinPanel,    &*m.HealthPanel,
                &*m.GrenadePanel,  &*m.EliteMissionPanel, &*m.RoyaleBattlePanel, &*m.CombatFieldPanel};
    }
    // What each panel's activeSelf became, starting from every panel `from`.
    std::string after(const std::function<void()>& op, bool from) {
        // Both the forcing and the reading happen without a frame in between, so the cells show
        // the effect of the operation alone.
        for (SceneNode* n : panels()) n->setActive(from);
        op();
        std::string cells;
        for (SceneNode* n : panels()) cells += n->activeSelf() ? '1' : '0';
        return cells;
    }
};

// Expected cells: 1 on, 0 off, . unchanged. Columns: Mainmenu Shop Inventory
// SelectTeam DaiyBonus Missions Coin Health Grenade Elite Royale Combat.
// Every return to the main panel hides the missions container with its groups.
TEST_F(MainMenuUITest, EachPanelOperationSetsItsRow) {
    struct Row {
        const char* name;
        std::function<void(MainMenuUI&)> op;
        const char* cells;
        bool interstitial;
    };
    const Row rows[] = {
        {"ShopPan", [](MainMenuUI& m) { m.ShopPan(); }, "010000......", false},
        {"CoinPan", [](MainMenuUI& m) { m.CoinPan(); }, "010000100...", false},
        {"HealthPan", [](MainMenuUI& m) { m.HealthPan(); }, "010000010...", false},
        {"GrenadePan", [](MainMenuUI& m) { m.GrenadePan(); }, "010000001...", false},
        {"InventoryPan", [](MainMenuUI& m) { m.InventoryPan(); }, "001000......", false},
        {"SelectTeamPan", [](MainMenuUI& m) { m.SelectTeamPan(); }, "000100......", false},
        {"DailyBonusPan", [](MainMenuUI& m) { m.DailyBonusPan(); }, "000010......", true},
        {"EliteMissionPan", [](MainMenuUI& m) { m.EliteMissionPan(); }, "000001...100", false},
        {"RoyaleBattlePan", [](MainMenuUI& m) { m.RoyaleBattlePan(); }, "000001...010", false},
        {"CombatFieldPan", [](MainMenuUI& m) { m.CombatFieldPan(); }, "000001...001", false},
        {"BacktoMainMenuPan1", [](MainMenuUI& m) { m.BacktoMainMenuPan1(); }, "100000...000", true},
        {"ShopBacktoMainMenuPan1", [](MainMenuUI& m) { m.ShopBacktoMainMenuPan1(); }, "100000...000", true},
        {"InventoryBacktoMainMenuPan1", [](MainMenuUI& m) { m.InventoryBacktoMainMenuPan1(); }, "100000...000",
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The count runs on from row to row, so each row compares against its own starting point.
        const std::size_t shown = ads().interstitialsShown();
        // One starting state could not tell a panel that was set from one left alone. A dot must
        // read 1 when all began on and 0 when all began off; a fixed cell must read the same both
        // times.
        const std::string fromOn = after([&] { r.op(*menu); }, true);
        const std::string fromOff = after([&] { r.op(*menu); }, false);
        for (std::size_t c = 0; c < 12; ++c) {
            const char want = r.cells[c];
            EXPECT_EQ(fromOn[c], want == '.' ? '1' : want) << "column " << c;
            EXPECT_EQ(fromOff[c], want == '.' ? '0' : want) << "column " << c;
        }
        // The operation ran twice, once from each starting state, hence two interstitials and not
        // one.
        EXPECT_EQ(ads().interstitialsShown() - shown, r.interstitial ? 2u : 0u);
    }
}

TEST_F(MainMenuUITest, BackMenuAppliesItsRowTwoSecondsLater) {
    menu->ShopPan();
    const std::size_t shown = ads().interstitialsShown();
    menu->BacktoMainMenuPan();
    // The interstitial comes with the call itself; only the change of panels is put off.
    EXPECT_EQ(ads().interstitialsShown(), shown + 1);
    // 1.9 s and then 2.1 s lie on either side of the two-second delay.
    runSeconds(1.9);
    EXPECT_TRUE(menu->ShopPanel->activeSelf());
    runSeconds(0.2);
    EXPECT_FALSE(menu->ShopPanel->activeSelf());
    EXPECT_TRUE(menu->MainmenuPanel->activeSelf());
}

TEST_F(MainMenuUITest, APanelOpenedDuringTheDelayedReturnStaysOpen) {
    struct Case {
        const char* name;
        std::function<void(MainMenuUI&)> open;
        std::function<SceneNode&(MainMenuUI&)> panel;
    };
    const Case cases[] = {
        {"ShopPan", [](MainMenuUI& m) { m.ShopPan(); }, [](MainMenuUI& m) -> SceneNode& { return *m.ShopPanel; }},
        {"EliteMissionPan", [](MainMenuUI& m) { m.EliteMissionPan(); },
         [](MainMenuUI& m) -> SceneNode& { return *m.EliteMissionPanel; }},
        {"InventoryPan", [](MainMenuUI& m) { m.InventoryPan(); },
         [](MainMenuUI& m) -> SceneNode& { return *m.InventoryPanel; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->DailyBonusPan();
        menu->BacktoMainMenuPan();  // what the chest asks for
        // The new panel opens halfway through the delay, and the run after it ends at 2.5 s, past
        // the moment when the return would have hidden it.
        runSeconds(1.0);
        c.open(*menu);
        runSeconds(1.5);
        // activeInHierarchy also depends on the parents, so a group panel left on inside a hidden
        // container would fail here.
        EXPECT_TRUE(c.panel(*menu).activeInHierarchy());
        EXPECT_FALSE(menu->MainmenuPanel->activeSelf());
        // Brings the main panel back at once and without an interstitial, so the next case starts
        // from the same place.
        menu->InventoryBacktoMainMenuPan1();
    }
}

TEST_F(MainMenuUITest, TwoGroupKeysLeaveTheLaterGroupShowing) {
    store().setInt(keys::EliteMissionPanel, 1);
    store().setInt(keys::CombatFieldPanel, 1);
    // The menu picks up both keys in a single frame. The later group replaces the earlier one, and
    // both keys go back to 0, so the request is not repeated on later frames.
    frames(1);
    EXPECT_TRUE(menu->MissionsPanel->activeSelf());
    EXPECT_FALSE(menu->MainmenuPanel->activeSelf());
    EXPECT_TRUE(menu->CombatFieldPanel->activeSelf());
    EXPECT_FALSE(menu->EliteMissionPanel->activeSelf());
    EXPECT_EQ(store().getInt(keys::EliteMissionPanel), 0);
    EXPECT_EQ(store().getInt(keys::CombatFieldPanel), 0);
}

TEST_F(MainMenuUITest, EachPopupSetsItsRow) {
    // Columns: Watch3DoBjectsCamera ADSNotAvailable InternetNotConnected
    // ThousandCoinsGets OneHealthGets OneGrenadeGets Backbt.
    struct Row {
        const char* name;
        std::function<void(MainMenuUI&)> op;
        const char* cells;
    };
    // Each popup clears the others and shows the back button, so no two of them overlap. The dot
    // for OneGrenade means that it leaves the camera node as it was.
    const Row rows[] = {
        {"adnotavailable", [](MainMenuUI& m) { m.adnotavailable(); }, "0100001"},
        {"InternetnotAVAIL", [](MainMenuUI& m) { m.InternetnotAVAIL(); }, "0010001"},
        {"Thousndcoin", [](MainMenuUI& m) { m.Thousndcoin(); }, "0001001"},
        {"OneHEALTH", [](MainMenuUI& m) { m.OneHEALTH(); }, "0000101"},
        {"OneGrenade", [](MainMenuUI& m) { m.OneGrenade(); }, ".000011"},
        {"backOffromPanel", [](MainMenuUI& m) { m.backOffromPanel(); }, "1000000"},
    };
    MainMenuUI& m = *menu;
    const std::array<SceneNode*, 7> nodes = {&*m.Watch3DoBjectsCamera, &*m.ADSNotAvailable, &*m.InternetNotConnected,
                                             &*m.ThousandCoinsGets,    &*m.OneHealthGets,   &*m.OneGrenadeGets,
                                             &*m.Backbt};
    for (const Row& r : rows) {
        // Starting from on and from off tells a node that was switched from one that merely
        // happened to be right.
        for (bool from : {true, false}) {
            for (SceneNode* n : nodes) n->setActive(from);
            r.op(m);
            for (std::size_t c = 0; c < nodes.size(); ++c) {
                const bool want = r.cells[c] == '.' ? from : r.cells[c] == '1';
                EXPECT_EQ(nodes[c]->activeSelf(), want) << r.name << " column " << c << " from " << from;
            }
        }
    }
}

TEST_F(MainMenuUITest, SettingsReturnToTheMainPanelOnlyWhenOpenedFromIt) {
    menu->SettingOn();
    // num records that the settings were opened from the main panel; going back uses that to
    // restore the panel and then clears it.
    EXPECT_EQ(menu->num, 1);
    EXPECT_FALSE(menu->MainmenuPanel->activeSelf());
    menu->SetingBack();
    EXPECT_TRUE(menu->MainmenuPanel->activeSelf());
    EXPECT_EQ(menu->num, 0);

    // This time the shop is showing and the main panel is off, so closing the settings must not
    // bring the main panel up, even after a detour through customization.
    menu->ShopPan();
    menu->SettingOn();
    menu->CustomizationOn();
    EXPECT_TRUE(menu->customizationPanel->activeSelf());
    EXPECT_FALSE(menu->settingPanel->activeSelf());
    menu->CustomizationSave();
    EXPECT_TRUE(menu->settingPanel->activeSelf());
    menu->SetingBack();
    EXPECT_FALSE(menu->MainmenuPanel->activeSelf());
    EXPECT_FALSE(menu->settingPanel->activeSelf());
    EXPECT_FALSE(menu->customizationPanel->activeSelf());
}

// Remembers the clips asked of the sound device.
struct ClipLog final : AudioOutput {
    std::vector<std::string> played;
    Voice play(std::string_view clip, float, bool) override {
        played.emplace_back(clip);
        // Each play hands out a new first number, starting at 1, so no two sounds share a voice.
        return {static_cast<int>(played.size()), 1};
    }
    void stop(Voice) override {}
    void setVolume(Voice, float) override {}
    // No clip ever finishes by itself in this log: a valid voice counts as still playing.
    bool playing(Voice v) const override { return v.valid(); }
    void setPaused(bool) override {}
};

TEST_F(MainMenuUITest, TheSettingsPlayTheClickClip) {
    ClipLog output;
    world().setAudio(&output);
    menu->SettingOn();
    menu->CustomizationOn();  // no click here
    menu->CustomizationSave();
    // The log is a local of this test, so the world must let go of it before the test ends.
    world().setAudio(nullptr);
    // One click from opening the settings and one from saving the customization. The exact list
    // also fails on any further clip.
    const std::vector<std::string> want = {clips::kClick, clips::kClick};
    EXPECT_EQ(output.played, want);
}

// A tap on a menu button sounds one click, whether the button or its operation plays it.
TEST_F(MainMenuUITest, EveryMenuButtonClicksOnce) {
    // The order is a walk through the menu: each tap has to leave the next button on show, ending
    // back on the main panel with PlayButton. Reordering the paths would make the visibility check
    // below fail.
    const char* buttons[] = {
        "MenuCanvas/MainmenuPanel/RateButton", "MenuCanvas/MainmenuPanel/MoreGamesButton",
        "MenuCanvas/MainmenuPanel/DailyBonusButton", "MenuCanvas/DaiyBonusPanel/DailyBack",
        "MenuCanvas/UpperPannel/SettingButton",
        "MenuCanvas/settingPanel/CustomizationOn", "MenuCanvas/customizationPanel/CustomizationSave",
        "MenuCanvas/settingPanel/SetingBack", "MenuCanvas/MainmenuPanel/PlayButton",
    };
    ClipLog output;
    world().setAudio(&output);
    for (const char* path : buttons) {
        SCOPED_TRACE(path);
        SceneNode* node = world().findByPath(path);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->activeInHierarchy());
        const glm::vec2 at = node->getComponent<UiRect>()->centre();
        // Cleared before each tap, so a missing click cannot be hidden by one from the button
        // before.
        output.played.clear();
        // Down and up at the same point are queued together and make a complete tap within one
        // frame.
        world().input().queuePointer(PointerPhase::Down, at);
        world().input().queuePointer(PointerPhase::Up, at);
        frames(1);
        EXPECT_EQ(output.played, std::vector<std::string>{clips::kClick});
    }
    world().setAudio(nullptr);
}

TEST_F(MainMenuUITest, CarouselsClampAndLogTheirIndex) {
    struct Step {
        bool forward;
        int value;
        int index;     // numbers afterwards
        int shown;     // the model then on show (unchanged when outside 1..6)
    };
    // The index is static and would otherwise carry over from whatever ran before.
    MainMenuUI::numbers = 1;
    // Each direction is held only at its own end. Forward 9 from 3 stops at 6 and back 7 from 4
    // stops at 1, but forward -3 from 1 gives -2 and back -10 from 2 gives 12. Outside 1..6 the
    // model shown last stays on.
    const Step steps[] = {{true, 2, 3, 3}, {true, 9, 6, 6}, {false, 2, 4, 4},  {false, 7, 1, 1},
                          {true, -3, -2, 1}, {true, 4, 2, 2}, {false, -10, 12, 2}};
    const std::array<SceneNode*, 6> models = {&*menu->Ak47Gun, &*menu->MachineGun, &*menu->PistolGun,
                                              &*menu->M416Gun, &*menu->Mp5Gun,     &*menu->SniperGun};
    for (const Step& s : steps) {
        if (s.forward) {
            menu->ForwarePlaneCheck(s.value);
        } else {
            menu->BackwardPlaneCheck(s.value);
        }
        EXPECT_EQ(MainMenuUI::numbers, s.index);
        // k counts from 0 and the index from 1. Checking all six proves that the previous model
        // was hidden.
        for (std::size_t k = 0; k < models.size(); ++k) EXPECT_EQ(models[k]->activeSelf(), k + 1 == std::size_t(s.shown));
    }
    // Back logs before its bound: from 1, a step of 3 logs -2.
    MainMenuUI::numbers = 1;
    // Emptied so that the last line must come from the call below.
    logged().clear();
    menu->BackwardPlaneCheck(3);
    ASSERT_FALSE(logged().lines().empty());
    EXPECT_EQ(logged().lines().back().text, "-2");
    EXPECT_EQ(MainMenuUI::numbers, 1);
}

TEST_F(MainMenuUITest, OwnershipNeedsExactlyOne) {
    // 2 is not 1, so this weapon still shows its buy button and padlock, while the sniper with
    // exactly 1 counts as owned.
    store().setInt(keys::Mp5, 2);
    store().setInt(keys::Sniper, 1);
    frames(1);
    EXPECT_TRUE(menu->Mp5Buybt->activeSelf());
    EXPECT_TRUE(menu->Mp5Locked->activeSelf());
    EXPECT_FALSE(menu->SniperBuybt->activeSelf());
    EXPECT_TRUE(menu->SniperEquiped->activeSelf());
    EXPECT_TRUE(menu->SniperUnLocked->activeSelf());
}

TEST_F(MainMenuUITest, CountersFollowTheStoreNextFrame) {
    store().setInt(keys::coins, 4321);
    store().setInt(keys::grenade, 7);
    frames(1);
    EXPECT_EQ(menu->TotalCoins->text, "4321");
    EXPECT_EQ(menu->TotalGrenades->text, "7");
    // Nothing here stores a health count, and the label must then read 0.
    EXPECT_EQ(menu->TotalHealth->text, "0");
}

TEST_F(MainMenuUITest, LinksOpenTheBuildsAddresses) {
    menu->btn_rate_Now();
    menu->btn_More_Fun();
    ASSERT_EQ(device().openedUrls().size(), 2u);
    EXPECT_EQ(device().openedUrls()[0], links::gameStorePage());
    EXPECT_EQ(device().openedUrls()[1], links::developerPage());
}

TEST_F(MainMenuUITest, CreationCountsStartsAndRestoresTimeAndSound) {
    EXPECT_EQ(store().getInt(keys::menuStarts), 2);  // 1 on a fresh install, then this menu
    store().setInt(keys::menuStarts, 7);
    world().setTimeScale(0.0);
    world().setAudioPaused(true);
    device().setCursorLocked(true);
    // The menu is created anew on the next frame, so the values set above are what it finds. The
    // pointer kept by SetUp belongs to the menu before and is not used again.
    world().loadScene("MainMenu");
    frames(1);
    EXPECT_EQ(store().getInt(keys::menuStarts), 8);
    EXPECT_EQ(world().timeScale(), 1.0);
    EXPECT_FALSE(world().audioPaused());
    EXPECT_FALSE(device().cursorLocked());
    bool rated = false;
    // Looks through the whole log, as the line need not be the last one written.
    for (const auto& line : logged().lines()) rated = rated || line.text == "in rateus";
    EXPECT_TRUE(rated);
}

}  // namespace
