#pragma once
// SDL key codes as the game's KeyCode (None for keys the game does not use).

#include "platform/input/KeyCode.h"

#include <SDL2/SDL_keycode.h>

namespace engine {

KeyCode keyCodeFromSdl(SDL_Keycode key);
// The SDL key that stands for `key` (SDLK_UNKNOWN for None); keyCodeFromSdl reads it back.
SDL_Keycode sdlFromKeyCode(KeyCode key);

}  // namespace engine
