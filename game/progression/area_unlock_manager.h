// AreaUnlockManager: the region's areas in the order they are sold; the area panel offers the
// first one still locked.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/locked_object.h"

namespace woodyard {

class AreaUnlockManager : public engine::Component {
 public:
  static inline engine::Ref<AreaUnlockManager> instance;

  std::vector<engine::Ref<PricedLockedObject>> areaUnlocks;

  // Null when every area is open.
  PricedLockedObject* GetCurrentArea() const;

  void Awake() override;
};

}  // namespace woodyard
