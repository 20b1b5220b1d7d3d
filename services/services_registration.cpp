// Registers the monetisation and app-service components under their class and field names, the
// process-level state they keep, and the scenario commands of the SDK stand-ins.
#include "services/services_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_registry.h"
#include "sdk/core/sdk_scenario_commands.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ad_controller.h"
#include "services/ads/admob_ads.h"
#include "services/ads/ads_manager.h"
#include "services/ads/device_settings_manager.h"
#include "services/ads/tova_admob.h"
#include "services/ads/tova_remote_config.h"
#include "services/analytics/tova_analysis_manager.h"
#include "services/analytics/tova_session_analytics_manager.h"
#include "services/app/app_services_registration.h"
#include "services/debug/debug_registration.h"
#include "services/frontend/frontend_registration.h"

namespace woodyard {

// Each chain ties a type to a text name and then lists its members. Field takes a pointer to the
// member itself, Derived a getter that sees the component as const and so only reports a value,
// and Method a member function to call by name. The texts are plain strings: renaming a C++ member
// leaves them as they are, and changing a text changes the name it is found under.
void RegisterServiceComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  // Only the panel and the disable switch are registered as fields; the state of the break is
  // read-only. IsAdBreakRunning reduces the coroutine handle to whether one is held, so the handle
  // itself is not exposed.
  registry.Register<AdsManager>("AdsManager")
      .Field("AdBreakPanel", &AdsManager::AdBreakPanel)
      .Field("disableAds", &AdsManager::disableAds)
      .Derived("adBreakTimerCheck", [](const AdsManager& m) { return m.adBreakTimerCheck; })
      .Derived("IsAdBreakRunning", [](const AdsManager& m) { return bool(m.adBreakCoroutine); })
      .Derived("IsAdBreakQueued", &AdsManager::isAdBreakQueued)
      .Method("StartAdBreakCoroutine", &AdsManager::StartAdBreakCoroutine)
      .Method("StopAdBreakCoroutine", &AdsManager::StopAdBreakCoroutine)
      .Method("ContinueADBreak", &AdsManager::ContinueADBreak);
  // isBannerShowing is a static member, so the getter ignores its argument and every AdmobAds
  // component reports the same value.
  registry.Register<AdmobAds>("AdmobAds")
      .Field("testAds", &AdmobAds::testAds)
      .Field("adUnitId", &AdmobAds::adUnitId)
      .Derived("isBannerShowing", [](const AdmobAds&) { return AdmobAds::isBannerShowing; })
      .Method("RequestBanner", &AdmobAds::RequestBanner);
  // Registered by name alone: the type can be found, but no member of it is listed.
  registry.Register<DDOL>("DDOL");
  // These three are plain fields, with no derived values or methods.
  registry.Register<TovaAdmob>("TovaAdmob")
      .Field("bannerId", &TovaAdmob::bannerId)
      .Field("appOpenID", &TovaAdmob::appOpenID)
      .Field("anchoredBannerHeight", &TovaAdmob::anchoredBannerHeight);
  // isLowEndDevice comes from the shared AdConstants and not from the component, so it is the same
  // whichever instance is asked. showProperity and ShowBanner are read from the instance.
  registry.Register<DeviceSettingsManager>("DeviceSettingsManager")
      .Field("_adsSettingsPrefab", &DeviceSettingsManager::_adsSettingsPrefab)
      .Field("deviceSettingsJson", &DeviceSettingsManager::deviceSettingsJson)
      .Derived("showProperity", [](const DeviceSettingsManager& m) { return m.showProperity; })
      .Derived("isLowEndDevice",
               [](const DeviceSettingsManager&) { return AdConstants::isLowEndDevice; })
      .Derived("ShowBanner", [](const DeviceSettingsManager& m) { return m.ShowBanner; });

