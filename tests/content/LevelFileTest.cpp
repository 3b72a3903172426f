#include "content/levels/LevelChecks.h"
#include "content/levels/LevelFile.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

using namespace content;

namespace {

// The smallest sound level; each case below breaks it in one place.
constexpr const char* kSound = R"({
  "number": 4, "title": "T", "briefing": "B", "killTarget": 2,
  "spawn": {"position": [0, 0, 0]},
  "ground": {"size": [40, 40], "color": [0.5, 0.5, 0.5]},
  "geometry": [{"kind": "building", "name": "Hut", "position": [8, 1.5, 0], "size": [4, 3, 4], "color": [0.5, 0.4, 0.3]},
               {"kind": "ramp", "name": "Up", "position": [8, 1.42, 6.12], "size": [3, 0.3, 8.77], "slope": 20, "color": [0.5, 0.4, 0.3]}],
  "enemies": [{"kind": "soldier", "position": [0, 0, 10], "weapon": "M416", "patrol": [[4, 0, 10]]},
              {"kind": "raider", "position": [8, 3, 0], "weapon": "Pistol"}],
  "deathVolumes": [{"centre": [-10, 0, -10], "size": [4, 2, 4]}],
  "mission": {"kind": "Mission4", "goal": {"centre": [0, 1, -15], "size": [3, 2, 3]}}
})";

