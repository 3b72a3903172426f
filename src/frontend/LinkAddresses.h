#pragma once
// The addresses the front end opens in the system browser. They are build
// settings (CMake cache variables), so a release build can point them
// elsewhere without touching code.

#include <string_view>

namespace links {

std::string_view gameStorePage();
std::string_view developerPage();
std::string_view privacyPolicy();

}  // namespace links