  // The enum is nested in AdController but registered under its short name, so another enum called
  // AdStatus would compete for the same text.
  engine::RegisterEnum<AdController::AdStatus>(
      "AdStatus", {{"Test", AdController::AdStatus::Test}, {"Live", AdController::AdStatus::Live}});
  using Pos = sdk::AdViewPosition;
  // Names are paired with values one by one, so the order of the pairs carries no meaning, but an
  // enumerator without a pair has no text name. Note that the middle position is "Centered", not
  // "Center".
  engine::RegisterEnum<Pos>("AdViewPosition", {{"TopLeft", Pos::TopLeft},
                                               {"TopCenter", Pos::TopCenter},
                                               {"TopRight", Pos::TopRight},
                                               {"Centered", Pos::Centered},
                                               {"CenterLeft", Pos::CenterLeft},
                                               {"CenterRight", Pos::CenterRight},
                                               {"BottomLeft", Pos::BottomLeft},
                                               {"BottomCenter", Pos::BottomCenter},
                                               {"BottomRight", Pos::BottomRight}});
  // The fields hold what can be set on the controller, while the derived values report its running
  // state, such as retry attempts and what is showing. Several texts repeat the unusual spelling
  // of their members, for example "showBannerOnIntialization" and "isIntersitialOpened";
  // respelling one here would make lookups by the present name miss.
  registry.Register<AdController>("AdController")
      .Field("bannerPosition", &AdController::bannerPosition)
      .Field("NativeBannerPos", &AdController::NativeBannerPos)
      .Field("adStatus", &AdController::adStatus)
      .Field("shouldResetIntersititialTimeOnReward",
             &AdController::shouldResetIntersititialTimeOnReward)
      .Field("dontDestroyOnLoad", &AdController::dontDestroyOnLoad)
      .Field("useBannerAd", &AdController::useBannerAd)
      .Field("showBannerOnIntialization", &AdController::showBannerOnIntialization)
      .Field("customMrecPosition", &AdController::customMrecPosition)
      .Field("mrecOffset", &AdController::mrecOffset)
      .Derived("isBannerAdShowing", [](const AdController& c) { return c.isBannerAdShowing; })
      .Derived("isMRECBannerAdShowing",
               [](const AdController& c) { return c.isMRECBannerAdShowing; })
      .Derived("mrecPlacement", [](const AdController& c) { return c.mrecPlacement; })
      .Derived("isSdkInitialized", [](const AdController& c) { return c.isSdkInitialized; })
      .Derived("interstitialRetryAttempt",
               [](const AdController& c) { return c.interstitialRetryAttempt; })
      .Derived("rewardedRetryAttempt", [](const AdController& c) { return c.rewardedRetryAttempt; })
      .Derived("isIntersitialOpened", [](const AdController& c) { return c.isIntersitialOpened; })
      .Method("StartAdController", &AdController::StartAdController)
      .Method("IsInterstitialAdAvailable", &AdController::IsInterstitialAdAvailable)
      .Method("IsRewardedAdAvailable", &AdController::IsRewardedAdAvailable)
      .Method("IsInterTimeComplete", &AdController::IsInterTimeComplete);

  using Analytics = TovaAnalysisManager::AnalyticsType;
  // The texts match the enumerators letter for letter, capitals included.
  // FIREBASE_AND_GAMEANALYTICS is an entry of its own, so that choice is named by one text and not
  // by joining two.
  engine::RegisterEnum<Analytics>(
      "AnalyticsType", {{"ENGINE_ANALYTICS", Analytics::ENGINE_ANALYTICS},
                        {"FIREBASE", Analytics::FIREBASE},
                        {"FACEBOOK", Analytics::FACEBOOK},
                        {"NONE", Analytics::NONE},
                        {"FIREBASE_AND_GAMEANALYTICS", Analytics::FIREBASE_AND_GAMEANALYTICS}});
  // OnFirebaseInitialized and OnRemoteConfigInitialized are members registered with Field, despite
  // names that read like handlers; the two functions callable by name are FetchFireBase and
  // InitGameAnalytics. sendAnalytics can be read but not set through the registry.
  registry.Register<TovaAnalysisManager>("TovaAnalysisManager")
      .Field("adController", &TovaAnalysisManager::adController)
      .Field("analyticsType", &TovaAnalysisManager::analyticsType)
      .Field("OnFirebaseInitialized", &TovaAnalysisManager::OnFirebaseInitialized)
      .Field("OnRemoteConfigInitialized", &TovaAnalysisManager::OnRemoteConfigInitialized)
      .Derived("sendAnalytics", [](const TovaAnalysisManager& m) { return m.sendAnalytics; })
      .Method("FetchFireBase", &TovaAnalysisManager::FetchFireBase)
      .Method("InitGameAnalytics", &TovaAnalysisManager::InitGameAnalytics);

  using S = TovaSessionAnalyticsManager;
  // The steps are single minutes from 1 to 5, then every five minutes from 10 to 50. The spelling
  // changes on the way: up to for10minutes the names end in "minutes", from for15inutes on in
  // "inutes". Text and member agree in each pair, so a new entry should copy its member's exact
  // spelling.
  registry.Register<S>("TovaSessionAnalyticsManager")
      .Field("for1minutes", &S::for1minutes)
      .Field("for2minutes", &S::for2minutes)
      .Field("for3minutes", &S::for3minutes)
      .Field("for4minutes", &S::for4minutes)
      .Field("for5minutes", &S::for5minutes)
      .Field("for10minutes", &S::for10minutes)
      .Field("for15inutes", &S::for15inutes)
      .Field("for20inutes", &S::for20inutes)
      .Field("for25inutes", &S::for25inutes)
      .Field("for30inutes", &S::for30inutes)
      .Field("for35inutes", &S::for35inutes)
      .Field("for40inutes", &S::for40inutes)
      .Field("for45inutes", &S::for45inutes)
      .Field("for50inutes", &S::for50inutes)
      .Derived("currentMinutes", [](const S& s) { return s.currentMinutes; });

  // The remaining groups are registered by their own functions, so one call to
  // RegisterServiceComponents covers the app, debug and frontend components as well as the SDK
  // scenario commands. A component of one of those groups belongs in that group's function.
  sdk::RegisterSdkScenarioCommands();
  RegisterAppServiceComponents();
  RegisterDebugComponents();
  RegisterFrontendComponents();
}

}  // namespace woodyard
