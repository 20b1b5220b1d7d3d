// SimulatedMediation: the mediation SDK stand-in. Loads fill or fail as told (error codes), every
// callback arrives after a latency on the main thread or on a thread of its own, each impression
// pays a set revenue, and a shown full-screen ad is put on engine::AdOverlay: the desktop client
// closes it, or, with no viewer and auto-close on, the simulation closes it once watched.
//
// Settings come from assets/sdk/mediation.json (see that file); tests and the scenario command
// `sdk mediation ...` change them. Controls are main-thread calls; the state they touch is locked
// because callbacks may run on the simulation's own threads.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/core/sim_support.h"
#include "sdk/mediation/mediation_sdk.h"

namespace sdk {

class SimulatedMediation final : public MediationSdk {
 public:
  static SimulatedMediation& Get();

  // ---- MediationSdk ----
  void SetHasUserConsent(bool consent) override;
  void SetDoNotSell(bool doNotSell) override;
  void SetExtraParameter(const std::string& key, const std::string& value) override;
  int SubscribeInitialized(std::function<void()> handler) override;
  void InitializeSdk() override;
  bool IsInitialized() const override;
  void LoadInterstitial(const std::string& unit) override;
  bool IsInterstitialReady(const std::string& unit) override;
  void ShowInterstitial(const std::string& unit, const std::string& placement) override;
  void LoadRewardedAd(const std::string& unit) override;
  bool IsRewardedAdReady(const std::string& unit) override;
  void ShowRewardedAd(const std::string& unit, const std::string& placement) override;
  void ShowMediationDebugger() override;
  void SetBannerWidth(const std::string& unit, float width) override;
  void CreateBanner(const std::string& unit, AdViewPosition position) override;
  void SetBannerPlacement(const std::string& unit, const std::string& placement) override;
  void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                               const std::string& value) override;
  void SetBannerBackgroundColor(const std::string& unit, Color color) override;
  void LoadBanner(const std::string& unit) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  ViewRect GetBannerLayout(const std::string& unit) override;
  void CreateMRec(const std::string& unit, AdViewPosition position) override;
  void CreateMRec(const std::string& unit, float x, float y) override;
  void SetMRecPlacement(const std::string& unit, const std::string& placement) override;
  void ShowMRec(const std::string& unit) override;
  void HideMRec(const std::string& unit) override;
  float ScreenDensity() override;
  void LoadAppOpenAd(const std::string& unit) override;
  bool IsAppOpenAdReady(const std::string& unit) override;
  void ShowAppOpenAd(const std::string& unit, const std::string& placement) override;
  int Subscribe(AdFormat format, EventHandler handler) override;
  void Unsubscribe(int id) override;

  // ---- test controls ----
  // Back to the settings file; drops subscribers, readiness and held events (a new process).
  void Reset();
  void ApplySettings(const nlohmann::json& settings);
  void SetDelivery(const Delivery& delivery);
  Delivery delivery() const;
  // The next `count` loads of the format fail with that error (name from ErrorName).
  void FailNextLoads(AdFormat format, int count, int errorCode);
  void SetFill(AdFormat format, bool fill);
  void FailNextDisplay(AdFormat format, int errorCode);
  void SetRevenue(double revenuePerImpression);
  void SetAutoClose(bool autoClose);
  void SetAdDuration(float seconds);
  // Events of that kind are held from now on until DeliverHeld(kind) releases them.
  void Withhold(AdEventKind kind);
  int DeliverHeld(AdEventKind kind);  // returns how many were released
  // Closes the shown full-screen ad: watched to the end (a rewarded one rewards) or early.
  bool CloseShownAd(bool watchedToEnd);
  bool isShowing() const;
  int subscriberCount() const;
  bool hasUserConsent() const;
  bool doNotSell() const;
  std::string extraParameter(const std::string& key) const;

  // What a banner or MREC view looks like now (tests).
  struct ViewState {
    bool created = false;
    bool loaded = false;
    bool shown = false;
    AdViewPosition position = AdViewPosition::TopLeft;
    bool atCoordinates = false;
    float x = 0, y = 0;  // dp, when atCoordinates
    float width = 320;
    std::string placement;
    std::map<std::string, std::string> extras;
    Color background;
    int loads = 0;  // load requests the SDK received
    int boxId = 0;  // on engine::AdOverlay while shown and loaded
  };
  ViewState view(AdFormat format) const;
  // On screen: created, loaded and shown.
  bool isViewVisible(AdFormat format) const;

  static const char* ErrorName(int code);
  // A code from its name ("NO_FILL") or a number; false when neither.
  static bool ParseErrorCode(const std::string& text, int& code);
  static bool ParseFormat(const std::string& text, AdFormat& format);
  static bool ParseEventKind(const std::string& text, AdEventKind& kind);

 private:
  SimulatedMediation();
  struct FormatState {
    bool ready = false;
    bool fill = true;
    int failNext = 0;
    int failCode = 204;
    int failDisplayCode = 0;  // 0: none pending
  };
  FormatState& State(AdFormat format) { return formats_[static_cast<int>(format)]; }
  ViewState& View(AdFormat format) { return format == AdFormat::Banner ? banner_ : mrec_; }
  void LoadView(AdFormat format, const std::string& unit, const char* call);
  // Puts shown, loaded views on the overlay and takes the others off (main thread).
  void RefreshBoxes();
  void Load(AdFormat format, const std::string& unit, const char* call);
  bool IsReady(AdFormat format, const std::string& unit, const char* call);
  void Show(AdFormat format, const std::string& unit, const std::string& placement,
            const char* call);
  // Delivers the events in order with the current delivery; held kinds wait.
  void Raise(std::vector<AdEvent> events);
  void Dispatch(const AdEvent& event);
  AdInfo MakeInfo(AdFormat format, const std::string& unit, const std::string& placement) const;
  void TickAutoClose(int serial);

  mutable std::mutex mutex_;
  nlohmann::json settings_;
  Delivery delivery_;
  FormatState formats_[5];
  ViewState banner_, mrec_;
  bool initialized_ = false;
  bool consent_ = false, doNotSell_ = false;
  std::map<std::string, std::string> extras_;
  double revenue_ = 0.0;
  std::string networkName_;
  bool autoClose_ = true;
  float adDuration_ = 5.0f;
  int initLatencyFrames_ = 0;
  bool showing_ = false;
  int closeOverride_ = -1;  // -1: the overlay decides whether it was watched
  int showSerial_ = 0;
  std::set<AdEventKind> withheld_;
  std::vector<AdEvent> held_;

  // Handlers run under this lock, so an Unsubscribe that returns has seen its last call.
  mutable std::recursive_mutex handlersMutex_;
  int nextId_ = 1;
  std::vector<std::pair<int, std::pair<AdFormat, EventHandler>>> handlers_;
  std::vector<std::pair<int, std::function<void()>>> initHandlers_;
};

}  // namespace sdk
