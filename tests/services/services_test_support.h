// Shared fixture of the monetisation tests: a fresh process with the simulated SDKs at their
// settings, a fixed wall clock, the recorded SDK calls, and a services object (AdController,
// TovaAnalysisManager, AdsManager) that can be brought up to "SDK initialised".
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/recorder.h"
#include "engine/core/time.h"
#include "engine/device/device_info.h"
#include "sdk/analytics/simulated_analytics.h"
#include "sdk/core/sdk_scenario_commands.h"
#include "sdk/mediation/simulated_mediation.h"
#include "sdk/remoteconfig/simulated_remote_config.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"
#include "services/analytics/tova_analysis_manager.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard::test {

class ServicesTest : public GameTest {
 protected:
  ServicesTest() {
    engine::MainThreadQueue::Drain();  // nothing left over from an earlier test
    engine::WallClock::Set(std::chrono::system_clock::from_time_t(1800000000));
    listener_ =
        engine::Recorder::AddListener([this](std::string_view stream, const nlohmann::json& line) {
          if (stream != engine::Recorder::kSdk) return;
          std::lock_guard lock(mutex_);
          std::string text = line.value("sdk", "?") + "." + line.value("call", "?");
          if (auto arg = line.find("arg"); arg != line.end())
            text += "(" + (arg->is_string() ? arg->get<std::string>() : arg->dump()) + ")";
          calls_.push_back(text);
        });
    mediation().SetAutoClose(false);
  }
  ~ServicesTest() override {
    sdk::JoinForeign();
    engine::Recorder::RemoveListener(listener_);
    world_.reset();
    engine::MainThreadQueue::Drain();
    engine::WallClock::UseSystemClock();
  }

  static sdk::SimulatedMediation& mediation() { return sdk::SimulatedMediation::Get(); }
  static sdk::SimulatedAnalytics& analytics() { return sdk::SimulatedAnalytics::Get(); }
  static sdk::SimulatedRemoteConfig& remote() { return sdk::SimulatedRemoteConfig::Get(); }

  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  int CountCalls(const std::string& pattern) {
    int n = 0;
    for (const std::string& c : Calls()) n += sdk::CallMatches(c, pattern) ? 1 : 0;
    return n;
  }
  // Index of the first call matching, -1 when none.
  int IndexOf(const std::string& pattern) {
    const auto calls = Calls();
    for (size_t i = 0; i < calls.size(); ++i) {
      if (sdk::CallMatches(calls[i], pattern)) return static_cast<int>(i);
    }
    return -1;
  }

  // The services object of a splash scene.
  void MakeServices(bool withAnalytics = true) {
    engine::GameObject* services = world().CreateObject("Services");
    controller = services->AddComponent<AdController>();
    controller->adStatus = AdController::AdStatus::Live;
    if (withAnalytics) {
      manager = services->AddComponent<TovaAnalysisManager>();
      manager->adController = controller;
    }
    ads = services->AddComponent<AdsManager>();
    engine::Logger::SetFilter(engine::LogFilter::All);  // the controller narrowed it
  }

  // Starts the SDK directly and runs frames until both formats are loaded.
  void StartAds() {
    controller->StartAdController();
    for (int i = 0; i < 30 && !(controller->isSdkInitialized && Ready()); ++i) Frames(1);
  }
  bool Ready() {
    return mediation().IsInterstitialReady(AdsIds::InterstitialAdUnitId()) &&
           mediation().IsRewardedAdReady(AdsIds::RewardedAdUnitId());
  }
  void Clock(double seconds) { engine::WallClock::Advance(seconds); }
  // An SDK event reaches the controller two drains after it is raised (the simulation's
  // delivery, then the controller's own hand-over), and what it causes may raise another.
  void Settle() { Frames(4); }
  // Runs the whole chain and opens the log filter again, which the chain narrowed.
  void RunChain() {
    Seconds(3);
    engine::Logger::SetFilter(engine::LogFilter::All);
  }

  AdController* controller = nullptr;
  TovaAnalysisManager* manager = nullptr;
  AdsManager* ads = nullptr;

 private:
  int listener_ = 0;
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

}  // namespace woodyard::test
