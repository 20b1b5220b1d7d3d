// ScenarioSteering: which object the on-screen stick moves, for the scenario command that steers
// it (`stick X Y`, which only holds the stick, is registered with the engine's components):
//
//   walk-to "PATH" [RADIUS] each frame push the stick from the steered object toward the object at
//                           PATH, in the x/z plane, until within RADIUS (default 0.5) of it; fails
//                           after 60 s of game time. Over walkable ground (see NavigationService)
//                           it heads for the next corner of a navigation-mesh path, so it walks
//                           around obstacles; else straight at the target. It lets go at the end.
//
// The steered object is the one game code names as the ControlledObject (the control switcher);
// when none is named, or it is gone or inactive, the first active and enabled CharacterMover's
// object. The
// stick maps to the world as seen by a camera looking along +z rotated by stickYaw degrees about
// y: stick up is that camera's forward, stick right its right.
#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

class ScenarioSteering {
 public:
  static GameObject* SteeredObject();

  static void SetStickYaw(float degrees);
  static float stickYaw();
  // The stick value that moves along `worldDirection` (its x/z part), at full tilt.
  static Vec2 StickFor(Vec3 worldDirection);
};

// Registers `walk-to` with ScenarioHooks (RegisterScenarioCommands calls it).
void RegisterSteeringHooks();

}  // namespace engine
