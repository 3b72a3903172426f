#include "content/levels/LevelFile.h"

#include "level/Tutorial.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <set>

namespace content {

LevelDataError::LevelDataError(const std::string& file, const std::string& field, const std::string& what)
    : std::runtime_error(fmt::format("{}: {}: {}", file, field.empty() ? "(file)" : field, what)),
      file_(file),
      field_(field) {}

namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 4> kWeapons = {"Pistol", "M416", "Mp5", "Sniper"};
constexpr float kLargest = 1000.0f;  // metres: no level is wider, no piece larger

// One JSON object being read, with its path for messages. Keys it was not
// asked for are faults (a misspelt key would otherwise be silently ignored):
// finish() checks for them once every field has been read.
class Obj {
public:
    Obj(const json& j, std::string path, const std::string& file) : j_(j), path_(std::move(path)), file_(file) {
        if (!j_.is_object()) fail(path_, "is not an object");
    }
    void finish() const {
        for (const auto& [key, value] : j_.items())
            if (!asked_.count(key)) fail(at(key), "is not a field of this object");
    }
    Obj(const Obj&) = delete;
    Obj& operator=(const Obj&) = delete;

    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw LevelDataError(file_, field, what);
    }
    std::string at(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }
    const std::string& file() const { return file_; }

    bool has(std::string_view key) {
        asked_.insert(std::string(key));
        return j_.contains(key);
    }
    const json& need(std::string_view key) {
        if (!has(key)) fail(at(key), "is missing");
        return j_.at(key);
    }

    int integer(std::string_view key, int lo, int hi) {
        const json& v = need(key);
        if (!v.is_number_integer()) fail(at(key), "is not a whole number");
        const auto n = v.get<long long>();
        if (n < lo || n > hi) fail(at(key), fmt::format("is {}, not in {}..{}", n, lo, hi));
        return static_cast<int>(n);
    }
    float number(std::string_view key, float lo, float hi) { return numberAt(need(key), at(key), lo, hi); }
    float number(std::string_view key, float lo, float hi, float fallback) {
        return has(key) ? number(key, lo, hi) : fallback;
    }
    bool boolean(std::string_view key, bool fallback) {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_boolean()) fail(at(key), "is not true or false");
        return v.get<bool>();
    }
    std::string text(std::string_view key, bool allowEmpty = false) {
        const json& v = need(key);
        if (!v.is_string()) fail(at(key), "is not a string");
        std::string s = v.get<std::string>();
        if (!allowEmpty && s.empty()) fail(at(key), "is empty");
        if (s.size() > kMaxTextLength) fail(at(key), fmt::format("is {} bytes long, more than {}", s.size(), kMaxTextLength));
        return s;
    }
    glm::vec3 vec3(std::string_view key, float lo = -kLargest, float hi = kLargest) {
        return vec3At(need(key), at(key), lo, hi);
    }
    glm::vec2 vec2(std::string_view key, float lo, float hi) {
        const json& v = need(key);
        if (!v.is_array() || v.size() != 2) fail(at(key), "is not a list of 2 numbers");
        return {numberAt(v[0], at(key) + "[0]", lo, hi), numberAt(v[1], at(key) + "[1]", lo, hi)};
    }
    glm::vec3 color(std::string_view key) { return vec3(key, 0.0f, 1.0f); }
    const json& list(std::string_view key, std::size_t most) {
        const json& v = need(key);
        if (!v.is_array()) fail(at(key), "is not a list");
        if (v.size() > most) fail(at(key), fmt::format("has {} items, more than {}", v.size(), most));
        return v;
    }
    const json* optionalList(std::string_view key, std::size_t most) { return has(key) ? &list(key, most) : nullptr; }

    float numberAt(const json& v, const std::string& field, float lo, float hi) const {
        if (!v.is_number()) fail(field, "is not a number");
        const double d = v.get<double>();
        if (!(d >= lo && d <= hi)) fail(field, fmt::format("is {}, not in {}..{}", d, lo, hi));
        return static_cast<float>(d);
    }
    glm::vec3 vec3At(const json& v, const std::string& field, float lo = -kLargest, float hi = kLargest) const {
        if (!v.is_array() || v.size() != 3) fail(field, "is not a list of 3 numbers");
        return {numberAt(v[0], field + "[0]", lo, hi), numberAt(v[1], field + "[1]", lo, hi),
                numberAt(v[2], field + "[2]", lo, hi)};
    }

private:
    const json& j_;
    std::string path_;
    const std::string& file_;
    std::set<std::string> asked_;
};

std::string item(const std::string& list, std::size_t i) { return fmt::format("{}[{}]", list, i); }

template <class Enum, std::size_t N>
Enum choice(Obj& o, std::string_view key, const std::array<std::pair<std::string_view, Enum>, N>& names) {
    const std::string s = o.text(key);
    for (const auto& [name, value] : names)
        if (s == name) return value;
    std::string options;
    for (const auto& [name, value] : names) options += (options.empty() ? "" : ", ") + std::string(name);
    o.fail(o.at(key), fmt::format("is \"{}\", not one of {}", s, options));
}

Volume readVolume(const json& j, const std::string& path, const std::string& file) {
    Obj o(j, path, file);
    Volume v;
    v.centre = o.vec3("centre");
    v.size = o.vec3("size", 0.1f, kLargest);
    o.finish();
    return v;
}

