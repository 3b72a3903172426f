/*
 * Checks how a level's JSON text is read, judged for consistency and fairness, and turned into
 * surfaces, a walkable mesh and the looks of its pieces. Most tests take one sound text, swap
 * fragments of it and hand the result to parseLevel; those about a level's layout then pass it on
 * to checkLevel. Both refuse a level by throwing LevelDataError, and the case tables compare its
 * message. Because the edits are plain text replacements, the fragments must match the sound text
 * letter for letter, and moving a piece in that text shifts the distances and angles many cases
 * expect.
 */
#include "content/levels/LevelChecks.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelNavigation.h"
#include "content/levels/LevelSurfaces.h"
#include "level/Tutorial.h"

#include "support/TestEngine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace content;

namespace {

// The smallest sound level; each case below breaks it in one place.
constexpr const char* kSound = R"({
  "number": 4, "title": "T", "briefing": "B", "killTarget": 2,
  "spawn": {"position": [0, 0, 0]},
  "ground": {"size": [40, 40], "color": [0.5, 0.5, 0.5]},
  "geometry": [{"kind": "building", "name": "Hut", "position": [8, 1.5, 0], "size": [4, 3, 4], "color": [0.5, 0.4, 0.3]},
               {"kind": "ramp", "name": "Up", "position": [8, 1.42, 6.12], "size": [3, 0.3, 8.77], "slope": 20, "color": [0.5, 0.4, 0.3]}, {"kind": "wall", "name": "Screen", "position": [0, 1.5, 6], "size": [12, 3, 0.6], "color": [0.5, 0.4, 0.3]}],
  "enemies": [{"kind": "soldier", "position": [0, 0, 10], "weapon": "M416", "patrol": [[4, 0, 10]]},
              {"kind": "raider", "position": [12, 0, 0], "weapon": "Pistol", "patrol": [[12, 0, 1]]}],
  "deathVolumes": [{"centre": [-10, 0, -10], "size": [4, 2, 4]}],
  "mission": {"kind": "Mission4", "goal": {"centre": [0, 1, -15], "size": [3, 2, 3]}}
})";

// Only the first match is replaced, so a fragment that occurs several times hits the earliest one;
// cases add neighbouring text where they need a later one. A fragment that is not there records a
// failure naming it, and then replace throws std::out_of_range for the npos position, so a case
// can't quietly run on the unchanged text.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The sound file's mission, and a bomb mission to put in its place.
const std::string kGoalMission = R"("kind": "Mission4", "goal": {"centre": [0, 1, -15], "size": [3, 2, 3]})";
// Like the goal mission above, this leaves out the mission object's own braces, so swapping one
// for the other keeps the JSON well formed. The plank's "yaw" and "name" are also used as anchors
// by later cases that edit this text.
const std::string kBombMission =
    R"("kind": "Mission5", "bombPlace": [0, 0, -15], "debris": [{"kind": "box", "name": "Plank", )"
    R"("position": [0, 0.5, -15], "size": [2, 0.2, 0.4], "yaw": 0, "color": [0.5, 0.4, 0.3]}])";

// The baseline for the case tables: if the unedited text did not read and pass the checks, a
// refusal further down could come from the text itself and not from the edit. The goal's -15 is
// held exactly by a float, so it can be compared with plain equality.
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

