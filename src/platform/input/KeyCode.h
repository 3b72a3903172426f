#pragma once
// Keyboard keys the game tests for. Values are our own; front ends map to them.

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Count
};

// "Alpha7", "E", "Space"...; the runner's `key NAME` uses these names.
std::optional<KeyCode> keyCodeFromName(std::string_view name);
std::string_view keyCodeName(KeyCode key);

}  // namespace engine
