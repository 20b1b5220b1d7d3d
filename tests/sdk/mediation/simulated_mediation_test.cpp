// The mediation stand-in: fill and failures with error codes, latency in frames, held events,
// reward only when watched, events from a thread of its own, unsubscribing, and every call in
// sdk.jsonl.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/recorder.h"
#include "sdk/mediation/simulated_mediation.h"
#include "tests/sdk/sdk_test_support.h"

namespace sdk {
namespace {

// Rewarded ads are loaded, shown and closed against the shared SimulatedMediation, and the events
// it sends back are compared in order. The fixture subscribes before it initializes the SDK and
// appends each event's kind, thread and error name to three lists. Events arrive when the
// main-thread queue is drained, or on a foreign thread when the delivery says so, so the callback
// and Kinds take the same mutex. Auto-close is off by default, which leaves a shown ad up until
// the test closes it.
class SimulatedMediationTest : public test::SdkTest {
 protected:
  SimulatedMediationTest() {
    sim.SetAutoClose(false);
    id = sim.Subscribe(AdFormat::Rewarded, [this](const AdEvent& e) {
      std::lock_guard lock(mutex);
      kinds.push_back(e.kind);
      threads.push_back(std::this_thread::get_id());
      errors.push_back(e.error.name);
    });
    sim.InitializeSdk();
    Drains(3);
  }
  // Before the members go: events still queued must not reach this fixture.
  ~SimulatedMediationTest() override { sim.Unsubscribe(id); }
  std::vector<AdEventKind> Kinds() {
    std::lock_guard lock(mutex);
    return kinds;
  }
  SimulatedMediation& sim = SimulatedMediation::Get();
  int id = 0;
  std::mutex mutex;
  std::vector<AdEventKind> kinds;
  std::vector<std::thread::id> threads;
  std::vector<std::string> errors;
};

TEST_F(SimulatedMediationTest, LoadsFailAsToldThenFillAfterTheirLatency) {
  ASSERT_TRUE(sim.IsInitialized());
  sim.FailNextLoads(AdFormat::Rewarded, 2, -1001);
  Delivery d = sim.delivery();
  d.latencyFrames = 2;
  sim.SetDelivery(d);
  // Each round checks that two drains add nothing and the third delivers. In round i = 1, for
  // example, one event is present after two drains and two after the third.
  for (int i = 0; i < 3; ++i) {
    sim.LoadRewardedAd("unit");
    Drains(2);
    EXPECT_EQ(Kinds().size(), static_cast<size_t>(i));  // not before its latency
    Drains(1);
  }
  EXPECT_EQ(Kinds(), (std::vector<AdEventKind>{AdEventKind::LoadFailed, AdEventKind::LoadFailed,
                                               AdEventKind::Loaded}));
  // The code -1001 passed to FailNextLoads reaches the subscriber as this name.
  EXPECT_EQ(errors[0], "NETWORK_TIMEOUT");
  EXPECT_TRUE(sim.IsRewardedAdReady("unit"));
}

TEST_F(SimulatedMediationTest, ARewardComesOnlyWhenWatchedAndAlwaysBeforeTheClose) {
  for (bool watched : {true, false}) {
    // Only kinds is cleared. The errors and threads lists keep growing, so from here on an index
    // in kinds no longer matches theirs.
    kinds.clear();
    sim.LoadRewardedAd("unit");
    Drains(1);
    sim.ShowRewardedAd("unit", "reward_test");
    // The overlay is up as soon as the show call returns, before the Displayed event has been
    // drained.
    ASSERT_TRUE(engine::AdOverlay::isFullScreenShowing());
    EXPECT_EQ(engine::AdOverlay::fullScreen()->label, "reward_test");
    ASSERT_TRUE(sim.CloseShownAd(watched));
    Drains(1);
    std::vector<AdEventKind> expected = {AdEventKind::Loaded, AdEventKind::Displayed,
                                         AdEventKind::RevenuePaid};
    // The reward is the one difference between the two rounds, and it sits before Hidden, so a
    // handler for the close can already know whether a reward was earned.
    if (watched) expected.push_back(AdEventKind::RewardReceived);
    expected.push_back(AdEventKind::Hidden);
    EXPECT_EQ(Kinds(), expected) << watched;
    EXPECT_FALSE(sim.IsRewardedAdReady("unit"));  // used up by the show
  }
  // Showing with nothing loaded fails to display.
  kinds.clear();
  // Each show above used up its load, so no ad is left for this one.
  sim.ShowRewardedAd("unit", "reward_test");
  Drains(1);
  EXPECT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::DisplayFailed});
  EXPECT_EQ(errors.back(), "AD_NOT_READY");
}

