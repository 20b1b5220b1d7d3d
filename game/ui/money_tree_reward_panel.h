// MoneyTreeRewardPanel: the offer queued when a money tree is felled: watch a rewarded ad for
// another tree's worth of cash ("Get $80 more!").
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

class MoneyTreeRewardPanel : public UiPanel {
 public:
  static constexpr const char* kRewardPlacement = "Get_money_treecsh";

  engine::Ref<engine::Text> cashAmountText;
  int rewardAmount = 0;

  void SetPanel(int val);
  // Asks for the rewarded ad; its reward closes the panel and pays rewardAmount once the cash
  // icons have flown.
  void RewardButton();

  // "Get $" + val + " more!"
  static std::string OfferText(int val);
};

}  // namespace woodyard
