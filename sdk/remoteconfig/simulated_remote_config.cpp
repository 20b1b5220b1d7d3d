// SimulatedRemoteConfig: fetch outcomes, activation and typed reads.
#include "sdk/remoteconfig/simulated_remote_config.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/process_reset.h"
#include "engine/core/time.h"

namespace sdk {
namespace {

// Moves values through three maps: a successful fetch copies served_ to fetched_, activation
// copies fetched_ to active_, and Keys, HasKey and GetValue look only at active_. A served value
// therefore stays unseen until both steps have run in that order. One mutex guards the maps, the
// chosen outcome and the fetch information. It is not recursive, so completions are called after
// it is released and may read values or start the next step. ConfigValue turns the stored JSON
// into typed results.
RemoteConfigSdk* g_installed = nullptr;

const int kReset = engine::ProcessReset::Register("SimulatedRemoteConfig",
                                                  [] { SimulatedRemoteConfig::Get().Reset(); });

// The whole text must be one number: "12" and "1e3" pass, while "12px", " 12", "+12" and an empty
// text fail. from_chars ignores the locale, so the decimal sign is a point everywhere.
bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// Any nonzero number is true, so 0.5 is true, but text must match exactly: "True" and "yes" throw.
// Null throws as well, and that is what GetValue gives for a key that is not active.
bool ConfigValue::BooleanValue() const {
  if (value_.is_boolean()) return value_.get<bool>();
  if (value_.is_number()) return value_.get<double>() != 0;
  if (value_.is_string()) {
    const std::string s = value_.get<std::string>();
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0" || s.empty()) return false;
  }
  throw std::invalid_argument("remote value " + value_.dump() + " is not a boolean");
}

double ConfigValue::DoubleValue() const {
  if (value_.is_number()) return value_.get<double>();
  if (value_.is_boolean()) return value_.get<bool>() ? 1 : 0;
  double d = 0;
  if (value_.is_string() && ParseDouble(value_.get<std::string>(), d)) return d;
  throw std::invalid_argument("remote value " + value_.dump() + " is not a number");
}

// Null gives empty text, so a key that is not active reads as empty here, where the other two
// typed reads throw. Other types come back as JSON text: the number 5 as "5", true as "true".
std::string ConfigValue::StringValue() const {
  if (value_.is_string()) return value_.get<std::string>();
  if (value_.is_null()) return {};
  return value_.dump();
}

RemoteConfigSdk& RemoteConfig() {
  return g_installed ? *g_installed : SimulatedRemoteConfig::Get();
}
// The pointer is kept but not owned, so the installed object must stay alive until another one or
// null replaces it.
void SetRemoteConfig(RemoteConfigSdk* installed) {
  g_installed = installed;
}

SimulatedRemoteConfig& SimulatedRemoteConfig::Get() {
  static SimulatedRemoteConfig sim;
  return sim;
}

SimulatedRemoteConfig::SimulatedRemoteConfig() {
  (void)kReset;
  Reset();
}

void SimulatedRemoteConfig::Reset() {
  const nlohmann::json s = LoadSettings("remoteconfig.json");
  std::lock_guard lock(mutex_);
  served_.clear();
  fetched_.clear();
  active_.clear();
  if (s.contains("values") && s["values"].is_object()) {
    for (auto it = s["values"].begin(); it != s["values"].end(); ++it) served_[it.key()] = *it;
  }
  // The defaults go in first because ParseOutcome leaves both variables alone when it does not
  // know the text.
  outcome_ = FetchOutcome::Success;
  reason_ = FetchFailureReason::Error;
  if (s.contains("outcome") && s["outcome"].is_string())
    ParseOutcome(s["outcome"].get<std::string>(), outcome_, reason_);
  // A missing entry, a fraction such as 1.5 and a negative count all give 0.
  latencyFrames_ = s.contains("latencyFrames") && s["latencyFrames"].is_number_integer()
                       ? std::max(0, s["latencyFrames"].get<int>())
                       : 0;
  info_ = {};
  fetches_ = 0;
  lastCacheAge_ = -1;
}

void SimulatedRemoteConfig::FetchAsync(double cacheAgeSeconds,
                                       std::function<void(TaskState)> completion) {
  RecordCall("remoteconfig", "FetchAsync", cacheAgeSeconds);
  FetchOutcome outcome;
  FetchFailureReason reason;
  int frames;
  {
    // Outcome, reason and latency are fixed at the request, so a SetOutcome made while the fetch
    // is under way affects only later fetches. The cache age is just noted; it does not decide
    // whether values are fetched.
    std::lock_guard lock(mutex_);
    ++fetches_;
    lastCacheAge_ = cacheAgeSeconds;
    outcome = outcome_;
    reason = reason_;
    frames = latencyFrames_;
  }
  // The call is already recorded and counted at this point, but nothing is posted: completion
  // never runs and info_ keeps its last state.
  if (outcome == FetchOutcome::ThrowsAtOnce)
    throw std::runtime_error("simulated remote config: fetch request refused");
  PostAfterFrames(frames, [this, outcome, reason, completion = std::move(completion)] {
    TaskState state = TaskState::Completed;
    {
      std::lock_guard lock(mutex_);
      const auto now = engine::WallClock::Now();
      switch (outcome) {
        case FetchOutcome::Success:
          // The values are taken when the fetch lands, not when it was requested, so a Serve made
          // during the latency is included. The map is replaced whole, which also removes keys no
          // longer served.
          fetched_ = served_;
          info_.lastFetchStatus = LastFetchStatus::Success;
          info_.fetchTime = now;
          break;
        // The task still ends as Completed, here and for Pending, so a caller learns how the fetch
        // went only from Info(). fetched_ keeps the values of the last successful fetch.
        case FetchOutcome::Failure:
          info_.lastFetchStatus = LastFetchStatus::Failure;
          info_.lastFetchFailureReason = reason;
          if (reason == FetchFailureReason::Throttled)
            info_.throttledEndTime = now + std::chrono::hours(1);
          break;
        case FetchOutcome::Pending:
          info_.lastFetchStatus = LastFetchStatus::Pending;
          break;
        case FetchOutcome::Faulted:
          info_.lastFetchStatus = LastFetchStatus::Failure;
          info_.lastFetchFailureReason = FetchFailureReason::Error;
          state = TaskState::Faulted;
          break;
        case FetchOutcome::Canceled:
          info_.lastFetchStatus = LastFetchStatus::Failure;
          info_.lastFetchFailureReason = FetchFailureReason::Error;
          state = TaskState::Canceled;
          break;
        case FetchOutcome::ThrowsAtOnce:
          break;
      }
    }
    completion(state);
  });
}

void SimulatedRemoteConfig::ActivateAsync(std::function<void(bool)> completion) {
  RecordCall("remoteconfig", "ActivateAsync");
  PostAfterFrames(0, [this, completion = std::move(completion)] {
    bool changed;
    {
      std::lock_guard lock(mutex_);
      // Compared before the copy overwrites active_. A second activation with no successful fetch
      // in between finds equal maps and reports false.
      changed = active_ != fetched_;
      active_ = fetched_;
    }
    completion(changed);
  });
}

FetchInfo SimulatedRemoteConfig::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

std::vector<std::string> SimulatedRemoteConfig::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  for (const auto& [k, v] : active_) keys.push_back(k);
  return keys;
}

bool SimulatedRemoteConfig::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return active_.contains(key);
}

