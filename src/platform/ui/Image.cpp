/*
 * Keeps the shown fraction within 0 to 1: 1.3 becomes 1.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace engine
