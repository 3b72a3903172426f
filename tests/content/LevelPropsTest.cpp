// The level's pieces as their props and facades: every prop inside the box
// the game collides with and standing on its underside, the collider the
// file's box, windows and doors on the street side of their walls.

#include "content/CharacterModels.h"
#include "content/LevelProps.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

using namespace engine;
using content::levelLibrary;
using content::Piece;
using content::PieceKind;

namespace {

constexpr float kSlack = 0.02f;  // metres a prop may reach past its box

struct Bounds {
    glm::vec3 low{1e9f}, high{-1e9f};
};

// A child's model bounds in its parent's space.
Bounds boundsInParent(const SceneNode& child) {
    const ModelView& view = *child.getComponent<ModelView>();
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), child.localPosition()) * glm::mat4_cast(child.localRotation()) *
                        glm::scale(glm::mat4(1.0f), child.localScale()) * glm::translate(glm::mat4(1.0f), view.offset);
    Bounds b;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 c{corner & 1 ? view.model->boundsMax.x : view.model->boundsMin.x,
                          corner & 2 ? view.model->boundsMax.y : view.model->boundsMin.y,
                          corner & 4 ? view.model->boundsMax.z : view.model->boundsMin.z};
        const glm::vec3 p(m * glm::vec4(c, 1.0f));
        b.low = glm::min(b.low, p);
        b.high = glm::max(b.high, p);
    }
    return b;
}

std::vector<const SceneNode*> childrenNamed(const SceneNode& n, std::string_view prefix) {
    std::vector<const SceneNode*> out;
    for (const SceneNode* c : n.children())
        if (c->name().starts_with(prefix)) out.push_back(c);
    return out;
}

struct LevelPropsTest : testing_support::EngineTest {
    void playAll() {
        store().setInt(keys::level, 1);
        startScene("GamePlay");
        frames(1);
    }
    SceneNode& piece(const content::LevelData& level, const Piece& p) {
        return at(fmt::format("Levels/Level{}/{}", level.number, p.name));
    }
};

// Crates, barrels, sandbags, concrete blocks, trucks and the fan in every
// level: drawn as their props in the place of the box, inside it, on its
// floor, filling it; the collider the file's box.
TEST_F(LevelPropsTest, EveryPropFitsTheBoxTheGameCollidesWith) {
    playAll();
    std::map<std::string, int> seen;
    for (const auto& level : levelLibrary()) {
        for (const Piece& p : level.geometry) {
            if (content::pieceModelName(p).empty()) continue;
            const std::string where = fmt::format("level {} {}", level.number, p.name);
            SceneNode& n = piece(level, p);
            EXPECT_FALSE(n.getComponent<Primitive>()) << where << ": still its box";
            if (p.kind != PieceKind::Fan) {
                const auto* box = n.getComponent<BoxCollider>();
                ASSERT_TRUE(box) << where;
                EXPECT_EQ(box->size(), p.size) << where;
            }
            const auto props = childrenNamed(n, "Prop");
            ASSERT_FALSE(props.empty()) << where;
            const glm::vec3 half = p.size * 0.5f;
            Bounds all;
            for (const SceneNode* prop : props) {
                const ModelView* view = prop->getComponent<ModelView>();
                ASSERT_TRUE(view && view->model) << where;
                EXPECT_EQ(view->model, content::gameModel(world(), content::pieceModelName(p))) << where;
                EXPECT_FALSE(prop->getComponent<BoxCollider>()) << where << ": props only draw";
                const Bounds b = boundsInParent(*prop);
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_GE(b.low[axis], -half[axis] - kSlack) << where << " axis " << axis;
                    EXPECT_LE(b.high[axis], half[axis] + kSlack) << where << " axis " << axis;
                }
                if (p.kind != PieceKind::Fan) {
                    EXPECT_NEAR(b.low.y, -half.y, kSlack) << where << ": on the floor";
                }
                all.low = glm::min(all.low, b.low);
                all.high = glm::max(all.high, b.high);
            }
            // Not a small thing lost in a big box: the box is what the player sees to hide behind.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_GE(all.high[axis] - all.low[axis], p.size[axis] * 0.9f) << where << " axis " << axis;
            ++seen[std::string(content::pieceModelName(p))];
        }
    }
    for (const char* model : {"crate", "barrel", "sandbags", "concrete_block", "truck_cab", "truck_bed", "fan"})
        EXPECT_GT(seen[model], 0) << model << " is in no level";
}

