// AdController: the one owner of the ad-mediation SDK. It records consent and counts the launch at
// creation, applies the device-tier policy and starts the SDK once the start-up chain asks, then
// creates the banner and the medium rectangle (MREC) and keeps one app-open, one interstitial and
// one rewarded ad loaded, each retried after 2^min(6, failures) s of game time.
//
// The app-open ad shows on the splash scene when its first load lands there, and on every return
// to the foreground, unless the game itself just covered the screen (AdConstants::IsAdWasShowing).
// An MREC on screen is hidden for it and shown again after.
//
// Every show passes its gates in a fixed order: remote and device-tier switches, the ads-enabled
// preference (not for rewarded ads), time capping on the wall clock since the last full-screen
// ad, and the SDK's readiness. A rewarded ad runs the caller's action only when the SDK reported
// the reward, at most once per request.
//
// SDK events may arrive on any thread; each handler only posts the event to the main thread
// (engine::MainThreadQueue), so nothing here changes until the frame loop drains it. The handlers
// are unsubscribed when the controller goes.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "sdk/mediation/mediation_sdk.h"
#include "services/app/inapp_review_manager.h"

namespace woodyard {

class AdController : public engine::Component {
 public:
  enum class AdType {
    STATIC = 0,
    INTERSTITIAL = 1,
    REWARDED = 2,
    REWARDED_INTERSTITIAL = 3,
    NO_AD = 4,
    OPEN_AD = 5,
    OPEN_AD_MAX = 6,
    INTERSTITIAL_LIMITED = 7,
  };
  enum class BannerAdTypes { BANNER = 0, ADAPTIVE = 1, NATIVE = 2, IDLE_NATIVE = 3 };
  enum class AdStatus { Test = 0, Live = 1 };
  enum class CustomMrecPos { Top = 0, Bottom = 1 };

  using Clock = std::chrono::system_clock;
  using DateTime = Clock::time_point;
  static constexpr DateTime kEarliest = DateTime::min();

  static inline engine::Ref<AdController> instance;
  static inline std::function<void()> gaveRewardAction;
  static inline bool showMrecAfterAppOpen = false;

  // Hook events for game code.
  static inline engine::Event<> noRewardedVideoMethod;
  static inline engine::Event<> cancelRewardedAdMethod;
  static inline engine::Event<> reviewDialogMethod;
  static inline engine::Event<> maxSdkInitializationAddition;
  static inline engine::Event<bool> updateGameSoundMethod;

  // ---- scene values ----
  AdStatus adStatus = AdStatus::Test;
  bool useBannerAd = true;
  bool isSmartBanner = false;
  bool isAdaptiveBanner = false;
  bool showBannerOnIntialization = false;
  bool shouldHaveBannerBg = false;
  sdk::AdViewPosition bannerPosition = sdk::AdViewPosition::TopLeft;
  bool customMrecPosition = false;
  sdk::AdViewPosition NativeBannerPos = sdk::AdViewPosition::TopLeft;
  CustomMrecPos MrecPosition = CustomMrecPos::Top;
  bool useBannerHeightForMrecOffset = false;
  float mrecOffset = 70;
  bool shouldResetIntersititialTimeOnReward = false;
  bool dontDestroyOnLoad = true;

  // ---- state ----
  bool isSdkInitialized = false;
  bool showMaxOpenAdOnSplashSecondTime = false;
  int appOpenSplashCall = 0;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  DateTime currentTime_Interstitial = kEarliest;
  DateTime currentTime_Rewarded = kEarliest;
  DateTime interstitialCappingTime = kEarliest;
  DateTime appOpenCappingTime = kEarliest;
  bool isInterstitialAdisbeingLoaded = false;
  bool isRewardedAdisbeingLoaded = false;
  bool isIntersitialOpened = false;
  bool isBannerAdShowing = false;
  bool isBannerAdisbeingLoaded = false;
  int bannerRetryAttempt = 0;
  bool isMRECBannerAdShowing = false;
  bool isMRECBannerAdisbeingLoaded = false;
  int mRecRetryAttempt = 0;
  std::string mrecPlacement;
  bool isAppOpenAdisbeingLoaded = false;
  int appOpenRetryAttempt = 0;
  DateTime currentTime_AppOpenAd = kEarliest;
  engine::Ref<InappReviewManager> iapInstance;  // the rate flows' store review