TEST_F(SimulatedMediationTest, HeldEventsWaitUntilDelivered) {
  sim.Withhold(AdEventKind::Hidden);
  sim.LoadRewardedAd("unit");
  Drains(1);
  sim.ShowRewardedAd("unit", "p");
  sim.CloseShownAd(false);
  Drains(3);
  // The ad is closed and three drains have passed, yet the withheld Hidden has not arrived and the
  // events before it have.
  EXPECT_EQ(Kinds().back(), AdEventKind::RevenuePaid);
  // The return value is the number of events released. They still go through the queue, so one
  // more drain is needed before the subscriber sees them.
  EXPECT_EQ(sim.DeliverHeld(AdEventKind::Hidden), 1);
  Drains(1);
  EXPECT_EQ(Kinds().back(), AdEventKind::Hidden);
}

TEST_F(SimulatedMediationTest, ForeignDeliveryArrivesOnAnotherThreadAndUnsubscribeStopsIt) {
  Delivery d;
  d.thread = CallbackThread::Foreign;
  sim.SetDelivery(d);
  sim.LoadRewardedAd("unit");
  // Foreign events do not pass through the drained queue, so the test waits for the delivering
  // thread itself. After the join, the threads list can be read without the lock.
  JoinForeign();
  ASSERT_EQ(Kinds().size(), 1u);
  EXPECT_NE(threads[0], std::this_thread::get_id());
  // The fixture's destructor passes the same id again, so Unsubscribe must also accept an id that
  // is already gone.
  sim.Unsubscribe(id);
  sim.LoadRewardedAd("unit");
  JoinForeign();
  EXPECT_EQ(Kinds().size(), 1u);
  EXPECT_EQ(sim.subscriberCount(), 0);
}

TEST_F(SimulatedMediationTest, HeadlessAutoCloseWaitsUntilWatched) {
  sim.SetAutoClose(true);
  // With a duration of 0 the ad counts as watched at once and closes by itself within the three
  // drains, with no CloseShownAd call.
  sim.SetAdDuration(0);
  sim.LoadRewardedAd("unit");
  Drains(1);
  sim.ShowRewardedAd("unit", "p");
  Drains(3);
  EXPECT_FALSE(engine::AdOverlay::isFullScreenShowing());
  EXPECT_EQ(Kinds().back(), AdEventKind::Hidden);
  EXPECT_EQ(Kinds()[Kinds().size() - 2], AdEventKind::RewardReceived);
}

TEST_F(SimulatedMediationTest, EveryCallIsRecorded) {
  const auto dir = std::filesystem::temp_directory_path() / "woodyard-sdk-record";
  std::filesystem::remove_all(dir);
  // Opened after the fixture has subscribed and initialized, so those calls are not in the file
  // and exactly three lines are expected.
  ASSERT_TRUE(engine::Recorder::Open(dir));
  sim.SetHasUserConsent(true);
  sim.SetExtraParameter("pisw", "true");
  sim.LoadRewardedAd("unit");
  // No drain is needed before closing: a call is recorded when it is made, not when its events are
  // delivered.
  engine::Recorder::Close();
  std::ifstream in(dir / "sdk.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["call"], "SetHasUserConsent");
  EXPECT_EQ(lines[1]["arg"], "pisw");
  EXPECT_EQ(lines[1]["value"], "true");
  EXPECT_EQ(lines[2]["sdk"], "mediation");
  EXPECT_EQ(lines[2]["arg"], "unit");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sdk
