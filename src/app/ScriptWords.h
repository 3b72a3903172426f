#pragma once
// Reading the words of a scenario command: numbers and two-way switches.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// A decimal number, with an optional leading '+'; nullopt for anything else.
inline std::optional<double> toNumber(const std::string& s) {
    double v = 0.0;
    const char* begin = s.data() + (s.starts_with('+') ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// true for `yes`, false for `no`, nullopt for anything else.
inline std::optional<bool> toSwitch(const std::string& s, std::string_view yes, std::string_view no) {
    if (s == yes) return true;
    if (s == no) return false;
    return std::nullopt;
}

}  // namespace app
