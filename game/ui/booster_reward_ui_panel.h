// BoosterRewardUiPanel: the one panel every booster pickup opens. It shows the pickup the player
// stands on; its button plays a rewarded ad at that booster's placement, whose reward takes the
// pickup and closes the panel.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

class BoosterCollectible;

class BoosterRewardUiPanel : public UiPanel {
 public:
  engine::Ref<engine::Image> boosterImage;
  engine::Ref<engine::Text> boosterNameText;
  engine::Ref<engine::Text> boosterDescriptionText;
  engine::Ref<engine::Text> boosterTimerText;
  engine::Ref<BoosterCollectible> collectible;

  void SetUp(BoosterCollectible* offered);
  void RewardButton();

  // "Expires in 1m30s", "Expires in 1m", "Expires in 0m30s"; empty for no duration.
  static std::string ExpiresText(float duration);
};

}  // namespace woodyard
