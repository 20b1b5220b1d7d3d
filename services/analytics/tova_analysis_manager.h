// TovaAnalysisManager: brings the app services up in a fixed order and sends every analytics
// event. Start-up chain, each step once per process on the first services object:
//   consents -> analytics start (async) -> OnFirebaseInitialized -> remote fetch, cache age 0
//   -> on success: activate, TovaRemoteConfig::FetchRemoteVariables, OnRemoteConfigInitialized
//   -> whatever the outcome: the second network's Init, 1 s of real time, StartAdController.
// Events go out only while `sendAnalytics` is true (the analytics SDK came up); until then, and
// for the whole process when it did not, they are dropped without a log.
//
// `Instance()` logs a line and returns null when no manager exists; the static CustomEvent then
// does nothing.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/mediation/mediation_sdk.h"
#include "sdk/remoteconfig/remote_config_sdk.h"
#include "services/ads/ad_controller.h"
#include "services/ads/json_helper.h"

namespace woodyard {

class TovaAnalysisManager : public engine::Component {
 public:
  enum class AnalyticsType {
    ENGINE_ANALYTICS = 0,
    FIREBASE = 1,
    FACEBOOK = 2,
    NONE = 3,
    FIREBASE_AND_GAMEANALYTICS = 4,
  };

  static inline engine::Ref<TovaAnalysisManager> instance_;

  engine::Ref<AdController> adController;
  AnalyticsType analyticsType = AnalyticsType::ENGINE_ANALYTICS;
  engine::WiredEvent<> OnFirebaseInitialized;
  engine::WiredEvent<> OnRemoteConfigInitialized;
  bool sendAnalytics = false;

  // The live manager; logs one line and returns null when there is none.
  static TovaAnalysisManager* Instance();
  // A parameterless event through the live manager; nothing without one.
  static void CustomEvent(const std::string& eventName);

  void AdAnalysis(AdController::BannerAdTypes adType);
  void AdAnalysis(AdController::AdType adType);
  void PaidAdAnalytics(const std::string& adString, const sdk::AdInfo& info);
  void FetchFireBase();
  void InitGameAnalytics() {}

  // The remote value of `name` as a T, or `type` when absent, unreadable or of a type not served
  // (bool, int, string, list of strings). Never throws.
  template <class T>
  static T FetchValue(const std::string& name, T type);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SendCustomEvent(const std::string& eventName);
  void AdAnalysis(const std::string& adType);
  engine::Routine InitializeFirebase();
  void OnFetchCompleted(sdk::TaskState state);
  void OnActivated(const sdk::FetchInfo& info);
  void StartAds();
  engine::Routine StartAdsInitilization();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const sdk::PushMessage& message);
  static std::string NumberText(double value);

  bool duplicate_ = false;
  int tokenSubscription_ = 0;
  int messageSubscription_ = 0;
};

template <class T>
T TovaAnalysisManager::FetchValue(const std::string& name, T type) {
  sdk::RemoteConfigSdk& remote = sdk::RemoteConfig();
  if (!remote.HasKey(name)) {
    engine::Log("Remote Config key '" + name + "' not found.");
    return type;
  }
  const sdk::ConfigValue value = remote.GetValue(name);
  // One unreadable value costs its own key only: the field keeps its value, the rest read on.
  try {
    if constexpr (std::is_same_v<T, bool>) {
      const bool b = value.BooleanValue();
      engine::Log("Remote Config key '" + name + "' found its value'" + (b ? "True" : "False") +
                  "'.");
      return b;
    } else if constexpr (std::is_same_v<T, std::string>) {
      std::string s = value.StringValue();
      engine::Log("Remote Config key '" + name + "' found its value'" + s + "'.");
      return s;
    } else if constexpr (std::is_same_v<T, int>) {
      const double d = value.DoubleValue();
      engine::Log("Remote Config key '" + name + "' found its value'" + NumberText(d) + "'.");
      if (std::isnan(d)) {
        engine::LogWarning("Remote Config key '" + name + "' is not a number; kept " +
                           std::to_string(type));
        return type;
      }
      // Out of range (infinities too) is clamped rather than converted undefined.
      if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
      if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
      return static_cast<int>(std::trunc(d));
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      const std::string s = value.StringValue();
      std::vector<std::string> list = JsonHelper::FromJson<std::string>(s);
      engine::Log("Remote Config key '" + name + "' found its value'" + s + "'.");
      return list;
    } else {
      engine::Log("Unsupported type requested for Remote Config value.");
      return type;
    }
  } catch (const std::exception& e) {
    engine::LogWarning("Remote Config key '" + name + "' could not be read (" + e.what() +
                       "); its value is kept.");
    return type;
  }
}

}  // namespace woodyard
