/*
 * Runs each kind of mission inside the real GamePlay scene. play() stores the level, starts the
 * scene, adds a small set of content under the level's node and hands it to a new MissionAI, whose
 * start then runs for one frame. The tests move time on with runSeconds, report progress through
 * MissionDone(), and read the outcome from the GameManager's isCompleted and isOver. A countdown
 * or the bomb can lose the level, while MissionDone() wins it at once, after enough kills, or once
 * the bomb has gone off.
 */
#include "level/GameManager.h"
#include "level/MissionAI.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Answers the car mission's "Action" message.
class ActionReceiver : public Component {
public:
    // A count and not a flag, so a test can tell one message from repeated ones.
    int received = 0;
    void awake() override {
        onMessage("Action", [this] { ++received; });
    }
};

// A mission added to the running level scene, with the HUD pieces and bomb
// content it reaches, all under one node of the level.
struct MissionAITest : testing_support::EngineTest {
    static constexpr int kLevel = 2;  // a finish-when-told level: no soldiers of its own

    MissionAI* mission = nullptr;
    SceneNode* content = nullptr;
    SceneNode* timerPanel = nullptr;
    Text* timerText = nullptr;
    SceneNode* weaponButton = nullptr;
    SceneNode* stick = nullptr;
    SceneNode* blood = nullptr;
    SceneNode* bombTemplate = nullptr;
    SceneNode* place = nullptr;
    SceneNode* debris = nullptr;
    ActionReceiver* car = nullptr;

    // Starts the scene afresh and sets every pointer above again, so tests may call it in a loop
    // but must not keep nodes from an earlier round.
    void play(Mission kind, int soldiers = 0) {
        // Stored before the scene starts, because the level to build is chosen from the store at
        // that point.
        store().setInt(keys::level, kLevel);
        store().setInt(keys::levelUnlock, kLevel);
        startScene("GamePlay");
        frames(1);
        World& w = world();
        // The level's own soldiers would shoot the player long before a countdown ends.
        w.findByPath("Levels/Level" + std::to_string(kLevel) + "/Enemies")->setActive(false);
        content = &w.createNode("MissionUnderTest", w.findByPath("Levels/Level" + std::to_string(kLevel)));
        timerPanel = &w.createNode("TimerPanel", content);
        timerPanel->setActive(false);
        timerText = &w.createNode("Label", timerPanel).addComponent<Text>();
        weaponButton = &w.createNode("WeaponButton", content);
        stick = &w.createNode("Stick", content);
        blood = &w.createNode("Blood", content);
        blood->setActive(false);
        SceneNode& carNode = w.createNode("Car", content);
        car = &carNode.addComponent<ActionReceiver>();
        auto& carCollider = carNode.addComponent<BoxCollider>();
        // Tagged before the mission is created, since it counts the soldiers when it starts.
        for (int i = 0; i < soldiers; ++i) w.createNode("Soldier", content).setTag("Soldier");

        SceneNode& templates = w.createNode("Templates", content);
        // The inactive parent keeps the originals out of play, so only copies made from them act
        // in the level.
        templates.setActive(false);
        bombTemplate = &w.createNode("Bomb", &templates);
        // Deliberately not 1: the planted bomb is expected at scale 1, so a copy that merely kept
        // its template's scale would fail.
        bombTemplate->setLocalScale(glm::vec3(0.3f));
        w.createNode("Explosion", &templates);
        w.createNode(std::string(MissionAI::kCarriedBombName), content);
        place = &w.createNode(std::string(MissionAI::kBombPlaceName), content);
        place->setPosition({20.0f, 0.0f, 5.0f});
        debris = &w.createNode("Debris", content);
        // The debris stands where the bomb is planted, so that the blast reaches it.
        debris->setPosition({20.0f, 0.5f, 5.0f});
        for (int i = 0; i < 2; ++i) {
            auto& piece = w.createNode("Piece" + std::to_string(i), debris);
            piece.setLocalPosition({static_cast<float>(i), 0.0f, 1.0f});
            piece.addComponent<BoxCollider>().setSize(glm::vec3(0.3f));
        }

        auto& m = w.createNode("Mission", content).addComponent<MissionAI>();
        // All references are filled in before the frame below, in which the mission's start reads
        // them.
        m.mission = kind;
        m.btnWeapon = *weaponButton;
        m.carSpecialCollider = carCollider;
        m.txtTimer = *timerText;
        m.moveJoystick = *stick;
        m.timeBomb = *bombTemplate;
        m.explosion = *templates.child("Explosion");
        m.explosionObjects = *debris;
        m.pnBlood = *blood;
        mission = &m;
        frames(1);  // its start
    }
    GameManager& gm() { return *GameManager::instance.get(); }
    // The path lookup finds the panel even while it is hidden, so its visibility has to be asked
    // for separately.
    bool gameOverShown() { return world().findByPath("HUD/GameOverPanel")->activeInHierarchy(); }
    int copiesNamed(std::string_view name) {
        int n = 0;
        // Only roots are counted, which leaves out the templates nested under the level. A node
        // already marked for destruction still exists until the frame ends, so it is skipped.
        for (SceneNode* root : world().roots())
            if (root->name() == name && !root->destroyRequested()) ++n;
        return n;
    }
};

