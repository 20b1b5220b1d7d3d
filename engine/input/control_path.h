// ControlPath: a control path ("<Keyboard>/w", "<Gamepad>/leftStick") resolved once into what it
// reads, so that actions polled every frame do no string work. InputSystem::ReadControl gives the
// same value for a resolved path as for its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"

namespace engine {

struct ControlPath {
  enum class Kind : uint8_t {
    None,         // a keyboard path naming no key: reads zero
    Key,          // `key`
    AnyKey,       // "<Keyboard>/anyKey"
    Pointer0,     // the left mouse button, "<Pointer>/press", "<Touchscreen>/press"
    MouseButton,  // `button` 1 (right) or 2 (middle)
    Free,         // a free 2D control, under `lowered`
  };

  ControlPath() = default;
  explicit ControlPath(std::string_view path);

  Kind kind = Kind::None;
  KeyCode key = KeyCode::None;
  uint8_t button = 0;
  std::string lowered;  // the whole path in lower case, the free control's key
};

}  // namespace engine
