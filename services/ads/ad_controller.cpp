// AdController: creation, SDK start, interstitial and rewarded ads, the reward decision.
#include "services/ads/ad_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/process_reset.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/device_info.h"
#include "engine/storage/preferences.h"
#include "services/ads/ad_constants.h"
#include "services/ads/device_settings_manager.h"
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
  bool banner = false;
  bool mrec = false;
  bool appOpen = false;
};
// Outlives the controller object: a controller created after the first was destroyed still finds
// these flags set, so it neither starts the SDK nor creates a format a second time. The
// ProcessReset hook below clears them.
Once g_once;

// Registered during static initialisation; the constant exists just to run Register. The hook puts
// the controller's static members back along with g_once. Clearing the flags alone would leave
// callbacks of the old run attached to the events.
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

// Logs an error and still returns null when no controller is alive, so callers must check the
// result. The static methods here read instance directly, which keeps them quiet in that case.
AdController* AdController::Instance() {
  AdController* c = instance.get();
  if (!c) {
    engine::LogError(
        "AdController instance is null. Make sure the instance is initialized before accessing "
        "it.");
  }
  return c;
}

// kEarliest marks a stamp that was never written and counts as passed. The limit itself counts
// too: with a delay of 2, a stamp of 10:00:00 blocks at 10:00:01 and passes at 10:00:02. A stamp
// later than now blocks until the clock catches up, which is why the show methods call
// RebaseStampsAfterClockJump first. A negative delay is treated as 0.
bool AdController::HasPassed(DateTime stamp, int delaySeconds, DateTime now) {
  if (stamp == kEarliest) return true;
  if (now < stamp) return false;
  return now - stamp >= std::chrono::seconds(std::max(0, delaySeconds));
}

