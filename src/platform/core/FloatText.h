#pragma once
// The default decimal text of a 32-bit float: at most 7 significant digits,
// trailing zeros dropped, scientific past that ("30", "1234568",
// "1.234568E+07", "1E-05").

#include <fmt/format.h>

#include <string>

namespace engine {

inline std::string floatText(float value) { return fmt::format("{:.7G}", static_cast<double>(value)); }

}  // namespace engine
