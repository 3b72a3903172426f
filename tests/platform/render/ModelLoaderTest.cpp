/*
 * Checks that the glb loader turns good bytes into a usable model and refuses bad ones with a
 * telling message. Two tests load the untouched fixture and follow its data into the rig, the clip
 * and the Muzzle point. The refusal tests spoil it at one of two stages: either the fixture's
 * `doc` or `bin` is changed before pack(), so the container around the fault stays well formed, or
 * the packed bytes themselves are changed or cut. Each case builds its own fixture or copies the
 * good bytes, so no fault leaks into the next.
 */
#include "platform/render/Model.h"
#include "platform/render/GlbFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

using namespace engine;
using namespace engine::render;
using testing_support::GlbFixture;

namespace {

TEST(ModelLoaderTest, ReadsMeshSkinClipsAndPoints) {
    // `m` below refers into `load`, so the result needs a name that outlives every check.
    const ModelLoad load = loadModel(GlbFixture().pack(), "bar");
    ASSERT_TRUE(load.model) << load.error;
    const Model& m = *load.model;
    EXPECT_TRUE(m.skinned);
    EXPECT_EQ(m.triangleCount(), 2);
    // The two triangles share corners: six indices, still four vertices.
    ASSERT_EQ(m.vertices.size(), 4u);
    // The material's base colour is the palette entry of every vertex.
    EXPECT_EQ(m.vertices[0].color, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    // Vertex 2 is an upper corner, bound to Tip. The index is compared with a lookup by name, so
    // the rig may order its joints differently from the file.
    EXPECT_EQ(m.vertices[2].joints[0], m.rig->findJoint("Tip"));
    ASSERT_EQ(m.rig->joints.size(), 2u);
    EXPECT_EQ(m.rig->joints[1].parent, 0);
    const SkeletalClip* bend = m.rig->findClip("Bend");
    ASSERT_TRUE(bend);
    EXPECT_FLOAT_EQ(bend->duration, 1.0f);
    const ModelPoint* muzzle = m.findPoint("Muzzle");
    ASSERT_TRUE(muzzle);
    // Muzzle is a plain node, not one of the skin's joints, so it has to hang on the joint above
    // it.
    EXPECT_EQ(muzzle->joint, m.rig->findJoint("Tip"));
    // In the bind pose the point is two metres up.
    EXPECT_NEAR(pointInModel(m, *muzzle, {})[3].y, 2.0f, 1e-5f);
    EXPECT_EQ(m.boundsMax.y, 2.0f);
}

TEST(ModelLoaderTest, AClipBendsTheSkinAndMovesThePoint) {
    const auto model = loadModel(GlbFixture().pack(), "bar").model;
    ASSERT_TRUE(model);
    const Rig& rig = *model->rig;
    auto pointAt = [&](float t) {
        // Start from the rest pose: Bend has a rotation channel and nothing else, so Tip's
        // one-metre offset from Base must come from here.
        Pose pose = rig.restPose();
        sampleClip(*rig.findClip("Bend"), t, pose);
        std::vector<glm::mat4> joints;
        modelSpace(rig, pose, joints);
        return glm::vec3(pointInModel(*model, *model->findPoint("Muzzle"), joints)[3]);
    };
    // Tip turned 90 degrees about z at (0, 1): the point one metre above it goes to (-1, 1).
    EXPECT_NEAR(glm::distance(pointAt(0.0f), glm::vec3(0, 2, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(pointAt(1.0f), glm::vec3(-1, 1, 0)), 0.0f, 1e-5f);
    // Halfway: 45 degrees, on the circle of radius one round (0, 1).
    const glm::vec3 half = pointAt(0.5f);
    EXPECT_NEAR(glm::distance(half, glm::vec3(0, 1, 0)), 1.0f, 1e-5f);
    // The distance alone would accept any angle. At 45 degrees the point is at (-sin 45, 1 + cos
    // 45), about (-0.707, 1.707). At the midpoint, normalised linear and spherical blending of two
    // rotations agree, so this doesn't tell them apart.
    EXPECT_NEAR(half.x, -0.70710678f, 1e-4f);
}

// A change to the fixture that makes it a file the game must refuse, and a
// word the message must carry so a content author can find the fault.
struct Breakage {
    // Becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits or underscores, without spaces.
    const char* name;
    std::function<void(GlbFixture&)> change;
    const char* says;
};

class ModelLoaderRefuses : public testing::TestWithParam<Breakage> {};

TEST_P(ModelLoaderRefuses, WithAMessageThatSaysWhy) {
    GlbFixture f;
    // Must come before pack(), which computes the chunk and total lengths from the changed `doc`
    // and `bin`.
    GetParam().change(f);
    const ModelLoad load = loadModel(f.pack(), "broken.glb");
    EXPECT_FALSE(load.model);
    EXPECT_NE(load.error.find("broken.glb"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(GetParam().says), std::string::npos) << load.error;
}

// Returns a reference into `doc`, so assigning through it edits the fixture. The fixture adds one
// view per accessor, which is why its enum indexes `bufferViews` as well.
auto& accessor(GlbFixture& f, int i) { return f.doc["accessors"][static_cast<std::size_t>(i)]; }

// Positions take 12 bytes each in a 48-byte view, so a count of 40 asks for 480. The huge count is
// 2^63 - 1: times 12 it wraps to -12 in 64 bits, and adding an offset such as 128 gives a
// harmless-looking 116.
const Breakage kBreakages[] = {
        Breakage{"PositionsPastTheirView", [](GlbFixture& f) { accessor(f, GlbFixture::kPositions)["count"] = 40; },
                 "run past"},
        Breakage{"HugeCountThatWouldOverflow",
                 [](GlbFixture& f) { accessor(f, GlbFixture::kPositions)["count"] = 0x7fffffffffffffffull; },
                 "run past"},
        Breakage{"ViewPastItsBuffer",
                 [](GlbFixture& f) { f.doc["bufferViews"][GlbFixture::kIndices]["byteOffset"] = 100000; },
                 "buffer"},
        Breakage{"IndexPastTheVertices", [](GlbFixture& f) { f.bin[f.doc["bufferViews"][GlbFixture::kIndices]["byteOffset"].get<std::size_t>()] = 9; },
                 "index 9"},
        Breakage{"JointPastTheSkin",
                 [](GlbFixture& f) { f.bin[f.doc["bufferViews"][GlbFixture::kJoints]["byteOffset"].get<std::size_t>()] = 7; },
                 "joint 7"},
        Breakage{"NoWeightOnAVertex",
                 [](GlbFixture& f) {
                     const auto at = f.doc["bufferViews"][GlbFixture::kWeights]["byteOffset"].get<std::size_t>();
                     // Sixteen bytes are the four float weights of vertex 0.
                     std::fill(f.bin.begin() + static_cast<long>(at), f.bin.begin() + static_cast<long>(at) + 16, 0);
                 },
                 "no weight"},
        Breakage{"WrongTypeOfPositions", [](GlbFixture& f) { accessor(f, GlbFixture::kPositions)["type"] = "VEC2"; },
                 "element type"},
        Breakage{"NoNormals", [](GlbFixture& f) { f.doc["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL"); },
                 "no normals"},
        Breakage{"MissingAccessor", [](GlbFixture& f) { f.doc["meshes"][0]["primitives"][0]["indices"] = 99; },
                 "accessor"},
        Breakage{"TimesRunBackwards",
                 [](GlbFixture& f) {
                     const auto at = f.doc["bufferViews"][GlbFixture::kTimes]["byteOffset"].get<std::size_t>();
                     const float late = 5.0f;
                     // The key times become 5, 1 instead of 0, 1.
                     std::memcpy(f.bin.data() + at, &late, 4);
                 },
                 "ascending"},
        Breakage{"ClipOnANodeThatIsNoJoint",
                 [](GlbFixture& f) { f.doc["animations"][0]["channels"][0]["target"]["node"] = 3; }, "no joint"},
        Breakage{"NodeWithTwoParents", [](GlbFixture& f) { f.doc["nodes"][0]["children"] = {1, 2}; },
                 "more than one parent"},
        Breakage{"ChildThatIsNoNode", [](GlbFixture& f) { f.doc["nodes"][0]["children"] = {1, 42}; }, "no child"},
        Breakage{"ACycle",
                 [](GlbFixture& f) {
                     // Base, Tip and Muzzle now form a ring in which each has exactly one parent,
                     // so counting parents can't find it.
                     f.doc["nodes"][2]["children"] = {0};
                     // Base has a parent now, so it is taken off the scene's root list.
                     f.doc["scenes"][0]["nodes"] = {3};
                 },
                 ""},
        Breakage{"UnskinnedMeshInASkinnedModel",
                 [](GlbFixture& f) {
                     // Has a mesh but no skin. The scene doesn't list this node, yet the file must
                     // still be refused.
                     f.doc["nodes"].push_back({{"name", "Loose"}, {"mesh", 0}});
                 },
                 "not skinned"},
        Breakage{"NotJsonAtAll",
                 [](GlbFixture& f) { f.doc = "not a model"; }, ""},
};

INSTANTIATE_TEST_SUITE_P(Faults, ModelLoaderRefuses, testing::ValuesIn(kBreakages),
                         [](const testing::TestParamInfo<Breakage>& i) { return std::string(i.param.name); });

TEST(ModelLoaderTest, RefusesBrokenContainers) {
    const std::vector<std::uint8_t> good = GlbFixture().pack();
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> change;
        const char* says;
    };
    // Offsets in the packed bytes: magic at 0, version at 4, total length at 8, first chunk's
    // length at 12 and its type at 16. Numbers are little-endian, so byte 15 is the high one.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "too short"},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, "magic"},
        {"version 1", [](auto& b) { b[4] = 1; }, "version 1"},
        {"longer header than file", [](auto& b) { b[8] += 4; }, "the header says"},
        {"chunk past the end",
         [](auto& b) {
             b[12 + 3] = 0x7f;  // the JSON chunk's length, high byte
         },
         "chunk 0"},
        {"first chunk not JSON", [](auto& b) { b[16] = 'X'; }, "not JSON"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.change(bytes);
        const ModelLoad load = loadModel(bytes, "x.glb");
        EXPECT_FALSE(load.model) << c.name;
        EXPECT_NE(load.error.find(c.says), std::string::npos) << c.name << ": " << load.error;
    }
}

// A file cut short anywhere is refused, never read past its end (the
// sanitizer build checks the latter).
TEST(ModelLoaderTest, RefusesAFileCutShortAtAnyByte) {
    const std::vector<std::uint8_t> good = GlbFixture().pack();
    for (std::size_t size = 0; size < good.size(); ++size) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
        const ModelLoad load = loadModel(cut, "cut.glb");
        ASSERT_FALSE(load.model) << "cut at " << size;
        ASSERT_FALSE(load.error.empty()) << "cut at " << size;
    }
    // A cut file with its header patched to match still fails on its contents.
    for (std::size_t size = 28; size < good.size(); size += 7) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
        const auto n = static_cast<std::uint32_t>(size);
        std::memcpy(cut.data() + 8, &n, 4);
        EXPECT_FALSE(loadModel(cut, "cut.glb").model) << "cut at " << size;
    }
}

// A data file must not make the game read any other file, even one that is there.
TEST(ModelLoaderTest, RefusesToReadAFileBesideIt) {
    const std::string beside = testing::TempDir() + "model_loader_beside.bin";
    // The temporary stream closes at the end of this statement, so the four bytes are on disk
    // before the load.
    std::ofstream(beside, std::ios::binary) << "abcd";
    GlbFixture f;
    // The file exists with the length declared, and no view uses this second buffer, so the
    // outside reference itself is the ground for refusal.
    f.doc["buffers"].push_back({{"uri", beside}, {"byteLength", 4}});
    const ModelLoad load = loadModel(f.pack(), "nosy.glb");
    EXPECT_FALSE(load.model);
    EXPECT_NE(load.error.find(beside), std::string::npos) << load.error;
    std::remove(beside.c_str());
}

TEST(ModelLoaderTest, MissingFileIsRefused) {
    const ModelLoad load = loadModelFile("/nonexistent/model.glb");
    EXPECT_FALSE(load.model);
    EXPECT_NE(load.error.find("cannot open"), std::string::npos);
}

}  // namespace
