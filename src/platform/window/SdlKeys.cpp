/*
 * Translates between SDL key codes and KeyCode in both directions. Digits and letters are mapped
 * by their offset within a range, the remaining keys by a switch. The two functions must be kept
 * in step, since a key added to only one of them would not survive the round trip.
 */
#include "platform/window/SdlKeys.h"

namespace engine {

KeyCode keyCodeFromSdl(SDL_Keycode key) {
    // Relies on the digits, and below them the letters, being consecutive in both enums. SDLK_c,
    // for example, is offset 2 from SDLK_a and becomes the value 2 above KeyCode::A.
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        // Both Enter keys become Return, so the way back gives SDLK_RETURN for either.
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

SDL_Keycode sdlFromKeyCode(KeyCode key) {
    const int k = static_cast<int>(key);
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return SDLK_0 + (k - static_cast<int>(KeyCode::Alpha0));
    if (key >= KeyCode::A && key <= KeyCode::Z) return SDLK_a + (k - static_cast<int>(KeyCode::A));
    switch (key) {
        case KeyCode::Space: return SDLK_SPACE;
        case KeyCode::Return: return SDLK_RETURN;
        case KeyCode::Escape: return SDLK_ESCAPE;
        case KeyCode::Tab: return SDLK_TAB;
        case KeyCode::Backspace: return SDLK_BACKSPACE;
        case KeyCode::LeftShift: return SDLK_LSHIFT;
        case KeyCode::RightShift: return SDLK_RSHIFT;
        case KeyCode::LeftControl: return SDLK_LCTRL;
        case KeyCode::RightControl: return SDLK_RCTRL;
        case KeyCode::UpArrow: return SDLK_UP;
        case KeyCode::DownArrow: return SDLK_DOWN;
        case KeyCode::LeftArrow: return SDLK_LEFT;
        case KeyCode::RightArrow: return SDLK_RIGHT;
        // None ends here, as does a KeyCode without a case above.
        default: return SDLK_UNKNOWN;
    }
}

}  // namespace engine
