// The analytics stand-ins: events with their parameters in analytics.jsonl, the engine service's
// lines marked, the dependency answer on the main thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/recorder.h"
#include "sdk/analytics/simulated_analytics.h"
#include "tests/sdk/sdk_test_support.h"

namespace sdk {
namespace {

using SimulatedAnalyticsTest = test::SdkTest;

// Events sent through both analytics services are checked twice, in the recording on disk and in
// the simulation's own list, and the dependency check is followed from request to answer. The
// fixture's reset between tests keeps one test's events and settings out of the next.
TEST_F(SimulatedAnalyticsTest, SentEventsGoToTheAnalyticsRecording) {
  const auto dir = std::filesystem::temp_directory_path() / "woodyard-analytics-record";
  // Lines left by an earlier run that stopped midway would break the count of two.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(engine::Recorder::Open(dir));
  Analytics().LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")}, {"value", 0.5}});
  EngineAnalyticsService().CustomEvent("Ads_Analysis", {{"1.0.0", "ad_banner"}});
  // Closed before reading, so that both lines are in the file by the time it is parsed.
  engine::Recorder::Close();
  std::ifstream in(dir / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "ad_impression");
  EXPECT_EQ(lines[0]["params"]["value"], 0.5);
  EXPECT_EQ(lines[1]["params"]["1.0.0"], "ad_banner");
  EXPECT_EQ(lines[1]["service"], "engine");
  // Both services feed this one list, and the parameters keep the order in which they were given.
  const auto events = SimulatedAnalytics::Get().events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].parameters[0].name, "ad_platform");
  std::filesystem::remove_all(dir);
}

TEST_F(SimulatedAnalyticsTest, TheDependencyAnswerComesLaterOnTheMainThread) {
  SimulatedAnalytics::Get().SetDependencyResult(DependencyStatus::UnavailableMissing);
  std::optional<DependencyStatus> result;
  Analytics().CheckAndFixDependencies([&](DependencyStatus s) { result = s; });
  // Still empty right after the request: the callback does not run inside the call, so a caller
  // can't use the answer on the next line.
  EXPECT_FALSE(result);
  Drains(3);
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, DependencyStatus::UnavailableMissing);
}

}  // namespace
}  // namespace sdk
