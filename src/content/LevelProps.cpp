#include "content/LevelProps.h"

#include "content/CharacterModels.h"
#include "content/LevelPieces.h"
#include "content/levels/LevelFile.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace content {

namespace {

// Windows: one per bay of a storey, none nearer a corner than half a bay.
constexpr float kBay = 3.5f;            // metres along a face
constexpr float kStorey = 3.0f;         // metres
constexpr float kSillHeight = 0.9f;     // metres above the piece's foot, on every storey
constexpr float kWindowHeadroom = 0.1f; // metres of wall kept above the top window
constexpr float kWindowMargin = 0.5f;   // metres of wall kept beside a lone window
constexpr float kWindowProud = 0.005f;  // metres off the face: never drawn inside the wall
constexpr float kRoofBand = 0.15f;      // metres high
constexpr float kRoofOverhang = 0.06f;  // metres past each wall
constexpr float kRoofBandShade = 0.55f;
constexpr float kNarrowest = 2.5f;      // metres: a building no wider carries no roof edge
constexpr float kDoorBelowStoreys = 1.5f;  // a building lower than this many storeys has no door

constexpr float kRowUnit = 1.5f;  // a unit this many times longer than deep is laid in a row

bool repeats(const Piece& piece) { return piece.model != PieceModel::None; }

// A child showing `model` stretched so that its bounds fill the cell
// (centre and size in the parent's space), turned `yaw` degrees first.
SceneNode& fill(World& world, SceneNode& parent, const std::string& name, std::shared_ptr<const render::Model> model,
                const glm::vec3& centre, const glm::vec3& size, float yaw) {
    const glm::vec3 bounds = model->boundsMax - model->boundsMin;
    const bool across = std::abs(std::remainder(yaw, 180.0f)) > 45.0f;
    const glm::vec3 turned = across ? glm::vec3(size.z, size.y, size.x) : size;
    SceneNode& n = world.createNode(name, &parent);
    n.setLocalPosition(centre);
    n.setLocalRotation(yawOf(yaw));
    n.setLocalScale(turned / glm::max(bounds, glm::vec3(1e-4f)));
    n.addComponent<ModelView>(model, -(model->boundsMin + model->boundsMax) * 0.5f);
    return n;
}

// How many units of the model fill `length` when stretched to `height`, keeping their proportions.
int unitsAlong(float length, float unitLength, float heightScale) {
    return std::max(1, static_cast<int>(std::lround(length / (unitLength * heightScale))));
}

void placeOnFace(World& world, SceneNode& node, const std::string& name, const std::shared_ptr<const render::Model>& model,
                 const Piece& piece, PieceSide side, float along, float foot) {
    const glm::vec3 half = piece.size * 0.5f;
    const glm::vec3 size = model->boundsMax - model->boundsMin;
    // The model's +z is the street: from the face outwards.
    float yaw = 0.0f;
    glm::vec3 out{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    switch (side) {
        case kSideFront: break;
        case kSideBack: yaw = 180.0f; out = {0, 0, -1}; right = {-1, 0, 0}; break;
        case kSideRight: yaw = 90.0f; out = {1, 0, 0}; right = {0, 0, -1}; break;
        case kSideLeft: yaw = -90.0f; out = {-1, 0, 0}; right = {0, 0, 1}; break;
    }
    const float face = glm::dot(glm::abs(out), half);
    const glm::vec3 centre = out * (face + kWindowProud + size.z * 0.5f) + right * along +
                             glm::vec3(0.0f, -half.y + foot + size.y * 0.5f, 0.0f);
    SceneNode& n = world.createNode(name, &node);
    n.setLocalPosition(centre);
    n.setLocalRotation(yawOf(yaw));
    n.addComponent<ModelView>(model, -(model->boundsMin + model->boundsMax) * 0.5f);
}

// A face narrower than this has no window: a window and a margin each side.
float narrowestFace(const render::Model& window) {
    return window.boundsMax.x - window.boundsMin.x + 2.0f * kWindowMargin;
}

void addWindows(World& world, SceneNode& node, const Piece& piece) {
    auto window = gameModel(world, "window");
    auto door = gameModel(world, "door");
    if (!window) return;
    const glm::vec3 windowSize = window->boundsMax - window->boundsMin;
    int count = 0;
    for (PieceSide side : {kSideFront, kSideBack, kSideLeft, kSideRight}) {
        if (!(piece.windowSides & side)) continue;
        const float width = side == kSideFront || side == kSideBack ? piece.size.x : piece.size.z;
        if (width < narrowestFace(*window)) continue;
        const int bays = std::max(1, static_cast<int>(std::lround(width / kBay)));
        // A shut door in the middle of a building's front, where its ground floor has room.
        const bool withDoor = door && piece.kind == PieceKind::Building && side == kSideFront &&
                              piece.size.y >= kStorey * kDoorBelowStoreys;
        for (int storey = 0;; ++storey) {
            const float foot = kSillHeight + storey * kStorey;
            if (foot + windowSize.y + kWindowHeadroom > piece.size.y) break;
            for (int bay = 0; bay < bays; ++bay) {
                const float along = -width * 0.5f + width * (static_cast<float>(bay) + 0.5f) / static_cast<float>(bays);
                if (withDoor && storey == 0 && bay == bays / 2) {
                    placeOnFace(world, node, "Door", door, piece, side, along, 0.0f);
                    continue;
                }
                placeOnFace(world, node, fmt::format("Window{}", ++count), window, piece, side, along, foot);
            }
        }
    }
}

}  // namespace

std::string_view pieceModelName(const Piece& piece) {
    switch (piece.model) {
        case PieceModel::None: break;
        case PieceModel::Crates: return "crate";
        case PieceModel::Barrels: return "barrel";
        case PieceModel::Sandbags: return "sandbags";
        case PieceModel::ConcreteBlocks: return "concrete_block";
        case PieceModel::Barricade: return "barricade";
    }
    return piece.fittedModel;
}

bool dressPiece(World& world, SceneNode& node, const Piece& piece) {
    const std::string_view name = pieceModelName(piece);
    if (name.empty()) return false;
    auto model = gameModel(world, name);
    if (!model) return false;
    if (!repeats(piece)) {
        // A truck is painted the file's colour; a fan is bare steel.
        auto& view = *fill(world, node, "Prop1", model, glm::vec3(0.0f), piece.size, 0.0f).getComponent<ModelView>();
        if (piece.kind != PieceKind::Fan) view.tint = opaque(piece.color);
        return true;
    }
    // Units laid along the box's long side, as many as keep them their shape.
    const glm::vec3 unit = model->boundsMax - model->boundsMin;
    const bool longOnZ = piece.size.z > piece.size.x && unit.x > unit.z;
    const float yaw = longOnZ ? 90.0f : 0.0f;
    const glm::vec3 laid = longOnZ ? glm::vec3(unit.z, unit.y, unit.x) : unit;
    const float heightScale = piece.size.y / unit.y;
    // A row of bags or blocks is one unit deep, however deep its box; crates and barrels fill it both ways.
    const bool row = std::max(unit.x, unit.z) > kRowUnit * std::min(unit.x, unit.z);
    const int nx = row && longOnZ ? 1 : unitsAlong(piece.size.x, laid.x, heightScale);
    const int nz = row && !longOnZ ? 1 : unitsAlong(piece.size.z, laid.z, heightScale);
    const glm::vec3 cell{piece.size.x / static_cast<float>(nx), piece.size.y, piece.size.z / static_cast<float>(nz)};
    int k = 0;
    for (int ix = 0; ix < nx; ++ix)
        for (int iz = 0; iz < nz; ++iz) {
            const glm::vec3 centre{-piece.size.x * 0.5f + cell.x * (static_cast<float>(ix) + 0.5f), 0.0f,
                                   -piece.size.z * 0.5f + cell.z * (static_cast<float>(iz) + 0.5f)};
            fill(world, node, fmt::format("Prop{}", ++k), model, centre, cell, yaw);
        }
    return true;
}

void addFacade(World& world, SceneNode& node, const Piece& piece) {
    if (piece.windowSides) addWindows(world, node, piece);
    if (piece.doorFrame) {
        // The lintel's underside is the top of the gap; the frame stands on the floor below it.
        if (auto frame = gameModel(world, "door_frame")) {
            const glm::vec3 size = frame->boundsMax - frame->boundsMin;
            const float floor = -piece.size.y * 0.5f - kHouseDoorHeight;
            SceneNode& n = world.createNode("DoorFrame", &node);
            n.setLocalPosition({0.0f, floor + size.y * 0.5f, piece.size.z * 0.5f + kWindowProud + size.z * 0.5f});
            n.addComponent<ModelView>(frame, -(frame->boundsMin + frame->boundsMax) * 0.5f);
        }
    }
    // A tree trunk or a column is a building too narrow for a window: no roof to edge either.
    if (piece.roofEdge && std::max(piece.size.x, piece.size.z) >= kNarrowest) {
        SceneNode& band = world.createNode("RoofEdge", &node);
        band.setLocalPosition({0.0f, (piece.size.y - kRoofBand) * 0.5f, 0.0f});
        band.addComponent<Primitive>(PrimitiveShape::Box,
                                     glm::vec3(piece.size.x + 2.0f * kRoofOverhang, kRoofBand, piece.size.z + 2.0f * kRoofOverhang),
                                     opaque(piece.color * kRoofBandShade));
    }
}

}  // namespace content
