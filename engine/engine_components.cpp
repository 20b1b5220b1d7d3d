// RegisterEngineComponents: one call per engine module that has components to register, then the
// scenario commands. This file sits above every module, so no module has to know the others.
#include "engine/engine_components.h"

#include "engine/anim/anim_registration.h"
#include "engine/audio/audio_registration.h"
#include "engine/input/input_registration.h"
#include "engine/nav/nav_registration.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/render_registration.h"
#include "engine/scenario/scenario_registration.h"
#include "engine/ui/ui_registration.h"

namespace engine {

void RegisterEngineComponents() {
  // Registering twice replaces, so calling this again (tests, restart) is harmless.
  RegisterPhysicsComponents();
  RegisterNavComponents();
  RegisterAnimComponents();
  RegisterRenderComponents();
  RegisterAudioComponents();
  RegisterUiComponents();
  RegisterInputComponents();
  RegisterScenarioCommands();
}

}  // namespace engine
