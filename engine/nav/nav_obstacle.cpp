// NavObstacle: joins the service's obstacle list while enabled.
#include "engine/nav/nav_obstacle.h"

#include "engine/nav/navigation_service.h"

namespace engine {

void NavObstacle::OnEnable() {
  if (NavigationService* s = NavigationService::Current()) s->AddObstacle(*this);
}

void NavObstacle::OnDisable() {
  if (World* w = World::Current()) {
    if (auto* s = w->FindService<NavigationService>()) s->RemoveObstacle(*this);
  }
}

}  // namespace engine
