// PricedObjectUnlockButton: a button that buys a priced lock outright for its whole price (what
// was paid on a pad is neither counted nor changed). A price of 0 or less shows "FREE".
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace woodyard {

class PricedLockedObject;

class PricedObjectUnlockButton : public engine::Component {
 public:
  static constexpr const char* kFreeText = "FREE";

  engine::Ref<PricedLockedObject> lockedObject;
  engine::Ref<engine::Text> priceText;

  void Start() override;
  // Does nothing for an open lock, so a second click cannot charge again.
  void OnClick();
};

}  // namespace woodyard
