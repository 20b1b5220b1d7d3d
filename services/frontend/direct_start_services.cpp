// DirectStartServices: the services for a region that was not reached through the splash.
#include "services/frontend/direct_start_services.h"

#include "engine/core/log.h"
#include "services/ads/ad_controller.h"

namespace woodyard {

void DirectStartServices::Awake() {
  if (AdController::instance) return;
  engine::Log(
      "The services were not started from the splash (the scene was loaded directly): "
      "starting them from " +
      servicesTemplate.path());
  // Inside the scene's wake-up this wakes the services at once, before the objects after this one.
  servicesTemplate.Instantiate();
}

}  // namespace woodyard
