// KeyCode: the keyboard keys the platform reports, with their names as the game's code and the
// action map's control paths ("<Keyboard>/w", "<Keyboard>/upArrow") spell them.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "W", "UpArrow", "Alpha1", ... ; "None" for out-of-range values.
std::string_view KeyCodeName(KeyCode key);
// Control name in a keyboard path: "w", "upArrow", "1", "enter", ...
std::string_view KeyControlName(KeyCode key);
// Accepts either spelling, case-insensitively; KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace engine
