/*
 * Turns a float into display text, spelling out NaN and infinities before fmt formats ordinary
 * values.
 */
#include "platform/core/FloatText.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

std::string floatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0.0f ? "-Infinity" : "Infinity";
    return fmt::format("{:.7G}", value);
}

}  // namespace engine
