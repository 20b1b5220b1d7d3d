// SimulatedAnalytics and SimulatedEngineAnalytics: the analytics stand-ins. Every sent event goes
// to analytics.jsonl as {"event": NAME, "params": {...}} (the engine service's lines add
// "service": "engine") and is kept here with its parameters in the order sent, which the
// recorder's JSON object does not keep. Settings: assets/sdk/analytics.json.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/analytics/analytics_sdk.h"
#include "sdk/core/sim_support.h"

namespace sdk {

struct SentEvent {
  std::string name;
  std::vector<Parameter> parameters;
  std::string service;  // "analytics" or "engine"
};

class SimulatedAnalytics final : public AnalyticsSdk {
 public:
  static SimulatedAnalytics& Get();

  void SetConsent(const ConsentMap& consent) override;
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void CreateDefaultApp() override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
  void SetCrashReportCollection(bool enabled) override;
  int SubscribeTokenReceived(std::function<void(const std::string&)> handler) override;
  int SubscribeMessageReceived(std::function<void(const PushMessage&)> handler) override;
  void Unsubscribe(int id) override;

  // ---- test controls ----
  void Reset();
  void SetDependencyResult(DependencyStatus status);
  void SetDelivery(const Delivery& delivery);
  void SetThrowOnEvent(bool throws);
  void SetThrowOnDefaultApp(bool throws);
  // Raised to the subscribers on the main thread (next frame).
  void SendToken(const std::string& token);
  void SendMessage(const PushMessage& message);
  ConsentMap consent() const;
  bool crashReportCollection() const;
  bool defaultAppCreated() const;
  std::vector<SentEvent> events() const;  // both services, in the order sent
  void ClearEvents();
  void RecordEngineEvent(const std::string& name, const std::map<std::string, std::string>& data);

 private:
  SimulatedAnalytics();
  void Record(SentEvent event);

  mutable std::mutex mutex_;
  DependencyStatus dependency_ = DependencyStatus::Available;
  Delivery delivery_;
  bool throwOnEvent_ = false;
  bool throwOnDefaultApp_ = false;
  std::string startToken_;
  ConsentMap consent_;
  bool crashReports_ = false;
  bool defaultApp_ = false;
  std::vector<SentEvent> events_;
  int nextId_ = 1;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> tokenHandlers_;
  std::vector<std::pair<int, std::function<void(const PushMessage&)>>> messageHandlers_;
};

class SimulatedEngineAnalytics final : public EngineAnalytics {
 public:
  static SimulatedEngineAnalytics& Get();
  void CustomEvent(const std::string& name,
                   const std::map<std::string, std::string>& data) override;
};

}  // namespace sdk
