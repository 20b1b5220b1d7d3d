// TovaAnalysisManager: the start-up chain and the analytics senders.
#include "services/analytics/tova_analysis_manager.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/process_reset.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "services/ads/ad_constants.h"
#include "services/ads/admob_ads.h"
#include "services/ads/tova_admob.h"
#include "services/ads/tova_remote_config.h"

namespace woodyard {
namespace {

// The application's version text, the key of every "Ads_Analysis" entry.
constexpr const char* kApplicationVersion = "1.0.0";

// Only the initialiser's side effect matters: it registers a callback that empties the static
// reference on a process reset. Otherwise the next manager's Awake could find a leftover one and
// mark itself a duplicate.
[[maybe_unused]] const int kReset = engine::ProcessReset::Register(
    "TovaAnalysisManager", [] { TovaAnalysisManager::instance_.reset(); });

// Gives whole seconds in the device's local time zone. localtime_r fills the caller's own tm, not
// a shared static one, and a four-digit year makes 19 characters, well inside the 32-byte buffer.
std::string LocalTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

}  // namespace

// std::to_chars writes the shortest text that reads back as the same double, whatever the locale:
// 0.25 gives "0.25" and 5.0 gives "5". It adds no terminating zero, so the string is built from
// the range up to ptr.
std::string TovaAnalysisManager::NumberText(double value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("?");
}

TovaAnalysisManager* TovaAnalysisManager::Instance() {
  TovaAnalysisManager* m = instance_.get();
  if (!m) {
    engine::Log(
        "TovaAnalysisManager instance is null. Make sure the instance is initialized before "
        "accessing it.");
  }
  return m;
}

void TovaAnalysisManager::CustomEvent(const std::string& eventName) {
  // Reads instance_ directly, not through Instance(), so an event sent without a manager is
  // dropped without a log line.
  if (TovaAnalysisManager* m = instance_.get()) m->SendCustomEvent(eventName);
}

// ---------------------------------------------------------------- start-up chain

void TovaAnalysisManager::Awake() {
  TovaAnalysisManager* live = instance_.get();
  if (live && live != this) {
    // A later scene's services object: the first one runs the chain, this one goes whole.
    duplicate_ = true;
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
}

void TovaAnalysisManager::Start() {
  // duplicate_ was set in Awake before the object was handed to Destroy; if Start still runs on
  // it, this test keeps it from launching a second chain.
  if (duplicate_) return;
  // The listener has to be in place before the routine starts: when the consent call throws, the
  // routine reaches Invoke without waiting for anything, and a listener added later could miss it.
  // The second argument is the owner key that OnDestroy passes to RemoveListeners.
  OnFirebaseInitialized.AddListener([this] { FetchFireBase(); }, this);
  StartRoutine(InitializeFirebase());
  // The two device-settings remote entries need the device-tier policy's component, which this
  // object does not carry yet; nothing would fetch them anyway.
}

// An id of 0 means "not subscribed", so a duplicate, or a manager whose analytics never came up,
// unsubscribes nothing. Clearing both ids makes a second call harmless.
void TovaAnalysisManager::OnDestroy() {
  sdk::AnalyticsSdk& analytics = sdk::Analytics();
  if (tokenSubscription_) analytics.Unsubscribe(tokenSubscription_);
  if (messageSubscription_) analytics.Unsubscribe(messageSubscription_);
  tokenSubscription_ = messageSubscription_ = 0;
  OnFirebaseInitialized.RemoveListeners(this);
}

engine::Routine TovaAnalysisManager::InitializeFirebase() {
  sdk::AnalyticsSdk& analytics = sdk::Analytics();
  // The callback holds its own share of this slot, so a late answer still has somewhere to go if
  // the routine has ended. The optional tells "no answer yet" apart from any status.
  auto result = std::make_shared<std::optional<sdk::DependencyStatus>>();
  bool asked = false;
  try {
    // Consents are set before the dependency check and before CreateDefaultApp, thus ahead of any
    // event this class sends. A throw here also skips the check, and asked stays false.
    analytics.SetConsent({{sdk::ConsentType::AdUserData, sdk::ConsentStatus::Granted},
                          {sdk::ConsentType::AnalyticsStorage, sdk::ConsentStatus::Granted},
                          {sdk::ConsentType::AdPersonalization, sdk::ConsentStatus::Granted},
                          {sdk::ConsentType::AdStorage, sdk::ConsentStatus::Granted}});
    engine::Log("Checking Dependencies");
    analytics.CheckAndFixDependencies([result](sdk::DependencyStatus s) { *result = s; });
    // Reached only when the request was accepted. After a throw no answer can be counted on, so
    // the wait below is skipped; it has no time limit and would hold up the whole chain.
    asked = true;
  } catch (const std::exception& e) {
    engine::LogException(std::string("Analytics start failed: ") + e.what());
  }
  if (asked) {
    auto answered = [result] { return result->has_value(); };
    co_await engine::WaitUntil(answered);
    try {
      analytics.SetCrashReportCollection(true);
      // The first star follows the shared pointer, the second reads the optional. That is valid
      // here because the wait ends only once a value is present.
      if (**result != sdk::DependencyStatus::Available) {
        engine::Log("=================> Firebase Initialization Failed =================>");
      } else {
        analytics.CreateDefaultApp();
        // Set before the two subscriptions, so a throw from either one still leaves events
        // enabled.
        sendAnalytics = true;
        // The callbacks can outlast this routine, so they capture a Ref and test it on each call
        // instead of keeping a bare `this`.
        engine::Ref<TovaAnalysisManager> self(this);
        tokenSubscription_ = analytics.SubscribeTokenReceived([self](const std::string& token) {
          if (TovaAnalysisManager* m = self.get()) m->OnTokenReceived(token);
        });
        messageSubscription_ =
            analytics.SubscribeMessageReceived([self](const sdk::PushMessage& message) {
              if (TovaAnalysisManager* m = self.get()) m->OnMessageReceived(message);
            });
        engine::Log("=================> Firebase Initialized Successfully =================>");
      }
    } catch (const std::exception& e) {
      engine::LogException(std::string("Analytics start failed: ") + e.what());
    }
  }
  // Outside both try blocks, so it runs after success, an unavailable dependency or an exception
  // alike. The remote fetch and the ads hang on this event and must not depend on analytics having
  // started.
  OnFirebaseInitialized.Invoke();
}

// Runs as the listener of OnFirebaseInitialized. A throw from the request itself is handled here;
// a result that arrives later goes to OnFetchCompleted, which carries the chain on to StartAds.
void TovaAnalysisManager::FetchFireBase() {
  engine::Log("FetchFireBase Start");
  engine::Ref<TovaAnalysisManager> self(this);
  try {
    sdk::RemoteConfig().FetchAsync(0.0, [self](sdk::TaskState state) {
      if (TovaAnalysisManager* m = self.get()) m->OnFetchCompleted(state);
    });
  } catch (const std::exception& e) {
    engine::Log(e.what());
    // Still start the ads, on the built-in switches: a refused request must not cost the
    // process its advertising.
    StartAds();
  }
}

// The task state is only logged; the branch is chosen by lastFetchStatus. A canceled task whose
// last fetch status is Success therefore still activates the fetched values.
void TovaAnalysisManager::OnFetchCompleted(sdk::TaskState state) {
  try {
    if (state == sdk::TaskState::Canceled) {
      engine::Log("Fetch canceled.");
    } else if (state == sdk::TaskState::Faulted) {
      engine::Log("Fetch encountered an error.");
    } else {
      engine::Log("Fetch completed successfully!");
    }
    const sdk::FetchInfo info = sdk::RemoteConfig().Info();
    switch (info.lastFetchStatus) {
      case sdk::LastFetchStatus::Success: {
        engine::Ref<TovaAnalysisManager> self(this);
        // StartAds is not called in this case: activation is asynchronous, and OnActivated starts
        // the ads once the remote switches have been read into TovaRemoteConfig.
        sdk::RemoteConfig().ActivateAsync([self, info](bool) {
          if (TovaAnalysisManager* m = self.get()) m->OnActivated(info);
        });
        break;
      }
      case sdk::LastFetchStatus::Failure:
        engine::Log(AdConstants::Colorize("Firebase Local Json Activated", "Red", true));
        // Listeners are told even though the fetch failed, and they then work with the values the
        // fields already hold. The Pending case starts the ads without raising this event.
        OnRemoteConfigInitialized.Invoke();
        StartAds();
        if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled) {
          engine::Log("Fetch throttled until " + LocalTimeText(info.throttledEndTime));
        } else if (info.lastFetchFailureReason == sdk::FetchFailureReason::Error) {
          engine::Log("Fetch failed for unknown reason");
        }
        break;
      case sdk::LastFetchStatus::Pending:
        engine::Log("Latest Fetch call still pending.");
        StartAds();
        break;
    }
  } catch (const std::exception& e) {
    engine::Log(e.what());
    StartAds();
  }
}

// The fields are filled before OnRemoteConfigInitialized is raised, so its listeners see the
// remote values. StartAds stands outside the try block, so an exception from a listener does not
// stop the ads.
void TovaAnalysisManager::OnActivated(const sdk::FetchInfo& info) {
  try {
    engine::Log("Remote data loaded and ready (last fetch time " + LocalTimeText(info.fetchTime) +
                ").");
    try {
      engine::Log(AdConstants::Colorize("Custom Firebase Fetched", "Green", true));
    } catch (const std::exception& e) {
      engine::Log(e.what());
      engine::Log(AdConstants::Colorize(
          std::string("Firebase Local Json Activated Reason:") + e.what(), "Red", true));
    }
    TovaRemoteConfig::FetchRemoteVariables();
    OnRemoteConfigInitialized.Invoke();
  } catch (const std::exception& e) {
    engine::Log(e.what());
  }
  StartAds();
}

void TovaAnalysisManager::StartAds() {
  StartRoutine(StartAdsInitilization());
}

// The wait is a fixed gap in real time, not a signal that Init has finished, and a stopped time
// scale does not hold it up. adController is read after the wait, so the reference as it stands
// then decides.
engine::Routine TovaAnalysisManager::StartAdsInitilization() {
  if (TovaAdmob* admob = TovaAdmob::Instance.get()) admob->Init();
  co_await engine::WaitRealSeconds(1.0f);
  if (AdController* controller = adController.get()) controller->StartAdController();
}

// ---------------------------------------------------------------- senders

void TovaAnalysisManager::SendCustomEvent(const std::string& eventName) {
  // Unlike the ad senders below, this one does not look at analyticsType. The prefix goes to the
  // log only: "Session_1_Minutes" is logged as "Tova_Firebase_Session_1_Minutes" but sent under
  // its bare name.
  if (!sendAnalytics) return;
  engine::Log("Tova_Firebase_" + eventName);
  try {
    sdk::Analytics().LogEvent(eventName);
  } catch (const std::exception& e) {
    engine::Log(e.what());
  }
}

void TovaAnalysisManager::AdAnalysis(AdController::BannerAdTypes adType) {
  if (!sendAnalytics) return;
  switch (adType) {
    case AdController::BannerAdTypes::BANNER:
      return AdAnalysis(std::string("ad_banner"));
    case AdController::BannerAdTypes::ADAPTIVE:
      return AdAnalysis(std::string("ad_adaptive_banner"));
    case AdController::BannerAdTypes::NATIVE:
      return AdAnalysis(std::string("ad_native"));
    // Idle native banners are deliberately not counted, so no event goes out.
    case AdController::BannerAdTypes::IDLE_NATIVE:
      return;
  }
}

void TovaAnalysisManager::AdAnalysis(AdController::AdType adType) {
  if (!sendAnalytics) return;
  // Stays null for a value outside the enumerators, and then nothing is sent. With no default
  // case, a compiler can warn when a new ad type has no label.
  const char* label = nullptr;
  switch (adType) {
    case AdController::AdType::STATIC:
      label = "ad_static";
      break;
    case AdController::AdType::INTERSTITIAL:
      label = "ad_interstitial";
      break;
    case AdController::AdType::REWARDED:
      label = "ad_rewarded";
      break;
    case AdController::AdType::REWARDED_INTERSTITIAL:
      label = "ad_rewarded_interstitial";
      break;
    case AdController::AdType::NO_AD:
      label = "ad_no_reward";
      break;
    case AdController::AdType::OPEN_AD:
      label = "ad_app_open";
      break;
    case AdController::AdType::OPEN_AD_MAX:
      label = "ad_app_open_max";
      break;
    case AdController::AdType::INTERSTITIAL_LIMITED:
      label = "ad_limited_interstitial";
      break;
  }
  if (label) AdAnalysis(std::string(label));
}

// Both enum overloads end here. With the default ENGINE_ANALYTICS, a BANNER goes out as
// "Ads_Analysis" with the pair "1.0.0" and "ad_banner". NONE logs a line; the remaining types
// return silently.
void TovaAnalysisManager::AdAnalysis(const std::string& adType) {
  if (!sendAnalytics) return;
  if (analyticsType == AnalyticsType::NONE) {
    engine::Log("No analytics sent");
    return;
  }
  if (analyticsType != AnalyticsType::ENGINE_ANALYTICS) return;
  try {
    sdk::EngineAnalyticsService().CustomEvent("Ads_Analysis", {{kApplicationVersion, adType}});
  } catch (const std::exception& e) {
    engine::Log(e.what());
  }
}

void TovaAnalysisManager::PaidAdAnalytics(const std::string& /*adString*/,
                                          const sdk::AdInfo& info) {
  if (!sendAnalytics) return;
  if (analyticsType == AnalyticsType::NONE) {
    engine::Log("No analytics sent");
    return;
  }
  // Paid impressions need exactly FIREBASE, while AdAnalysis needs ENGINE_ANALYTICS, so one
  // setting of analyticsType never sends both kinds.
  if (analyticsType != AnalyticsType::FIREBASE) return;
  try {
    sdk::Analytics().LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                {"ad_source", info.networkName},
                                                {"ad_unit_name", info.adUnitIdentifier},
                                                {"ad_format", info.format},
                                                {"value", info.revenue},
                                                {"currency", std::string("USD")}});
  } catch (const std::exception& e) {
    engine::Log(e.what());
  }
  // Written after a caught exception too, so this line in the log does not prove that the event
  // was delivered.
  engine::Log("ad_impression " + info.networkName + " " + info.format + " " +
              NumberText(info.revenue));
}

void TovaAnalysisManager::OnTokenReceived(const std::string& token) {
  // The token is logged only in the form Redacted returns; this handler neither stores nor
  // forwards it.
  engine::Log("Received Registration Token: " + AdConstants::Redacted(token));
}

void TovaAnalysisManager::OnMessageReceived(const sdk::PushMessage& message) {
  engine::Log("Received a new message");
  if (message.hasNotification) {
    engine::Log("Title: " + message.title);
    engine::Log("Body: " + message.body);
  }
  // Independent of the notification part: a data-only message logs just its pairs, without title
  // or body.
  if (!message.data.empty()) {
    engine::Log("Message data:");
    for (const auto& [key, value] : message.data) engine::Log(key + ": " + value);
  }
}

}  // namespace woodyard
