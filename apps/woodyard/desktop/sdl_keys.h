// SDL scancodes to the engine's key codes. Scancodes name the physical key, so WASD stays where
// it is on any keyboard layout.
#pragma once

#include <SDL_scancode.h>

#include "engine/input/key_code.h"

namespace woodyard::desktop {

// KeyCode::None for keys the engine does not know.
engine::KeyCode KeyFromScancode(SDL_Scancode code);

}  // namespace woodyard::desktop
