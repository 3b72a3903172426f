#pragma once
// The default decimal text of a float: the general format with at most 7
// significant digits, trailing zeros dropped, so representation noise never
// reaches the screen (30.000002 -> "30", 0.1 -> "0.1", 1234567.9 ->
// "1234568", 12345678 -> "1.234568E+07", 0.00001 -> "1E-05").

#include <string>

namespace engine {

std::string floatText(float value);

}  // namespace engine