// Exponential back-off in seconds. The handlers raise their counter before calling, so the first
// failure waits 2 s, the third 8 s, and the sixth and later ones 64 s. The clamp also keeps a long
// run of failures from growing the wait without limit.
float AdController::RetryDelay(int attempt) {
  return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

// Waits, then calls the method on this controller. It checks nothing itself: whether the action
// still makes sense after the wait is up to the method, as LoadInterstitial and LoadRewardedAd do
// with their own gates.
engine::Routine AdController::CallAfter(float seconds, void (AdController::*method)()) {
  co_await engine::WaitSeconds(seconds);
  (this->*method)();
}

// ---------------------------------------------------------------- creation and start

void AdController::Awake() {
  // Logged before the filter is narrowed on the next line, and as a hash, so the device identifier
  // itself stays out of the log.
  engine::Log("ID: " + AdConstants::Redacted(engine::DeviceInfo::deviceUniqueIdentifier()));
  engine::Logger::SetFilter(engine::LogFilter::WarningsAndAbove);
  AdController* live = instance.get();
  // The first controller alive keeps the role. A second one marks itself and asks for its game
  // object to be destroyed; the mark is still needed because StartAdController may be called on
  // it, and it must not start the SDK.
  if (live && live != this) {
    duplicate_ = true;
    engine::Destroy(&gameObject());
  } else {
    instance = this;
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(&gameObject());
  }
  // The consent flags are handed over here, ahead of InitializeSdk in StartAdController.
  sdk::MediationSdk& mediation = sdk::Mediation();
  mediation.SetHasUserConsent(true);
  mediation.SetDoNotSell(false);
  AdConstants::CountGameSession();
}

void AdController::OnDestroy() {
  sdk::MediationSdk& mediation = sdk::Mediation();
  // Every handler goes with the controller, the MREC and app-open ones too.
  for (int* id : {&initSubscription_, &interstitialSubscription_, &rewardedSubscription_,
                  &bannerSubscription_, &mrecSubscription_, &appOpenSubscription_}) {
    // An id of 0 means the controller never subscribed, which is the case for a format that was
    // switched off or for a duplicate. Setting it back to 0 makes a repeated call harmless to ids
    // handed out later.
    if (*id) mediation.Unsubscribe(*id);
    *id = 0;
  }
}

void AdController::StartAdController() {
  // Must run after Awake, which sets duplicate_. The flag is taken before any work is done, so a
  // repeated call changes neither the saved preference nor the subscription.
  if (duplicate_ || g_once.started) return;  // the SDK starts once per process
  g_once.started = true;
  sdk::MediationSdk& mediation = sdk::Mediation();
  mediation.SetExtraParameter(
      "disable_all_logs", engine::Logger::Filter() == engine::LogFilter::All ? "false" : "true");
  // The value is read before it is overwritten: the first launch sees 0 and later launches see 1.
  // The old value stays in appOpenSplashCall, because the placement name is chosen from it once an
  // ad has loaded.
  appOpenSplashCall = engine::Preferences::GetInt("AppOpenSplash", 0);
  engine::Preferences::SetInt("AppOpenSplash", 1);
  // True from the second launch on, or already on the first when the remote setting allows it. It
  // decides both the place of app-open in the initialisation order and whether a loaded ad is
  // shown on the splash scene.
  showMaxOpenAdOnSplashSecondTime = appOpenSplashCall != 0 || TovaRemoteConfig::ApOpn_first_time;
  // Keeping the screen awake belongs to the platform, which has no hook for it.
  if (DeviceSettingsManager* policy = gameObject().GetComponent<DeviceSettingsManager>())
    policy->ApplyDeviceSettings();
  // Reuses a review manager already on the object and adds one otherwise, so iapInstance is filled
  // either way.
  iapInstance = GetComponent<InappReviewManager>();
  if (!iapInstance) iapInstance = gameObject().AddComponent<InappReviewManager>();
  engine::Ref<AdController> self(this);
  // Subscribed before InitializeSdk, so the event cannot slip past. The handler posts to the main
  // thread and looks the controller up again there, because it may be destroyed between the event
  // and the posted call.
  initSubscription_ = mediation.SubscribeInitialized([self] {
    engine::MainThreadQueue::Post([self] {
      if (AdController* c = self.get()) c->OnSdkInitialized();
    });
  });
  mediation.InitializeSdk();
}

// Runs on the main thread through the queue. The format initialisers below check isSdkInitialized
// in their gates, so it has to be set first; otherwise the banner, interstitial, rewarded and
// app-open ones would return without doing anything. A repeated event stops at the first line.
void AdController::OnSdkInitialized() {
  if (isSdkInitialized) return;
  isSdkInitialized = true;
  engine::Log("-------- Ad SDK initialized --------");
  InitializeBannerAds();
  // Comes after the banner because a custom MREC position is worked out from the banner's layout
  // height.
  InitializeMRecAds();
  // An app-open ad meant for the splash scene is requested ahead of the interstitial and rewarded
  // ads; otherwise it is requested after them. Exactly one of the two conditions holds, as the
  // handlers that change the flag run later from the main-thread queue.
  if (showMaxOpenAdOnSplashSecondTime) InitializeAppOpenAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
  if (!showMaxOpenAdOnSplashSecondTime) InitializeAppOpenAds();
  maxSdkInitializationAddition.Invoke();
  if (adStatus == AdStatus::Test) sdk::Mediation().ShowMediationDebugger();
  sdk::Mediation().SetExtraParameter("pisw", "true");
}

// Returns the subscription id, which the caller must keep for OnDestroy to cancel. The event is
// captured by value in the posted call, since the SDK's reference need not outlive its callback.
int AdController::SubscribeFormat(sdk::AdFormat format) {
  engine::Ref<AdController> self(this);
  return sdk::Mediation().Subscribe(format, [self](const sdk::AdEvent& event) {
    // Possibly a foreign thread: only the main thread touches the controller.
    engine::MainThreadQueue::Post([self, event] {
      // Resolved at run time of the posted call, not when it was queued: events still waiting when
      // the controller goes away are dropped here.
      AdController* c = self.get();
      if (!c) return;
      switch (event.format) {
        case sdk::AdFormat::Interstitial:
          c->OnInterstitialEvent(event);
          break;
        case sdk::AdFormat::Rewarded:
          c->OnRewardedEvent(event);
          break;
        case sdk::AdFormat::Banner:
          c->OnBannerEvent(event);
          break;
        case sdk::AdFormat::Mrec:
          c->OnMRecEvent(event);
          break;
        case sdk::AdFormat::AppOpen:
          c->OnAppOpenEvent(event);
          break;
      }
    });
  });
}

// ---------------------------------------------------------------- dispatchers

void AdController::ShowAd(AdType type, const std::string& adPlacement,
                          std::function<void()> rewardAction) {
  // Types numbered above REWARDED_INTERSTITIAL are ignored. Of the rest, the two rewarded types
  // share one path and all others are shown as an interstitial.
  if (static_cast<int>(type) > static_cast<int>(AdType::REWARDED_INTERSTITIAL)) return;
  if (type == AdType::REWARDED || type == AdType::REWARDED_INTERSTITIAL) {
    // A missing action is just logged: the ad still runs, and GaveReward tests the action before
    // calling it.
    if (!rewardAction) engine::Log("Your Reward Action is null User will not Get any Reward");
    ShowRewardedAd(std::move(rewardAction), adPlacement);
    return;
  }
  // shouldDisplayAds is asked for interstitials but not on the rewarded path above, so a player
  // with ads switched off can still choose to watch for a reward as long as showRewardedAd allows
  // it.
  if (AdConstants::shouldDisplayAds()) ShowInterstitial(adPlacement);
}

// Sorts the types exactly as ShowAd does. Calling it while a load is running does nothing, because
// the load methods test their loading flag.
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
  // The unit is tested first so the SDK is not asked about an empty identifier. The last condition
  // is a short pause of adDelay seconds since initialisation or the last close; the longer capping
  // interval is a separate test in IsInterTimeComplete.
  const std::string& unit = AdsIds::InterstitialAdUnitId();
  return !unit.empty() && sdk::Mediation().IsInterstitialReady(unit) &&
         AdConstants::shouldDisplayAds() && AdConstants::showInterstitialAd && isSdkInitialized &&
         HasPassed(currentTime_Interstitial, AdConstants::adDelay, Now());
}