// A long box is a row of units laid along it, each of the unit's own shape.
TEST_F(LevelPropsTest, ALongBoxIsARowOfUnitsAlongIt) {
    World& w = world();
    struct Case {
        content::PieceModel model;
        glm::vec3 size;
        int units;
    };
    const Case cases[] = {
        {content::PieceModel::Crates, {1.2f, 1.2f, 1.2f}, 1},
        {content::PieceModel::Crates, {2.8f, 1.4f, 1.4f}, 2},
        {content::PieceModel::Crates, {1.2f, 1.2f, 2.4f}, 2},
        {content::PieceModel::Barrels, {1.6f, 1.2f, 1.6f}, 4},
        {content::PieceModel::Sandbags, {4.0f, 1.0f, 1.0f}, 2},
        {content::PieceModel::Sandbags, {1.0f, 1.0f, 4.0f}, 2},
        {content::PieceModel::ConcreteBlocks, {3.5f, 0.9f, 0.6f}, 2},
    };
    for (const Case& c : cases) {
        Piece p;
        p.kind = PieceKind::Cover;
        p.model = c.model;
        p.size = c.size;
        SceneNode& n = w.createNode("Piece");
        ASSERT_TRUE(content::dressPiece(w, n, p));
        const auto props = childrenNamed(n, "Prop");
        EXPECT_EQ(static_cast<int>(props.size()), c.units) << content::pieceModelName(p) << " " << c.size.x;
        // Turned along a box that is long on z: the unit's long side follows the box's.
        const Bounds b = boundsInParent(*props.front());
        const glm::vec3 extent = b.high - b.low;
        if (c.size.z > c.size.x) {
            EXPECT_GT(extent.z, extent.x * 0.99f) << content::pieceModelName(p);
        }
        w.destroy(n);
    }
}

// Windows and doors show on a wall's street side, just off its face, inside
// its span; houses frame their door gap; none of it collides.
TEST_F(LevelPropsTest, WindowsAndDoorsAreOnTheStreetSideOfTheirWalls) {
    playAll();
    int windows = 0, doorFrames = 0, doors = 0;
    for (const auto& level : levelLibrary()) {
        for (const Piece& p : level.geometry) {
            const std::string where = fmt::format("level {} {}", level.number, p.name);
            SceneNode& n = piece(level, p);
            if (p.kind != PieceKind::Fan) {
                const auto* box = n.getComponent<BoxCollider>();
                ASSERT_TRUE(box) << where;
                EXPECT_EQ(box->size(), p.size) << where << ": the collider is the file's box";
            }
            const glm::vec3 half = p.size * 0.5f;
            for (const char* prefix : {"Window", "Door"}) {
                for (const SceneNode* w : childrenNamed(n, prefix)) {
                    if (w->name() == "DoorFrame") continue;
                    EXPECT_FALSE(w->getComponent<BoxCollider>()) << where;
                    const glm::vec3 out = w->localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
                    const unsigned side = out.z > 0.9f    ? content::kSideFront
                                          : out.z < -0.9f ? content::kSideBack
                                          : out.x > 0.9f  ? content::kSideRight
                                          : out.x < -0.9f ? content::kSideLeft
                                                          : 0u;
                    EXPECT_TRUE(p.windowSides & side) << where << " " << w->name() << " faces no street side";
                    const Bounds b = boundsInParent(*w);
                    // Its back on the face, outside the wall; within the face's rectangle.
                    const glm::vec3 a = glm::abs(out);
                    const float face = glm::dot(a, half);
                    const float back = glm::dot(out, out.x + out.z > 0.0f ? b.low : b.high);
                    EXPECT_GE(back, face - 1e-3f) << where << " " << w->name();
                    EXPECT_LE(back, face + 0.05f) << where << " " << w->name();
                    for (int axis : {0, 1, 2}) {
                        if (a[axis] > 0.5f) continue;
                        EXPECT_GE(b.low[axis], -half[axis] - 0.1f) << where << " " << w->name() << " axis " << axis;
                        EXPECT_LE(b.high[axis], half[axis] + 0.1f) << where << " " << w->name() << " axis " << axis;
                    }
                    ++(w->name() == "Door" ? doors : windows);
                }
            }
            if (const SceneNode* frame = n.child("DoorFrame")) {
                ++doorFrames;
                ASSERT_TRUE(p.doorFrame) << where;
                const Bounds b = boundsInParent(*frame);
                // Round the gap under the lintel: standing on the house's floor, the gap's width inside it.
                EXPECT_NEAR(b.low.y, -half.y - content::kHouseDoorHeight, 0.01f) << where;
                EXPECT_GE(b.high.y, -half.y) << where;
                EXPECT_LT(b.low.x, -content::kHouseDoorWidth * 0.5f) << where;
                EXPECT_GT(b.high.x, content::kHouseDoorWidth * 0.5f) << where;
                EXPECT_GE(b.low.z, half.z - 1e-3f) << where << ": on the street side";
            } else {
                EXPECT_FALSE(p.doorFrame) << where;
            }
        }
    }
    EXPECT_GT(windows, 0);
    EXPECT_GT(doors, 0);
    EXPECT_GT(doorFrames, 0);
}

}  // namespace
