// ControlledObject: the object the player's input moves right now. Game code that hands control
// over (the control switcher) names it; code that drives the input on the player's behalf (the
// scenario runner's `walk-to`) reads it, so neither knows the other. Held weakly: a destroyed
// object reads as none. Process-wide, main thread only.
#pragma once

namespace engine {

class GameObject;

class ControlledObject {
 public:
  static void Set(GameObject* object);
  // Null when none was named or it is gone.
  static GameObject* Get();
};

}  // namespace engine
