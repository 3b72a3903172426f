#pragma once

#include <string_view>

namespace engine {

// Decides whether openUrl may hand an address to the browser launcher.
// Accepted: http:// or https:// (scheme in any case) followed by a non-empty rest
// that holds no control characters (ASCII or UTF-8 encoded C1), spaces or
// backslashes. The fixed scheme prefix also keeps the address from being read
// as an option by the launcher.
bool isOpenableUrl(std::string_view url);

} // namespace engine
