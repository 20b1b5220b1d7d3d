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

enum class AdFormat { Interstitial, Rewarded };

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

  // Events of one format; returns an id for Unsubscribe.
  virtual int Subscribe(AdFormat format, EventHandler handler) = 0;
  virtual void Unsubscribe(int id) = 0;
};

// The process's mediation SDK.
MediationSdk& Mediation();
// Installs another SDK (tests); null puts the simulated one back.
void SetMediation(MediationSdk* sdk);

}  // namespace sdk
