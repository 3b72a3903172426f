/*
 * Looks up the shared colours by the names screen files use, and joins those names into one list
 * for messages.
 */
#include "content/scenes/ScreenPalette.h"

#include <array>
#include <utility>

namespace content::palette {

namespace {
// The row order is the order names() prints. The array's size is written out, so a new colour
// needs the count raised too.
constexpr std::array<std::pair<std::string_view, glm::vec4>, 15> kNamed = {{
    {"panel", kPanel},
    {"button", kButton},
    {"warning", kWarning},
    {"field", kField},
    {"white", kText},
    {"card", kCard},
    {"dim", kDim},
    {"clear", kClear},
    {"topBar", kTopBar},
    {"gold", kGold},
    {"go", kGo},
    {"offer", kOffer},
    {"notChosen", kNotChosen},
    {"dotDim", kDotDim},
    {"lockGrey", kLockGrey},
}};
}  // namespace

std::optional<glm::vec4> named(std::string_view name) {
    for (const auto& [n, colour] : kNamed)
        if (n == name) return colour;
    return std::nullopt;
}

std::string names() {
    std::string out;
    for (const auto& [n, colour] : kNamed) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

}  // namespace content::palette