// The capping stamp is also written when a rewarded or app-open ad closes, so those push the next
// interstitial back as well.
bool AdController::IsInterTimeComplete() const {
  return HasPassed(interstitialCappingTime, TovaRemoteConfig::adDelayTime_sdk, Now());
}

bool AdController::IsRewardedAdAvailable() {
  const std::string& unit = AdsIds::RewardedAdUnitId();
  return !unit.empty() && sdk::Mediation().IsRewardedAdReady(unit) && AdConstants::showRewardedAd &&
         HasPassed(currentTime_Rewarded, AdConstants::AdDelayReward, Now()) && isSdkInitialized;
}

// Gate for requests, not for showing. It is false while a request is running, so LoadInterstitial
// can be called freely and still has one request under way at a time.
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
  // The once-flag is taken after the gate has passed, so an attempt refused by the gate does not
  // use up the format.
  if (g_once.interstitial || !IsInterstitialReadyToLoad()) return;
  g_once.interstitial = true;
  engine::Log("-------- Initializing interstitial Ad --------");
  ResetInterstitialTime();
  // Subscribes before the first request, so the result of that request reaches
  // OnInterstitialEvent.
  interstitialSubscription_ = SubscribeFormat(sdk::AdFormat::Interstitial);
  LoadInterstitial();
}

void AdController::LoadInterstitial() {
  // No request goes out while an interstitial is open. The close and display-failure handlers
  // therefore clear isIntersitialOpened before they call this; in the other order the reload would
  // be refused.
  if (isIntersitialOpened || !IsInterstitialReadyToLoad()) return;
  // Stays set until Loaded or LoadFailed arrives, and blocks further requests until then.
  isInterstitialAdisbeingLoaded = true;
  sdk::Mediation().LoadInterstitial(AdsIds::InterstitialAdUnitId());
}

// Pulls stamps lying in the future back to now after the device clock was set back. For example, a
// stamp of 15:00 with the clock now at 14:00 would block ads for an hour plus the delay; moved to
// 14:00, it blocks for the delay alone. Stamps never written keep kEarliest, so they still count
// as passed.
void AdController::RebaseStampsAfterClockJump() {
  const DateTime now = Now();
  for (DateTime* stamp : {&currentTime_Interstitial, &currentTime_Rewarded,
                          &interstitialCappingTime, &appOpenCappingTime, &currentTime_AppOpenAd}) {
    if (*stamp != kEarliest && now < *stamp) *stamp = now;
  }
}

