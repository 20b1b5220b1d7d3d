// RemoteConfigSdk: the remote-configuration service: fetch with a cache age, activate, fetch
// information and typed reads of the active values. `RemoteConfig()` is the process's; until a
// test installs another it is the simulated one (simulated_remote_config.h).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class TaskState { Completed, Canceled, Faulted };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  std::chrono::system_clock::time_point fetchTime;
  std::chrono::system_clock::time_point throttledEndTime;
};

// One served value. The typed reads throw std::invalid_argument when the value cannot be read
// as that type (a word where a number is wanted).
class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(nlohmann::json value) : value_(std::move(value)) {}
  bool BooleanValue() const;
  double DoubleValue() const;
  std::string StringValue() const;
  const nlohmann::json& raw() const { return value_; }

 private:
  nlohmann::json value_;
};

class RemoteConfigSdk {
 public:
  virtual ~RemoteConfigSdk() = default;
  // May throw at once. `completion` runs on the main thread when the fetch ends.
  virtual void FetchAsync(double cacheAgeSeconds, std::function<void(TaskState)> completion) = 0;
  // `completion` (true when values changed) runs on the main thread.
  virtual void ActivateAsync(std::function<void(bool)> completion) = 0;
  virtual FetchInfo Info() const = 0;
  // The active values.
  virtual std::vector<std::string> Keys() const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;
};

RemoteConfigSdk& RemoteConfig();
void SetRemoteConfig(RemoteConfigSdk* sdk);  // null: the simulated one

}  // namespace sdk
