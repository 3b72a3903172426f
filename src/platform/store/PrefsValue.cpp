/*
 * Turns stored values into text: typeName names the kind, formatValue renders the content, and
 * formatEntry joins both with the key.
 */
#include "platform/store/PrefsValue.h"

#include <fmt/format.h>

namespace engine {

std::string_view typeName(PrefsType type) noexcept {
    switch (type) {
        case PrefsType::Int: return "int";
        case PrefsType::Float: return "float";
        case PrefsType::String: return "string";
    }
    // Reached only when a cast produced a PrefsType outside the three enumerators.
    return "unknown";
}

std::string formatValue(const PrefsValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        return *s;
    }
    // fmt's "{}" for float is the shortest round-trip form.
    return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

std::string formatEntry(const PrefsEntry& entry) {
    // Key "lives" holding the int 3 gives lives, int and 3, separated by tabs.
    return fmt::format("{}\t{}\t{}", entry.key, typeName(typeOf(entry.value)), formatValue(entry.value));
}

}  // namespace engine
