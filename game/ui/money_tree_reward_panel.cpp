// MoneyTreeRewardPanel: the offer text and the rewarded-ad button.
#include "game/ui/money_tree_reward_panel.h"

#include "engine/core/while_alive.h"
#include "game/progression/currency_manager.h"
#include "services/ads/ads_manager.h"

namespace woodyard {

std::string MoneyTreeRewardPanel::OfferText(int val) {
  return "Get $" + std::to_string(val) + " more!";
}

void MoneyTreeRewardPanel::SetPanel(int val) {
  rewardAmount = val;
  if (engine::Text* text = cashAmountText.get()) text->SetText(OfferText(val));
}

void MoneyTreeRewardPanel::RewardButton() {
  AdsManager::ShowRewardedAd(
      kRewardPlacement, engine::WhileAlive(this, [](MoneyTreeRewardPanel& panel) {
        panel.ClosePanel();
        // The amount on offer is read when the icons arrive; a panel gone by then still pays
        // what it offered at the reward.
        const int offered = panel.rewardAmount;
        CurrencyManager::AnimateCash([self = engine::Ref<MoneyTreeRewardPanel>(&panel), offered] {
          const int reward = self ? self->rewardAmount : offered;
          CurrencyManager::SetCash(SaturatingAdd(reward, CurrencyManager::Cash()));
        });
      }));
}

}  // namespace woodyard
