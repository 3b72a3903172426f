#pragma once
// ScreenSpace: how the UI's reference screen maps onto the window.
//
// Scenes author their UI in pixels of a fixed reference screen (origin
// bottom-left). A window of another size shows that screen scaled uniformly
// to fit and centred; the 3D view always fills the window. The window front
// end converts pointer positions with toReference(); the renderer places UI
// with toWindow(). Headless runs keep window == reference (scale 1, no offset).

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// The screen every scene's UI is authored in, pixels.
inline constexpr glm::vec2 kReferenceScreen{1280.0f, 720.0f};

struct ScreenSpace {
    glm::vec2 reference = kReferenceScreen;  // pixels the scenes are authored in
    glm::vec2 window{1280.0f, 720.0f};     // framebuffer pixels

    float scale() const { return glm::min(window.x / reference.x, window.y / reference.y); }
    glm::vec2 offset() const { return (window - reference * scale()) * 0.5f; }

    glm::vec2 toReference(glm::vec2 windowPixels) const { return (windowPixels - offset()) / scale(); }
    glm::vec2 toWindow(glm::vec2 referencePixels) const { return referencePixels * scale() + offset(); }
};

}  // namespace engine
