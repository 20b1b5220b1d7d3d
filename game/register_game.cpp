/*
 * Gathers the per-module registration functions behind one entry point and runs them in a fixed
 * order, services first and progression last. It keeps no state of its own, and a new module joins
 * by adding its call to the list.
 */
#include "game/register_game.h"

#include "game/control/control_registration.h"
#include "game/core/core_registration.h"
#include "game/production/assistant_registration.h"
#include "game/production/chopping_registration.h"
#include "game/production/converter_truck_registration.h"
#include "game/production/pad_registration.h"
#include "game/production/production_registration.h"
#include "game/progression/progression_registration.h"
#include "services/services_registration.h"

namespace woodyard {

void RegisterGameComponents() {
  RegisterServiceComponents();
  RegisterCoreComponents();
  RegisterControlComponents();
  RegisterProductionComponents();
  RegisterConverterAndTruckComponents();
  RegisterChoppingComponents();
  RegisterPadComponents();
  RegisterAssistantComponents();
  RegisterProgressionComponents();
}

}  // namespace woodyard
