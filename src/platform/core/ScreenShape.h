#pragma once
// ScreenShape: the size of the UI's reference screen for the window in use and
// the strips of it a device keeps for itself (a notch, rounded corners), all
// in reference pixels (origin bottom-left).
//
// Scenes are authored on kAuthoredScreen; a window of another aspect gets a
// reference screen of its own aspect that contains the authored one (see
// ScreenSpace), and anchored nodes follow their edge of it. The front end sets
// the shape (at start and whenever the window changes); headless runs keep the
// authored screen with no insets.

#include <glm/vec2.hpp>

namespace engine {

// The screen every scene's UI is authored in, pixels.
inline constexpr glm::vec2 kAuthoredScreen{1280.0f, 720.0f};

// Reference pixels taken at each edge.
struct SafeArea {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    SafeArea& operator+=(const SafeArea& o) {
        left += o.left;
        top += o.top;
        right += o.right;
        bottom += o.bottom;
        return *this;
    }
    friend bool operator==(const SafeArea&, const SafeArea&) = default;
};

struct ScreenShape {
    glm::vec2 size = kAuthoredScreen;
    SafeArea insets;  // the device's own; an ad banner's are added by the layout

    friend bool operator==(const ScreenShape&, const ScreenShape&) = default;
};

}  // namespace engine