TEST_F(MissionAITest, SetUpOfEachKind) {
    struct Case {
        Mission kind;
        bool weaponShown, stickShown, countdownShown;
        int timer, toKill;
    };
    // Three soldiers are present in every case, but only Mission3 and Mission6 count them; only
    // Mission2 and Mission4 show a countdown.
    const Case cases[] = {
        {Mission::Mission1, true, true, false, 0, 0},   {Mission::Mission2, false, true, true, 30, 0},
        {Mission::Mission3, true, false, false, 0, 3},  {Mission::Mission4, true, true, true, 120, 0},
        {Mission::Mission5, false, true, false, 0, 0},  {Mission::Mission6, true, true, false, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        play(c.kind, 3);
        EXPECT_EQ(weaponButton->activeSelf(), c.weaponShown);
        EXPECT_EQ(stick->activeSelf(), c.stickShown);
        EXPECT_EQ(timerPanel->activeSelf(), c.countdownShown);
        EXPECT_EQ(mission->timer, c.timer);
        EXPECT_EQ(mission->enemiesToKill, c.toKill);
    }
}

TEST_F(MissionAITest, LongCountdownEndsInGameOverAt121Seconds) {
    play(Mission::Mission4);
    runSeconds(1.9);
    EXPECT_EQ(timerText->text, "120");
    runSeconds(0.2);
    EXPECT_EQ(timerText->text, "119");
    // The first tick comes at 2 s, not 1 s, so the text shows 120 - k from second k + 1. At 120.8
    // s that is 120 - 119 = 1, and zero is reached at 121 s.
    runSeconds(118.7);  // 120.8 s in
    EXPECT_FALSE(gm().isOver);
    EXPECT_EQ(timerText->text, "1");
    runSeconds(0.3);
    EXPECT_TRUE(gm().isOver);
    EXPECT_EQ(timerText->text, "0");
    // The panel is checked one frame after isOver turns true.
    frames(1);
    EXPECT_TRUE(gameOverShown());
    EXPECT_FALSE(gm().isCompleted);
}

TEST_F(MissionAITest, CountdownStopsOnceTheLevelIsWon) {
    play(Mission::Mission4);
    runSeconds(50.0);
    mission->MissionDone();
    EXPECT_TRUE(gm().isCompleted);
    const std::string frozen = timerText->text;
    // 50 s and 100 s together pass the 121 s at which a running countdown would have ended the
    // game.
    runSeconds(100.0);
    EXPECT_EQ(timerText->text, frozen);
    EXPECT_FALSE(logged().contains("Game Over Fun"));
    EXPECT_FALSE(gm().isOver);
}

TEST_F(MissionAITest, CarMissionSendsActionAndHasThirtySeconds) {
    play(Mission::Mission2);
    // The message is not sent at the start but between 0.4 and 0.6 s in, and the last line checks
    // that it is never repeated.
    runSeconds(0.4);
    EXPECT_EQ(car->received, 0);
    runSeconds(0.2);
    EXPECT_EQ(car->received, 1);
    EXPECT_TRUE(logged().contains("car special assigning"));
    runSeconds(30.3);  // the 30th tick comes at 31 s
    EXPECT_FALSE(gm().isOver);
    runSeconds(0.2);
    EXPECT_TRUE(gm().isOver);
    EXPECT_EQ(car->received, 1);
}

TEST_F(MissionAITest, CarMissionDoneCompletesAndLogs) {
    play(Mission::Mission2);
    runSeconds(5.0);
    mission->MissionDone();
    EXPECT_TRUE(gm().isCompleted);
    EXPECT_TRUE(logged().contains("Mission DOne"));
}

TEST_F(MissionAITest, FourSoldiersCompleteOnTheFourthKill) {
    for (Mission kind : {Mission::Mission3, Mission::Mission6}) {
        SCOPED_TRACE(static_cast<int>(kind));
        play(kind, 4);
        for (int kill = 1; kill <= 3; ++kill) {
            mission->MissionDone();
            EXPECT_FALSE(gm().isCompleted) << kill;
        }
        EXPECT_FALSE(logged().contains("Mission DOne"));
        mission->MissionDone();
        EXPECT_TRUE(gm().isCompleted);
        EXPECT_TRUE(logged().contains("Mission DOne"));
        // Without this the second kind would find the first kind's message and fail its check that
        // nothing is logged before the fourth kill.
        logged().clear();
    }
}

TEST_F(MissionAITest, OnlyActiveSoldiersCount) {
    play(Mission::Mission3, 0);
    auto& hidden = world().createNode("HiddenSoldier", content);
    hidden.setTag("Soldier");
    hidden.setActive(false);
    world().createNode("Soldier", content).setTag("Soldier");
    // A second mission is needed because the fixture's own had already counted, finding none,
    // before these soldiers were added.
    auto& late = world().createNode("LateMission", content).addComponent<MissionAI>();
    late.mission = Mission::Mission3;
    late.moveJoystick = *stick;
    frames(1);
    EXPECT_EQ(late.enemiesToKill, 1);
}

TEST_F(MissionAITest, BombDistanceDecidesNineteenSecondsAfterMissionDone) {
    struct Case {
        float distance;
        bool survives;
    };
    // The limit is inclusive: at 7.9 the player dies, at exactly 8.0 he survives.
    for (const Case c : {Case{7.9f, false}, Case{8.0f, true}, Case{30.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.distance);
        play(Mission::Mission5);
        SceneNode& player = *world().findByTag("Player");
        player.setPosition(place->position() + glm::vec3(0.0f, 0.0f, c.distance));
        mission->MissionDone();
        EXPECT_FALSE(world().findByName(MissionAI::kCarriedBombName)) << "the carried bomb is put down";
        SceneNode* planted = mission->plantedBomb();
        ASSERT_NE(planted, nullptr);
        EXPECT_EQ(planted->position(), place->position());
        EXPECT_EQ(planted->localScale(), glm::vec3(1.0f));
        mission->MissionDone();  // once only
        EXPECT_EQ(copiesNamed("Bomb"), 1);

        // The blast falls between 14.9 and 15.1 s. The outcome is still open at 18.8 s and settled
        // by 19.0 s, about four seconds after the blast.
        runSeconds(14.9);
        EXPECT_EQ(copiesNamed("Explosion"), 0);
        runSeconds(0.2);
        EXPECT_EQ(copiesNamed("Bomb"), 0) << "the planted copy goes up";
        // Looked up by path, which also finds nodes under an inactive parent.
        EXPECT_NE(world().findByPath(bombTemplate->path()), nullptr) << "the template stays";
        EXPECT_EQ(copiesNamed("Explosion"), 1);
        // The parent has no collider of its own, yet it is expected to get a body just like its
        // pieces.
        for (SceneNode* n : {debris, debris->child("Piece0"), debris->child("Piece1")}) {
            auto* body = n->getComponent<Rigidbody>();
            ASSERT_NE(body, nullptr) << n->name();
            EXPECT_EQ(body->drag, MissionAI::kThrownDrag);
        }
        // Whatever the blast throws, the player stands where the test put them.
        player.setPosition(place->position() + glm::vec3(0.0f, 0.0f, c.distance));
        runSeconds(3.7);
        EXPECT_FALSE(gm().isCompleted || gm().isOver);
        runSeconds(0.2);
        EXPECT_EQ(gm().isCompleted, c.survives);
        EXPECT_EQ(gm().isOver, !c.survives);
        EXPECT_EQ(blood->activeSelf(), !c.survives);
        logged().clear();
    }
}

}  // namespace