// These are faults that reading alone must find: checkLevel is not called here, so a case whose
// fault only shows when pieces are compared with one another belongs in the table for inconsistent
// levels.
TEST(LevelFileTest, EachFaultNamesItsFieldAndWhatIsWrong) {
    struct Case {
        std::string from, to;
        std::string message;  // "file: field: what"
    };
    // Paths count list items from 0, and the first match decides which item is hit: "[0.5, 0.4,
    // 0.3]}" first occurs in the hut, hence geometry[0]. Messages that quote a place count the
    // rows of the text from its opening brace, with the enemies starting on the seventh, so a line
    // break added to the sound text changes them. 1e309 and 1e400 are well-formed JSON numbers but
    // lie past the largest double, about 1.8e308.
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
        {"\"name\": \"Hut\"", "\"name\": \"Hut\", \"surface\": \"marble\"",
         "level04.json: geometry[0].surface: is \"marble\", not one of plain, sand, grass, concrete, brick, metal, wood"},
        {"\"name\": \"Hut\"", "\"name\": \"Hut\", \"surface\": \"Brick\"", "level04.json: geometry[0].surface: is \"Brick\", not one of"},
        {"\"name\": \"Hut\"", "\"name\": \"Hut\", \"surface\": 3", "level04.json: geometry[0].surface: is not a string"},
        {"\"name\": \"Screen\"", "\"name\": \"Screen\", \"model\": \"tyres\"",
         "level04.json: geometry[2].model: is \"tyres\", not one of crates, barrels, sandbags, concrete, barricade"},
        {"\"name\": \"Screen\"", "\"name\": \"Screen\", \"model\": \"Crates\"", "level04.json: geometry[2].model: is \"Crates\", not one of"},
        {"\"name\": \"Screen\"", "\"name\": \"Screen\", \"model\": 1", "level04.json: geometry[2].model: is not a string"},
        {"\"name\": \"Up\"", "\"name\": \"Up\", \"model\": \"crates\"",
         "level04.json: geometry[1].model: is only for a box, wall or cover piece"},
        {"\"name\": \"Hut\"", "\"name\": \"Hut\", \"model\": \"sandbags\"",
         "level04.json: geometry[0].model: is only for a box, wall or cover piece"},
        {"\"color\": [0.5, 0.5, 0.5]}", "\"color\": [0.5, 0.5, 0.5], \"surface\": \"lava\"}",
         "level04.json: ground.surface: is \"lava\", not one of plain"},
        {"\"size\": [4, 2, 4]}]", "\"size\": [4, 2, 4], \"surface\": \"sand\"}]",
         "level04.json: deathVolumes[0].surface: is not a field of this object"},
        {"\"size\": [40, 40]", "\"size\": [40]", "level04.json: ground.size: is not a list of 2 numbers"},
        {"\"goal\": {\"centre\": [0, 1, -15], \"size\": [3, 2, 3]}", "\"car\": [3, 0, 3]",
         "level04.json: mission.goal: is missing: the countdown mission needs a goal to reach"},
        {"\"Mission4\"", "\"Mission7\"",
         "level04.json: mission.kind: is \"Mission7\", not one of Mission1, Mission2, Mission3, Mission4, Mission5, Mission6"},
        {"\"weapon\": \"Pistol\",", "\"weapon\": \"Pistol\", \"target\": true,",
         "level04.json: enemies[1].target: only soldiers are mission targets"},
        {"\"number\": 4,", "\"number\": 4,,", "level04.json: (file): is not JSON: line 2:"},
        {"\"killTarget\": 2", "\"killTarget\": 2.5", "level04.json: killTarget: is not a whole number"},
        {"[0, 0, 10], \"weapon\"", "[0, 0, \"x\"], \"weapon\"", "level04.json: enemies[0].position[2]: is not a number"},
        {"[0, 0, 10], \"weapon\"", "[0, 0, 1e400], \"weapon\"",
         "level04.json: enemies[0].position[2]: is 1e400, beyond any number (line 7)"},
        {"\"killTarget\": 2", "\"killTarget\": 1e309", "level04.json: killTarget: is 1e309, beyond any number (line 2)"},
        // json::parse would keep the last of two and say nothing.
        {"\"killTarget\": 2", "\"killTarget\": 9, \"killTarget\": 2", "level04.json: killTarget: comes twice in one object"},
        {"\"weapon\": \"M416\"", "\"weapon\": \"M416\", \"weapon\": \"Mp5\"",
         "level04.json: enemies[0].weapon: comes twice in one object"},
        // Unknown keys inside list items, not only at the top.
        {"\"name\": \"Hut\"", "\"name\": \"Hut\", \"roof\": 1", "level04.json: geometry[0].roof: is not a field of this object"},
        {"\"weapon\": \"M416\"", "\"weapon\": \"M416\", \"armour\": 5",
         "level04.json: enemies[0].armour: is not a field of this object"},
        {"\"deathVolumes\"", "\"pickups\": [{\"kind\": \"ammo\", \"position\": [5, 0, 5], \"count\": 3}], \"deathVolumes\"",
         "level04.json: pickups[0].count: is not a field of this object"},
        {"\"size\": [4, 2, 4]}]", "\"size\": [4, 2, 4], \"depth\": 1}]",
         "level04.json: deathVolumes[0].depth: is not a field of this object"},
        {kGoalMission, with(kBombMission, "\"yaw\": 0", "\"yaw\": 0, \"spin\": 2"),
         "level04.json: mission.debris[0].spin: is not a field of this object"},
        // A bomb needs something for its blast to throw.
        {kGoalMission, "\"kind\": \"Mission5\", \"bombPlace\": [0, 0, -15]",
         "level04.json: mission.debris: is missing: the blast needs something to throw"},
        {kGoalMission, "\"kind\": \"Mission5\", \"bombPlace\": [0, 0, -15], \"debris\": []",
         "level04.json: mission.debris: is missing: the blast needs something to throw"},
        {kGoalMission, with(kBombMission, "\"bombPlace\": [0, 0, -15], ", ""),
         "level04.json: mission.bombPlace: is missing: the bomb mission needs its placing point"},
        {"\"spawn\": {\"position\": [0, 0, 0]}", "\"spawn\": {\"position\": [0, 0, 0], \"pitch\": 3}",
         "level04.json: spawn.pitch: is not a field of this object"},
        {"\"deathVolumes\"", "\"tutorial\": [{\"step\": \"Jumping\", \"volume\": {\"centre\": [0, 1, 5], \"size\": [2, 2, 2]}}], \"deathVolumes\"",
         "level04.json: tutorial[0].step: is \"Jumping\", not a tutorial step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            // The result is dropped on purpose: getting past this call at all means the fault was
            // accepted.
            parseLevel(with(kSound, c.from, c.to), "level04.json");
            ADD_FAILURE() << "read without complaint";
        } catch (const LevelDataError& e) {
            // Only the start of the message is compared, as long as the expected text, so a case
            // may stop early, as those ending in "not one of" do. A message shorter than expected
            // still fails, because substr then returns less.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
            EXPECT_EQ(e.file(), "level04.json");
        }
    }
}

// Joins n copies with a comma and a space before each but the first, so the result can stand
// inside a JSON list without a trailing comma: "a" three times gives "a, a, a", and none gives an
// empty string.
std::string repeated(const std::string& item, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += (i ? ", " : "") + item;
    return out;
}

