// AnalyticsSdk: the analytics SDK as the services see it (consent, the dependency check, the
// default app, events with or without parameters, the crash-report switch, push-messaging token
// and message events), and EngineAnalytics, the engine's own analytics service (custom events
// with a map). `Analytics()` and `EngineAnalyticsService()` are the process's; until a test
// installs others they are the simulated ones (simulated_analytics.h).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

enum class ConsentType { AdUserData, AnalyticsStorage, AdPersonalization, AdStorage };
enum class ConsentStatus { Granted, Denied };
using ConsentMap = std::vector<std::pair<ConsentType, ConsentStatus>>;

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableOther
};

struct Parameter {
  std::string name;
  std::variant<std::string, double> value;
};

struct PushMessage {
  bool hasNotification = false;
  std::string title;
  std::string body;
  std::vector<std::pair<std::string, std::string>> data;  // in the message's order
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void SetConsent(const ConsentMap& consent) = 0;
  // Asynchronous; the result arrives on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void CreateDefaultApp() = 0;
  // Both may throw (an SDK fault); callers catch.
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
  virtual void SetCrashReportCollection(bool enabled) = 0;
  virtual int SubscribeTokenReceived(std::function<void(const std::string& token)> handler) = 0;
  virtual int SubscribeMessageReceived(std::function<void(const PushMessage&)> handler) = 0;
  virtual void Unsubscribe(int id) = 0;
};

class EngineAnalytics {
 public:
  virtual ~EngineAnalytics() = default;
  virtual void CustomEvent(const std::string& name,
                           const std::map<std::string, std::string>& data) = 0;
};

AnalyticsSdk& Analytics();
void SetAnalytics(AnalyticsSdk* sdk);  // null: the simulated one
EngineAnalytics& EngineAnalyticsService();
void SetEngineAnalytics(EngineAnalytics* service);

const char* DependencyStatusName(DependencyStatus status);

}  // namespace sdk
