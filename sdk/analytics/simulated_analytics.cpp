// SimulatedAnalytics: consent, the dependency check, events and push messaging.
#include "sdk/analytics/simulated_analytics.h"

#include <stdexcept>

#include "engine/core/process_reset.h"
#include "engine/core/recorder.h"

namespace sdk {
namespace {

// Stands in for the analytics SDK and the engine's analytics service, keeping what it is told in
// memory and writing events to the recorder. Events from both services meet in Record(), which
// stores them in one list and writes one line each. Tokens and messages go the other way: they are
// posted, then handed to the handlers subscribed at delivery time. One mutex guards the state, and
// it is released before handlers run or work is posted. Reset() reloads the settings file and is
// also what the constructor uses for its starting state.
AnalyticsSdk* g_analytics = nullptr;
EngineAnalytics* g_engine = nullptr;

const int kReset = engine::ProcessReset::Register("SimulatedAnalytics", [] {
  JoinForeign();
  SimulatedAnalytics::Get().Reset();
});

const char* ConsentName(ConsentType type) {
  switch (type) {
    case ConsentType::AdUserData:
      return "AdUserData";
    case ConsentType::AnalyticsStorage:
      return "AnalyticsStorage";
    case ConsentType::AdPersonalization:
      return "AdPersonalization";
    case ConsentType::AdStorage:
      return "AdStorage";
  }
  return "?";
}

// Matches against DependencyStatusName(), so reading and printing share one spelling. A new status
// must be added to this list too, or its name will not parse. Without a match out is left alone,
// which Reset() relies on to keep its default.
bool ParseDependency(const std::string& text, DependencyStatus& out) {
  for (DependencyStatus s :
       {DependencyStatus::Available, DependencyStatus::UnavailableDisabled,
        DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableOther}) {
    if (text == DependencyStatusName(s)) {
      out = s;
      return true;
    }
  }
  return false;
}

// A repeated name keeps its last value: a=1 followed by a=2 gives a single a of 2. The stored
// SentEvent still holds both.
nlohmann::json ParamsJson(const std::vector<Parameter>& parameters) {
  nlohmann::json params = nlohmann::json::object();
  for (const Parameter& p : parameters) {
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  return params;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "available";
    case DependencyStatus::UnavailableDisabled:
      return "unavailable-disabled";
    case DependencyStatus::UnavailableMissing:
      return "unavailable-missing";
    case DependencyStatus::UnavailableOther:
      return "unavailable-other";
  }
  return "?";
}

// The installed pointer is not owned and must stay valid while set; null selects the simulated
// service.
AnalyticsSdk& Analytics() {
  return g_analytics ? *g_analytics : SimulatedAnalytics::Get();
}
void SetAnalytics(AnalyticsSdk* installed) {
  g_analytics = installed;
}
EngineAnalytics& EngineAnalyticsService() {
  return g_engine ? *g_engine : SimulatedEngineAnalytics::Get();
}
void SetEngineAnalytics(EngineAnalytics* service) {
  g_engine = service;
}

SimulatedAnalytics& SimulatedAnalytics::Get() {
  static SimulatedAnalytics sim;
  return sim;
}

SimulatedAnalytics::SimulatedAnalytics() {
  (void)kReset;
  Reset();
}

// Subscriptions are dropped but nextId_ runs on, so an id from before the reset cannot remove a
// handler added after it.
void SimulatedAnalytics::Reset() {
  const nlohmann::json s = LoadSettings("analytics.json");
  std::lock_guard lock(mutex_);
  dependency_ = DependencyStatus::Available;
  // A missing key, a value that is not a string and an unknown name all leave the status at
  // Available.
  if (s.contains("dependencyStatus") && s["dependencyStatus"].is_string())
    ParseDependency(s["dependencyStatus"].get<std::string>(), dependency_);
  delivery_ = {};
  delivery_.thread = ParseThread(s.value("callbackThread", nlohmann::json()), CallbackThread::Main);
  // Negative latencies become 0, and a value such as 2.5 is ignored because it is not an integer.
  if (s.contains("latencyFrames") && s["latencyFrames"].is_number_integer())
    delivery_.latencyFrames = std::max(0, s["latencyFrames"].get<int>());
  startToken_ = s.contains("pushToken") && s["pushToken"].is_string()
                    ? s["pushToken"].get<std::string>()
                    : std::string();
  throwOnEvent_ = throwOnDefaultApp_ = false;
  consent_.clear();
  crashReports_ = defaultApp_ = false;
  events_.clear();
  tokenHandlers_.clear();
  messageHandlers_.clear();
}

// Recorded as an array of pairs, such as ["AdStorage", "granted"]. The new map replaces the old
// one whole, so a type left out of this call is no longer in consent().
void SimulatedAnalytics::SetConsent(const ConsentMap& consent) {
  nlohmann::json arg = nlohmann::json::array();
  for (const auto& [type, status] : consent)
    arg.push_back({ConsentName(type), status == ConsentStatus::Granted ? "granted" : "denied"});
  RecordCall("analytics", "SetConsent", arg);
  std::lock_guard lock(mutex_);
  consent_ = consent;
}

// The result and latency are fixed at the time of the call; a later SetDependencyResult() does not
// alter a check already under way. done must be callable.
void SimulatedAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  RecordCall("analytics", "CheckAndFixDependencies");
  DependencyStatus result;
  Delivery d;
  {
    std::lock_guard lock(mutex_);
    result = dependency_;
    d = delivery_;
  }
  // The continuation of the check runs on the main thread, as the services ask for.
  d.thread = CallbackThread::Main;
  Deliver(d, [done = std::move(done), result] { done(result); });
}

void SimulatedAnalytics::CreateDefaultApp() {
  RecordCall("analytics", "CreateDefaultApp");
  std::string token;
  {
    std::lock_guard lock(mutex_);
    // Thrown after the call is recorded but before any state changes, so defaultAppCreated() stays
    // false and no token is sent.
    if (throwOnDefaultApp_) throw std::runtime_error("simulated analytics: default app failed");
    defaultApp_ = true;
    token = startToken_;
  }
  // Called after the lock is released, because the delivery takes the same mutex. An empty start
  // token means no token event.
  if (!token.empty()) SendToken(token);
}

// Forwards with no parameters so that both overloads share the recording and the simulated fault,
// and the call is recorded once.
void SimulatedAnalytics::LogEvent(const std::string& name) {
  LogEvent(name, {});
}

void SimulatedAnalytics::LogEvent(const std::string& name,
                                  const std::vector<Parameter>& parameters) {
  RecordCall("analytics", "LogEvent", name);
  {
    std::lock_guard lock(mutex_);
    // A failing event leaves its trace in the recorded calls but not in events().
    if (throwOnEvent_) throw std::runtime_error("simulated analytics: LogEvent failed");
  }
  Record({name, parameters, "analytics"});
}

void SimulatedAnalytics::Record(SentEvent event) {
  // Built before the event is moved into the list below, which would leave its name and parameters
  // unusable.
  nlohmann::json line = {{"event", event.name}, {"params", ParamsJson(event.parameters)}};
  if (event.service == "engine") line["service"] = "engine";
  {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  engine::Recorder::Write(engine::Recorder::kAnalytics, line);
}

// Goes straight to Record(), so SetThrowOnEvent() has no effect on engine events. Parameters come
// out in key order because the source is a std::map, and each value is a string.
void SimulatedAnalytics::RecordEngineEvent(const std::string& name,
                                           const std::map<std::string, std::string>& data) {
  std::vector<Parameter> params;
  for (const auto& [k, v] : data) params.push_back({k, v});
  Record({name, std::move(params), "engine"});
}

void SimulatedAnalytics::SetCrashReportCollection(bool enabled) {
  RecordCall("analytics", "SetCrashReportCollection", enabled);
  std::lock_guard lock(mutex_);
  crashReports_ = enabled;
}

// Ids come from the counter shared with SubscribeMessageReceived(), so an id belongs to one
// handler across both lists: a token handler may get 1 and the next message handler 2.
int SimulatedAnalytics::SubscribeTokenReceived(std::function<void(const std::string&)> handler) {
  std::lock_guard lock(mutex_);
  tokenHandlers_.emplace_back(nextId_, std::move(handler));
  return nextId_++;
}

int SimulatedAnalytics::SubscribeMessageReceived(std::function<void(const PushMessage&)> handler) {
  std::lock_guard lock(mutex_);
  messageHandlers_.emplace_back(nextId_, std::move(handler));
  return nextId_++;
}

// Searches both lists since the id does not say which kind it is; an unknown id does nothing.
void SimulatedAnalytics::Unsubscribe(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(tokenHandlers_, [id](const auto& h) { return h.first == id; });
  std::erase_if(messageHandlers_, [id](const auto& h) { return h.first == id; });
}

// The handler list is copied when the posted job runs, so a handler subscribed after this call but
// before delivery still gets the token. Calling the copies unlocked lets a handler subscribe or
// unsubscribe without deadlock; one removed during the delivery still gets this token.
void SimulatedAnalytics::SendToken(const std::string& token) {
  PostAfterFrames(0, [this, token] {
    std::vector<std::function<void(const std::string&)>> handlers;
    {
      std::lock_guard lock(mutex_);
      for (auto& h : tokenHandlers_) handlers.push_back(h.second);
    }
    for (auto& h : handlers) h(token);
  });
}

// Delivers in the same way as SendToken(), to the message handlers.
void SimulatedAnalytics::SendMessage(const PushMessage& message) {
  PostAfterFrames(0, [this, message] {
    std::vector<std::function<void(const PushMessage&)>> handlers;
    {
      std::lock_guard lock(mutex_);
      for (auto& h : messageHandlers_) handlers.push_back(h.second);
    }
    for (auto& h : handlers) h(message);
  });
}

void SimulatedAnalytics::SetDependencyResult(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  dependency_ = status;
}
void SimulatedAnalytics::SetDelivery(const Delivery& delivery) {
  std::lock_guard lock(mutex_);
  delivery_ = delivery;
}
// Stays in force until switched off or reset, rather than failing a single event.
void SimulatedAnalytics::SetThrowOnEvent(bool throws) {
  std::lock_guard lock(mutex_);
  throwOnEvent_ = throws;
}
void SimulatedAnalytics::SetThrowOnDefaultApp(bool throws) {
  std::lock_guard lock(mutex_);
  throwOnDefaultApp_ = throws;
}
ConsentMap SimulatedAnalytics::consent() const {
  std::lock_guard lock(mutex_);
  return consent_;
}
bool SimulatedAnalytics::crashReportCollection() const {
  std::lock_guard lock(mutex_);
  return crashReports_;
}
bool SimulatedAnalytics::defaultAppCreated() const {
  std::lock_guard lock(mutex_);
  return defaultApp_;
}
// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<SentEvent> SimulatedAnalytics::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}
// Empties the in-memory list; lines already written to the recorder remain.
void SimulatedAnalytics::ClearEvents() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

SimulatedEngineAnalytics& SimulatedEngineAnalytics::Get() {
  static SimulatedEngineAnalytics service;
  return service;
}

void SimulatedEngineAnalytics::CustomEvent(const std::string& name,
                                           const std::map<std::string, std::string>& data) {
  RecordCall("engine-analytics", "CustomEvent", name);
  SimulatedAnalytics::Get().RecordEngineEvent(name, data);
}

}  // namespace sdk
