// SimulatedAdNetwork: the second ad network's stand-in. Every completion and event runs on one
// worker thread of its own, in the order raised. A loaded banner view that is shown is a box on
// engine::AdOverlay (the box changes are handed to the main thread). Controls: fill, collapsible
// fills, failing the next loads, failing the next app-open show.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "sdk/adnetwork/ad_network_sdk.h"

namespace sdk {

class SimulatedAdNetwork final : public AdNetworkSdk {
 public:
  static SimulatedAdNetwork& Get();
  ~SimulatedAdNetwork() override;

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size,
                                               AdPosition position) override;
  void LoadAppOpenAd(
      const std::string& unit, const AdRequest& request,
      std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)> completion) override;

  // ---- controls (any thread) ----
  void Reset();
  void SetFill(bool fill);
  void SetCollapsible(bool collapsible);
  void FailNextLoads(int count);
  void FailNextAppOpenShow();
  // Waits until the worker has run everything raised so far.
  void Flush();
  std::thread::id workerId() const { return worker_.get_id(); }
  int viewsCreated() const;

  // Runs on the worker thread.
  void Raise(std::function<void()> callback);
  struct LoadOutcome {
    bool fill;
    bool collapsible;
  };
  LoadOutcome NextLoad();
  bool TakeAppOpenShowFailure();

 private:
  SimulatedAdNetwork();
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable cv_, idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false, stop_ = false;
  bool fill_ = true, collapsible_ = true, failShow_ = false;
  int failNext_ = 0, created_ = 0;
  std::thread worker_;
};

}  // namespace sdk
