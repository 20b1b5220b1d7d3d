// SimulatedRemoteConfig: serves the values that tests or `remote-set KEY VALUE` gave it (and
// assets/sdk/remoteconfig.json's "values"), with a chosen fetch outcome: success, failure for a
// reason, pending, a faulted or canceled task, or a request that throws at once. A successful
// fetch takes the served values; activation makes them the active ones.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "sdk/core/sim_support.h"
#include "sdk/remoteconfig/remote_config_sdk.h"

namespace sdk {

enum class FetchOutcome { Success, Failure, Pending, Faulted, Canceled, ThrowsAtOnce };

class SimulatedRemoteConfig final : public RemoteConfigSdk {
 public:
  static SimulatedRemoteConfig& Get();

  void FetchAsync(double cacheAgeSeconds, std::function<void(TaskState)> completion) override;
  void ActivateAsync(std::function<void(bool)> completion) override;
  FetchInfo Info() const override;
  std::vector<std::string> Keys() const override;
  bool HasKey(const std::string& key) const override;
  ConfigValue GetValue(const std::string& key) const override;

  // ---- test controls ----
  void Reset();
  void Serve(const std::string& key, nlohmann::json value);
  void StopServing(const std::string& key);
  void SetOutcome(FetchOutcome outcome, FetchFailureReason reason = FetchFailureReason::Error);
  void SetLatencyFrames(int frames);
  int fetchCount() const;
  double lastCacheAge() const;
  static bool ParseOutcome(const std::string& text, FetchOutcome& outcome,
                           FetchFailureReason& reason);

 private:
  SimulatedRemoteConfig();

  mutable std::mutex mutex_;
  std::map<std::string, nlohmann::json> served_, fetched_, active_;
  FetchOutcome outcome_ = FetchOutcome::Success;
  FetchFailureReason reason_ = FetchFailureReason::Error;
  FetchInfo info_;
  int latencyFrames_ = 0;
  int fetches_ = 0;
  double lastCacheAge_ = -1;
};

}  // namespace sdk
