// AdsManager: the facade's look-ups and the ad-break routine.
#include "services/ads/ads_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"
#include "game/ui/panel_manager.h"
#include "services/ads/ad_controller.h"
#include "services/ads/admob_ads.h"
#include "services/ads/tova_admob.h"
#include "services/ads/tova_remote_config.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {
namespace {

// Awake fills instance only when it is empty, so it has to be emptied here for the next AdsManager
// to take the place.
[[maybe_unused]] const int kReset =
    engine::ProcessReset::Register("AdsManager", [] { AdsManager::instance.reset(); });

}  // namespace

void AdsManager::Awake() {
  if (!instance) instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void AdsManager::ShowInterstitilAd(const std::string& placement, bool showAdBreak) {
  if (!showAdBreak) {
    if (AdController* c = AdController::instance.get())
      c->ShowAd(AdController::AdType::INTERSTITIAL, placement, nullptr);
    return;
  }
  // Tested before the panel opens, so the player is not shown a lead-in with no ad ready to follow
  // it.
  if (!IsInterstitialAvailable()) return;
  AdsManager* self = instance.get();
  if (!self || !self->AdBreakPanel) return;  // nothing to lead with
  self->StartRoutine(self->InterstitialWithLead(placement));
}

// The placement is taken by value because the routine outlives the caller's string. The panel is
// held as a Ref and looked up again after the wait, since it can be destroyed during those 1.5 s.
engine::Routine AdsManager::InterstitialWithLead(std::string placement) {
  engine::Ref<UiPanel> panel = AdBreakPanel;
  if (UiPanel* p = panel.get()) p->gameObject().SetActive(true);
  co_await engine::WaitRealSeconds(1.5f);
  if (UiPanel* p = panel.get()) p->gameObject().SetActive(false);
  if (AdController* c = AdController::instance.get())
    c->ShowAd(AdController::AdType::INTERSTITIAL, placement, nullptr);
}

void AdsManager::ShowRewardedAd(const std::string& placement,
                                const std::function<void()>& rewardAction) {
  if (AdController* c = AdController::instance.get()) {
    c->ShowAd(AdController::AdType::REWARDED, placement, rewardAction);
    return;
  }
  // Reached only without a controller. The action may be empty, and calling an empty std::function
  // would throw.
  if (rewardAction) rewardAction();
}

bool AdsManager::IsInterstitialAvailable() {
  AdController* c = AdController::instance.get();
  return c && c->IsInterstitialAdAvailable() && c->IsInterTimeComplete();
}

bool AdsManager::IsRewardedAvailable() {
  AdController* c = AdController::instance.get();
  return c && c->IsRewardedAdAvailable();
}

void AdsManager::ShowMrec(const std::string& placement) {
  engine::Log("<color=yellow>ShowMrec</color>");
  if (AdController* c = AdController::instance.get())
    c->ShowBannerAd(AdController::BannerAdTypes::NATIVE, placement);
}

void AdsManager::HideMrec() {
  engine::Log("<color=yellow>hideMrec</color>");
  if (AdController* c = AdController::instance.get())
    c->HideBannerAd(AdController::BannerAdTypes::NATIVE);
}

void AdsManager::ShowMaxBanner() {
  if (AdController* c = AdController::instance.get())
    c->ShowBannerAd(AdController::BannerAdTypes::BANNER, "Banner");
}

void AdsManager::HideMaxBanner() {
  if (AdController* c = AdController::instance.get())
    c->HideBannerAd(AdController::BannerAdTypes::BANNER);
}

void AdsManager::ShowBanner() {
  // The remote switch chooses one network. With it on, the mediation banner is not tried, even
  // when TovaAdmob has no instance.
  if (TovaRemoteConfig::use_admob_banner) {
    if (TovaAdmob* admob = TovaAdmob::Instance.get()) admob->ShowBanner();
    return;
  }
  if (AdController* c = AdController::instance.get())
    c->ShowBannerAd(AdController::BannerAdTypes::BANNER, "Banner");
}

void AdsManager::HideBanner() {
  // Both networks are hidden whatever the switch says, so a switch that changed since ShowBanner
  // does not leave the other banner up.
  if (TovaAdmob* admob = TovaAdmob::Instance.get()) admob->HideBanner();
  HideMaxBanner();
}

void AdsManager::SendFirebaseEevents(const std::string& eventName) {
  std::string cleaned = eventName;
  // Removes each space: "Level 1 Start" is sent as "Level1Start".
  std::erase(cleaned, ' ');
  if (TovaAnalysisManager* m = TovaAnalysisManager::Instance()) {
    m->CustomEvent(cleaned);
  } else {
    engine::Log("Tova_" + cleaned);
  }
}

// ---------------------------------------------------------------- ad break

void AdsManager::StartAdBreakCoroutine() {
  // The handle doubles as the running mark, so a second call does not start a second count.
  if (TovaRemoteConfig::Intr_timer_ad <= 0 || adBreakCoroutine) return;
  adBreakCoroutine = StartRoutine(AdBreakRoutine());
}

void AdsManager::StopAdBreakCoroutine() {
  if (!adBreakCoroutine) return;
  StopRoutine(adBreakCoroutine);
  adBreakCoroutine = {};
  // The stopped routine can no longer clear this itself when it was waiting on a queued panel.
  queued_ = false;
}

engine::Routine AdsManager::AdBreakRoutine() {
  for (;;) {
    // Read again for each round, so a changed remote interval counts from the next round.
    adBreakTimerCheck = static_cast<float>(TovaRemoteConfig::Intr_timer_ad);
    engine::Ref<PanelManager> queue;
    engine::Ref<UiPanel> panel;
    for (;;) {
      co_await engine::WaitSeconds(1.0f);
      adBreakTimerCheck -= 1;
      // With an interval of 60 the first test comes at the 60th step, when the count reaches 0.
      // The count then runs on below 0, and the test repeats each second until an ad is available.
      if (adBreakTimerCheck > 0) continue;
      queue = PanelManager::instance;
      panel = AdBreakPanel;
      // Only into a live queue with a live panel; otherwise test again next second.
      if (queue && panel && IsInterstitialAvailable()) break;
    }
    // There is no wait between the test above and this call, so both references are still live
    // here.
    queue->AddPanel(panel.get());
    queued_ = true;
    // Continue stops this routine. A queue or panel lost with its scene never gets there, so
    // the break counts again instead of waiting for the rest of the process.
    auto lost = [queue, panel] { return !queue || !panel; };
    co_await engine::WaitUntil(lost);
    queued_ = false;
    engine::LogWarning("AdsManager: the ad-break panel was lost with its scene; counting again");
  }
}

void AdsManager::ContinueADBreak() {
  // disableAds skips only the ad; the panel still closes and the count still restarts.
  if (!disableAds) {
    if (AdController* c = AdController::instance.get())
      c->ShowAd(AdController::AdType::INTERSTITIAL, kAdBreakPlacement, nullptr);
  }
  if (UiPanel* panel = AdBreakPanel.get()) panel->ClosePanel();
  // Stop has to come first: it ends the wait in AdBreakRoutine and clears the handle, without
  // which StartAdBreakCoroutine would return at once.
  StopAdBreakCoroutine();
  StartAdBreakCoroutine();
  HideMrec();
}

}  // namespace woodyard
