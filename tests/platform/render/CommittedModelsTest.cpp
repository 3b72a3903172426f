// Every model under data/models loads and has what the game asks of it by name.

#include "platform/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

struct Expected {
    const char* file;
    std::vector<const char*> joints;
    std::vector<const char*> clips;
    std::vector<const char*> points;
    int triangleBudget;  // README: the triangle budget per model
};

const std::vector<const char*> kBody{"Hips", "Spine", "Chest", "Head", "Hand.R", "Hand.L", "Foot.R", "Foot.L"};

const Expected kModels[] = {
    {"soldier", kBody, {"Idle", "Walk", "Run", "Aim", "Fire", "Hit", "Death"}, {"Muzzle"}, 1500},
    {"marked_man", kBody, {"Idle", "Walk", "Run", "Aim", "Fire", "Hit", "Death"}, {"Muzzle"}, 1500},
    {"raider", kBody, {"Idle", "Walk", "Run", "Strike", "Hit", "Death"}, {"BladeTip"}, 1500},
    {"arms_ak47", {"Weapon", "Magazine", "Hand.R", "Hand.L"}, {"Idle", "Fire", "Reload"}, {"Muzzle"}, 1500},
    {"arms_pistol", {"Weapon", "Magazine", "Hand.R", "Hand.L"}, {"Idle", "Fire", "Reload"}, {"Muzzle"}, 1200},
    {"arms_m416", {"Weapon", "Magazine", "Hand.R", "Hand.L"}, {"Idle", "Fire", "Reload"}, {"Muzzle"}, 1500},
    {"arms_mp5", {"Weapon", "Magazine", "Hand.R", "Hand.L"}, {"Idle", "Fire", "Reload"}, {"Muzzle"}, 1200},
    {"arms_sniper", {"Weapon", "Magazine", "Hand.R", "Hand.L"}, {"Idle", "Fire", "Reload"}, {"Muzzle"}, 1500},
    {"arms_machine_gun", {"Weapon", "Magazine", "Hand.R", "Hand.L"}, {"Idle", "Fire", "Reload"}, {"Muzzle"}, 1500},
    // The menu's soldiers: the soldier in other colours.
    {"soldier_desert", kBody, {"Idle", "Walk", "Run", "Aim", "Fire", "Hit", "Death"}, {"Muzzle"}, 1500},
    {"soldier_night", kBody, {"Idle", "Walk", "Run", "Aim", "Fire", "Hit", "Death"}, {"Muzzle"}, 1500},
    // The menu's guns: still, the arms models' gun alone.
    {"weapon_ak47", {"Weapon", "Magazine"}, {}, {"Muzzle"}, 1500},
    {"weapon_pistol", {"Weapon", "Magazine"}, {}, {"Muzzle"}, 1200},
    {"weapon_m416", {"Weapon", "Magazine"}, {}, {"Muzzle"}, 1500},
    {"weapon_mp5", {"Weapon", "Magazine"}, {}, {"Muzzle"}, 1200},
    {"weapon_sniper", {"Weapon", "Magazine"}, {}, {"Muzzle"}, 1500},
    {"weapon_machine_gun", {"Weapon", "Magazine"}, {}, {"Muzzle"}, 1500},
    // Still props: one joint, no clips.
    {"car", {"Root"}, {}, {}, 800},
    {"bomb", {"Root"}, {}, {}, 600},
    {"health_kit", {"Root"}, {}, {}, 300},
    {"ammo_box", {"Root"}, {}, {}, 300},
    {"grenade", {"Root"}, {}, {}, 400},
    {"companion", kBody, {"Idle", "Walk", "Run", "Aim", "Fire", "Hit", "Death"}, {"Muzzle"}, 1500},
    {"machine_gun", {"Root"}, {}, {"Muzzle"}, 400},
    {"crate", {"Root"}, {}, {}, 200},
    {"barrel", {"Root"}, {}, {}, 200},
    {"sandbags", {"Root"}, {}, {}, 400},
    {"concrete_block", {"Root"}, {}, {}, 100},
    {"barricade", {"Root"}, {}, {}, 300},
    {"truck_cab", {"Root"}, {}, {"Front"}, 500},
    {"truck_bed", {"Root"}, {}, {}, 500},
    {"fan", {"Root"}, {}, {}, 200},
    {"window", {"Root"}, {}, {}, 80},
    {"door_frame", {"Root"}, {}, {}, 60},
    {"door", {"Root"}, {}, {}, 100},
};
// Props stand on their underside, centred on the origin; what goes on a wall
// has the wall's face at z = 0 and stands out towards the street (+z).
const char* const kProps[] = {"car", "bomb", "health_kit", "ammo_box", "grenade", "machine_gun", "crate", "barrel",
                              "sandbags", "concrete_block", "barricade", "truck_cab", "truck_bed"};