// Each limit the README states, just inside it (read) and just past it (refused).
TEST(LevelFileTest, LimitsHoldAtTheirEdges) {
    struct Case {
        std::string from, to;
        std::string message;  // empty: the file reads
    };
    // The patrol and briefing limits are about amount only, so the helpers below repeat one point
    // or one letter. The same point 64 times over is accepted, since this test only reads the text
    // and never calls checkLevel.
    const std::string patrolFrom = "\"patrol\": [[4, 0, 10]]";
    auto patrol = [&](std::size_t n) { return "\"patrol\": [" + repeated("[4, 0, 10]", n) + "]"; };
    auto briefing = [](std::size_t n) { return "\"briefing\": \"" + std::string(n, 'b') + "\""; };
    // The message quotes the exact size of the whole text, so the expected size is taken from the
    // same replacement the case makes. Editing the sound text therefore needs no change here. The
    // limit, 1048576 bytes, is 1 << 20.
    auto tooBig = [](const std::string& from, const std::string& to) {
        return "level04.json: (file): is " + std::to_string(with(kSound, from, to).size()) + " bytes, more than 1048576";
    };
    // Nothing but nested empty lists, put where a string belongs. The file's object is the first
    // level, so 15 lists reach level 16 and 16 lists reach level 17. The first list is the title
    // itself, which is why the sixteenth is named with fifteen indices.
    auto nested = [](std::size_t lists) { return "\"title\": " + std::string(lists, '[') + std::string(lists, ']'); };
    // Both ends of a range belong to it: slopes 1 and 40 read, 0.5 and 40.5 do not. The million
    // patrol points take about 12 MB and also break the limit of 64 items, yet the expected
    // message is the one about the file's size, which shows that the size is judged first.
    const Case cases[] = {
        {"\"slope\": 20", "\"slope\": 40", ""},
        {"\"slope\": 20", "\"slope\": 40.5", "level04.json: geometry[1].slope: is 40.5, not in 1..40"},
        {"\"slope\": 20", "\"slope\": 1", ""},
        {"\"slope\": 20", "\"slope\": 0.5", "level04.json: geometry[1].slope: is 0.5, not in 1..40"},
        // The least size as written reads, though no float holds 0.05 exactly.
        {"\"size\": [3, 0.3, 8.77]", "\"size\": [3, 0.05, 8.77]", ""},
        {"\"size\": [3, 0.3, 8.77]", "\"size\": [3, 0.049, 8.77]", "level04.json: geometry[1].size[1]: is 0.049, not in 0.05..1000"},
        {kGoalMission, kBombMission, ""},
        {patrolFrom, patrol(64), ""},
        {patrolFrom, patrol(65), "level04.json: enemies[0].patrol: has 65 items, more than 64"},
        {"\"briefing\": \"B\"", briefing(1000), ""},
        {"\"briefing\": \"B\"", briefing(1001), "level04.json: briefing: is 1001 bytes long, more than 1000"},
        // A million patrol points, a 2 MB briefing: refused before anything is built.
        {patrolFrom, patrol(1000000), tooBig(patrolFrom, patrol(1000000))},
        {"\"briefing\": \"B\"", briefing(2 << 20), tooBig("\"briefing\": \"B\"", briefing(2 << 20))},
        // The file's object and 15 lists in it are 16 levels: still read (and then refused as no text).
        {"\"title\": \"T\"", nested(15), "level04.json: title: is not a string"},
        {"\"title\": \"T\"", nested(16), "level04.json: title[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nests deeper than 16"},
    };
    for (const Case& c : cases) {
        // A case that should read has no message to show, so the trace gives its replacement
        // instead, cut to 60 characters because a briefing or patrol at its limit would flood the
        // log.
        SCOPED_TRACE(c.message.empty() ? c.to.substr(0, 60) : c.message);
        try {
            parseLevel(with(kSound, c.from, c.to), "level04.json");
            // Reached when the text was read: right for a case with an empty message, and a
            // failure for one that expected a refusal.
            EXPECT_EQ(c.message, "") << "read without complaint";
        } catch (const LevelDataError& e) {
            // For a case that should read, the message is empty and this compares two empty
            // strings, which passes whatever was thrown. The expectation after it is what fails
            // such a case, and it prints the unexpected message.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
            EXPECT_NE(c.message, "") << e.what();
        }
    }
}

