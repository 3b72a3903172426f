// What the bot chooses to do, from what it knows.
#include "autoplay/Decision.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using autoplay::Plan;
using autoplay::Sighting;
using autoplay::Situation;

// The distance is the length of the point itself, so each sighting is measured from the origin:
// {1.5, 0, -9} is about 9.12 m off.
Sighting at(glm::vec3 where, bool target = false) {
    Sighting s;
    s.aimPoint = where;
    s.distance = glm::length(where);
    s.target = target;
    return s;
}

// The baseline the tests depart from: a full magazine and rounds to spare, so that no reload is
// due until a test changes the numbers. Fields not set here keep the defaults of Situation.
Situation armed() {
    Situation s;
    s.magazine = 30;
    s.magazineSize = 30;
    s.reserve = 90;
    return s;
}

// The four flags are checked separately because they can hold together: the pair in throwing range
// expects a grenade and fire in one plan.
TEST(DecisionTest, EachActionComesOnlyWhenItsReasonHolds) {
    struct Case {
        const char* name;
        Situation s;
        bool heal, grenade, reload, fire;
    };
    // Each call changes its own copy of armed(), so nothing set for one row leaks into the next.
    auto with = [](auto change) {
        Situation s = armed();
        change(s);
        return s;
    };
    const Case cases[] = {
        {"quiet and full", armed(), false, false, false, false},
        {"low health with a kit", with([](Situation& s) { s.health = 30.0f; s.healthKits = 1; }), true, false, false,
         false},
        {"low health, no kit", with([](Situation& s) { s.health = 30.0f; }), false, false, false, false},
        {"one enemy in range", with([](Situation& s) { s.seen = {at({0, 0, -8})}; }), false, false, false, true},
        {"a pair where a throw lands", with([](Situation& s) {
             s.grenades = 2;
             // 8 m and 9.12 m from the thrower and about 1.8 m from each other, near enough for
             // one throw to be worth it.
             s.seen = {at({0, 0, -8}), at({1.5f, 0, -9})};
         }),
         false, true, false, true},
        {"a lone enemy where a throw lands", with([](Situation& s) {
             s.grenades = 2;
             s.seen = {at({0, 0, -8})};
         }),
         false, false, false, true},
        {"two enemies too far apart for one blast", with([](Situation& s) {
             s.grenades = 2;
             // Both are within 13 m, but 9 m lie between them.
             s.seen = {at({0, 0, -8}), at({9, 0, -8})};
         }),
         false, false, false, true},
        {"a pair too close to throw at", with([](Situation& s) {
             s.grenades = 2;
             // About 1.1 m apart, so the pair itself would do; at 3 m and 3.64 m it is the
             // distance to the thrower that rules the grenade out.
             s.seen = {at({0, 0, -3}), at({1, 0, -3.5f})};
         }),
         false, false, false, true},
        {"a pair but no grenades", with([](Situation& s) { s.seen = {at({0, 0, -8}), at({1.5f, 0, -9})}; }), false,
         false, false, true},
        {"magazine empty in a fight", with([](Situation& s) {
             // With no round loaded fire must stay false although the enemy is at a range that is
             // otherwise shot at.
             s.magazine = 0;
             s.seen = {at({0, 0, -8})};
         }),
         false, false, true, false},
        {"magazine low while quiet", with([](Situation& s) { s.magazine = 5; }), false, false, true, false},
        {"magazine low in a fight: keep shooting", with([](Situation& s) {
             s.magazine = 5;
             s.seen = {at({0, 0, -8})};
         }),
         false, false, false, true},
        {"empty with nothing in the pockets", with([](Situation& s) {
             s.magazine = 0;
             // An empty magazine alone does not ask for a reload: there must be rounds in reserve
             // to fill it from.
             s.reserve = 0;
         }),
         false, false, false, false},
        {"far off", with([](Situation& s) { s.seen = {at({0, 0, -50})}; }), false, false, false, false},
        {"as far, shooting at it", with([](Situation& s) {
             // The same 50 m as the row before, so being under fire is what lengthens the range.
             s.underFire = true;
             s.seen = {at({0, 0, -50})};
         }),
         false, false, false, true},
        {"too far to hit", with([](Situation& s) {
             s.underFire = true;
             s.seen = {at({0, 0, -70})};
         }),
         false, false, false, false},
        {"as far, rooted to the spot", with([](Situation& s) {
             // At 70 m even being under fire was not enough in the row before. Unable to close in,
             // the bot shoots from where it is.
             s.canMove = false;
             s.seen = {at({0, 0, -70})};
         }),
         false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Plan p = autoplay::decide(c.s);
        EXPECT_EQ(p.heal, c.heal);
        EXPECT_EQ(p.grenade, c.grenade);
        EXPECT_EQ(p.reload, c.reload);
        EXPECT_EQ(p.fire, c.fire);
    }
}

// One Situation is carried through all the steps, and each builds on the fields left by those
// before it, so the order of the blocks matters.
TEST(DecisionTest, WhereToGoFollowsTheMissionThenTheFight) {
    Situation s = armed();
    s.lead = glm::vec3(20.0f, 0.0f, 0.0f);
    EXPECT_EQ(autoplay::decide(s).goTo, s.lead) << "nothing seen: the hunt";

    s.missionPlace = glm::vec3(-30.0f, 0.0f, 5.0f);
    EXPECT_EQ(autoplay::decide(s).goTo, s.missionPlace);
    s.supply = glm::vec3(3.0f, 0.0f, 3.0f);
    EXPECT_EQ(autoplay::decide(s).goTo, s.supply) << "quiet: the pickup first";
    // The supply is still set, so this also shows that an enemy in sight puts the detour off.
    s.seen = {at({0, 0, -30})};
    const Plan onTheWay = autoplay::decide(s);
    EXPECT_EQ(onTheWay.goTo, s.missionPlace) << "shooting on the way to the mission's place";
    EXPECT_TRUE(onTheWay.aimAt);

    // The lead and the supply both stay set from here on; the fight outranks them in the checks
    // that follow.
    s.missionPlace.reset();
    EXPECT_EQ(autoplay::decide(s).goTo, glm::vec3(0, 0, -30)) << "a hunt closes in on a far enemy";
    s.seen = {at({0, 0, -8})};
    EXPECT_FALSE(autoplay::decide(s).goTo) << "near enough: stand and shoot";
    s.reloading = true;
    const auto away = autoplay::decide(s).goTo;
    ASSERT_TRUE(away);
    EXPECT_GT(away->z, 0.0f) << "reloading, it backs away from the enemy";
    // This spot is 1 m nearer the enemy's side than the origin, so cover is taken even where
    // backing away would lead the other way.
    s.cover = glm::vec3(3.0f, 0.0f, -1.0f);
    EXPECT_EQ(autoplay::decide(s).goTo, s.cover) << "or into cover, when there is some near";
    s.cover.reset();

    // A mission place is set again and the reload ended, so that there is somewhere to go and the
    // lack of movement is what leaves goTo empty.
    s.canMove = false;
    s.missionPlace = glm::vec3(5.0f);
    s.reloading = false;
    EXPECT_FALSE(autoplay::decide(s).goTo) << "the stick is out of reach";
}

TEST(DecisionTest, FarEnemiesAreShotAlongTheSightsNearOnesFromTheHip) {
    Situation s = armed();
    EXPECT_FALSE(autoplay::decide(s).aim);
    // 25 m brings the sights up and 6 m does not, so the change-over lies somewhere between the
    // two.
    s.seen = {at({0, 0, -25})};
    EXPECT_TRUE(autoplay::decide(s).aim);
    s.seen = {at({0, 0, -6})};
    EXPECT_FALSE(autoplay::decide(s).aim);
}

TEST(DecisionTest, AMarkedTargetInReachComesBeforeANearerGuard) {
    Situation s = armed();
    s.seen = {at({0, 0, -6}), at({0, 0, -15}, true)};
    // chooseFoe returns a pointer into s.seen, so the addresses are compared. Assigning a new list
    // to s.seen may leave an earlier result dangling; ask again after each change.
    EXPECT_EQ(autoplay::chooseFoe(s), &s.seen[1]);
    s.seen = {at({0, 0, -6}), at({0, 0, -45}, true)};
    EXPECT_EQ(autoplay::chooseFoe(s), &s.seen[0]) << "a target far beyond the guard waits";
}

}  // namespace
