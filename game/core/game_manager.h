// GameManager: a region scene's save-key prefix, its item-definition database and the ad start-up
// of the scene (the timed ad break at creation, the banner choice at start).
//
// Per-region save keys are the bare concatenation of `saveKeyPrefix` with a fixed word and/or an
// object's id ("R1" + "Cash"). The prefix is read from the start step on, never in a creation step.
#pragma once

#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class ResourceDatabase;

class GameManager : public engine::Component {
 public:
  static constexpr const char* kFirstTimeKey = "FirstTime";

  // The last manager created; never cleared (a handle, so it tests false once its scene is gone).
  static inline engine::Ref<GameManager> instance;
  // The second network's collapsible banner was requested in this process.
  static inline bool collapsableBannerShownThisSession = false;

  std::string saveKeyPrefix;
  engine::AssetRef<ResourceDatabase> resourceDatabase;

  // `instance`'s prefix; "" with an error line when the scene has no manager.
  static std::string SaveKeyPrefix();

  void Awake() override;
  void Start() override;
};

}  // namespace woodyard
