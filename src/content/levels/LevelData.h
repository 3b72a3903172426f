#pragma once
// One level as its file under data/levels/ describes it. Plain data: the
// reader fills it, the checks judge it, the level builder makes nodes of it.
// Units: metres and degrees; y is up; colours are RGB 0..1.

#include "level/MissionAI.h"
#include "platform/render/Surface.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace content {

// Solid level geometry, all boxes: a ramp is tilted by `slope` about its own
// x axis (rising towards -z), a building is a closed block, cover is waist
// high. "ledge" can be climbed (it carries the climbing triggers); "fan"
// spins and blocks nothing.
// Two kinds are read as the boxes they are made of, under names built on
// theirs (LevelFile.h): a "house" to walk into, its door gap in the middle
// of its front (+z) wall and its roof named as the house; a "truck" as
// cover, its load bed named as the truck and its cab "<name>Cab" at the
// front (-z).
enum class PieceKind { Box, Ramp, Wall, Cover, Building, Ledge, Fan, House, Truck };

// What a box, wall or cover piece may be drawn as (`model` in the file):
// the prop of that name under data/models, repeated to fill the box.
enum class PieceModel { None, Crates, Barrels, Sandbags, ConcreteBlocks, Barricade };

// Sides of a piece, in its own axes, that face the street: they show windows.
enum PieceSide : unsigned {
    kSideFront = 1u << 0,  // +z
    kSideBack = 1u << 1,   // -z
    kSideLeft = 1u << 2,   // -x
    kSideRight = 1u << 3,  // +x
};
inline constexpr unsigned kAllSides = kSideFront | kSideBack | kSideLeft | kSideRight;

struct Piece {
    PieceKind kind = PieceKind::Box;
    std::string name;  // unique in the level
    glm::vec3 position{0.0f};  // centre
    glm::vec3 size{1.0f};
    float yaw = 0.0f;    // about y
    float slope = 0.0f;  // ramps only
    glm::vec3 color{0.6f};
    // What it is made of when the file says; otherwise LevelSurfaces.h
    // derives it from the kind and colour.
    std::optional<engine::render::Surface> surface;
    // How it is dressed. The collider is always the box above; these only draw.
    PieceModel model = PieceModel::None;
    std::string fittedModel;  // a truck's cab and bed, a fan: the prop stretched over the box
    unsigned windowSides = 0;  // PieceSide bits: a building's four, a house wall's outer one
    bool doorFrame = false;    // a house's lintel: the frame round the door gap under it
    bool roofEdge = false;     // a building's top, a house's roof: a darker band round it
};

enum class EnemyKind { Soldier, Raider };

struct EnemySpec {
    EnemyKind kind = EnemyKind::Soldier;
    glm::vec3 position{0.0f};  // feet
    float yaw = 0.0f;
    std::string weapon;  // one of the four shop weapons
    std::vector<glm::vec3> patrol;  // feet positions, walked in order and back
    bool target = false;  // a soldier the kill missions count
};

enum class PickupKind { Health, Ammo, Grenade };

struct PickupSpec {
    PickupKind kind = PickupKind::Health;
    glm::vec3 position{0.0f};
};

struct Volume {
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};
};

// Bodies as the level builder makes them, metres above the feet.
inline constexpr float kPlayerStandHeight = 1.0f;  // the player's node
inline constexpr float kPlayerEyeHeight = 0.6f;    // the player's eyes above its node
inline constexpr float kEnemyCentreHeight = 0.9f;  // an enemy's node
inline constexpr float kEnemyEyeHeight = 0.7f;     // an enemy's eyes above its node

inline constexpr glm::vec3 kCarSize{2.0f, 1.6f, 4.2f};  // metres: the car mission's car

struct MissionSpec {
    Mission kind = Mission::Mission1;
    std::optional<Volume> goal;    // Mission1, Mission4: reaching it is MissionDone
    std::optional<glm::vec3> car;  // Mission2: the car, feet position
    std::optional<glm::vec3> bombPlace;  // Mission5: the placing point
    std::vector<Piece> debris;     // Mission5: what the blast throws
};

struct CompanionSpec {
    glm::vec3 position{0.0f};  // feet
    int followRange = 20;
};

struct TutorialStepSpec {
    std::string step;  // a Tutorial operation's name
    Volume volume;     // the player entering it performs the step
};

struct LevelData {
    std::string file;  // where it was read from, for messages
    int number = 0;
    std::string title;
    std::string briefing;
    int killTarget = 0;
    glm::vec3 spawn{0.0f};  // the player's feet
    float spawnYaw = 0.0f;
    glm::vec2 groundSize{60.0f};  // x, z; centred on the origin, top at y = 0
    glm::vec3 groundColor{0.4f};
    std::optional<engine::render::Surface> groundSurface;  // as a piece's
    std::vector<Piece> geometry;
    std::vector<EnemySpec> enemies;
    std::vector<PickupSpec> pickups;
    std::vector<Volume> deathVolumes;
    MissionSpec mission;
    // A geometry piece's name: something tall on the way to the mission's
    // place that the first view shows where the place itself is out of sight.
    std::string landmark;
    std::optional<CompanionSpec> companion;
    std::vector<TutorialStepSpec> tutorial;
};

}  // namespace content
