// AreaUnlockManager: the next area on sale.
#include "game/progression/area_unlock_manager.h"

namespace woodyard {

void AreaUnlockManager::Awake() {
  instance = this;
}

PricedLockedObject* AreaUnlockManager::GetCurrentArea() const {
  for (const auto& ref : areaUnlocks) {
    if (PricedLockedObject* area = ref.get(); area && area->Locked()) return area;
  }
  return nullptr;
}

}  // namespace woodyard
