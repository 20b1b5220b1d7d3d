// The debug ad panel's buttons and its log mirror.
#include "services/debug/testing_ads.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/mediation/mediation_sdk.h"
#include "services/ads/ad_controller.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {
namespace {

using AdType = AdController::AdType;
using BannerType = AdController::BannerAdTypes;

AdController* Controller() {
  return AdController::instance.get();
}

}  // namespace

void TestingAds::ShowAppOpen() {
  if (AdController* c = Controller()) c->ShowAppLovinAppOpen("app_open_test");
}

void TestingAds::ShowDebugger() {
  sdk::Mediation().ShowMediationDebugger();
}

void TestingAds::ShowBanner() {
  if (AdController* c = Controller()) c->ShowBannerAd(BannerType::BANNER, "Test Banner");
}
void TestingAds::HideBanner() {
  if (AdController* c = Controller()) c->HideBannerAd(BannerType::BANNER);
}
void TestingAds::DestroyBanner() {
  if (AdController* c = Controller()) c->HideBannerAd(BannerType::BANNER);
}

void TestingAds::ShowAdaptiveBanner() {
  if (AdController* c = Controller()) c->ShowBannerAd(BannerType::ADAPTIVE, "Test Adaptive");
}
void TestingAds::HideAdaptiveBanner() {
  if (AdController* c = Controller()) c->HideBannerAd(BannerType::ADAPTIVE);
}
void TestingAds::DestroyAdaptiveBanner() {
  if (AdController* c = Controller()) c->HideBannerAd(BannerType::ADAPTIVE);
}

void TestingAds::ShowNativeBanner() {
  if (AdController* c = Controller()) c->ShowBannerAd(BannerType::NATIVE, "Test Mrec");
}
void TestingAds::HideNativeBanner() {
  if (AdController* c = Controller()) c->HideBannerAd(BannerType::NATIVE);
}
void TestingAds::DestroyNativeBanner() {
  if (AdController* c = Controller()) c->HideBannerAd(BannerType::NATIVE);
}

void TestingAds::RequestStaticAd() {
  if (AdController* c = Controller()) c->LoadAd(AdType::STATIC);
}
void TestingAds::ShowStaticAd() {
  if (AdController* c = Controller()) c->ShowAd(AdType::STATIC, "interstitial_test", nullptr);
}

void TestingAds::RequestInterstitilAd() {
  if (AdController* c = Controller()) c->LoadAd(AdType::INTERSTITIAL);
}
void TestingAds::ShowInterstitilAd() {
  if (AdController* c = Controller()) c->ShowAd(AdType::INTERSTITIAL, "interstitial_test", nullptr);
}

void TestingAds::RequestRewardedAd() {
  AdController* c = Controller();
  if (c && !c->IsRewardedAdAvailable()) c->LoadAd(AdType::REWARDED);
}
void TestingAds::ShowRewardedAd() {
  if (AdController* c = Controller()) {
    c->ShowAd(AdType::REWARDED, "reward_test", [] { engine::Log("Rewarded Ad Watched"); });
  }
}

void TestingAds::RequestRewardedInterstitialAd() {
  if (AdController* c = Controller()) c->LoadAd(AdType::REWARDED_INTERSTITIAL);
}
void TestingAds::ShowRewardedInterstitialAd() {
  if (AdController* c = Controller()) {
    c->ShowAd(AdType::REWARDED_INTERSTITIAL, "reward_test",
              [] { engine::Log("Rewarded Interstitial Ad Watched"); });
  }
}

void TestingAds::ShowRateUs() {
  if (AdController* c = Controller()) c->PromptRateMenu(false);
}

void TestingAds::CheckAndShowRewardedAd() {
  AdController* c = Controller();
  if (!c) return;
  engine::Log(c->IsRewardedAdAvailable() ? "========== Rewarded Ad Available =========="
                                         : "========== No Rewarded Ad Available ==========");
}

void TestingAds::TestEvent() {
  if (TovaAnalysisManager::instance_) TovaAnalysisManager::CustomEvent("Test Event Sent");
}

// ---------------------------------------------------------------- log mirror

void TestingAds::ShowLogsOnText(std::string_view logString, std::string_view /*stackTrace*/,
                                engine::LogLevel /*type*/) {
  std::lock_guard lock(mutex_);
  latest_.assign("\n");
  latest_.append(38, '=');
  latest_.append("\n");
  latest_.append(logString);
  hasLatest_.store(true, std::memory_order_release);
}

void TestingAds::OnEnable() {
  if (debugText) {
    if (auto* rect = debugText->GetComponent<engine::RectTransform>()) {
      const engine::Rect r = rect->rect();
      textSize = {r.width, r.height};
    }
  }
  logHandler_ = engine::Logger::AddLogMessageHandler(
      [this](std::string_view logString, std::string_view stackTrace, engine::LogLevel type) {
        ShowLogsOnText(logString, stackTrace, type);
      });
}

void TestingAds::OnDisable() {
  // Once this returns no other thread is inside the handler.
  if (logHandler_) engine::Logger::RemoveLogMessageHandler(logHandler_);
  logHandler_ = 0;
}

void TestingAds::Update() {
  if (!hasLatest_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(mutex_);
  hasLatest_.store(false, std::memory_order_relaxed);
  if (engine::Text* text = debugText.get()) text->text.swap(latest_);
}

}  // namespace woodyard
