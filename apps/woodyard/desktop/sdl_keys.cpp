// SDL scancodes to the engine's key codes.
#include "apps/woodyard/desktop/sdl_keys.h"

namespace woodyard::desktop {

// Maps a scancode in two stages: contiguous runs are converted by their offset from the first key
// of the run, then a switch handles the single keys. The function keeps no state, and a scancode
// matched by neither stage gives KeyCode::None.
engine::KeyCode KeyFromScancode(SDL_Scancode code) {
  using engine::KeyCode;
  // SDL numbers the letters, digits and F1-F12 each as one run, as the engine does.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    // D is three past A in SDL, so it becomes KeyCode::A + 3; this holds only while both enums
    // keep their runs unbroken and in the same order.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  }
  // SDL places 0 after 9, so the run stops at 9 and 0 has its own case below.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys give Return, so callers cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

}  // namespace woodyard::desktop
