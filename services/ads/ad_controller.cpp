// AdController: creation, SDK start, interstitial and rewarded ads, the reward decision.
#include "services/ads/ad_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/process_reset.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/device_info.h"
#include "engine/storage/preferences.h"
#include "services/ads/ad_constants.h"
#include "services/ads/tova_remote_config.h"
#include "services/analytics/tova_analysis_manager.h"
#include "services/native/native_popups.h"

namespace woodyard {
namespace {

// What may happen once per process, however often the chain calls in.
struct Once {
  bool started = false;
  bool interstitial = false;
  bool rewarded = false;
};
Once g_once;

[[maybe_unused]] const int kReset = engine::ProcessReset::Register("AdController", [] {
  g_once = {};
  AdController::instance.reset();
  AdController::gaveRewardAction = nullptr;
  AdController::showMrecAfterAppOpen = false;
  AdController::noRewardedVideoMethod.Clear();
  AdController::cancelRewardedAdMethod.Clear();
  AdController::reviewDialogMethod.Clear();
  AdController::maxSdkInitializationAddition.Clear();
  AdController::updateGameSoundMethod.Clear();
  // The log filter is process state the controller narrows; a new process starts wide open.
  engine::Logger::SetFilter(engine::LogFilter::All);
});

AdController::DateTime Now() {
  return engine::WallClock::Now();
}

}  // namespace

AdController* AdController::Instance() {
  AdController* c = instance.get();
  if (!c) {
    engine::LogError(
        "AdController instance is null. Make sure the instance is initialized before accessing "
        "it.");
  }
  return c;
}

bool AdController::HasPassed(DateTime stamp, int delaySeconds, DateTime now) {
  if (stamp == kEarliest) return true;
  if (now < stamp) return false;
  return now - stamp >= std::chrono::seconds(std::max(0, delaySeconds));
}

float AdController::RetryDelay(int attempt) {
  return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

engine::Routine AdController::CallAfter(float seconds, void (AdController::*method)()) {
  co_await engine::WaitSeconds(seconds);
  (this->*method)();
}

// ---------------------------------------------------------------- creation and start

void AdController::Awake() {
  engine::Log("ID: " + AdConstants::Redacted(engine::DeviceInfo::deviceUniqueIdentifier()));
  engine::Logger::SetFilter(engine::LogFilter::WarningsAndAbove);
  AdController* live = instance.get();
  if (live && live != this) {
    duplicate_ = true;
    engine::Destroy(&gameObject());
  } else {
    instance = this;
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(&gameObject());
  }
  sdk::MediationSdk& mediation = sdk::Mediation();
  mediation.SetHasUserConsent(true);
  mediation.SetDoNotSell(false);
  AdConstants::CountGameSession();
}

void AdController::OnDestroy() {
  sdk::MediationSdk& mediation = sdk::Mediation();
  for (int* id : {&initSubscription_, &interstitialSubscription_, &rewardedSubscription_}) {
    if (*id) mediation.Unsubscribe(*id);
    *id = 0;
  }
}

void AdController::StartAdController() {
  if (duplicate_ || g_once.started) return;  // the SDK starts once per process
  g_once.started = true;
  sdk::MediationSdk& mediation = sdk::Mediation();
  mediation.SetExtraParameter(
      "disable_all_logs", engine::Logger::Filter() == engine::LogFilter::All ? "false" : "true");
  appOpenSplashCall = engine::Preferences::GetInt("AppOpenSplash", 0);
  engine::Preferences::SetInt("AppOpenSplash", 1);
  showMaxOpenAdOnSplashSecondTime = appOpenSplashCall != 0 || TovaRemoteConfig::ApOpn_first_time;
  // Keeping the screen awake and the device-tier policy belong to the platform and the policy
  // component, which are not built.
  iapInstance = GetComponent<InappReviewManager>();
  if (!iapInstance) iapInstance = gameObject().AddComponent<InappReviewManager>();
  engine::Ref<AdController> self(this);
  initSubscription_ = mediation.SubscribeInitialized([self] {
    engine::MainThreadQueue::Post([self] {
      if (AdController* c = self.get()) c->OnSdkInitialized();
    });
  });
  mediation.InitializeSdk();
}

void AdController::OnSdkInitialized() {
  if (isSdkInitialized) return;
  isSdkInitialized = true;
  engine::Log("-------- Ad SDK initialized --------");
  // Banner, medium rectangle and app-open initialisation are not built yet.
  InitializeInterstitialAds();
  InitializeRewardedAds();
  maxSdkInitializationAddition.Invoke();
  if (adStatus == AdStatus::Test) sdk::Mediation().ShowMediationDebugger();
  sdk::Mediation().SetExtraParameter("pisw", "true");
}

int AdController::SubscribeFormat(sdk::AdFormat format) {
  engine::Ref<AdController> self(this);
  return sdk::Mediation().Subscribe(format, [self](const sdk::AdEvent& event) {
    // Possibly a foreign thread: only the main thread touches the controller.
    engine::MainThreadQueue::Post([self, event] {
      AdController* c = self.get();
      if (!c) return;
      if (event.format == sdk::AdFormat::Interstitial) {
        c->OnInterstitialEvent(event);
      } else {
        c->OnRewardedEvent(event);
      }
    });
  });
}

// ---------------------------------------------------------------- dispatchers

void AdController::ShowAd(AdType type, const std::string& adPlacement,
                          std::function<void()> rewardAction) {
  if (static_cast<int>(type) > static_cast<int>(AdType::REWARDED_INTERSTITIAL)) return;
  if (type == AdType::REWARDED || type == AdType::REWARDED_INTERSTITIAL) {
    if (!rewardAction) engine::Log("Your Reward Action is null User will not Get any Reward");
    ShowRewardedAd(std::move(rewardAction), adPlacement);
    return;
  }
  if (AdConstants::shouldDisplayAds()) ShowInterstitial(adPlacement);
}

void AdController::LoadAd(AdType type) {
  if (static_cast<int>(type) > static_cast<int>(AdType::REWARDED_INTERSTITIAL)) return;
  if (type == AdType::REWARDED || type == AdType::REWARDED_INTERSTITIAL) {
    LoadRewardedAd();
    return;
  }
  if (AdConstants::shouldDisplayAds()) LoadInterstitial();
}

// ---------------------------------------------------------------- gates

bool AdController::IsInterstitialAdAvailable() {
  const std::string unit = AdsIds::InterstitialAdUnitId();
  return !unit.empty() && sdk::Mediation().IsInterstitialReady(unit) &&
         AdConstants::shouldDisplayAds() && AdConstants::showInterstitialAd && isSdkInitialized &&
         HasPassed(currentTime_Interstitial, AdConstants::adDelay, Now());
}

bool AdController::IsInterTimeComplete() const {
  return HasPassed(interstitialCappingTime, TovaRemoteConfig::adDelayTime_sdk, Now());
}

bool AdController::IsRewardedAdAvailable() {
  const std::string unit = AdsIds::RewardedAdUnitId();
  return !unit.empty() && sdk::Mediation().IsRewardedAdReady(unit) && AdConstants::showRewardedAd &&
         HasPassed(currentTime_Rewarded, AdConstants::AdDelayReward, Now()) && isSdkInitialized;
}

bool AdController::IsInterstitialReadyToLoad() const {
  return !AdsIds::InterstitialAdUnitId().empty() && AdConstants::shouldDisplayAds() &&
         AdConstants::showInterstitialAd && !isInterstitialAdisbeingLoaded && isSdkInitialized;
}

bool AdController::IsRewardedAdReadyToLoad() const {
  return !AdsIds::RewardedAdUnitId().empty() && AdConstants::showRewardedAd &&
         !isRewardedAdisbeingLoaded && isSdkInitialized;
}

void AdController::ResetInterstitialTime() {
  currentTime_Interstitial = Now();
}

void AdController::resetRewardedAdisbeingLoaded() {
  isRewardedAdisbeingLoaded = false;
}

// ---------------------------------------------------------------- interstitial

void AdController::InitializeInterstitialAds() {
  if (g_once.interstitial || !IsInterstitialReadyToLoad()) return;
  g_once.interstitial = true;
  engine::Log("-------- Initializing interstitial Ad --------");
  ResetInterstitialTime();
  interstitialSubscription_ = SubscribeFormat(sdk::AdFormat::Interstitial);
  LoadInterstitial();
}

void AdController::LoadInterstitial() {
  if (isIntersitialOpened || !IsInterstitialReadyToLoad()) return;
  isInterstitialAdisbeingLoaded = true;
  sdk::Mediation().LoadInterstitial(AdsIds::InterstitialAdUnitId());
}

void AdController::ShowInterstitial(const std::string& adPlacement) {
  if (!IsInterTimeComplete()) {
    engine::Log("--------Not Showing Inter Due To Time Capping.--------");
    return;
  }
  if (IsInterstitialAdAvailable()) {
    if (TovaAnalysisManager* analytics = TovaAnalysisManager::instance_.get())
      analytics->AdAnalysis(AdType::INTERSTITIAL);
    isIntersitialOpened = true;
    AdConstants::resumeFromAds = true;
    AdConstants::IsAdWasShowing = true;
    sdk::Mediation().ShowInterstitial(AdsIds::InterstitialAdUnitId(), adPlacement);
    return;
  }
  engine::Log("-------- Interstitial Ad is not ready yet --------");
  LoadInterstitial();
}

void AdController::OnInterstitialEvent(const sdk::AdEvent& event) {
  switch (event.kind) {
    case sdk::AdEventKind::Loaded:
      engine::Log("-------- Interstitial loaded --------");
      interstitialRetryAttempt = 0;
      isInterstitialAdisbeingLoaded = false;
      break;
    case sdk::AdEventKind::LoadFailed: {
      interstitialRetryAttempt += 1;
      const float delay = RetryDelay(interstitialRetryAttempt);
      engine::Log("-------- Interstitial failed to load with error code: " + event.error.name +
                  " --------");
      isInterstitialAdisbeingLoaded = false;
      StartRoutine(CallAfter(delay, &AdController::LoadInterstitial));
      break;
    }
    case sdk::AdEventKind::Displayed:
      engine::Log("-------- Interstitial Display Event --------");
      break;
    case sdk::AdEventKind::DisplayFailed:
      AdConstants::resumeFromAds = false;
      engine::Log("-------- Interstitial failed to display with error code: " + event.error.name +
                  " --------");
      isIntersitialOpened = false;
      LoadInterstitial();
      break;
    case sdk::AdEventKind::Hidden:
      AdConstants::resumeFromAds = false;
      engine::Log("-------- Interstitial dismissed --------");
      ResetInterstitialTime();
      interstitialCappingTime = Now();
      appOpenCappingTime = Now();
      isIntersitialOpened = false;
      LoadInterstitial();
      break;
    case sdk::AdEventKind::RevenuePaid:
      engine::Log("-------- Interstitial revenue paid --------");
      TrackAdRevenue("Interstitial", event.info);
      break;
    case sdk::AdEventKind::Clicked:
    case sdk::AdEventKind::RewardReceived:
      break;
  }
}

// ---------------------------------------------------------------- rewarded

void AdController::InitializeRewardedAds() {
  if (g_once.rewarded || !IsRewardedAdReadyToLoad()) return;
  g_once.rewarded = true;
  engine::Log("-------- Initializing Rewarded Ad --------");
  currentTime_Rewarded = Now();
  rewardedSubscription_ = SubscribeFormat(sdk::AdFormat::Rewarded);
  LoadRewardedAd();
}

void AdController::LoadRewardedAd() {
  if (!IsRewardedAdReadyToLoad()) return;
  isRewardedAdisbeingLoaded = true;
  watchdogs_.push_back(StartRoutine(CallAfter(60.0f, &AdController::resetRewardedAdisbeingLoaded)));
  sdk::Mediation().LoadRewardedAd(AdsIds::RewardedAdUnitId());
}

void AdController::ShowRewardedAd(std::function<void()> rewardAction,
                                  const std::string& adPlacement) {
  gaveRewardAction = std::move(rewardAction);
  AdConstants::sawRewarded = false;
  if (IsRewardedAdAvailable()) {
    if (TovaAnalysisManager* analytics = TovaAnalysisManager::instance_.get())
      analytics->AdAnalysis(AdType::REWARDED);
    AdConstants::resumeFromAds = true;
    AdConstants::IsAdWasShowing = true;
    sdk::Mediation().ShowRewardedAd(AdsIds::RewardedAdUnitId(), adPlacement);
    return;
  }
  engine::Log("-------- Rewarded Ad is not ready yet --------");
  NoAdAvailable();
  LoadRewardedAd();
}

void AdController::OnRewardedEvent(const sdk::AdEvent& event) {
  auto cancelWatchdogs = [this] {
    for (engine::RoutineHandle h : watchdogs_) StopRoutine(h);
    watchdogs_.clear();
  };
  switch (event.kind) {
    case sdk::AdEventKind::Loaded:
      engine::Log("-------- Rewarded ad loaded --------");
      isRewardedAdisbeingLoaded = false;
      cancelWatchdogs();
      rewardedRetryAttempt = 0;
      break;
    case sdk::AdEventKind::LoadFailed: {
      rewardedRetryAttempt += 1;
      const float delay = RetryDelay(rewardedRetryAttempt);
      engine::Log("-------- Rewarded ad failed to load with error code: " + event.error.name +
                  " --------");
      isRewardedAdisbeingLoaded = false;
      cancelWatchdogs();
      StartRoutine(CallAfter(delay, &AdController::LoadRewardedAd));
      break;
    }
    case sdk::AdEventKind::Displayed:
      engine::Log("-------- Rewarded ad displayed --------");
      break;
    case sdk::AdEventKind::Clicked:
      engine::Log("-------- Rewarded ad clicked --------");
      break;
    case sdk::AdEventKind::RewardReceived:
      engine::Log("-------- Rewarded ad received reward --------");
      AdConstants::sawRewarded = true;
      break;
    case sdk::AdEventKind::DisplayFailed:
      AdConstants::resumeFromAds = false;
      engine::Log("-------- Rewarded ad failed to display with error code: " + event.error.name +
                  " --------");
      // The request is over: neither a late reward nor its action may run for it.
      gaveRewardAction = nullptr;
      AdConstants::sawRewarded = false;
      NoAdAvailable();
      LoadRewardedAd();
      break;
    case sdk::AdEventKind::Hidden:
      AdConstants::resumeFromAds = false;
      engine::Log("-------- Rewarded ad dismissed --------");
      currentTime_Rewarded = Now();
      interstitialCappingTime = Now();
      DecideForReward();
      LoadRewardedAd();
      break;
    case sdk::AdEventKind::RevenuePaid:
      engine::Log("-------- Rewarded ad revenue paid --------");
      TrackAdRevenue("Rewarded", event.info);
      break;
  }
}

void AdController::DecideForReward() {
  // Both are used up here, so a second close (or a repeated hidden event) grants nothing.
  const bool saw = std::exchange(AdConstants::sawRewarded, false);
  if (saw) {
    GaveReward();
  } else {
    gaveRewardAction = nullptr;
    CancelReward();
  }
}

void AdController::GaveReward() {
  if (shouldResetIntersititialTimeOnReward) {
    ResetInterstitialTime();
    interstitialCappingTime = Now();
  }
  engine::Log("-------- Gave Reward --------");
  std::function<void()> action = std::exchange(gaveRewardAction, nullptr);
  if (action) action();
}

void AdController::CancelReward() {
  engine::Log("-------- Reward Skipped --------");
  cancelRewardedAdMethod.Invoke();
}

void AdController::NoAdAvailable() {
  engine::Log("-------- No Rewarded Ad Available --------");
  NativePopups::ShowAlert("Try Later", "Ad is Not Available right now.", "OK", nullptr);
  noRewardedVideoMethod.Invoke();
}

void AdController::PromptRateMenu(bool /*ratePopUp*/) {
  if (!AdConstants::shouldDisplayRateMenu()) return;
  HideBannerAd(BannerAdTypes::NATIVE);
  reviewDialogMethod.Invoke();
}

void AdController::UpdateGameSound(bool status) {
  engine::Log(std::string("-------- Game Sound => ") + (status ? "ON" : "OFF") + " --------");
  updateGameSoundMethod.Invoke(status);
}

void AdController::TrackAdRevenue(const std::string& adString, const sdk::AdInfo& info) {
  if (TovaAnalysisManager* analytics = TovaAnalysisManager::instance_.get())
    analytics->PaidAdAnalytics(adString, info);
}

}  // namespace woodyard
