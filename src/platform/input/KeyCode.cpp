/*
 * Converts between key codes and their names through a single table indexed by the code's numeric
 * value.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
// Entries follow the enum's order, because the index is the key's value: "A" sits at 11. A name
// missing here would shift those after it onto the wrong keys.
constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> kNames = {
    "None",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
};
}  // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    // Starts past index 0, so the text "None" gives nullopt like an unknown name.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view keyCodeName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace engine
