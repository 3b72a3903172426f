#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The numbering is the variant index and also the type code written to disk,
// so it must never be reordered.
enum class PrefsType : std::uint8_t { Int = 0, Float = 1, String = 2 };

using PrefsValue = std::variant<std::int32_t, float, std::string>;

inline PrefsType typeOf(const PrefsValue& value) noexcept {
    return static_cast<PrefsType>(value.index());
}

// "int", "float" or "string".
std::string_view typeName(PrefsType type) noexcept;

// Ints in decimal, floats as the shortest text that reads back to the same
// float, strings verbatim.
std::string formatValue(const PrefsValue& value);

struct PrefsEntry {
    std::string key;
    PrefsValue value;
};

// One line of the runner's dump: key<TAB>type<TAB>value (no newline).
std::string formatEntry(const PrefsEntry& entry);

}  // namespace engine
