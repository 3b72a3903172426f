#pragma once
// Reading the words of a scenario command: two-way switches (numbers are in NumberText.h).

#include "app/NumberText.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// true for `yes`, false for `no`, nullopt for anything else.
inline std::optional<bool> toSwitch(const std::string& s, std::string_view yes, std::string_view no) {
    if (s == yes) return true;
    if (s == no) return false;
    return std::nullopt;
}

}  // namespace app
