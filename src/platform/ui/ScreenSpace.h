#pragma once
// ScreenSpace: how the UI's reference screen maps onto the window.
//
// Scenes author their UI in pixels of kAuthoredScreen (origin bottom-left). A
// window of another aspect gets a reference screen of its own aspect that just
// contains the authored one: a wider window keeps the height (720) and grows
// the width (2400x1080 -> 1600x720), a narrower one keeps the width (1280) and
// grows the height (1024x768 -> 1280x960), so nothing authored ever shrinks
// below its authored reference size and a 4:3 tablet's top row keeps its
// room. The reference screen then fills the window exactly (uniform scale, no
// offset); anchored nodes follow their edge of it (SafeArea.h), the rest stay
// centred. The 3D view fills the window with its vertical field of view.
//
// The window front end converts pointer positions with toReference(); the
// renderer places UI with toWindow(): one is the other's inverse. Headless runs
// keep window == reference (scale 1, no offset).

#include "platform/core/ScreenShape.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

inline constexpr glm::vec2 kReferenceScreen = kAuthoredScreen;

// The reference screen a window of `window` pixels shows.
inline glm::vec2 referenceScreenFor(glm::vec2 window) {
    if (window.x <= 0.0f || window.y <= 0.0f) return kAuthoredScreen;
    const float aspect = window.x / window.y;
    const float authoredAspect = kAuthoredScreen.x / kAuthoredScreen.y;
    if (aspect >= authoredAspect) return {kAuthoredScreen.y * aspect, kAuthoredScreen.y};
    return {kAuthoredScreen.x, kAuthoredScreen.x / aspect};
}

struct ScreenSpace {
    glm::vec2 reference = kReferenceScreen;  // pixels the UI is laid out in
    glm::vec2 window{1280.0f, 720.0f};     // framebuffer pixels

    // A screen space that follows the window's shape.
    static ScreenSpace following(glm::vec2 windowPixels) { return {referenceScreenFor(windowPixels), windowPixels}; }

    float scale() const { return glm::min(window.x / reference.x, window.y / reference.y); }
    glm::vec2 offset() const { return (window - reference * scale()) * 0.5f; }

    glm::vec2 toReference(glm::vec2 windowPixels) const { return (windowPixels - offset()) / scale(); }
    glm::vec2 toWindow(glm::vec2 referencePixels) const { return referencePixels * scale() + offset(); }
};

}  // namespace engine
