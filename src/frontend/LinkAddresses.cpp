/*
 * Returns the FPS_ address macros, fixed at build time, as string views.
 */
#include "frontend/LinkAddresses.h"

namespace links {

std::string_view gameStorePage() { return FPS_GAME_STORE_PAGE; }
std::string_view developerPage() { return FPS_DEVELOPER_PAGE; }
std::string_view privacyPolicy() { return FPS_PRIVACY_POLICY; }

}  // namespace links