// Two time limits apply: the capping interval, which ends the call without a request, and the
// shorter pause inside IsInterstitialAdAvailable. When the ad is not available, this call shows
// nothing and asks for one to serve a later call.
void AdController::ShowInterstitial(const std::string& adPlacement) {
  RebaseStampsAfterClockJump();
  if (!IsInterTimeComplete()) {
    engine::Log("--------Not Showing Inter Due To Time Capping.--------");
    return;
  }
  if (IsInterstitialAdAvailable()) {
    if (TovaAnalysisManager* analytics = TovaAnalysisManager::instance_.get())
      analytics->AdAnalysis(AdType::INTERSTITIAL);
    isIntersitialOpened = true;
    AdConstants::resumeFromAds = true;
    // Read and cleared by ShowAppLovinAppOpen, so the return to the game after this ad does not
    // bring up an app-open ad straight away.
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
      // A success restarts the back-off, so the next failure waits 2 s again.
      interstitialRetryAttempt = 0;
      isInterstitialAdisbeingLoaded = false;
      break;
    case sdk::AdEventKind::LoadFailed: {
      interstitialRetryAttempt += 1;
      const float delay = RetryDelay(interstitialRetryAttempt);
      engine::Log("-------- Interstitial failed to load with error code: " + event.error.name +
                  " --------");
      // Must be cleared before the retry runs, since LoadInterstitial refuses to work while it is
      // set.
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
      // Both interstitial limits restart at the close rather than at the show, so the time spent
      // watching does not count towards them. The app-open capping restarts too.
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

// Does nothing while a request is running. Called at start, after a close, after a failure and
// when a show finds no ad, so those callers need no check of their own.
void AdController::LoadRewardedAd() {
  if (!IsRewardedAdReadyToLoad()) return;
  isRewardedAdisbeingLoaded = true;
  // Covers a request that is never answered: after 60 s the loading flag is released, and the next
  // call can ask again. The timer starts no request itself. OnRewardedEvent stops it on an answer;
  // left running, it could release the flag of a newer request too early.
  watchdogs_.push_back(StartRoutine(CallAfter(60.0f, &AdController::resetRewardedAdisbeingLoaded)));
  sdk::Mediation().LoadRewardedAd(AdsIds::RewardedAdUnitId());
}

// Stores the action and clears sawRewarded before showing, so a reward signal left from an earlier
// ad cannot pay out for this one. The action does not run here but in GaveReward, after the ad has
// closed.
void AdController::ShowRewardedAd(std::function<void()> rewardAction,
                                  const std::string& adPlacement) {
  gaveRewardAction = std::move(rewardAction);
  AdConstants::sawRewarded = false;
  RebaseStampsAfterClockJump();
  if (IsRewardedAdAvailable()) {
    if (TovaAnalysisManager* analytics = TovaAnalysisManager::instance_.get())
      analytics->AdAnalysis(AdType::REWARDED);
    AdConstants::resumeFromAds = true;
    AdConstants::IsAdWasShowing = true;
    sdk::Mediation().ShowRewardedAd(AdsIds::RewardedAdUnitId(), adPlacement);
    return;
  }
  engine::Log("-------- Rewarded Ad is not ready yet --------");
  // Tells the player and the listeners at once, then asks for an ad so that a later attempt can
  // succeed.
  NoAdAvailable();
  LoadRewardedAd();
}

void AdController::OnRewardedEvent(const sdk::AdEvent& event) {
  // Stops all the timers collected by LoadRewardedAd. Both load results use it, since either one
  // ends the request the timers were guarding.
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
      // Just noted here. The payout waits for Hidden, so the reward action runs once the ad has
      // left the screen.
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
      // Keeps an interstitial from following directly on a rewarded ad: the capping interval
      // starts anew.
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

// Called on Hidden. If RewardReceived came first, saw is true and the action runs; if the player
// closed early, the action is dropped and the cancel listeners are told.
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
  // Emptied before the call, because the action may itself call ShowRewardedAd. The new action
  // stored by that call then survives; clearing afterwards would erase it.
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

// The native banner is hidden before the listeners run, so it is not on screen when they open the
// review dialog. Nothing is hidden when the menu is not due.
void AdController::PromptRateMenu(bool /*ratePopUp*/) {
  if (!AdConstants::shouldDisplayRateMenu()) return;
  HideBannerAd(BannerAdTypes::NATIVE);
  reviewDialogMethod.Invoke();
}

void AdController::UpdateGameSound(bool status) {
  engine::Log(std::string("-------- Game Sound => ") + (status ? "ON" : "OFF") + " --------");
  updateGameSoundMethod.Invoke(status);
}

// ---------------------------------------------------------------- banner and MREC

void AdController::ShowBannerAd(BannerAdTypes type, const std::string& placement) {
  // useBannerAd covers the MREC as well, since NATIVE is routed through here.
  if (!AdConstants::shouldDisplayAds() || !useBannerAd) return;
  switch (type) {
    case BannerAdTypes::NATIVE:
      ShowMRec(placement);
      break;
    case BannerAdTypes::BANNER:
    case BannerAdTypes::ADAPTIVE:
      ShowBanner(placement);
      break;
    case BannerAdTypes::IDLE_NATIVE:
      break;
  }
}

// Has no gate, unlike ShowBannerAd: a view already on screen can still be hidden after ads have
// been switched off.
void AdController::HideBannerAd(BannerAdTypes type) {
  switch (type) {
    case BannerAdTypes::NATIVE:
      HideMRec();
      break;
    case BannerAdTypes::BANNER:
    case BannerAdTypes::ADAPTIVE:
      HideBanner();
      break;
    case BannerAdTypes::IDLE_NATIVE:
      break;
  }
}

void AdController::DestroyBannerAd(BannerAdTypes type) {
  HideBannerAd(type);
}

// Hides the MREC for the length of an app-open ad while remembering that it is wanted. If none is
// wanted, nothing happens and none appears afterwards.
void AdController::HideMrecForAppOpen() {
  AdController* c = instance.get();
  if (!c || !showMrecAfterAppOpen) return;
  c->HideMRec();
  // HideMRec has just cleared the flag. Without setting it again, ShowMrecAfterAppOpen would
  // return early and the MREC would stay hidden after the ad.
  showMrecAfterAppOpen = true;
}

// Brings the MREC back under its last placement. A HideMRec call made while the app-open ad was up
// clears the flag, so that request wins and the MREC stays away.
void AdController::ShowMrecAfterAppOpen() {
  AdController* c = instance.get();
  if (!c || !showMrecAfterAppOpen) return;
  c->ShowMRec(c->mrecPlacement);
}

bool AdController::IsBannerAdReadyToLoad() const {
  return !AdsIds::BannerAdUnitId().empty() && AdConstants::shouldDisplayAds() &&
         AdConstants::showBannerAd && isSdkInitialized;
}

bool AdController::IsBannerAdAvailable() const {
  return IsBannerAdReadyToLoad() && !isBannerAdisbeingLoaded;
}

bool AdController::IsMRecBannerAdReadToLoad() const {
  return !AdsIds::MRECBannerAdUnitId().empty() && AdConstants::shouldDisplayAds() &&
         AdConstants::showNativeBannerAd && isSdkInitialized;
}

bool AdController::IsMRecBannerAdAvailable() const {
  return IsMRecBannerAdReadToLoad() && !isMRECBannerAdisbeingLoaded;
}

void AdController::InitializeBannerAds() {
  // As with the other formats, the flag is taken after the gate, so a refused attempt can be
  // repeated.
  if (g_once.banner || !useBannerAd || !IsBannerAdReadyToLoad()) return;
  g_once.banner = true;
  engine::Log("-------- Initializing Banner ad --------");
  bannerSubscription_ = SubscribeFormat(sdk::AdFormat::Banner);
  sdk::MediationSdk& m = sdk::Mediation();
  const std::string& unit = AdsIds::BannerAdUnitId();
  m.SetBannerWidth(unit, isSmartBanner ? static_cast<float>(engine::Screen::width()) : 320.0f);
  isBannerAdShowing = false;
  m.CreateBanner(unit, bannerPosition);
  m.SetBannerPlacement(unit, "Banner");
  if (isAdaptiveBanner) m.SetBannerExtraParameter(unit, "adaptive_banner", "true");
  m.SetBannerBackgroundColor(unit, sdk::Color{0, 0, 0, shouldHaveBannerBg ? 1.0f : 0.0f});
  // Creating the view does not request an ad from here; the request is made just when the banner
  // is to appear at start and the remote setting does not select the other banner source.
  if (showBannerOnIntialization && !TovaRemoteConfig::use_admob_banner) LoadBanner();
}

void AdController::LoadBanner() {
  engine::Log("-------- Loading Banner ad --------");
  isBannerAdisbeingLoaded = true;
  sdk::Mediation().LoadBanner(AdsIds::BannerAdUnitId());
}

void AdController::ShowBanner(const std::string& placement) {
  engine::Log("-------- Showing Banner ad --------");
  isBannerAdisbeingLoaded = true;
  sdk::MediationSdk& m = sdk::Mediation();
  m.SetBannerPlacement(AdsIds::BannerAdUnitId(), placement);
  m.ShowBanner(AdsIds::BannerAdUnitId());
}

void AdController::HideBanner() {
  isBannerAdShowing = false;
  engine::Log("-------- Hiding Banner ad --------");
  sdk::Mediation().HideBanner(AdsIds::BannerAdUnitId());
}

void AdController::OnBannerEvent(const sdk::AdEvent& event) {
  switch (event.kind) {
    case sdk::AdEventKind::Loaded: {
      if (TovaAnalysisManager* analytics = TovaAnalysisManager::instance_.get())
        analytics->AdAnalysis(BannerAdTypes::BANNER);
      engine::Log("-------- Banner ad loaded --------");
      isBannerAdShowing = true;
      isBannerAdisbeingLoaded = false;
      bannerRetryAttempt = 0;
      // The automatic show happens on the first result at most. Later Loaded events find the flag
      // cleared, so a refresh does not bring back a banner the game has hidden.
      const bool autoShow = showBannerOnIntialization;
      if (autoShow && !TovaRemoteConfig::use_admob_banner)
        ShowBannerAd(BannerAdTypes::BANNER, "BannerOnStart");
      showBannerOnIntialization = false;
      break;
    }
    case sdk::AdEventKind::LoadFailed:
      engine::Log("-------- Banner ad failed to load with error code: " + event.error.name +
                  " --------");
      isBannerAdShowing = false;
      isBannerAdisbeingLoaded = false;
      bannerRetryAttempt += 1;
      StartRoutine(CallAfter(RetryDelay(bannerRetryAttempt), &AdController::LoadBanner));
      showBannerOnIntialization = false;
      break;
    case sdk::AdEventKind::Clicked:
      engine::Log("-------- Banner ad clicked --------");
      break;
    case sdk::AdEventKind::RevenuePaid:
      engine::Log("-------- Banner ad revenue paid --------");
      TrackAdRevenue("Banner", event.info);
      break;
    default:
      break;
  }
}

// Returns the MREC's x and y in density-independent units from a W by H pixel area; the view is
// 300 by 250 units. With W = 1080, H = 1920, d = 3, h = 50 and the banner height in use, the
// offset is 1.3 * 50 = 65, x is (1080 - 900) * 0.5 / 3 = 30, and y is (1920 - 750) / 3 - 65 = 325
// at the bottom or 65 otherwise.
std::pair<float, float> AdController::CustomMrecCoordinates(float W, float H, float d, float h,
                                                            CustomMrecPos pos, bool useBannerHeight,
                                                            float offset) {
  // A density the platform did not report would give infinite or NaN coordinates.
  if (!(d > 0.0f) || !std::isfinite(d)) d = 1.0f;
  // A height of 0 is what a layout without a measured banner would give, and it would put the MREC
  // over the banner's place. With 60 the offset becomes 78.
  if (h == 0.0f || !std::isfinite(h)) h = 60.0f;
  const float o = useBannerHeight ? 1.3f * h : offset;
  const float x = (W - 300.0f * d) * 0.5f / d;
  const float y = pos == CustomMrecPos::Bottom ? (H - 250.0f * d) / d - o : o;
  return {x, y};
}

void AdController::InitializeMRecAds() {
  if (g_once.mrec || AdsIds::MRECBannerAdUnitId().empty()) return;
  g_once.mrec = true;
  engine::Log("-------- Initializing MRec Banner Ad  --------");
  mrecSubscription_ = SubscribeFormat(sdk::AdFormat::Mrec);
  isMRECBannerAdShowing = false;
  sdk::MediationSdk& m = sdk::Mediation();
  const std::string& unit = AdsIds::MRECBannerAdUnitId();
  if (customMrecPosition) {
    CreateMrecAtCustomPos();
  } else {
    m.CreateMRec(unit, NativeBannerPos);
  }
  m.SetMRecPlacement(unit, "MRec");
}

void AdController::CreateMrecAtCustomPos() {
  sdk::MediationSdk& m = sdk::Mediation();
  const engine::Rect safe = engine::Screen::safeArea();
  const float h = m.GetBannerLayout(AdsIds::BannerAdUnitId()).height;
  auto [x, y] = CustomMrecCoordinates(safe.width, safe.height, m.ScreenDensity(), h, MrecPosition,
                                      useBannerHeightForMrecOffset, mrecOffset);
  m.CreateMRec(AdsIds::MRECBannerAdUnitId(), x, y);
}

// The placement is stored before the unit is checked. ShowMrecAfterAppOpen passes mrecPlacement
// itself as the argument, which works because assigning a std::string to itself leaves it
// unchanged.
void AdController::ShowMRec(const std::string& placement) {
  mrecPlacement = placement;
  const std::string& unit = AdsIds::MRECBannerAdUnitId();
  if (unit.empty()) return;
  isMRECBannerAdisbeingLoaded = true;
  isMRECBannerAdShowing = false;
  // Records that the MREC is wanted on screen. It stays set until HideMRec, and the two app-open
  // helpers rely on it.
  showMrecAfterAppOpen = true;
  engine::LogWarning("$$Tag: Showing MRec ");
  sdk::MediationSdk& m = sdk::Mediation();
  m.SetMRecPlacement(unit, placement);
  m.ShowMRec(unit);
}

void AdController::HideMRec() {
  isMRECBannerAdShowing = false;
  showMrecAfterAppOpen = false;
  sdk::Mediation().HideMRec(AdsIds::MRECBannerAdUnitId());
}

void AdController::OnMRecEvent(const sdk::AdEvent& event) {
  switch (event.kind) {
    case sdk::AdEventKind::Loaded:
      if (TovaAnalysisManager* analytics = TovaAnalysisManager::instance_.get())
        analytics->AdAnalysis(BannerAdTypes::NATIVE);
      engine::Log("-------- MRec ad loaded --------");
      isMRECBannerAdisbeingLoaded = false;
      isMRECBannerAdShowing = true;
      mRecRetryAttempt = 0;
      break;
    case sdk::AdEventKind::LoadFailed:
      // The view reloads when it is next shown; a hidden MREC is never made visible here.
      engine::Log("-------- MRec ad failed to load with error code: " + event.error.name +
                  " --------");
      isMRECBannerAdShowing = false;
      isMRECBannerAdisbeingLoaded = false;
      mRecRetryAttempt += 1;
      break;
    case sdk::AdEventKind::Clicked:
      engine::Log("-------- MRec ad clicked --------");
      break;
    case sdk::AdEventKind::RevenuePaid:
      engine::Log("-------- MRec ad revenue paid --------");
      TrackAdRevenue("Native", event.info);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- app-open

bool AdController::IsAppOpenAdReadyToLoad() const {
  return !AdsIds::AppOpenAdUnitId_MAX().empty() && AdConstants::shouldDisplayAds() &&
         AdConstants::showApplovinAppOpen && !isAppOpenAdisbeingLoaded && isSdkInitialized;
}

bool AdController::IsAppOpenAdAvailable() {
  const std::string& unit = AdsIds::AppOpenAdUnitId_MAX();
  return !unit.empty() && sdk::Mediation().IsAppOpenAdReady(unit) &&
         AdConstants::shouldDisplayAds() && AdConstants::showApplovinAppOpen &&
         HasPassed(currentTime_AppOpenAd, AdConstants::adDelay, Now()) && isSdkInitialized;
}

void AdController::InitializeAppOpenAds() {
  // Use_AppOpen_Ad is tested before the once-flag is taken, so a format switched off remotely
  // stays unsubscribed and unmarked.
  if (g_once.appOpen || !IsAppOpenAdReadyToLoad() || !TovaRemoteConfig::Use_AppOpen_Ad) return;
  g_once.appOpen = true;
  engine::Log("-------- Initializing App Open Ad --------");
  ResetAppOpenTime();
  appOpenSubscription_ = SubscribeFormat(sdk::AdFormat::AppOpen);
  reloadAppOpen();
}

void AdController::reloadAppOpen() {
  sdk::Mediation().LoadAppOpenAd(AdsIds::AppOpenAdUnitId_MAX());
}

void AdController::ResetAppOpenTime() {
  currentTime_AppOpenAd = Now();
}

// Serves both the splash scene and the return to the game. The checks run in order: remote switch,
// a full-screen ad just seen, ads allowed, device switch and SDK start, capping interval. If no ad
// is ready after that, one is requested for a later call.
void AdController::ShowAppLovinAppOpen(const std::string& placement) {
  if (!TovaRemoteConfig::Use_AppOpen_Ad) return;
  engine::Log(std::string("Is AD Was Showin: ") + (AdConstants::IsAdWasShowing ? "True" : "False"));
  // Closing a full-screen ad also resumes the game. The flag swallows that one resume: after an
  // interstitial the first call clears it and returns, and the next resume may show an ad.
  if (AdConstants::IsAdWasShowing) {
    AdConstants::IsAdWasShowing = false;
    return;
  }
  if (!AdConstants::shouldDisplayAds()) return;
  // The device-tier switch and the SDK's start gate the show too, not only the first load.
  if (!AdConstants::showApplovinAppOpen || !isSdkInitialized) return;
  RebaseStampsAfterClockJump();
  if (!HasPassed(appOpenCappingTime, TovaRemoteConfig::adDelayTime_sdk, Now())) {
    engine::Log("----- Not Showing App Open Ad due to Time Capping. ------");
    return;
  }
  sdk::MediationSdk& m = sdk::Mediation();
  const std::string& unit = AdsIds::AppOpenAdUnitId_MAX();
  if (m.IsAppOpenAdReady(unit)) {
    if (TovaAnalysisManager* analytics = TovaAnalysisManager::instance_.get())
      analytics->AdAnalysis(AdType::OPEN_AD_MAX);
    AdConstants::IsAdWasShowing = true;
    // Comes before the show, so the MREC does not stay up alongside the ad.
    HideMrecForAppOpen();
    m.ShowAppOpenAd(unit, placement);
    return;
  }
  engine::Log("Load App Open Ad");
  m.LoadAppOpenAd(unit);
}

void AdController::OnAppOpenDismissedEvent(const std::string& /*adUnitId*/,
                                           const sdk::AdInfo& /*info*/) {
  // Both capping stamps are written on every close, whatever the reload gate says.
  appOpenCappingTime = Now();
  interstitialCappingTime = Now();
  // With a request already running or ads switched off since, the reload is skipped, but the MREC
  // below is restored all the same.
  if (IsAppOpenAdReadyToLoad()) {
    engine::Log("=============> Closed App Open Ads <===============");
    ResetAppOpenTime();
    // Set after the gate, which tests this same flag; set earlier, it would make the gate refuse
    // the reload.
    isAppOpenAdisbeingLoaded = true;
    reloadAppOpen();
  }
  ShowMrecAfterAppOpen();
}

void AdController::OnAppOpenEvent(const sdk::AdEvent& event) {
  switch (event.kind) {
    case sdk::AdEventKind::Loaded: {
      isAppOpenAdisbeingLoaded = false;
      appOpenRetryAttempt = 0;
      engine::Scene* scene = engine::SceneManager::GetActiveScene();
      // An ad that loads while the first scene is active is shown at once, if wanted. The flag is
      // then cleared even when ShowAppLovinAppOpen decided against it, so reloads do not try the
      // splash show again.
      if (scene && scene->buildIndex() == 0 && showMaxOpenAdOnSplashSecondTime) {
        // The first-time name needs a first launch and the remote permission. A launch with a
        // saved value of 1 always takes the other name.
        ShowAppLovinAppOpen(appOpenSplashCall == 0 && TovaRemoteConfig::ApOpn_first_time
                                ? "AppOpenFirstTime"
                                : "AppOpenSecondTimeonward");
        showMaxOpenAdOnSplashSecondTime = false;
      }
      engine::Log("=============> Loaded App Open Ads <===============");
      break;
    }
    case sdk::AdEventKind::LoadFailed:
      isAppOpenAdisbeingLoaded = false;
      engine::Log("=============> Load Failed App Open Ads <===============");
      appOpenRetryAttempt += 1;
      StartRoutine(CallAfter(RetryDelay(appOpenRetryAttempt), &AdController::reloadAppOpen));
      break;
    case sdk::AdEventKind::DisplayFailed:
      engine::Log("=============> Display Failed App Open Ads <===============");
      // No ad came up, so there is no return from one to swallow. Left set, the flag would
      // suppress the next real resume.
      AdConstants::IsAdWasShowing = false;
      // Nothing covers the screen after all: the MREC comes back and a new ad is fetched.
      ShowMrecAfterAppOpen();
      appOpenRetryAttempt += 1;
      StartRoutine(CallAfter(RetryDelay(appOpenRetryAttempt), &AdController::reloadAppOpen));
      break;
    case sdk::AdEventKind::Displayed:
      engine::Log("=============> Display App Open Ads <===============");
      break;
    case sdk::AdEventKind::Hidden:
      OnAppOpenDismissedEvent(event.unit, event.info);
      break;
    case sdk::AdEventKind::RevenuePaid:
      engine::Log("=============> App Open Ads Renevue Paid <===============");
      TrackAdRevenue("App_Open", event.info);
      break;
    default:
      break;
  }
}

void AdController::OnApplicationPause(bool paused) {
  // Acts on the return to the game, not on leaving it. Whether an ad may appear is decided
  // entirely in ShowAppLovinAppOpen.
  if (paused) return;
  engine::Log("=============> Calling App Open Ads <===============");
  ShowAppLovinAppOpen("AppOpenOnResume");
}

// Common exit for the revenue events of all five formats; adString names the format in the report.
// Without a live analytics manager the event is dropped.
void AdController::TrackAdRevenue(const std::string& adString, const sdk::AdInfo& info) {
  if (TovaAnalysisManager* analytics = TovaAnalysisManager::instance_.get())
    analytics->PaidAdAnalytics(adString, info);
}

}  // namespace woodyard
