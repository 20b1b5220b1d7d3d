// Registration of the debug and dormant components.
#include "services/debug/debug_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/nativeads/native_ads_sdk.h"
#include "services/debug/check_logo.h"
#include "services/debug/plugin_callbacks_test.h"
#include "services/debug/testing_ads.h"
#include "services/dormant/admob_managers.h"
#include "services/dormant/analytics_manager.h"
#include "services/dormant/app_open_ad_launcher.h"
#include "services/dormant/inert_components.h"
#include "services/dormant/install_attribution_startup.h"

namespace woodyard {

void RegisterDebugComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  using T = TestingAds;
  registry.Register<T>("TestingAds")
      .Field("debugText", &T::debugText)
      .Field("textSize", &T::textSize)
      .Method("ShowAppOpen", &T::ShowAppOpen)
      .Method("ShowDebugger", &T::ShowDebugger)
      .Method("ShowBanner", &T::ShowBanner)
      .Method("HideBanner", &T::HideBanner)
      .Method("DestroyBanner", &T::DestroyBanner)
      .Method("ShowAdaptiveBanner", &T::ShowAdaptiveBanner)
      .Method("HideAdaptiveBanner", &T::HideAdaptiveBanner)
      .Method("DestroyAdaptiveBanner", &T::DestroyAdaptiveBanner)
      .Method("ShowNativeBanner", &T::ShowNativeBanner)
      .Method("HideNativeBanner", &T::HideNativeBanner)
      .Method("DestroyNativeBanner", &T::DestroyNativeBanner)
      .Method("ShowIdleNativeBanner", &T::ShowIdleNativeBanner)
      .Method("HideIdleNativeBanner", &T::HideIdleNativeBanner)
      .Method("RequestStaticAd", &T::RequestStaticAd)
      .Method("ShowStaticAd", &T::ShowStaticAd)
      .Method("RequestInterstitilAd", &T::RequestInterstitilAd)
      .Method("ShowInterstitilAd", &T::ShowInterstitilAd)
      .Method("RequestRewardedAd", &T::RequestRewardedAd)
      .Method("ShowRewardedAd", &T::ShowRewardedAd)
      .Method("RequestRewardedInterstitialAd", &T::RequestRewardedInterstitialAd)
      .Method("ShowRewardedInterstitialAd", &T::ShowRewardedInterstitialAd)
      .Method("ShowRateUs", &T::ShowRateUs)
      .Method("CheckAndShowRewardedAd", &T::CheckAndShowRewardedAd)
      .Method("TestEvent", &T::TestEvent);

  using P = PluginCallbacksTest;
  registry.Register<P>("PluginCallbacksTest")
      .Field("dummyRemoteKey", &P::dummyRemoteKey)
      .Field("dummyDefaultRemoteValue", &P::dummyDefaultRemoteValue)
      .Method("NoRewardedVideo", &P::NoRewardedVideo)
      .Method("CancelRewardedAd", &P::CancelRewardedAd)
      .Method("promptReviewDialog", &P::promptReviewDialog)
      .Method("EarnedReward", &P::EarnedReward)
      .Method("OnRemoteDataFetched", &P::OnRemoteDataFetched);

  registry.Register<sdk::NativeAdDisplay>("NativeAdDisplay")
      .Field("headline", &sdk::NativeAdDisplay::headline)
      .Field("iconImage", &sdk::NativeAdDisplay::iconImage);
  registry.Register<sdk::NativeAdHolder>("NativeAdHolder")
      .Field("adUnitId", &sdk::NativeAdHolder::adUnitId)
      .Field("adDisplay", &sdk::NativeAdHolder::adDisplay)
      .Field("loadOnStart", &sdk::NativeAdHolder::loadOnStart)
      .Derived("isLoaded", &sdk::NativeAdHolder::isLoaded)
      .Method("LoadAd", &sdk::NativeAdHolder::LoadAd);
  registry.Register<CheckLogo>("CheckLogo")
      .Field("nativeAdHolder", &CheckLogo::nativeAdHolder)
      .Field("bigImgCanvasGrp", &CheckLogo::bigImgCanvasGrp);

  registry.Register<AnalyticsManager>("AnalyticsManager")
      .Field("TimeSpentAnalytics", &AnalyticsManager::TimeSpentAnalytics);
  registry.Register<AdmobInitlizationManager>("AdmobInitlizationManager");
  registry.Register<AdmobRewardedInterstitialManager>("AdmobRewardedInterstitialManager");
  registry.Register<IdleMrecManager>("IdleMrecManager");
  registry.Register<LowIntersititialManager>("LowIntersititialManager");
  registry.Register<TovaAdmobOpenAds::AppOpenAdLauncher>("AppOpenAdLauncher");
  registry.Register<FindAdsPluginFolder>("FindAdsPluginFolder");
  registry.Register<ResourcesTextureOptimization>("ResourcesTextureOptimization");
  registry.Register<InstallAttributionStartup>("InstallAttributionStartup")
      .Method("Connect", &InstallAttributionStartup::Connect);
}

}  // namespace woodyard