std::string with(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(LevelFileTest, ASoundFileReadsInFull) {
    const LevelData level = parseLevel(kSound, "level04.json");
    checkLevel(level);
    EXPECT_EQ(level.number, 4);
    ASSERT_EQ(level.enemies.size(), 2u);
    EXPECT_EQ(level.enemies[1].kind, EnemyKind::Raider);
    EXPECT_EQ(level.enemies[0].patrol.size(), 1u);
    EXPECT_EQ(level.geometry[1].kind, PieceKind::Ramp);
    EXPECT_EQ(level.mission.kind, Mission::Mission4);
    ASSERT_TRUE(level.mission.goal.has_value());
    EXPECT_EQ(level.mission.goal->centre.z, -15.0f);
}

TEST(LevelFileTest, EachFaultNamesItsFieldAndWhatIsWrong) {
    struct Case {
        std::string from, to;
        std::string message;  // "file: field: what"
    };
    const Case cases[] = {
        {"\"killTarget\": 2,", "", "level04.json: killTarget: is missing"},
        {"\"killTarget\": 2", "\"killTarget\": \"2\"", "level04.json: killTarget: is not a whole number"},
        {"\"number\": 4", "\"number\": 31", "level04.json: number: is 31, not in 1..30"},
        {"\"title\": \"T\"", "\"title\": \"T\", \"tilte\": 1", "level04.json: tilte: is not a field of this object"},
        {"\"weapon\": \"M416\"", "\"weapon\": \"Bow\"",
         "level04.json: enemies[0].weapon: is \"Bow\", not one of Pistol, M416, Mp5, Sniper"},
        {"\"kind\": \"building\"", "\"kind\": \"castle\"",
         "level04.json: geometry[0].kind: is \"castle\", not one of box, ramp, wall, cover, building, ledge, fan"},
        {"[0.5, 0.4, 0.3]}", "[0.5, 1.4, 0.3]}", "level04.json: geometry[0].color[1]: is 1.4, not in 0..1"},
        {"\"size\": [40, 40]", "\"size\": [40]", "level04.json: ground.size: is not a list of 2 numbers"},
        {"\"goal\": {\"centre\": [0, 1, -15], \"size\": [3, 2, 3]}", "\"car\": [3, 0, 3]",
         "level04.json: mission.goal: is missing: the countdown mission needs a goal to reach"},
        {"\"Mission4\"", "\"Mission7\"",
         "level04.json: mission.kind: is \"Mission7\", not one of Mission1, Mission2, Mission3, Mission4, Mission5, Mission6"},
        {"\"weapon\": \"Pistol\"}", "\"weapon\": \"Pistol\", \"target\": true}",
         "level04.json: enemies[1].target: only soldiers are mission targets"},
        {"\"number\": 4,", "\"number\": 4,,", "level04.json: (file): is not JSON"},
        {"\"killTarget\": 2", "\"killTarget\": 2.5", "level04.json: killTarget: is not a whole number"},
        {"[0, 0, 10], \"weapon\"", "[0, 0, \"x\"], \"weapon\"", "level04.json: enemies[0].position[2]: is not a number"},
        {"[0, 0, 10], \"weapon\"", "[0, 0, 1e400], \"weapon\"", "level04.json: (file): is not JSON"},
        {"\"spawn\": {\"position\": [0, 0, 0]}", "\"spawn\": {\"position\": [0, 0, 0], \"pitch\": 3}",
         "level04.json: spawn.pitch: is not a field of this object"},
        {"\"deathVolumes\"", "\"tutorial\": [{\"step\": \"Jumping\", \"volume\": {\"centre\": [0, 1, 5], \"size\": [2, 2, 2]}}], \"deathVolumes\"",
         "level04.json: tutorial[0].step: is \"Jumping\", not a tutorial step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            parseLevel(with(kSound, c.from, c.to), "level04.json");
            ADD_FAILURE() << "read without complaint";
        } catch (const LevelDataError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
            EXPECT_EQ(e.file(), "level04.json");
        }
    }
}

TEST(LevelFileTest, InconsistentLevelsAreRefused) {
    struct Case {
        std::string from, to;
        std::string message;
    };
    const Case cases[] = {
        {"\"killTarget\": 2", "\"killTarget\": 3", "killTarget: is 3 but only 2 enemies are placed"},
        {"[8, 3, 0], \"weapon\"", "[1, 0, 10], \"weapon\"", "enemies[1].position: is 1.00 m from enemies[0]"},
        {"\"spawn\": {\"position\": [0, 0, 0]}", "\"spawn\": {\"position\": [0, 2, 0]}",
         "spawn.position: (0, 2, 0) does not stand on a surface"},
        {"\"spawn\": {\"position\": [0, 0, 0]}", "\"spawn\": {\"position\": [-10, 0, -10]}",
         "spawn.position: is inside deathVolumes[0]"},
        {"\"spawn\": {\"position\": [0, 0, 0]}", "\"spawn\": {\"position\": [25, 0, 0]}",
         "spawn.position: (25, 0, 0) is off the ground"},
        {"[[4, 0, 10]]", "[[8, 0, 0]]", "enemies[0].patrol[0]: (8, 0, 0) is inside solid geometry"},
        {"\"name\": \"Up\"", "\"name\": \"Hut\"", "geometry[1].name: \"Hut\" is taken"},
        {"\"name\": \"Up\"", "\"name\": \"Enemies\"", "geometry[1].name: \"Enemies\" is taken"},
        {"[[4, 0, 10]]", "[[-10, 0, -10]]", "enemies[0].patrol[0]: is inside deathVolumes[0]"},
        {"\"Mission4\"", "\"Mission3\"", "enemies: a kill mission needs soldiers marked \"target\""},
        {"\"deathVolumes\"", "\"pickups\": [{\"kind\": \"ammo\", \"position\": [0.5, 0, 0]}], \"deathVolumes\"",
         "pickups[0].position: is 0.50 m from the spawn; at least 1 m apart"},
        {"\"deathVolumes\"", "\"pickups\": [{\"kind\": \"health\", \"position\": [0, 0, 10.6]}], \"deathVolumes\"",
         "pickups[0].position: is 0.60 m from enemies[0]"},
        {"\"deathVolumes\"",
         "\"pickups\": [{\"kind\": \"ammo\", \"position\": [5, 0, 5]}, {\"kind\": \"grenade\", \"position\": [5, 0, 5.5]}], \"deathVolumes\"",
         "pickups[1].position: is 0.50 m from pickups[0]"},
        {"\"deathVolumes\"", "\"pickups\": [{\"kind\": \"ammo\", \"position\": [8, 0, 0]}], \"deathVolumes\"",
         "pickups[0].position: (8, 0, 0) is inside solid geometry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const LevelData level = parseLevel(with(kSound, c.from, c.to), "level04.json");
        try {
            checkLevel(level);
            ADD_FAILURE() << "passed the checks";
        } catch (const LevelDataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(LevelFileTest, TheKitsWeaponLiesBesideTheSpawnWhereThereIsRoom) {
    // Facing along the hut with it on the left: the spot ahead and to the left is inside it.
    const std::string besideTheHut = with(kSound, "\"spawn\": {\"position\": [0, 0, 0]}",
                                          "\"spawn\": {\"position\": [5, 0, -4], \"yaw\": 180}");
    const glm::vec3 spot = weaponSpot(parseLevel(besideTheHut, "level04.json"));
    EXPECT_NEAR(glm::distance(spot, glm::vec3(3.8f, 0.0f, 1.0f)), 0.0f, 1e-4f) << "ahead and to the right";
    // Water ahead and on both sides of the spawn: nowhere.
    const std::string hemmedIn = with(kSound, "[{\"centre\": [-10, 0, -10], \"size\": [4, 2, 4]}]",
                                      "[{\"centre\": [0, 0, -3.5], \"size\": [4, 2, 4.2]}, "
                                      "{\"centre\": [2.25, 0, 0], \"size\": [1, 2, 1]}, "
                                      "{\"centre\": [-2.25, 0, 0], \"size\": [1, 2, 1]}]");
    try {
        checkLevel(parseLevel(hemmedIn, "level04.json"));
        ADD_FAILURE() << "passed the checks";
    } catch (const LevelDataError& e) {
        EXPECT_NE(std::string(e.what()).find("spawn (the kit's weapon beside it): is inside deathVolumes[0]"),
                  std::string::npos)
            << e.what();
    }
}

TEST(LevelFileTest, RampsAndRoofsAreSurfaces) {
    const LevelData level = parseLevel(kSound, "level04.json");
    struct Case {
        glm::vec3 feet;
        float height;
    };
    // The ramp rises from z = 10.24 (ground) to z = 2 (the hut's roof at 3 m).
    for (const Case c : {Case{{8.0f, 3.0f, 0.0f}, 3.0f}, Case{{8.0f, 1.5f, 6.12f}, 1.5f}, Case{{0.0f, 0.0f, 5.0f}, 0.0f},
                         Case{{8.0f, 0.0f, 9.0f}, 0.0f}}) {
        SCOPED_TRACE(c.feet.z);
        float h = -1.0f;
        ASSERT_TRUE(surfaceBelow(level, c.feet, h));
        EXPECT_NEAR(h, c.height, 0.1f);
    }
}

}  // namespace
