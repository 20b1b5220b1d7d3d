// InAppLoadingMenu: the overlay's removal.
#include "services/frontend/in_app_loading_menu.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace woodyard {

void InAppLoadingMenu::destroyMe() {
  engine::Destroy(&transform().root().gameObject());
}

}  // namespace woodyard
