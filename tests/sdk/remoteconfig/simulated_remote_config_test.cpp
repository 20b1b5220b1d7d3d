// The remote-configuration stand-in: each fetch outcome's task state and fetch information, a
// request that throws at once, activation, and the typed reads.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "sdk/remoteconfig/simulated_remote_config.h"
#include "tests/sdk/sdk_test_support.h"

namespace sdk {
namespace {

using SimulatedRemoteConfigTest = test::SdkTest;

// A fetch is followed from the request to its task state, then to the stored fetch information,
// and finally to the values that a caller can read. Each outcome is set by name through
// ParseOutcome, requested once and drained. Fetching and activating are separate steps in that
// order, and served values can be read only after both. The typed reads are tested on ConfigValue
// alone, without the simulation.
TEST_F(SimulatedRemoteConfigTest, OutcomesGiveTheirTaskStateAndFetchInformation) {
  // The task state and the fetch status are separate answers. A throttled fetch, for example, ends
  // as Completed with status Failure, so a caller that looks only at the task would take it for a
  // success.
  struct Case {
    const char* outcome;
    TaskState state;
    LastFetchStatus status;
    FetchFailureReason reason;
  } cases[] = {
      {"success", TaskState::Completed, LastFetchStatus::Success, FetchFailureReason::Invalid},
      {"failure-throttled", TaskState::Completed, LastFetchStatus::Failure,
       FetchFailureReason::Throttled},
      {"failure-error", TaskState::Completed, LastFetchStatus::Failure, FetchFailureReason::Error},
      {"pending", TaskState::Completed, LastFetchStatus::Pending, FetchFailureReason::Invalid},
      {"faulted", TaskState::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
      {"canceled", TaskState::Canceled, LastFetchStatus::Failure, FetchFailureReason::Error},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh simulation, so the status left by the case before can't
    // satisfy the checks.
    engine::ProcessReset::RunAll();
    SimulatedRemoteConfig& sim = SimulatedRemoteConfig::Get();
    FetchOutcome outcome;
    FetchFailureReason reason = FetchFailureReason::Error;
    ASSERT_TRUE(SimulatedRemoteConfig::ParseOutcome(c.outcome, outcome, reason));
    sim.SetOutcome(outcome, reason);
    std::optional<TaskState> state;
    sim.FetchAsync(0, [&](TaskState s) { state = s; });
    EXPECT_FALSE(state) << "the completion never runs inside the request";
    Drains(5);
    ASSERT_TRUE(state) << c.outcome;
    EXPECT_EQ(*state, c.state) << c.outcome;
    EXPECT_EQ(sim.Info().lastFetchStatus, c.status) << c.outcome;
    // The reason is compared for failures only; the Invalid in the success and pending rows is not
    // checked.
    if (c.status == LastFetchStatus::Failure) {
      EXPECT_EQ(sim.Info().lastFetchFailureReason, c.reason) << c.outcome;
    }
  }
  // This failure comes out of the request itself as an exception and not through the completion,
  // so a caller has to handle both ways.
  SimulatedRemoteConfig::Get().SetOutcome(FetchOutcome::ThrowsAtOnce);
  EXPECT_THROW(SimulatedRemoteConfig::Get().FetchAsync(0, [](TaskState) {}), std::runtime_error);
}

TEST_F(SimulatedRemoteConfigTest, ServedValuesBecomeActiveOnlyAfterASuccessfulFetchAndActivation) {
  SimulatedRemoteConfig& sim = SimulatedRemoteConfig::Get();
  sim.Serve("Intr_timer_ad", 30);
  sim.FetchAsync(0, [](TaskState) {});
  Drains(5);
  // The fetch has finished, but its values stay out of sight until ActivateAsync has completed.
  EXPECT_FALSE(sim.HasKey("Intr_timer_ad"));
  bool changed = false;
  sim.ActivateAsync([&](bool c) { changed = c; });
  Drains(1);
  EXPECT_TRUE(changed);
  EXPECT_EQ(sim.GetValue("Intr_timer_ad").DoubleValue(), 30);
  // This is the 0 passed to FetchAsync above.
  EXPECT_EQ(sim.lastCacheAge(), 0);
}

// Text is parsed on reading: "1" is true and "-3.5" is a number, while text that does not fit the
// type throws instead of giving a default. StringValue works the other way as well, so the number
// 12 reads as "12".
TEST(ConfigValueTest, TypedReads) {
  EXPECT_TRUE(ConfigValue(true).BooleanValue());
  EXPECT_FALSE(ConfigValue("false").BooleanValue());
  EXPECT_TRUE(ConfigValue("1").BooleanValue());
  EXPECT_THROW(ConfigValue("maybe").BooleanValue(), std::invalid_argument);
  EXPECT_EQ(ConfigValue(7.9).DoubleValue(), 7.9);
  EXPECT_EQ(ConfigValue("-3.5").DoubleValue(), -3.5);
  EXPECT_THROW(ConfigValue("soon").DoubleValue(), std::invalid_argument);
  EXPECT_EQ(ConfigValue("[\"a\"]").StringValue(), "[\"a\"]");
  EXPECT_EQ(ConfigValue(12).StringValue(), "12");
}

}  // namespace
}  // namespace sdk
