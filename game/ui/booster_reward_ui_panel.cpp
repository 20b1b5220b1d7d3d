// BoosterRewardUiPanel: the offer's texts and its rewarded-ad button.
#include "game/ui/booster_reward_ui_panel.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/while_alive.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/progression/booster_collectible.h"
#include "services/ads/ads_manager.h"

namespace woodyard {

std::string BoosterRewardUiPanel::ExpiresText(float duration) {
  // Written as a negated comparison so that NaN also gives the empty text; NaN would pass a plain
  // `duration <= 0` test and reach the integer casts.
  if (!(duration > 0)) return "";
  const int minutes = static_cast<int>(duration / 60.0f);
  const int seconds = static_cast<int>(std::fmod(duration, 60.0f));
  std::string text = "Expires in " + std::to_string(minutes) + "m";
  // Fractions are cut off before this test, so 60.5 gives 1 minute and 0 seconds and reads
  // "Expires in 1m", while 90 reads "Expires in 1m30s".
  if (seconds >= 1) text += std::to_string(seconds) + "s";
  return text;
}

void BoosterRewardUiPanel::SetUp(BoosterCollectible* offered) {
  // Stored even when null, which withdraws the former pickup: RewardButton then only logs a
  // warning. The image and texts keep their previous contents in that case.
  collectible = offered;
  if (!offered) return;
  const BoosterData& data = offered->boosterData;
  if (engine::Image* i = boosterImage.get()) i->sprite = data.icon;
  if (engine::Text* t = boosterNameText.get()) t->SetText(data.name);
  if (engine::Text* t = boosterDescriptionText.get()) t->SetText(data.description);
  if (engine::Text* t = boosterTimerText.get()) t->SetText(ExpiresText(data.duration));
}

void BoosterRewardUiPanel::RewardButton() {
  BoosterCollectible* offered = collectible.get();
  if (!offered) {
    engine::LogWarning("BoosterRewardUiPanel: no pickup on offer");
    return;
  }
  // The reward belongs to the pickup offered at the tap, even if the panel shows another by then.
  engine::Ref<BoosterCollectible> taken(offered);
  // The placement is read from the pickup at the tap. WhileAlive ties the whole reward to the
  // panel, so if the panel is destroyed during the ad the pickup is not taken either.
  AdsManager::ShowRewardedAd(offered->boosterData.rewardAdPlacement,
                             engine::WhileAlive(this, [taken](BoosterRewardUiPanel& panel) {
                               SoundManager::PlayButtonSound();
                               HapticFeedbackManager::TapPeekVibrate();
                               // The pickup may have gone while the ad ran; the panel is closed
                               // all the same.
                               if (BoosterCollectible* c = taken.get()) c->Despawn(true);
                               panel.ClosePanel();
                             }));
}

}  // namespace woodyard
