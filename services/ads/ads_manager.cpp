#include "services/ads/ads_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {

void AdsManager::Awake() {
  if (!instance) instance = this;
}

void AdsManager::ShowInterstitilAd(const std::string& /*placement*/, bool /*showAdBreak*/) {}

void AdsManager::ShowRewardedAd(const std::string& /*placement*/,
                                const std::function<void()>& rewardAction) {
  // No ad controller yet: the reward is granted at once.
  if (rewardAction) rewardAction();
}

bool AdsManager::IsInterstitialAvailable() {
  return false;
}
bool AdsManager::IsRewardedAvailable() {
  return false;
}

void AdsManager::ShowMrec(const std::string& /*placement*/) {
  engine::Log("<color=yellow>ShowMrec</color>");
}

void AdsManager::HideMrec() {
  engine::Log("<color=yellow>hideMrec</color>");
}

void AdsManager::ShowMaxBanner() {}
void AdsManager::HideMaxBanner() {}
void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {
  HideMaxBanner();
}

void AdsManager::SendFirebaseEevents(const std::string& eventName) {
  std::string cleaned = eventName;
  std::erase(cleaned, ' ');
  if (TovaAnalysisManager::Instance()) {
    TovaAnalysisManager::CustomEvent(cleaned);
  } else {
    engine::Log("Tova_" + cleaned);
  }
}

void AdsManager::StartAdBreakCoroutine() {}
void AdsManager::StopAdBreakCoroutine() {}
void AdsManager::ContinueADBreak() {}

}  // namespace woodyard