const char* const kOnWalls[] = {"window", "door_frame", "door"};
const char* const kFirstPerson[] = {"arms_ak47", "arms_pistol", "arms_m416", "arms_mp5", "arms_sniper",
                                    "arms_machine_gun"};

class CommittedModel : public testing::TestWithParam<Expected> {
protected:
    std::shared_ptr<const Model> load() const {
        const ModelLoad l = loadModelFile(std::string(FPS_SOURCE_DATA_DIR) + "/models/" + GetParam().file + ".glb");
        EXPECT_TRUE(l.model) << l.error;
        return l.model;
    }
};

TEST_P(CommittedModel, LoadsWithTheJointsClipsAndPointsTheGameNames) {
    const auto model = load();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->skinned);
    EXPECT_LE(model->triangleCount(), GetParam().triangleBudget);
    for (const char* j : GetParam().joints) EXPECT_GE(model->rig->findJoint(j), 0) << j;
    for (const char* c : GetParam().clips) {
        const SkeletalClip* clip = model->rig->findClip(c);
        ASSERT_TRUE(clip) << c;
        EXPECT_GT(clip->duration, 0.0f) << c;
    }
    for (const char* p : GetParam().points) EXPECT_TRUE(model->findPoint(p)) << p;
}

// Every clip moves the skin: two times in it give two different poses.
TEST_P(CommittedModel, EveryClipPosesTheSkinDifferentlyAtTwoTimes) {
    const auto model = load();
    ASSERT_TRUE(model);
    const Rig& rig = *model->rig;
    auto skinAt = [&](const SkeletalClip& clip, float t) {
        Pose pose = rig.restPose();
        sampleClip(clip, t, pose);
        std::vector<glm::mat4> joints, skin;
        modelSpace(rig, pose, joints);
        skinMatrices(rig, joints, skin);
        return skin;
    };
    for (const SkeletalClip& clip : rig.clips) {
        const auto a = skinAt(clip, 0.0f);
        const auto b = skinAt(clip, clip.duration * 0.3f);
        float most = 0.0f;
        for (std::size_t j = 0; j < a.size(); ++j)
            for (int c = 0; c < 4; ++c) most = std::max(most, glm::length(a[j][c] - b[j][c]));
        EXPECT_GT(most, 0.01f) << clip.name;
    }
}

INSTANTIATE_TEST_SUITE_P(DataModels, CommittedModel, testing::ValuesIn(kModels),
                         [](const testing::TestParamInfo<Expected>& i) { return std::string(i.param.file); });

// A weapon in hand reads as held in front of the chest: no part of it comes
// so near the eye that it fills the corner of the view, and its muzzle shows
// low on the right, pointing in towards the crosshair.
TEST(CommittedModelTest, FirstPersonWeaponsSitLowOnTheRightClearOfTheEye) {
    constexpr float kNearestAhead = 0.25f;         // metres from the eye to the weapon's near end
    constexpr float kVerticalView = 60.0f;         // degrees: the player's camera
    constexpr float kPhoneAspect = 16.0f / 9.0f;
    const glm::mat4 projection = glm::perspective(glm::radians(kVerticalView), kPhoneAspect, 0.1f, 100.0f);
    for (const char* file : kFirstPerson) {
        const ModelLoad l = loadModelFile(std::string(FPS_SOURCE_DATA_DIR) + "/models/" + file + ".glb");
        ASSERT_TRUE(l.model) << l.error;
        const Model& model = *l.model;
        const int weapon = model.rig->findJoint("Weapon"), magazine = model.rig->findJoint("Magazine");
        float nearest = -1e9f;
        for (const ModelVertex& v : model.vertices)
            if (v.joints[0] == weapon || v.joints[0] == magazine) nearest = std::max(nearest, v.position.z);
        EXPECT_LT(nearest, -kNearestAhead) << file;

        const glm::vec4 clip = projection * pointInModel(model, *model.findPoint("Muzzle"), {})[3];
        const glm::vec2 onScreen = glm::vec2(clip) / clip.w;  // -1..1 across the view
        EXPECT_GT(onScreen.x, 0.0f) << file;
        EXPECT_LT(onScreen.x, 0.6f) << file;
        EXPECT_LT(onScreen.y, 0.0f) << file;
        EXPECT_GT(onScreen.y, -0.9f) << file;
    }
}