Piece readPiece(const json& j, const std::string& path, const std::string& file) {
    static constexpr std::array<std::pair<std::string_view, PieceKind>, 7> kinds = {{
        {"box", PieceKind::Box}, {"ramp", PieceKind::Ramp}, {"wall", PieceKind::Wall},
        {"cover", PieceKind::Cover}, {"building", PieceKind::Building}, {"ledge", PieceKind::Ledge},
        {"fan", PieceKind::Fan},
    }};
    Obj o(j, path, file);
    Piece p;
    p.kind = choice(o, "kind", kinds);
    p.name = o.text("name");
    p.position = o.vec3("position");
    p.size = o.vec3("size", 0.05f, kLargest);
    p.yaw = o.number("yaw", -360.0f, 360.0f, 0.0f);
    p.slope = p.kind == PieceKind::Ramp ? o.number("slope", 1.0f, 40.0f) : 0.0f;
    p.color = o.color("color");
    o.finish();
    return p;
}

std::vector<Piece> readPieces(Obj& o, std::string_view key) {
    std::vector<Piece> out;
    if (const json* list = o.optionalList(key, kMaxPieces))
        for (std::size_t i = 0; i < list->size(); ++i) out.push_back(readPiece((*list)[i], item(o.at(key), i), o.file()));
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
    e.weapon = o.text("weapon");
    if (std::find(kWeapons.begin(), kWeapons.end(), e.weapon) == kWeapons.end())
        o.fail(o.at("weapon"), fmt::format("is \"{}\", not one of Pistol, M416, Mp5, Sniper", e.weapon));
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

// Builds the document like json::parse, but refuses a key that comes twice
// in one object (json::parse keeps the last one silently) and names the line
// and the field of a value it cannot take, such as a number no double holds.
class StrictBuilder : public nlohmann::json_sax<json> {
public:
    static constexpr int kNumberOverflow = 406;  // the parser's id for a number no double holds

    StrictBuilder(std::string_view text, const std::string& file) : text_(text), file_(file) {}
    json take() { return std::move(root_); }

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(std::move(v)); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        Open& top = open_.back();
        if (!top.keys.insert(k).second) throw LevelDataError(file_, childPath(k), "comes twice in one object");
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        const std::string_view before = text_.substr(0, std::min(position, text_.size()));
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        if (e.id == kNumberOverflow && !open_.empty())
            throw LevelDataError(file_, childPath(key_), fmt::format("is {}, beyond any number (line {})", token, line));
        // Its own text starts with the kind of error and the place, which the line says better.
        std::string what = e.what();
        if (const auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        throw LevelDataError(file_, "", fmt::format("is not JSON: line {}: {}", line, what));
    }

private:
    struct Open {
        json* value;
        std::string path;
        std::set<std::string> keys;
    };

    // The path the next value takes in the innermost open object or list.
    std::string childPath(const std::string& key) const {
        const Open& top = open_.back();
        if (top.value->is_array()) return fmt::format("{}[{}]", top.path, top.value->size());
        return top.path.empty() ? key : top.path + "." + key;
    }
    json* place(json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& top = *open_.back().value;
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        return &(top[key_] = std::move(v));
    }
    bool put(json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(json&& container) {
        if (open_.size() >= kMaxLevelFileDepth)
            throw LevelDataError(file_, childPath(key_), fmt::format("nests deeper than {} levels", kMaxLevelFileDepth));
        std::string path = open_.empty() ? std::string() : childPath(key_);
        open_.push_back({place(std::move(container)), std::move(path), {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    const std::string& file_;
    json root_;
    std::vector<Open> open_;  // only the innermost is ever added to, so the pointers stay valid
    std::string key_;
};

json parseStrictly(std::string_view text, const std::string& file) {
    StrictBuilder builder(text, file);
    json::sax_parse(text, &builder);
    return builder.take();
}

// The whole file, when it is a regular file (after links) of at most
// kMaxLevelFileBytes. Opened without blocking, so a FIFO in its place is
// refused instead of waiting for a writer; judged on the opened file, so
// nothing can be swapped in between the look and the read.
std::string readRegularFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw LevelDataError(name, "", fmt::format("cannot be read: {}", std::strerror(errno)));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw LevelDataError(name, "", fmt::format("cannot be read: {}", std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) throw LevelDataError(name, "", "is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxLevelFileBytes)
        throw LevelDataError(name, "", fmt::format("is {} bytes, more than {}", info.st_size, kMaxLevelFileBytes));
    // Read one byte past the cap, in case the file grew since fstat.
    std::string text(kMaxLevelFileBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw LevelDataError(name, "", fmt::format("cannot be read: {}", std::strerror(errno)));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > kMaxLevelFileBytes) throw LevelDataError(name, "", fmt::format("is more than {} bytes", kMaxLevelFileBytes));
    text.resize(got);
    return text;
}

}  // namespace

LevelData parseLevel(std::string_view text, const std::string& file) {
    try {
        if (text.size() > kMaxLevelFileBytes)
            throw LevelDataError(file, "", fmt::format("is {} bytes, more than {}", text.size(), kMaxLevelFileBytes));
        return readLevel(parseStrictly(text, file), file);
    } catch (const LevelDataError&) {
        throw;
    } catch (const std::exception& e) {  // every field is type-checked first; still, never let one through
        throw LevelDataError(file, "", e.what());
    }
}

LevelData readLevelFile(const std::filesystem::path& path) {
    try {
        return parseLevel(readRegularFile(path), path.string());
    } catch (const LevelDataError&) {
        throw;
    } catch (const std::exception& e) {  // out of memory, a failing stream: still only a bad level file
        throw LevelDataError(path.string(), "", e.what());
    }
}

}  // namespace content
