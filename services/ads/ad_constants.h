// AdConstants, AdsIds: process-wide ad switches and state, the monetisation preference keys and
// small utilities; the mediation ad-unit identifiers. Plain statics, main thread only.
#pragma once

#include <string>
#include <string_view>

namespace woodyard {

class AdConstants {
 public:
  enum class States {
    OnGameOver = 0,
    OnPlaying = 1,
    OnBecomeActive = 2,
    OnPause = 3,
    OnMainMenu = 4,
    OnMoreGames = 5,
    OnHalfSummaryMenu = 6,
    Default = 7,
    OnRewarded = 8,
    OnRewardedInterstitial = 9,
  };
  enum class RewardedAdsShowState { None = 0, Rewarded = 1, RewardedInterstitial = 2 };

  static constexpr const char* kGameSession = "GameSession";
  static constexpr const char* kAdsKey = "ADS_KEY";
  static constexpr const char* kRateKey = "RATE_KEY";
  static constexpr const char* kCpMenu = "CP_Menu";

  static inline bool showBannerAd = true;
  static inline bool showNativeBannerAd = true;
  static inline bool showInterstitialAd = true;
  static inline bool showRewardedAd = true;
  static inline bool showApplovinAppOpen = true;
  static inline bool showStaticAd = true;
  static inline bool showRewardedInterstitialAd = true;
  static inline bool showAdaptiveBannerAd = true;
  static inline bool showAdmobAppOpen = true;
  static inline bool isLowEndDevice = false;
  static inline bool limitAds = false;
  static inline int adDelay = 1;
  static inline int AdDelayReward = 2;
  static inline bool sawRewarded = false;
  static inline bool IsAdWasShowing = false;
  static inline bool resumeFromAds = false;
  static inline int firstAppOpenSession = 2;
  static inline std::string packageName = "com.woodyard.idle";
  static inline States currentState = States::OnGameOver;
  static inline bool shouldShowRateMenu = false;
  static inline bool isfirstTime = false;
  static inline bool isAdmobSDKInitilized = false;
  static inline bool isUiOverNgui = false;
  static inline bool showAppOpenAfterAd = false;

  static bool shouldDisplayAds();
  static void disableAds();
  static void EnableAds();
  static void CountGameSession();
  static int getGameSession();
  static bool CanShowFirstAppOpen();
  static bool shouldDisplayRateMenu();
  static void userHasRatedApp();
  static bool shouldDisplayCPMenu();
  static bool isInternetReachable();
  static bool GetInternetStatus() { return isInternetReachable(); }
  static std::string Colorize(std::string_view text, std::string_view color, bool bold);
  // No host package manager on this platform: nothing is ever found.
  static bool checkPackageAppIsPresent(const std::string& package);
  static bool IsCurrentPackageAvailable(const std::string& packageName);
  static void EnableGC();

  // A stable short hash in place of an identifier or token, so log lines never carry one.
  static std::string Redacted(std::string_view secret);

  // Back to the static initialiser's values (a new process).
  static void ResetToDefaults();
};

// Ad-unit identifiers from assets/sdk/mediation.json ("adUnits"); a unit missing there is empty,
// which switches its format off. No SDK key is built in: WOODYARD_MEDIATION_SDK_KEY, else the
// file's "sdkKey", else empty.
class AdsIds {
 public:
  static const std::string& BannerAdUnitId();
  static const std::string& MRECBannerAdUnitId();
  static const std::string& InterstitialAdUnitId();
  static const std::string& RewardedAdUnitId();
  static const std::string& AppOpenAdUnitId_MAX();
  static std::string SDKKey();
  // Tests: a unit identifier in place of the file's ("" switches the format off).
  static void Override(std::string_view format, std::string unit);
  static void Reload();
};

}  // namespace woodyard