// A gun on a menu card is seen side-on and turns about its own middle: its
// bounds are centred on the origin, it is longest along x, and its muzzle
// is at the +x end.
TEST(CommittedModelTest, MenuGunsLieSideOnAboutTheirMiddle) {
    for (const char* file : {"weapon_ak47", "weapon_pistol", "weapon_m416", "weapon_mp5", "weapon_sniper",
                             "weapon_machine_gun"}) {
        SCOPED_TRACE(file);
        const ModelLoad l = loadModelFile(std::string(FPS_SOURCE_DATA_DIR) + "/models/" + file + ".glb");
        ASSERT_TRUE(l.model) << l.error;
        const Model& model = *l.model;
        const glm::vec3 size = model.boundsMax - model.boundsMin;
        const glm::vec3 middle = (model.boundsMax + model.boundsMin) * 0.5f;
        EXPECT_LT(glm::length(middle), 0.01f);
        EXPECT_GT(size.x, size.y);
        EXPECT_GT(size.x, size.z);
        const glm::vec3 muzzle = pointInModel(model, *model.findPoint("Muzzle"), {})[3];
        EXPECT_GT(muzzle.x, model.boundsMax.x - 0.02f);
    }
}

std::shared_ptr<const Model> committed(const char* file) {
    const ModelLoad l = loadModelFile(std::string(FPS_SOURCE_DATA_DIR) + "/models/" + file + ".glb");
    EXPECT_TRUE(l.model) << file << ": " << l.error;
    return l.model;
}

TEST(CommittedModelTest, PropsStandOnTheMiddleOfTheirUnderside) {
    for (const char* file : kProps) {
        const auto model = committed(file);
        ASSERT_TRUE(model);
        EXPECT_NEAR(model->boundsMin.y, 0.0f, 0.02f) << file;
        const glm::vec3 middle = (model->boundsMin + model->boundsMax) * 0.5f;
        EXPECT_NEAR(middle.x, 0.0f, 0.02f) << file;
        EXPECT_NEAR(middle.z, 0.0f, 0.06f) << file;
    }
    for (const char* file : kOnWalls) {
        const auto model = committed(file);
        ASSERT_TRUE(model);
        EXPECT_NEAR(model->boundsMin.z, 0.0f, 1e-3f) << file << ": its back on the wall";
        EXPECT_GT(model->boundsMax.z, 0.01f) << file;
        EXPECT_LT(model->boundsMax.z, 0.2f) << file << ": flat on the wall";
        EXPECT_GT(model->boundsMax.y - model->boundsMin.y, model->boundsMax.z) << file;
    }
}

// Things with a front have it towards -z, as the characters do.
TEST(CommittedModelTest, PropsWithAFrontFaceMinusZ) {
    struct Case {
        const char* file;
        const char* point;
    };
    for (const Case& c : {Case{"truck_cab", "Front"}, Case{"machine_gun", "Muzzle"}, Case{"companion", "Muzzle"}}) {
        const auto model = committed(c.file);
        ASSERT_TRUE(model);
        const render::ModelPoint* point = model->findPoint(c.point);
        ASSERT_TRUE(point) << c.file;
        const glm::vec3 at(pointInModel(*model, *point, {})[3]);
        EXPECT_LT(at.z, model->boundsMin.z + 0.25f * (model->boundsMax.z - model->boundsMin.z)) << c.file;
    }
}

// A killed character ends on the ground: its head lies low, in front of or behind its feet.
TEST(CommittedModelTest, DeathEndsLyingDown) {
    for (const char* file : {"soldier", "marked_man", "raider", "companion"}) {
        const ModelLoad l = loadModelFile(std::string(FPS_SOURCE_DATA_DIR) + "/models/" + file + ".glb");
        ASSERT_TRUE(l.model) << l.error;
        const Rig& rig = *l.model->rig;
        Pose pose = rig.restPose();
        const SkeletalClip& death = *rig.findClip("Death");
        sampleClip(death, death.duration, pose);
        std::vector<glm::mat4> joints;
        modelSpace(rig, pose, joints);
        const glm::vec3 head(joints[static_cast<std::size_t>(rig.findJoint("Head"))][3]);
        const glm::vec3 hips(joints[static_cast<std::size_t>(rig.findJoint("Hips"))][3]);
        EXPECT_LT(head.y, 0.4f) << file;
        EXPECT_LT(hips.y, 0.4f) << file;
        EXPECT_GT(glm::distance(glm::vec2(head.x, head.z), glm::vec2(0.0f)), 1.0f) << file;
    }
}

}  // namespace
