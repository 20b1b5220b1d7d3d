// RegisterEngineComponents: one call per engine layer that has components to register, plus the
// scenario commands that drive the UI and the stick.
#include "engine/engine_components.h"

#include <string>

#include "engine/anim/anim_registration.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_registration.h"
#include "engine/core/scenario_hooks.h"
#include "engine/input/input_registration.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_registration.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/render_registration.h"
#include "engine/scenario/scenario_steering.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_registration.h"

namespace engine {
namespace {

// The move action reads this control; the on-screen stick and the scenario `stick` write it.
constexpr const char* kStickPath = "<Gamepad>/leftStick";

void RegisterUiScenarioCommands() {
  ScenarioHooks::Register("press", [](ScenarioContext& ctx, const ScenarioArgs& args,
                                      std::string& error) {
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
  });
  ScenarioHooks::Register("stick", [](ScenarioContext& ctx, const ScenarioArgs& args,
                                      std::string& error) {
    if (args.size() != 2) {
      error = "stick takes X and Y";
      return false;
    }
    float x = 0;
    float y = 0;
    try {
      x = std::stof(args[0]);
      y = std::stof(args[1]);
    } catch (...) {
      error = "stick X and Y must be numbers";
      return false;
    }
    InputSystem& input = ctx.world().Service<InputSystem>();
    input.SetVirtualStick(kStickPath, Vec2{x, y}.ClampMagnitude(1.0f));
    return true;
  });
}

}  // namespace

void RegisterEngineComponents() {
  // Registering twice replaces, so calling this again (tests, restart) is harmless.
  RegisterPhysicsComponents();
  RegisterNavComponents();
  RegisterAnimComponents();
  RegisterRenderComponents();
  RegisterAudioComponents();
  RegisterUiComponents();
  RegisterInputComponents();
  RegisterUiScenarioCommands();
  RegisterSteeringHooks();
}

}  // namespace engine
