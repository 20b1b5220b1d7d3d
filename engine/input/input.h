// Input: the static facade game code polls (keys, mouse buttons, touches), over the current
// world's InputSystem. With no world every query reads as nothing pressed.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Stationary;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  // Button 0 is the primary pointer (left mouse button or first finger).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin bottom-left.
  static Vec2 mousePosition();

  // Pointers held down this frame plus those lifted this frame, by id.
  static int touchCount();
  // A default Touch when `index` is out of range.
  static Touch GetTouch(int index);

  // "Horizontal" (A/D, arrows) and "Vertical" (S/W, arrows): -1, 0 or 1; 0 for other names.
  static float GetAxisRaw(std::string_view axis);
};

}  // namespace engine
