/*
 * Turns the JSON text of one level into a LevelData, working down from the root object with one
 * reader for each kind of nested object. Each reader wraps its object in a JsonFields that carries
 * the path and file for messages, takes the keys it understands, and ends with finish(), which has
 * to come after the last read, optional keys included. Houses and trucks are split into plain
 * boxes as the piece lists are read, so the level returned holds neither kind. Rules that join
 * several fields are left to checkLevel, which does not run here.
 */
#include "content/levels/LevelFile.h"

#include "content/DataFile.h"
#include "content/levels/LevelSurfaces.h"
#include "content/weapons/WeaponTable.h"

#include "level/Tutorial.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <set>

namespace content {

namespace {

using Obj = JsonFields;

constexpr float kLargest = kLargestExtent;

std::string item(const std::string& list, std::size_t i) { return itemPath(list, i); }

Volume readVolume(const json& j, const std::string& path, const std::string& file) {
    Obj o(j, path, file);
    Volume v;
    v.centre = o.vec3("centre");
    v.size = o.vec3("size", 0.1f, kLargest);
    o.finish();
    return v;
}

Piece readPiece(const json& j, const std::string& path, const std::string& file) {
    static constexpr std::array<std::pair<std::string_view, PieceKind>, 9> kinds = {{
        {"box", PieceKind::Box}, {"ramp", PieceKind::Ramp}, {"wall", PieceKind::Wall},
        {"cover", PieceKind::Cover}, {"building", PieceKind::Building}, {"ledge", PieceKind::Ledge},
        {"fan", PieceKind::Fan}, {"house", PieceKind::House}, {"truck", PieceKind::Truck},
    }};
    Obj o(j, path, file);
    Piece p;
    p.kind = choice(o, "kind", kinds);
    p.name = o.text("name");
    p.position = o.vec3("position");
    p.size = o.vec3("size", 0.05f, kLargest);
    p.yaw = o.number("yaw", -360.0f, 360.0f, 0.0f);
    // Only a ramp asks for its slope, and must give one of 1 to 40 degrees; on any other kind the
    // key stays unread and so counts as unknown.
    p.slope = p.kind == PieceKind::Ramp ? o.number("slope", 1.0f, 40.0f) : 0.0f;
    p.color = o.color("color");
    if (o.has("surface")) p.surface = choice(o, "surface", engine::render::kSurfaceNames);
    if (o.has("model")) {
        static constexpr std::array<std::pair<std::string_view, PieceModel>, 5> models = {{
            {"crates", PieceModel::Crates}, {"barrels", PieceModel::Barrels}, {"sandbags", PieceModel::Sandbags},
            {"concrete", PieceModel::ConcreteBlocks}, {"barricade", PieceModel::Barricade},
        }};
        p.model = choice(o, "model", models);
        // The other kinds are drawn as what they are.
        if (p.kind != PieceKind::Box && p.kind != PieceKind::Cover && p.kind != PieceKind::Wall)
            o.fail(o.at("model"), "is only for a box, wall or cover piece");
    }
    if (p.kind == PieceKind::Building) {
        p.windowSides = kAllSides;
        p.roofEdge = true;
    }
    if (p.kind == PieceKind::Fan) p.fittedModel = "fan";
    // Room to walk in at the door, under a roof.
    if (p.kind == PieceKind::House &&
        (p.size.x < kHouseDoorWidth + 2.0f * kHouseWall || p.size.z < 3.0f * kHouseWall ||
         p.size.y < kHouseDoorHeight + kHouseWall))
        o.fail(o.at("size"), fmt::format("is too small for a house: at least {} wide and {} high", kHouseDoorWidth + 2.0f * kHouseWall,
                                         kHouseDoorHeight + kHouseWall));
    o.finish();
    return p;
}

std::vector<Piece> readPieces(Obj& o, std::string_view key) {
    std::vector<Piece> out;
    // The cap counts entries in the file, not boxes: a truck becomes two pieces and a house six or
    // seven, so the result can be longer than kMaxPieces.
    if (const json* list = o.optionalList(key, kMaxPieces))
        for (std::size_t i = 0; i < list->size(); ++i)
            for (Piece& part : partsOf(readPiece((*list)[i], item(o.at(key), i), o.file()))) out.push_back(std::move(part));
    return out;
}

EnemySpec readEnemy(const json& j, const std::string& path, const std::string& file) {
    static constexpr std::array<std::pair<std::string_view, EnemyKind>, 2> kinds = {{
        {"soldier", EnemyKind::Soldier}, {"raider", EnemyKind::Raider},
    }};
    Obj o(j, path, file);
    EnemySpec e;
    e.kind = choice(o, "kind", kinds);
    e.position = o.vec3("position");
    e.yaw = o.number("yaw", -360.0f, 360.0f, 0.0f);
    // Enemies carry the weapons the shop sells.
    e.weapon = o.text("weapon");
    std::string sold;
    bool known = false;
    // The loop runs on after a match because it also builds the list of sold weapons that the
    // message quotes; a weapon in the table that is not sold is refused like an unknown one.
    for (const WeaponSpec& w : weaponTable().weapons) {
        if (!w.sold()) continue;
        sold += (sold.empty() ? "" : ", ") + w.name;
        known = known || w.name == e.weapon;
    }
    if (!known) o.fail(o.at("weapon"), fmt::format("is \"{}\", not one of {}", e.weapon, sold));
    if (const json* points = o.optionalList("patrol", kMaxPatrolPoints))
        for (std::size_t i = 0; i < points->size(); ++i)
            e.patrol.push_back(o.vec3At((*points)[i], item(o.at("patrol"), i)));
    e.target = o.boolean("target", false);
    if (e.target && e.kind != EnemyKind::Soldier) o.fail(o.at("target"), "only soldiers are mission targets");
    o.finish();
    return e;
}

MissionSpec readMission(const json& j, const std::string& path, const std::string& file) {
    static constexpr std::array<std::pair<std::string_view, Mission>, 6> kinds = {{
        {"Mission1", Mission::Mission1}, {"Mission2", Mission::Mission2}, {"Mission3", Mission::Mission3},
        {"Mission4", Mission::Mission4}, {"Mission5", Mission::Mission5}, {"Mission6", Mission::Mission6},
    }};
    Obj o(j, path, file);
    MissionSpec m;
    m.kind = choice(o, "kind", kinds);
    // The place keys are accepted whatever the mission kind; the switch below then insists on
    // those a kind cannot do without. Mission1 may leave out its goal.
    if (o.has("goal")) m.goal = readVolume(o.need("goal"), o.at("goal"), file);
    if (o.has("car")) m.car = o.vec3("car");
    if (o.has("bombPlace")) m.bombPlace = o.vec3("bombPlace");
    m.debris = readPieces(o, "debris");
    switch (m.kind) {
    case Mission::Mission2:
        if (!m.car) o.fail(o.at("car"), "is missing: the car mission needs its car");
        break;
    case Mission::Mission4:
        if (!m.goal) o.fail(o.at("goal"), "is missing: the countdown mission needs a goal to reach");
        break;
    case Mission::Mission5:
        if (!m.bombPlace) o.fail(o.at("bombPlace"), "is missing: the bomb mission needs its placing point");
        if (m.debris.empty()) o.fail(o.at("debris"), "is missing: the blast needs something to throw");
        break;
    default:
        break;
    }
    o.finish();
    return m;
}

// Fills the level in a fixed order, so where a file has several faults the earliest one read is
// reported. An absent optional list leaves its vector empty, while spawn, ground, enemies and
// mission must be there.
LevelData readLevel(const json& j, const std::string& file) {
    Obj o(j, "", file);
    LevelData d;
    d.file = file;
    d.number = o.integer("number", 1, 30);
    d.title = o.text("title");
    d.briefing = o.text("briefing");
    d.killTarget = o.integer("killTarget", 1, 100);
    {
        Obj spawn(o.need("spawn"), "spawn", file);
        d.spawn = spawn.vec3("position");
        d.spawnYaw = spawn.number("yaw", -360.0f, 360.0f, 0.0f);
        spawn.finish();
    }
    {
        Obj ground(o.need("ground"), "ground", file);
        d.groundSize = ground.vec2("size", 10.0f, kLargest);
        d.groundColor = ground.color("color");
        if (ground.has("surface")) d.groundSurface = choice(ground, "surface", engine::render::kSurfaceNames);
        ground.finish();
    }
    d.geometry = readPieces(o, "geometry");
    const json& enemies = o.list("enemies", kMaxEnemies);
    for (std::size_t i = 0; i < enemies.size(); ++i) d.enemies.push_back(readEnemy(enemies[i], item("enemies", i), file));
    if (const json* pickups = o.optionalList("pickups", kMaxPickups)) {
        static constexpr std::array<std::pair<std::string_view, PickupKind>, 3> kinds = {{
            {"health", PickupKind::Health}, {"ammo", PickupKind::Ammo}, {"grenade", PickupKind::Grenade},
        }};
        for (std::size_t i = 0; i < pickups->size(); ++i) {
            Obj p((*pickups)[i], item("pickups", i), file);
            const PickupKind kind = choice(p, "kind", kinds);
            d.pickups.push_back({kind, p.vec3("position")});
            p.finish();
        }
    }
    if (const json* volumes = o.optionalList("deathVolumes", kMaxDeathVolumes))
        for (std::size_t i = 0; i < volumes->size(); ++i)
            d.deathVolumes.push_back(readVolume((*volumes)[i], item("deathVolumes", i), file));
    d.mission = readMission(o.need("mission"), "mission", file);
    if (o.has("landmark")) d.landmark = o.text("landmark");
    if (o.has("companion")) {
        Obj c(o.need("companion"), "companion", file);
        const glm::vec3 at = c.vec3("position");
        d.companion = CompanionSpec{at, c.has("followRange") ? c.integer("followRange", 1, 200) : 20};
        c.finish();
    }
    if (const json* steps = o.optionalList("tutorial", kTutorialSteps.size())) {
        for (std::size_t i = 0; i < steps->size(); ++i) {
            Obj s((*steps)[i], item("tutorial", i), file);
            TutorialStepSpec step;
            step.step = s.text("step");
            if (!findTutorialStep(step.step))
                s.fail(s.at("step"), fmt::format("is \"{}\", not a tutorial step", step.step));
            step.volume = readVolume(s.need("volume"), s.at("volume"), file);
            s.finish();
            d.tutorial.push_back(std::move(step));
        }
    }
    o.finish();
    return d;
}

}  // namespace

std::vector<Piece> partsOf(const Piece& piece) {
    if (piece.kind != PieceKind::House && piece.kind != PieceKind::Truck) return {piece};
    const glm::quat turn = glm::angleAxis(glm::radians(piece.yaw), glm::vec3(0, 1, 0));
    const glm::vec3 half = piece.size * 0.5f;
    std::vector<Piece> parts;
    // Offsets and sizes in the piece's own axes, x right, -z its front for a truck, +z its door for a house.
    auto add = [&](PieceKind kind, const std::string& name, const glm::vec3& offset, const glm::vec3& size,
                   float shade) -> Piece& {
        Piece p = piece;
        // Must be asked of the whole piece: a derived surface depends on kind and colour, and both
        // can differ from part to part once the lines below have run.
        p.surface = surfaceOf(piece);  // a house's walls and roof of one stuff, a truck all steel
        p.kind = kind;
        p.name = name;
        // The offset is turned by the whole's yaw, and the copy keeps that same yaw, so the parts
        // stay aligned: with a yaw of 90 an offset of (0, 0, 1) becomes (1, 0, 0).
        p.position = piece.position + turn * offset;
        p.size = size;
        p.color = piece.color * shade;
        // The reference is good only until the next add, which may move the vector's storage;
        // callers set their one extra field on it at once.
        return parts.emplace_back(std::move(p));
    };
    const std::string& name = piece.name;
    if (piece.kind == PieceKind::Truck) {
        // Bed and cab share out the length with no gap. A truck 2 high and 6 long has a bed 1.1
        // high and 4.2 long, centred 0.45 below and 0.9 behind the middle, so it rests on the
        // bottom of the box and spans z -1.2 to 3; the cab takes the other 1.8 at full height, z
        // -3 to -1.2.
        const float bedLength = piece.size.z * kTruckBedShare;
        const float bedHeight = piece.size.y * kTruckBedHeight;
        add(PieceKind::Cover, name, {0.0f, bedHeight * 0.5f - half.y, half.z - bedLength * 0.5f},
            {piece.size.x, bedHeight, bedLength}, kRoofShade).fittedModel = "truck_bed";
        const float cabLength = piece.size.z - bedLength;
        add(PieceKind::Box, name + "Cab", {0.0f, 0.0f, cabLength * 0.5f - half.z}, {piece.size.x, piece.size.y, cabLength},
            1.0f).fittedModel = "truck_cab";
        return parts;
    }
    const float t = kHouseWall;
    const float wallHeight = piece.size.y - t;
    // The roof takes the top slab, so the walls are lower by its thickness and centred half of it
    // below the middle. For a height of 3 the walls run from -1.5 to 1.2 and the roof from 1.2 to
    // 1.5.
    const float wallMiddle = -t * 0.5f;
    add(PieceKind::Box, name, {0.0f, half.y - t * 0.5f, 0.0f}, {piece.size.x, t, piece.size.z}, kRoofShade).roofEdge = true;
    add(PieceKind::Wall, name + "Back", {0.0f, wallMiddle, t * 0.5f - half.z}, {piece.size.x, wallHeight, t}, 1.0f)
        .windowSides = kSideBack;
    // The side walls fit between the back and front walls, so they lose two thicknesses of length
    // and do not overlap them at the corners; the smallest depth readPiece allows, 0.9, leaves
    // them 0.3.
    add(PieceKind::Wall, name + "Left", {t * 0.5f - half.x, wallMiddle, 0.0f}, {t, wallHeight, piece.size.z - 2.0f * t}, 1.0f)
        .windowSides = kSideLeft;
    add(PieceKind::Wall, name + "Right", {half.x - t * 0.5f, wallMiddle, 0.0f}, {t, wallHeight, piece.size.z - 2.0f * t}, 1.0f)
        .windowSides = kSideRight;
    // What the door gap leaves is halved between the two front walls: a house 6 wide gets 2.1 on
    // each side, from -3 to -0.9 and from 0.9 to 3.
    const float side = (piece.size.x - kHouseDoorWidth) * 0.5f;
    const float front = half.z - t * 0.5f;
    add(PieceKind::Wall, name + "FrontLeft", {-half.x + side * 0.5f, wallMiddle, front}, {side, wallHeight, t}, 1.0f)
        .windowSides = kSideFront;
    add(PieceKind::Wall, name + "FrontRight", {half.x - side * 0.5f, wallMiddle, front}, {side, wallHeight, t}, 1.0f)
        .windowSides = kSideFront;
    // The lintel fills the wall above the door up to the roof. A house 3 high has 0.3 of it, from
    // 0.9 to 1.2; the lowest one readPiece allows, 2.7, has no room for it and the door reaches
    // the roof.
    const float lintel = wallHeight - kHouseDoorHeight;
    if (lintel > 0.0f)
        add(PieceKind::Wall, name + "Lintel", {0.0f, -half.y + kHouseDoorHeight + lintel * 0.5f, front},
            {kHouseDoorWidth, lintel, t}, 1.0f).doorFrame = true;
    return parts;
}

// Applies only the field checks; a caller that wants the rules between fields kept must run
// checkLevel on the result, as loadLevels does.
LevelData parseLevel(std::string_view text, const std::string& file) {
    return readGuarded(file, [&] { return readLevel(parseJson(text, file), file); });
}

LevelData readLevelFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    // This guard is needed for readDataFile, which runs before parseLevel has its own guard in
    // place.
    return readGuarded(file, [&] { return parseLevel(readDataFile(path), file); });
}

}  // namespace content
