// RegisterScenarioCommands: `press` and `stick` here, `walk-to` in scenario_steering.cpp.
#include "engine/scenario/scenario_registration.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scenario_hooks.h"
#include "engine/core/world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/scenario/scenario_number.h"
#include "engine/scenario/scenario_steering.h"
#include "engine/ui/ui_press.h"

namespace engine {
namespace {

// Implements scenario commands as functions that check their arguments, act on the world, and
// return false with a message in error when they cannot. RegisterScenarioCommands binds them to
// their command words.
bool Press(ScenarioContext& ctx, const ScenarioArgs& args, std::string& error) {
  if (args.size() != 1) {
    error = "press takes one object path";
    return false;
  }
  GameObject* object = ctx.FindObject(args[0], false);
  if (!object) {
    error = "no active object at \"" + args[0] + "\"";
    return false;
  }
  if (!ui::Press(*object)) {
    error = "\"" + args[0] + "\" could not be pressed (see the log)";
    return false;
  }
  return true;
}

// Holds the control the move action reads, which the on-screen stick writes too.
bool Stick(ScenarioContext& ctx, const ScenarioArgs& args, std::string& error) {
  if (args.size() != 2) {
    error = "stick takes X and Y";
    return false;
  }
  float x = 0;
  float y = 0;
  // Both numbers are parsed before the stick is touched, so a bad Y leaves the stick as it was.
  if (!ParseScenarioNumber(args[0], x) || !ParseScenarioNumber(args[1], y)) {
    error = "stick X and Y must be numbers";
    return false;
  }
  // Clamping the length keeps the direction: 3 4 becomes 0.6 0.8, while 0.5 0 passes unchanged.
  // Giving 0 0 centres the stick.
  ctx.world().Service<InputSystem>().SetVirtualStick(InputActionMap::kLeftStickPath,
                                                     Vec2{x, y}.ClampMagnitude(1.0f));
  return true;
}

}  // namespace

void RegisterScenarioCommands() {
  ScenarioHooks::Register("press", Press);
  ScenarioHooks::Register("stick", Stick);
  // The steering command registers itself in its own module, so this call is what makes it
  // available along with the two above.
  RegisterSteeringHooks();
}

}  // namespace engine
