// MediationSdk: the ad-mediation SDK as the ad controller sees it: consent, extra parameters,
// initialisation, and interstitial and rewarded units with their events. `Mediation()` is the
// process's SDK; until a test installs another it is the simulated one (simulated_mediation.h).
//
// Events may arrive on any thread (the simulation can raise them on a thread of its own);
// subscribers hand what they cause to the main thread. Subscribe/Unsubscribe are thread-safe,
// and a handler is never called after Unsubscribe has returned.
#pragma once

#include <functional>
#include <string>

namespace sdk {

struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string format;  // "INTER", "REWARDED", ...
  std::string placement;
  double revenue = 0;  // USD of this impression
};

struct ErrorInfo {
  int code = 0;
  std::string name;  // the code's name, as log lines show it
};

enum class AdEventKind {
  Loaded,
  LoadFailed,
  Displayed,
  DisplayFailed,
  Clicked,
  Hidden,
  RewardReceived,
  RevenuePaid,
};

enum class AdFormat { Interstitial, Rewarded, Banner, Mrec, AppOpen };

// Where a banner or medium-rectangle view is anchored.
enum class AdViewPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

struct ViewRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};

struct AdEvent {
  AdFormat format = AdFormat::Interstitial;
  AdEventKind kind = AdEventKind::Loaded;
  std::string unit;
  AdInfo info;
  ErrorInfo error;
};

const char* AdEventKindName(AdEventKind kind);

class MediationSdk {
 public:
  using EventHandler = std::function<void(const AdEvent&)>;

  virtual ~MediationSdk() = default;

  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;

  // The initialised event fires once when the SDK is ready.
  virtual int SubscribeInitialized(std::function<void()> handler) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) = 0;
  virtual void ShowInterstitial(const std::string& unit, const std::string& placement) = 0;
  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) = 0;
  virtual void ShowRewardedAd(const std::string& unit, const std::string& placement) = 0;
  virtual void ShowMediationDebugger() = 0;

  // The banner view (320 x 50 dp unless a width is set) and the medium rectangle (300 x 250 dp).
  // A load or a show of a view that has not loaded yet raises Loaded or LoadFailed; a loaded,
  // shown view is on screen until hidden.
  virtual void SetBannerWidth(const std::string& unit, float width) = 0;
  virtual void CreateBanner(const std::string& unit, AdViewPosition position) = 0;
  virtual void SetBannerPlacement(const std::string& unit, const std::string& placement) = 0;
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                       const std::string& value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
  virtual void LoadBanner(const std::string& unit) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual ViewRect GetBannerLayout(const std::string& unit) = 0;
  virtual void CreateMRec(const std::string& unit, AdViewPosition position) = 0;
  // x and y in density-independent pixels from the screen's top-left corner.
  virtual void CreateMRec(const std::string& unit, float x, float y) = 0;
  virtual void SetMRecPlacement(const std::string& unit, const std::string& placement) = 0;
  virtual void ShowMRec(const std::string& unit) = 0;
  virtual void HideMRec(const std::string& unit) = 0;
  // Pixels per density-independent pixel.
  virtual float ScreenDensity() = 0;

  virtual void LoadAppOpenAd(const std::string& unit) = 0;
  virtual bool IsAppOpenAdReady(const std::string& unit) = 0;
  virtual void ShowAppOpenAd(const std::string& unit, const std::string& placement) = 0;

  // Events of one format; returns an id for Unsubscribe.
  virtual int Subscribe(AdFormat format, EventHandler handler) = 0;
  virtual void Unsubscribe(int id) = 0;
};

// The process's mediation SDK.
MediationSdk& Mediation();
// Installs another SDK (tests); null puts the simulated one back.
void SetMediation(MediationSdk* sdk);

}  // namespace sdk