ConfigValue SimulatedRemoteConfig::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = active_.find(key);
  return it == active_.end() ? ConfigValue() : ConfigValue(it->second);
}

void SimulatedRemoteConfig::Serve(const std::string& key, nlohmann::json value) {
  std::lock_guard lock(mutex_);
  served_[key] = std::move(value);
}

// The key can still be read until a later successful fetch has been activated, since only served_
// changes here.
void SimulatedRemoteConfig::StopServing(const std::string& key) {
  std::lock_guard lock(mutex_);
  served_.erase(key);
}

// Stays in force for later fetches until it is set again or Reset runs; it is not used up by one
// fetch.
void SimulatedRemoteConfig::SetOutcome(FetchOutcome outcome, FetchFailureReason reason) {
  std::lock_guard lock(mutex_);
  outcome_ = outcome;
  reason_ = reason;
}

void SimulatedRemoteConfig::SetLatencyFrames(int frames) {
  std::lock_guard lock(mutex_);
  latencyFrames_ = std::max(0, frames);
}

int SimulatedRemoteConfig::fetchCount() const {
  std::lock_guard lock(mutex_);
  return fetches_;
}

double SimulatedRemoteConfig::lastCacheAge() const {
  std::lock_guard lock(mutex_);
  return lastCacheAge_;
}

// Only the failure texts write reason: "failure-throttled" gives Failure with Throttled, while
// "pending" leaves reason as it was.
bool SimulatedRemoteConfig::ParseOutcome(const std::string& text, FetchOutcome& outcome,
                                         FetchFailureReason& reason) {
  if (text == "success")
    outcome = FetchOutcome::Success;
  else if (text == "failure" || text == "failure-error")
    outcome = FetchOutcome::Failure, reason = FetchFailureReason::Error;
  else if (text == "failure-throttled")
    outcome = FetchOutcome::Failure, reason = FetchFailureReason::Throttled;
  else if (text == "failure-invalid")
    outcome = FetchOutcome::Failure, reason = FetchFailureReason::Invalid;
  else if (text == "pending")
    outcome = FetchOutcome::Pending;
  else if (text == "faulted")
    outcome = FetchOutcome::Faulted;
  else if (text == "canceled")
    outcome = FetchOutcome::Canceled;
  else if (text == "throws")
    outcome = FetchOutcome::ThrowsAtOnce;
  else
    return false;
  return true;
}

}  // namespace sdk