  // Logs an error and returns null when there is no controller.
  static AdController* Instance();

  void StartAdController();
  void ShowAd(AdType type, const std::string& adPlacement, std::function<void()> rewardAction);
  void LoadAd(AdType type);
  void ShowRewardedAd(std::function<void()> rewardAction, const std::string& adPlacement);
  bool IsInterstitialAdAvailable();
  bool IsInterTimeComplete() const;
  bool IsRewardedAdAvailable();
  bool IsInterstitialReadyToLoad() const;
  bool IsRewardedAdReadyToLoad() const;
  void ResetInterstitialTime();
  void resetRewardedAdisbeingLoaded();
  void NoAdAvailable();
  void DecideForReward();
  void PromptRateMenu(bool ratePopUp);
  void UpdateGameSound(bool status);

  void ShowBannerAd(BannerAdTypes type, const std::string& placement);
  void HideBannerAd(BannerAdTypes type);
  void DestroyBannerAd(BannerAdTypes type);
  // Both do nothing once the controller is gone.
  static void HideMrecForAppOpen();
  static void ShowMrecAfterAppOpen();
  bool IsBannerAdReadyToLoad() const;
  bool IsBannerAdAvailable() const;
  bool IsMRecBannerAdReadToLoad() const;
  bool IsMRecBannerAdAvailable() const;

  void ShowAppLovinAppOpen(const std::string& placement);
  bool IsAppOpenAdReadyToLoad() const;
  bool IsAppOpenAdAvailable();
  void OnAppOpenDismissedEvent(const std::string& adUnitId, const sdk::AdInfo& info);

  // The computed MREC position in dp: safe area W x H pixels, density d (<= 0 counts as 1),
  // reported banner height h (0 counts as 60).
  static std::pair<float, float> CustomMrecCoordinates(float W, float H, float d, float h,
                                                       CustomMrecPos pos, bool useBannerHeight,
                                                       float offset);

  // "now is not before stamp + delay s"; a stamp of kEarliest always passes and a negative
  // delay counts as 0, so nothing overflows.
  static bool HasPassed(DateTime stamp, int delaySeconds, DateTime now);
  // 2^min(6, attempt) seconds.
  static float RetryDelay(int attempt);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void InitializeBannerAds();
  void LoadBanner();
  void ShowBanner(const std::string& placement);
  void HideBanner();
  void InitializeMRecAds();
  void CreateMrecAtCustomPos();
  void ShowMRec(const std::string& placement);
  void HideMRec();
  void OnBannerEvent(const sdk::AdEvent& event);
  void OnMRecEvent(const sdk::AdEvent& event);
  void InitializeAppOpenAds();
  void reloadAppOpen();
  void ResetAppOpenTime();
  void OnAppOpenEvent(const sdk::AdEvent& event);
  // A stamp ahead of the clock (the clock was set back) counts from now, so the rest period
  // is served once instead of until the clock catches up.
  void RebaseStampsAfterClockJump();
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void LoadInterstitial();
  void ShowInterstitial(const std::string& adPlacement);
  void InitializeRewardedAds();
  void LoadRewardedAd();
  void GaveReward();
  void CancelReward();
  void TrackAdRevenue(const std::string& adString, const sdk::AdInfo& info);
  void OnInterstitialEvent(const sdk::AdEvent& event);
  void OnRewardedEvent(const sdk::AdEvent& event);
  int SubscribeFormat(sdk::AdFormat format);
  engine::Routine CallAfter(float seconds, void (AdController::*method)());

  bool duplicate_ = false;
  int initSubscription_ = 0;
  int interstitialSubscription_ = 0;
  int rewardedSubscription_ = 0;
  int bannerSubscription_ = 0;
  int mrecSubscription_ = 0;
  int appOpenSubscription_ = 0;
  std::vector<engine::RoutineHandle> watchdogs_;
};

}  // namespace woodyard
