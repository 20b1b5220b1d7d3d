// AnalyticsManager: the older analytics front of the monetisation layer, kept as a persistent
// singleton for the scenes that carry it. Every event operation is empty: the analytics this
// build sends go through TovaAnalysisManager.
#pragma once

#include <string>

#include "services/core/generic_singleton.h"

namespace woodyard {

class AnalyticsManager : public GenericSingletonClass<AnalyticsManager> {
 public:
  enum class rewardedstate {
    FREE_COINS = 0,
    EXTRA_LIFE = 1,
    POWER_INCREASE = 2,
    HEALTH_INCREASE = 3,
    UNLOCK_LEVEL = 4,
    NO_VIDEO = 5,
    UNLOCK_PLAYER = 6,
    DOUBLE_COINS = 7,
  };
  enum class levelState {
    LEVEL_STARTED = 0,
    LEVEL_ENDED = 1,
    HIGH_LEVEL_STARTED = 2,
    HIGH_LEVEL_ENDED = 3,
    OTHER_MODES = 4,
  };

  bool TimeSpentAnalytics = true;

  // Cross-promotion.
  void CrossPromoShown() {}
  void CrossPromoClicked() {}
  void CrossPromoClosed() {}
  // Privacy consent.
  void PrivacyPolicyShown() {}
  void PrivacyPolicyAccepted() {}
  void PrivacyPolicyDeclined() {}
  // House ads.
  void HouseAdShown() {}
  void HouseAdClicked() {}
  void HouseAdClosed() {}
  // Levels.
  void LevelStarted(int /*level*/) {}
  void LevelCompleted(int /*level*/) {}
  void LevelFailed(int /*level*/) {}
  void LevelRestarted(int /*level*/) {}
  void LevelEvent(levelState /*state*/, int /*level*/) {}
  void HighLevelStarted(int /*level*/) {}
  void HighLevelEnded(int /*level*/) {}
  void OtherModeStarted(const std::string& /*mode*/) {}
  // Rewards.
  void RewardedAdRequested(rewardedstate /*state*/) {}
  void RewardedAdWatched(rewardedstate /*state*/) {}
  void RewardedAdSkipped(rewardedstate /*state*/) {}
  void RewardedAdUnavailable(rewardedstate /*state*/) {}
  // Rating.
  void RateUsShown() {}
  void RateUsAccepted() {}
  void RateUsDeclined() {}
  // Purchases.
  void PurchaseStarted(const std::string& /*productId*/) {}
  void PurchaseCompleted(const std::string& /*productId*/) {}
  void PurchaseFailed(const std::string& /*productId*/) {}
  void PurchasesRestored() {}
  // Others.
  void SettingsOpened() {}
  void ShopOpened() {}
  void TutorialCompleted() {}
  void CustomEvent(const std::string& /*name*/) {}

  void OnApplicationPause(bool /*paused*/) override {}
  void OnApplicationQuit() override {}
};

}  // namespace woodyard