// Only a regular file of bounded size is read; anything else is a level
// data fault (the start stops with exit 6), never a wait, a crash or a read
// without end.
TEST(LevelFileTest, OnlyARegularFileOfBoundedSizeIsRead) {
    namespace fs = std::filesystem;
    // The files are made fresh in a directory of their own, so the case for a missing file can
    // rely on nothing being there under that name.
    testing_support::TempDir dir;
    const fs::path sound = dir.path() / "sound.json";
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before anything reads it.
    std::ofstream(sound) << kSound;
    const fs::path big = dir.path() / "big.json";
    // The briefing alone fills the whole limit of 1 << 20 bytes, so the JSON around it carries the
    // file past it. The same text gives the byte count expected in the table.
    const std::string bigText = with(kSound, "\"briefing\": \"B\"", "\"briefing\": \"" + std::string(1 << 20, 'b') + "\"");
    std::ofstream(big) << bigText;
    const fs::path fifo = dir.path() / "fifo.json";
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here. A reader that opened it like an ordinary file would hang the test instead of
    // failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero never reaches an end, so reading it until the end would not stop. Reaching it
    // through a link, beside a second link that leads to the sound file, shows that the target is
    // judged: a link is fine when it leads to a regular file.
    fs::create_symlink("/dev/zero", dir.path() / "zero.json");
    fs::create_symlink(sound, dir.path() / "link.json");
    fs::create_directory(dir.path() / "folder.json");
    struct Case {
        std::string name;
        std::string message;  // after "path: (file): "; empty: it reads
    };
    // The text for the missing file ends in the system's own wording for ENOENT, while the others
    // are worded by the reader.
    const Case cases[] = {
        {"sound.json", ""},
        {"link.json", ""},
        {"fifo.json", "is not a regular file"},
        {"zero.json", "is not a regular file"},
        {"folder.json", "is not a regular file"},
        {"missing.json", "cannot be read: No such file or directory"},
        {"big.json", "is " + std::to_string(bigText.size()) + " bytes, more than 1048576"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir.path() / c.name;
        try {
            EXPECT_EQ(readLevelFile(path).number, 4);
            EXPECT_EQ(c.message, "") << "read without complaint";
        } catch (const LevelDataError& e) {
            // The whole message is compared here, not just its start, so a file that should read
            // but throws fails on this line too: its message would have to end right after
            // "(file): ".
            EXPECT_EQ(std::string(e.what()), path.string() + ": (file): " + c.message);
            EXPECT_EQ(e.file(), path.string());
        }
    }
}

// Each text here is well formed and each field is in range by itself; what is wrong shows only
// when parts of the level are held against one another or against the ground.
TEST(LevelFileTest, InconsistentLevelsAreRefused) {
    struct Case {
        std::string from, to;
        std::string message;
    };
    // The expected numbers follow from the sound text. The hut covers x 6 to 10 and z -2 to 2 from
    // the ground up, so (8, 0, 0) is inside it; the ground reaches 20 m from the middle, so x = 25
    // is off it; an enemy at (1, 0, 10) stands 1 m from the one at (0, 0, 10). "Enemies" is
    // refused as a name although no piece bears it, so piece names can clash with more than other
    // pieces.
    const Case cases[] = {
        {"\"killTarget\": 2", "\"killTarget\": 3", "killTarget: is 3 but only 2 enemies are placed"},
        {"[12, 0, 0], \"weapon\"", "[1, 0, 10], \"weapon\"", "enemies[1].position: is 1.00 m from enemies[0]"},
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
        // Outside the try block on purpose: if one of these texts were refused while being read,
        // the exception would end the test as a failure and not pass for a refusal by the checks.
        const LevelData level = parseLevel(with(kSound, c.from, c.to), "level04.json");
        try {
            checkLevel(level);
            ADD_FAILURE() << "passed the checks";
        } catch (const LevelDataError& e) {
            const std::string what = e.what();
            // The message begins with the file's name, which the cases leave out, so the expected
            // text is looked for anywhere in it.
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

// All nine steps, sound in themselves: only the level number decides.
TEST(LevelFileTest, OnlyTheFirstLevelCarriesTheTutorial) {
    // The steps are built from the game's own table, in its order, so a renamed step needs no
    // change here. Doubled braces in the format string come out as single ones. The volumes stand
    // in a row at x = -4, their centres at z = 2, 0.5, -1 and so on, with the separator put before
    // each step but the first.
    std::string steps;
    float z = 2.0f;
    for (const TutorialStep& step : kTutorialSteps) {
        steps += fmt::format("{}{{\"step\": \"{}\", \"volume\": {{\"centre\": [-4, 1, {}], \"size\": [2, 2, 2]}}}}",
                             steps.empty() ? "" : ", ", step.name, z);
        z -= 1.5f;
    }
    const std::string withTutorial = with(kSound, "\"deathVolumes\"", "\"tutorial\": [" + steps + "], \"deathVolumes\"");
    // The same steps under another number: this text passes, while the one still numbered 4 is
    // refused at the end of the test.
    const std::string levelOne = with(withTutorial, "\"number\": 4", "\"number\": 1");
    EXPECT_NO_THROW(checkLevel(parseLevel(levelOne, "level01.json")));
    // Its lessons direct the first look and keep its soldiers unaware; the edge still counts.
    const std::string unscreened = with(levelOne, "\"position\": [0, 1.5, 6]", "\"position\": [0, 1.5, -18]");
    // Turned 90 degrees from the goal, and with the screen moved away from the soldier, this start
    // breaks two rules that hold for level 4, as the cases for an unfair start show. It passes
    // here because the text is numbered 1.
    EXPECT_NO_THROW(checkLevel(parseLevel(with(unscreened, "\"spawn\": {\"position\": [0, 0, 0]}",
                                               "\"spawn\": {\"position\": [0, 0, 0], \"yaw\": 90}"), "level01.json")));
    try {
        // The ground ends at z = -20, so a spawn at z = -10.5 leaves 9.5 m, half a metre too
        // little. It is also only 8 m from the death volume, so this message depends on the edge
        // being checked first.
        checkLevel(parseLevel(with(levelOne, "\"spawn\": {\"position\": [0, 0, 0]}", "\"spawn\": {\"position\": [0, 0, -10.5]}"),
                              "level01.json"));
        ADD_FAILURE() << "passed the checks";
    } catch (const LevelDataError& e) {
        EXPECT_EQ(std::string(e.what()), "level01.json: spawn.position: is 9.5 m from the ground's edge; at least 10 m");
    }
    try {
        checkLevel(parseLevel(withTutorial, "level04.json"));
        ADD_FAILURE() << "passed the checks";
    } catch (const LevelDataError& e) {
        EXPECT_EQ(std::string(e.what()), "level04.json: tutorial: only the first level carries the tutorial");
    }
}

// A fair start: not at the ground's edge or by a drop, looking out over open
// ground toward the objective, unseen for the first seconds. In the sound
// file the player starts in the middle, looking at the goal; a wall screens
// the soldier's patrol and the hut the raider's.
TEST(LevelFileTest, AnUnfairStartIsRefused) {
    const std::string spawnFrom = "\"spawn\": {\"position\": [0, 0, 0]}";
    // Yaw 0 looks along -z, towards the goal, and positive angles turn to the left: -90 looks
    // along +x at the hut, 180 along +z at the screen.
    auto spawn = [&](const std::string& position, int yaw) {
        return fmt::format("\"spawn\": {{\"position\": {}, \"yaw\": {}}}", position, yaw);
    };
    const std::string screenFrom = "\"name\": \"Screen\", \"position\": [0, 1.5, 6]";
    // The wall is moved behind the goal instead of being removed, so the list of pieces and the
    // view towards the goal stay as they were while the soldier loses its cover.
    const std::string noScreen = "\"name\": \"Screen\", \"position\": [0, 1.5, -18]";
    const std::string soldierFrom = "\"weapon\": \"M416\", \"patrol\": [[4, 0, 10]]";
    struct Case {
        std::vector<std::pair<std::string, std::string>> changes;
        std::string message;  // empty: the level passes
    };
    // The distances can be worked out from the sound text. From (-4, 0, -4) the death volume's
    // nearest corner is 4 m away on both axes, 5.7 m in all. The screen's near face is at z = 5.7,
    // 1.2 m from a spawn at z = 4.5. At yaw -60 the view's centre misses the hut, but the
    // direction 15 degrees to its right meets the face at x = 6 after 6 / cos 15 = 6.2 m. The
    // screen ends at x = -6, so a soldier at z = 10 comes into sight near x = -10.5: 2 m from a
    // start at -8.5, but 6.5 m from one at -4.
    const Case cases[] = {
        {{{spawnFrom, spawn("[0, 0, -10.5]", 0)}}, "level04.json: spawn.position: is 9.5 m from the ground's edge; at least 10 m"},
        {{{spawnFrom, spawn("[-4, 0, -4]", 0)}}, "level04.json: spawn.position: is 5.7 m from deathVolumes[0]; at least 10 m"},
        // A wall at arm's length, a building across the view.
        {{{spawnFrom, spawn("[0, 0, 4.5]", 180)}},
         "level04.json: spawn.yaw: the first view meets \"Screen\" 1.2 m ahead (0 degrees off centre); at least 10 m clear"},
        {{{spawnFrom, spawn("[0, 0, 0]", -90)}},
         "level04.json: spawn.yaw: the first view meets \"Hut\" 6.0 m ahead (0 degrees off centre); at least 10 m clear"},
        {{{spawnFrom, spawn("[0, 0, 0]", -60)}},
         "level04.json: spawn.yaw: the first view meets \"Hut\" 6.2 m ahead (-15 degrees off centre); at least 10 m clear"},
        // The goal is straight ahead at yaw 0; open ground all round but the hut's side.
        {{{spawnFrom, spawn("[0, 0, 0]", 44)}}, ""},
        {{{spawnFrom, spawn("[0, 0, 0]", 46)}},
         "level04.json: spawn.yaw: looks 46 degrees away from the objective at (0, 1, -15); at most 45"},
        {{{spawnFrom, spawn("[0, 0, 0]", 90)}},
         "level04.json: spawn.yaw: looks 90 degrees away from the objective at (0, 1, -15); at most 45"},
        // Unscreened, the patrolling soldier sees the spawn at once.
        {{{screenFrom, noScreen}},
         "level04.json: spawn.position: is in sight of enemies[0] within the first 3 s (10.0 m from (0, 0, 10)); out of every enemy's sight"},
        // A soldier that stands sees only ahead of it.
        {{{screenFrom, noScreen}, {soldierFrom, "\"weapon\": \"M416\", \"yaw\": 180"}}, ""},
        {{{screenFrom, noScreen}, {soldierFrom, "\"weapon\": \"M416\", \"yaw\": 0"}},
         "level04.json: spawn.position: is in sight of enemies[0] within the first 3 s"},
        // Walking out from behind the screen within the first seconds; too late to count.
        {{{"[0, 0, 10], \"weapon\"", "[-8.5, 0, 10], \"weapon\""}, {"[[4, 0, 10]]", "[[-12, 0, 10]]"}},
         "level04.json: spawn.position: is in sight of enemies[0] within the first 3 s (14.9 m from (-11, 0, 10))"},
        {{{"[0, 0, 10], \"weapon\"", "[-4, 0, 10], \"weapon\""}, {"[[4, 0, 10]]", "[[-12, 0, 10]]"}}, ""},
    };
    for (const Case& c : cases) {
        std::string text = kSound;
        // The changes are made one after the other, each on the result of the one before, so a
        // later fragment has to match the text as already edited.
        for (const auto& [from, to] : c.changes) text = with(text, from, to);
        SCOPED_TRACE(c.changes.front().second + " => " + c.message);
        try {
            checkLevel(parseLevel(text, "level04.json"));
            EXPECT_EQ(c.message, "") << "passed the checks";
        } catch (const LevelDataError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
            // This catches a level that should pass but was refused; the comparison above it
            // can't, because an empty message matches the start of anything.
            EXPECT_NE(c.message, "") << e.what();
        }
    }
}

// The way is shown from the start: the goal in the first view, or a landmark
// on the way to it; and no enemy sees the player's head over low cover.
TEST(LevelFileTest, TheWayAndNoEnemyAreInSightFromTheStart) {
    const std::string deathFrom = "\"deathVolumes\"";
    // A wall across the way, 12 m ahead, hides the goal (15 m ahead).
    const std::string block = R"({"kind": "wall", "name": "Block", "position": [0, 1.5, -12], "size": [8, 3, 0.6], "color": [0.5, 0.4, 0.3]})";
    auto mast = [](const std::string& at, float height) {
        return fmt::format(R"({{"kind": "box", "name": "Mast", "position": {}, "size": [1, {}, 1], "color": [0.5, 0.4, 0.3]}})", at, height);
    };
    // The end of the geometry list is found by its last colour together with the start of the
    // enemies. The colour alone occurs in each piece, and the first match would land in the middle
    // of the list. The line break and the two spaces are part of the fragment, so the sound text's
    // layout matters here.
    const std::string geometryEnd = R"("color": [0.5, 0.4, 0.3]}],
  "enemies")";
    // Puts further pieces at the end of the list, which leaves the indices of the existing ones
    // unchanged. Several pieces are given as one string with commas between them.
    auto pieces = [&](const std::string& more) { return std::pair{geometryEnd, "\"color\": [0.5, 0.4, 0.3]}, " + more + "],\n  \"enemies\""}; };
    auto landmark = [&](const std::string& name) { return std::pair{deathFrom, "\"landmark\": \"" + name + "\", " + deathFrom}; };
    const std::string screenFrom = R"("name": "Screen", "position": [0, 1.5, 6], "size": [12, 3, 0.6])";
    // The screen is brought to 1 m behind the spawn and its centre set at half its height, so it
    // stands on the ground whatever height a case asks for.
    auto screen = [](float height) {
        return fmt::format(R"("name": "Screen", "position": [0, {}, 1], "size": [12, {}, 0.6])", height * 0.5f, height);
    };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> changes;
        std::string message;  // empty: the level passes
    };
    // The block is 3 m high, so the 12 m mast behind it shows over the top and the 2 m one does
    // not. A mast at (15, -2) lies atan(15 / 2) = 82 degrees to the side. The one at (-16.1,
    // -19.1) is 16.6 m from the goal while the spawn is 15 m from it, so it leads away. The goal
    // 80 m off is refused under number 14 and passes under number 4, so the reach of the view
    // depends on the level; the ground is widened so that the goal still lies on it.
    const Case cases[] = {
        {"the goal behind a wall", {pieces(block)},
         "level04.json: spawn.yaw: the mission's place at (0, 1, -15) is behind \"Block\" and no landmark is named"},
        {"a mast over the wall shows the way",
         {pieces(block + ", " + mast("[3, 6, -13]", 12.0f)),
          landmark("Mast")},
         ""},
        {"a landmark that is no piece", {landmark("Nowhere")}, "level04.json: landmark: \"Nowhere\" names no geometry piece"},
        {"a landmark lower than the wall before it",
         {pieces(block + ", " + mast("[1, 1, -13]", 2.0f)),
          landmark("Mast")},
         "level04.json: landmark: \"Mast\" is behind \"Block\" from the spawn"},
        {"a landmark off to the side",
         {pieces(block + ", " + mast("[15, 6, -2]", 12.0f)),
          landmark("Mast")},
         "level04.json: landmark: \"Mast\" is 82 degrees off the first view from the spawn"},
        {"a landmark farther from the goal than the start",
         {pieces(block + ", " + mast("[-16.1, 6, -19.1]", 12.0f)),
          landmark("Mast")},
         "level04.json: landmark: \"Mast\" is no nearer the mission's place than the spawn: not on the way to it"},
        {"the goal beyond the fog's reach",
         {{"\"number\": 4", "\"number\": 14"}, {"\"size\": [40, 40]", "\"size\": [200, 200]"}, {"[0, 1, -15]", "[0, 1, -80]"}},
         "level04.json: spawn.yaw: the mission's place at (0, 1, -80) is 80 m off, beyond the 70 m the view reaches"},
        {"the same goal in clear air", {{"\"size\": [40, 40]", "\"size\": [200, 200]"}, {"[0, 1, -15]", "[0, 1, -80]"}}, ""},
        {"the car in sight", {{kGoalMission, R"("kind": "Mission2", "car": [0, 0, -15])"}}, ""},
        {"the car behind a wall", {{kGoalMission, R"("kind": "Mission2", "car": [0, 0, -15])"}, pieces(block)},
         "level04.json: spawn.yaw: the mission's place at (0, 1.6, -15) is behind \"Block\""},
        {"the bomb's point behind a wall", {{kGoalMission, kBombMission}, pieces(block)},
         "level04.json: spawn.yaw: the mission's place at (0, 1, -15) is behind \"Block\""},
        // The soldier 10 m behind: cover chest high hides the body, not the head above it.
        {"a head over low cover", {{screenFrom, screen(1.3f)}},
         "level04.json: spawn.position: is in sight of enemies[0] within the first 3 s (10.0 m from (0, 0, 10))"},
        {"cover over the head", {{screenFrom, screen(1.8f)}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = kSound;
        // Order matters here as well: the cases with a bomb or a car swap the mission first and
        // then add the block, and the two fragments do not overlap.
        for (const auto& [from, to] : c.changes) text = with(text, from, to);
        try {
            checkLevel(parseLevel(text, "level04.json"));
            EXPECT_EQ(c.message, "") << "passed the checks";
        } catch (const LevelDataError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
            EXPECT_NE(c.message, "") << e.what();
        }
    }
}

// The spot is tried on one side of the view and then on the other; only when neither has room is
// the level refused.
TEST(LevelFileTest, TheKitsWeaponLiesBesideTheSpawnWhereThereIsRoom) {
    // Facing along the hut with it on the left: the spot ahead and to the left is inside it.
    const std::string besideTheHut = with(kSound, "\"spawn\": {\"position\": [0, 0, 0]}",
                                          "\"spawn\": {\"position\": [5, 0, -4], \"yaw\": 180}");
    // Facing +z from (5, 0, -4), the right-hand spot is 5 m ahead and 1.2 m towards -x, at (3.8,
    // 0, 1). Its mirror image on the left, (6.2, 0, 1), lies within the hut, which begins at x =
    // 6. The level is only read, not checked, so this start need not be a fair one.
    const glm::vec3 spot = weaponSpot(parseLevel(besideTheHut, "level04.json"));
    EXPECT_NEAR(glm::distance(spot, glm::vec3(3.8f, 0.0f, 1.0f)), 0.0f, 1e-4f) << "ahead and to the right";
    // Water ahead and on both sides of the spawn: nowhere.
    const std::string hemmedIn = with(kSound, "[{\"centre\": [-10, 0, -10], \"size\": [4, 2, 4]}]",
                                      "[{\"centre\": [0, 0, -3.5], \"size\": [4, 2, 4.2]}, "
                                      "{\"centre\": [2.25, 0, 0], \"size\": [1, 2, 1]}, "
                                      "{\"centre\": [-2.25, 0, 0], \"size\": [1, 2, 1]}]");
    try {
        // The volume ahead covers x -2 to 2 and z -5.6 to -1.4, so both spots, 1.2 m to either
        // side and 5 m ahead, fall into it. The spawn is also far closer than 10 m to these
        // volumes, so the expected message relies on the weapon's place being checked before the
        // distance from a drop.
        checkLevel(parseLevel(hemmedIn, "level04.json"));
        ADD_FAILURE() << "passed the checks";
    } catch (const LevelDataError& e) {
        EXPECT_NE(std::string(e.what()).find("spawn (the kit's weapon beside it): is inside deathVolumes[0]"),
                  std::string::npos)
            << e.what();
    }
}

// A point's height decides which surface is meant when several lie above one another: the highest
// one that the feet can be standing on, not the highest there is.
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
        // Starts below any expected height, so a call that returned true without writing the
        // height would fail the comparison.
        float h = -1.0f;
        // At z = 9 the ramp is already about 0.45 m up, yet feet at height 0 belong to the ground
        // beneath it. At the ramp's middle the top face is 1.42 + 0.15 / cos 20 = 1.58 m high,
        // which is why the tolerance is as wide as 0.1.
        ASSERT_TRUE(surfaceBelow(level, c.feet, h));
        EXPECT_NEAR(h, c.height, 0.1f);
    }
}

// A house is walked into through its door and stood on by its roof; a truck
// is waist-high cover behind a cab a body cannot see over. Turned, they turn
// with their yaw.
TEST(LevelFileTest, AHouseIsEnteredByItsDoorAndATruckIsCover) {
    // Put in front of the hut, whose opening words are repeated at the end so that the rest of its
    // object still follows. The hut thereby moves from the first place in the list to the third.
    const std::string house = R"({"kind": "house", "name": "Farm", "position": [8, 1.5, -12], "size": [6, 3, 5], "yaw": 90, "color": [0.6, 0.5, 0.4]},
               {"kind": "truck", "name": "Lorry", "position": [-10, 1.4, 0], "size": [2.4, 2.8, 7], "color": [0.3, 0.4, 0.3]},
               {"kind": "building", "name": "Hut")";
    const LevelData level = parseLevel(with(kSound, R"({"kind": "building", "name": "Hut")", house), "level04.json");
    checkLevel(level);
    // Turned a quarter to the right, the door (the front, +z) faces +x.
    struct Case {
        const char* where;
        glm::vec3 point;
        bool solid;
    };
    // Turned by 90 degrees, the house's width of 6 m runs along z from -15 to -9 and its depth of
    // 5 m along x from 5.5 to 10.5. The wall points lie 0.15 m inside those outer faces: 10.35 in
    // front, 5.65 at the back, -9.15 at the side. The truck is not turned, so its cab is at the -z
    // end, and the bed behind it is solid at 0.8 m but open at 1.8 m.
    const Case cases[] = {
        {"in the doorway", {10.65f, 1.0f, -12.0f}, false},
        {"inside", {8.0f, 1.0f, -12.0f}, false},
        {"the front wall beside the door", {10.35f, 1.0f, -13.5f}, true},
        {"the back wall", {5.65f, 1.0f, -12.0f}, true},
        {"a side wall", {8.0f, 1.0f, -12.0f + 2.85f}, true},
        {"over the door", {10.35f, 2.6f, -12.0f}, true},
        {"the load bed", {-10.0f, 0.8f, 2.0f}, true},
        {"over the load bed", {-10.0f, 1.8f, 2.0f}, false},
        {"the cab", {-10.0f, 2.5f, -3.0f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(insideSolid(level, c.point), c.solid) << c.where;
    float roof = 0.0f;
    // The same x and z are asked twice, once with the feet at 3 m and once at 0. The first must
    // find the roof, the second the ground under it and not the roof overhead.
    ASSERT_TRUE(surfaceBelow(level, {8.0f, 3.0f, -12.0f}, roof));
    EXPECT_NEAR(roof, 3.0f, 0.01f) << "the roof is stood on";
    float floor = -1.0f;
    ASSERT_TRUE(surfaceBelow(level, {8.0f, 0.0f, -12.0f}, floor));
    EXPECT_NEAR(floor, 0.0f, 0.01f) << "the floor inside is the ground";
    // Walked into through the door, not through a wall.
    const auto mesh = buildLevelNavMesh(level);
    std::vector<glm::vec3> way;
    ASSERT_TRUE(mesh->findPath(level.spawn, {8.0f, 0.0f, -12.0f}, way));
    bool throughTheDoor = false;
    // A path's corners are the points where it turns, so one close to the door's plane at x = 10.5
    // and within 1 m of its middle at z = -12 shows the way in. A route through another wall would
    // have no corner there.
    for (const glm::vec3& corner : way)
        if (corner.x > 9.5f && corner.x < 12.5f && std::abs(corner.z + 12.0f) < 1.0f) throughTheDoor = true;
    EXPECT_TRUE(throughTheDoor) << "the way in turns at the door";
    // Too small to walk into.
    EXPECT_THROW(parseLevel(with(kSound, R"({"kind": "building", "name": "Hut")",
                                 R"({"kind": "house", "name": "Shed", "position": [0, 1, -12], "size": [2, 2, 2], "color": [0.6, 0.5, 0.4]},
               {"kind": "building", "name": "Hut")"),
                            "level04.json"),
                 LevelDataError);
}

// What a piece is drawn as: the file's `model` on boxes, walls and cover
// (debris too); a truck's cab and bed, a fan and the walls of buildings and
// houses are dressed by their kind.
TEST(LevelFileTest, PiecesCarryWhatTheyAreDrawnAs) {
    const std::string pieces =
        R"({"kind": "house", "name": "Farm", "position": [8, 1.5, -12], "size": [6, 3, 5], "color": [0.7, 0.5, 0.4]},
           {"kind": "truck", "name": "Lorry", "position": [-10, 1.4, 0], "size": [2.4, 2.8, 7], "color": [0.3, 0.4, 0.3]},
           {"kind": "cover", "name": "Bags", "position": [-4, 0.5, 4], "size": [3, 1, 1], "color": [0.55, 0.4, 0.2], "model": "sandbags"},
           {"kind": "wall", "name": "Jersey", "position": [4, 0.5, 4], "size": [3, 1, 0.6], "color": [0.6, 0.6, 0.6], "model": "concrete"},
           {"kind": "box", "name": "Drums", "position": [4, 0.5, -4], "size": [1.2, 1, 1.2], "color": [0.2, 0.3, 0.5], "model": "barrels"},
           {"kind": "fan", "name": "Fan", "position": [0, 6, -12], "size": [3, 0.2, 0.4], "color": [0.7, 0.7, 0.7]},
           {"kind": "building", "name": "Hut")";
    // Sets a model on the bomb mission's plank, to show that debris takes one just as the pieces
    // in the geometry list do.
    const std::string debris = with(kBombMission, R"("name": "Plank", )", R"("name": "Plank", "model": "crates", )");
    // Two replacements, the pieces inside and the mission outside. The level is read but not
    // checked, so the pieces may stand where a playable level would not allow them.
    const LevelData level =
        parseLevel(with(with(kSound, R"({"kind": "building", "name": "Hut")", pieces), kGoalMission, debris), "level04.json");
    // Looks the piece up by name, because a house or a truck turns into several pieces and shifts
    // the indices of those after it. The lambda returns a reference, so after recording a missing
    // name it hands back the first piece just to let the remaining comparisons run.
    auto piece = [&](const std::string& name) -> const Piece& {
        for (const Piece& p : level.geometry)
            if (p.name == name) return p;
        ADD_FAILURE() << name;
        return level.geometry.front();
    };
    struct Case {
        const char* name;
        PieceModel model;
        const char* fitted;
        unsigned windows;
        bool doorFrame, roofEdge;
    };
    // One entry in the file can become several pieces, named after it: the house's own name stays
    // with the roof, its walls and the lintel get a suffix, and the truck's name stays with the
    // bed. Each wall of the house has windows on its outward side alone, the lintel carries the
    // door frame, and only the roof has the edge. The hut is a single block, so it has windows on
    // all sides and the roof edge at once.
    const Case cases[] = {
        {"Bags", PieceModel::Sandbags, "", 0, false, false},
        {"Jersey", PieceModel::ConcreteBlocks, "", 0, false, false},
        {"Drums", PieceModel::Barrels, "", 0, false, false},
        {"Screen", PieceModel::None, "", 0, false, false},
        {"Up", PieceModel::None, "", 0, false, false},
        {"Lorry", PieceModel::None, "truck_bed", 0, false, false},
        {"LorryCab", PieceModel::None, "truck_cab", 0, false, false},
        {"Fan", PieceModel::None, "fan", 0, false, false},
        {"Hut", PieceModel::None, "", kAllSides, false, true},
        {"Farm", PieceModel::None, "", 0, false, true},  // the roof
        {"FarmBack", PieceModel::None, "", kSideBack, false, false},
        {"FarmLeft", PieceModel::None, "", kSideLeft, false, false},
        {"FarmRight", PieceModel::None, "", kSideRight, false, false},
        {"FarmFrontLeft", PieceModel::None, "", kSideFront, false, false},
        {"FarmFrontRight", PieceModel::None, "", kSideFront, false, false},
        {"FarmLintel", PieceModel::None, "", 0, true, false},
    };
    for (const Case& c : cases) {
        const Piece& p = piece(c.name);
        EXPECT_EQ(p.model, c.model) << c.name;
        EXPECT_EQ(p.fittedModel, c.fitted) << c.name;
        EXPECT_EQ(p.windowSides, c.windows) << c.name;
        EXPECT_EQ(p.doorFrame, c.doorFrame) << c.name;
        EXPECT_EQ(p.roofEdge, c.roofEdge) << c.name;
    }
    // Asserted, not just expected, because front() on an empty list is undefined.
    ASSERT_EQ(level.mission.debris.size(), 1u);
    EXPECT_EQ(level.mission.debris.front().model, PieceModel::Crates);
}

}  // namespace

namespace {

using engine::render::Surface;

// What a piece is made of: the file's word when it says, else read from its
// kind and colour; a house's or a truck's parts all of the one stuff.
TEST(LevelFileTest, PiecesAndGroundAreOfTheSurfaceTheirFileOrTheirLookSays) {
    // The pieces come in pairs that differ in what should decide. Crates and Blocks share kind and
    // size but not colour; Field, Track and Road are boxes only 0.1 m thick lying on the ground.
    const std::string pieces =
        R"({"kind": "house", "name": "Farm", "position": [8, 1.5, -12], "size": [6, 3, 5], "color": [0.7, 0.5, 0.4]},
           {"kind": "truck", "name": "Lorry", "position": [-10, 1.4, 0], "size": [2.4, 2.8, 7], "color": [0.3, 0.4, 0.3]},
           {"kind": "cover", "name": "Crates", "position": [-4, 0.5, 4], "size": [2, 1, 1], "color": [0.55, 0.4, 0.2]},
           {"kind": "cover", "name": "Blocks", "position": [4, 0.5, 4], "size": [2, 1, 1], "color": [0.5, 0.5, 0.5]},
           {"kind": "box", "name": "Container", "position": [-14, 1.3, -8], "size": [2.4, 2.6, 6], "color": [0.2, 0.3, 0.55]},
           {"kind": "box", "name": "Crate", "position": [-14, 0.5, 8], "size": [1, 1, 1], "color": [0.55, 0.4, 0.2]},
           {"kind": "box", "name": "Field", "position": [14, 0.05, 12], "size": [8, 0.1, 8], "color": [0.3, 0.5, 0.2]},
           {"kind": "box", "name": "Track", "position": [-14, 0.05, 16], "size": [3, 0.1, 8], "color": [0.6, 0.5, 0.35]},
           {"kind": "box", "name": "Road", "position": [14, 0.05, 22], "size": [3, 0.1, 8], "color": [0.3, 0.3, 0.32]},
           {"kind": "wall", "name": "Painted", "position": [14, 1, -8], "size": [0.4, 2, 4], "color": [0.8, 0.3, 0.2], "surface": "concrete"},
           {"kind": "building", "name": "Hut")";
    const LevelData level = parseLevel(with(kSound, R"({"kind": "building", "name": "Hut")", pieces), "level04.json");
    // A missing name yields Plain, which no case below expects, so it can't pass by accident.
    auto of = [&](const std::string& name) {
        for (const Piece& p : level.geometry)
            if (p.name == name) return surfaceOf(p);
        ADD_FAILURE() << "no piece " << name;
        return Surface::Plain;
    };
    // Kind counts as well as colour: the ramp and the screen have the same colour, yet one is
    // concrete and the other brick. Parts of a house or a truck follow the whole, so the low bed
    // is metal although cover of its own is wood or concrete.
    const std::pair<const char*, Surface> cases[] = {
        {"Farm", Surface::Brick},  // the roof
        {"FarmBack", Surface::Brick}, {"FarmLintel", Surface::Brick},
        {"Lorry", Surface::Metal}, {"LorryCab", Surface::Metal},  // the bed is cover, still steel
        {"Crates", Surface::Wood}, {"Blocks", Surface::Concrete},
        {"Container", Surface::Metal}, {"Crate", Surface::Wood},
        // laid flat on the ground: of the ground's stuff by colour
        {"Field", Surface::Grass}, {"Track", Surface::Sand}, {"Road", Surface::Concrete},
        {"Painted", Surface::Concrete},  // said in the file, over its brick colour
        {"Hut", Surface::Brick}, {"Up", Surface::Concrete}, {"Screen", Surface::Brick},
    };
    for (const auto& [name, surface] : cases) EXPECT_EQ(of(name), surface) << name;

    // Each text closes the ground's object itself, since the brace belongs to the replaced
    // fragment. Two colours come twice, once alone and once with a surface, to show that the
    // file's word wins: the grass green becomes sand, and the sand colour becomes plain.
    const std::pair<const char*, Surface> grounds[] = {
        {R"("color": [0.5, 0.5, 0.5]})", Surface::Concrete},
        {R"("color": [0.32, 0.42, 0.3]})", Surface::Grass},
        {R"("color": [0.74, 0.67, 0.48]})", Surface::Sand},
        {R"("color": [0.32, 0.42, 0.3], "surface": "sand"})", Surface::Sand},
        {R"("color": [0.74, 0.67, 0.48], "surface": "plain"})", Surface::Plain},
    };
    // The fragment with the grey colour and the closing brace belongs to the ground, so the pieces
    // keep their own colours while the ground's changes.
    for (const auto& [ground, surface] : grounds)
        EXPECT_EQ(groundSurfaceOf(parseLevel(with(kSound, R"("color": [0.5, 0.5, 0.5]})", ground), "level04.json")),
                  surface)
            << ground;
}

}  // namespace
