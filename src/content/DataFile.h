#pragma once
// Reading the game's JSON data files (the levels, the weapon table) with one
// discipline: every field is checked as it is read, a misspelt or unknown key
// is a fault, and the first fault throws DataFileError naming the file, the
// field and what is wrong; nothing half-read is ever returned, and nothing
// else is ever thrown (not even running out of memory). The runner turns it
// into exit 6 before the store opens.
//
// Limits, so a damaged or hostile file cannot stall or exhaust the game:
// only a regular file (a link to one is fine) is read, of at most
// kMaxDataFileBytes; no key twice in one object; nesting, lists and texts are
// capped (far above anything the game's files need).

#include "content/DataFileError.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace content {

// Metres: no level is wider, no piece larger; the default bound of a vector field.
inline constexpr float kLargestExtent = 1000.0f;

inline constexpr std::size_t kMaxDataFileBytes = 1024 * 1024;
inline constexpr std::size_t kMaxDataFileDepth = 16;  // objects and lists inside each other
inline constexpr std::size_t kMaxTextLength = 1000;   // bytes of a title, briefing or name

using json = nlohmann::json;

// One JSON object being read, with its path for messages. Keys it was not
// asked for are faults (a misspelt key would otherwise be silently ignored):
// finish() checks for them once every field has been read.
class JsonFields {
public:
    JsonFields(const json& j, std::string path, const std::string& file) : j_(j), path_(std::move(path)), file_(file) {
        if (!j_.is_object()) fail(path_, "is not an object");
    }
    void finish() const {
        for (const auto& [key, value] : j_.items())
            if (!asked_.count(key)) fail(at(key), "is not a field of this object");
    }
    JsonFields(const JsonFields&) = delete;
    JsonFields& operator=(const JsonFields&) = delete;

    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw DataFileError(file_, field, what);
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
    glm::vec3 vec3(std::string_view key, float lo = -kLargestExtent, float hi = kLargestExtent) {
        return vec3At(need(key), at(key), lo, hi);
    }
    glm::vec2 vec2(std::string_view key, float lo, float hi) {
        const json& v = need(key);
        if (!v.is_array() || v.size() != 2) fail(at(key), "is not a list of 2 numbers");
        return {numberAt(v[0], at(key) + "[0]", lo, hi), numberAt(v[1], at(key) + "[1]", lo, hi)};
    }
    glm::vec3 color(std::string_view key) { return vec3(key, 0.0f, 1.0f); }
    // A list of at most `most` items.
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
        // Judged as the float it is kept as: the bounds are floats, and 0.05
        // written in a file must meet a least of 0.05 however each rounds.
        const float f = static_cast<float>(d);
        if (!(f >= lo && f <= hi)) fail(field, fmt::format("is {}, not in {}..{}", d, lo, hi));
        return f;
    }
    glm::vec3 vec3At(const json& v, const std::string& field, float lo = -kLargestExtent, float hi = kLargestExtent) const {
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

// "list[i]", the path of a list's element in messages.
inline std::string itemPath(const std::string& list, std::size_t i) { return fmt::format("{}[{}]", list, i); }

// A text field that must be one of the names; the message lists them.
template <class Enum, std::size_t N>
Enum choice(JsonFields& o, std::string_view key, const std::array<std::pair<std::string_view, Enum>, N>& names) {
    const std::string s = o.text(key);
    for (const auto& [name, value] : names)
        if (s == name) return value;
    std::string options;
    for (const auto& [name, value] : names) options += (options.empty() ? "" : ", ") + std::string(name);
    o.fail(o.at(key), fmt::format("is \"{}\", not one of {}", s, options));
}

// The file's text parsed as JSON: a syntax fault, a key twice in one object,
// a number no double holds (named by field and line), text over the size cap
// or nesting over the depth cap throws.
json parseJson(std::string_view text, const std::string& file);
// The whole file, when it is a regular file (after links) within the size cap.
std::string readDataFile(const std::filesystem::path& path);

// Runs a reader of the file's fields; any exception but DataFileError (one
// the field checks missed, running out of memory) becomes a DataFileError
// of the file, so a bad file can only ever stop the start with exit 6.
template <class Read>
auto readGuarded(const std::string& file, Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const DataFileError&) {
        throw;
    } catch (const std::exception& e) {
        throw DataFileError(file, "", e.what());
    }
}

}  // namespace content
