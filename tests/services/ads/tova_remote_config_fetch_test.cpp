// Remote keys: read in fetch order with the field's value as default, int truncation and its
// clamps, the log texts, the device list and the log filter, and one bad value costing its key
// only.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

// Activate() only makes values available; each test calls FetchRemoteVariables() itself, which
// leaves room to set the log filter and the earlier field values in between.
class RemoteValuesTest : public test::ServicesTest {
 protected:
  // The log as the filter leaves it: these tests check what the filter lets through.
  engine::LogCapture log_;

  // Serves `values`, fetches and activates them as the chain would.
  void Activate(const nlohmann::json& values) {
    // Served values add up over several calls: a key left out of a later call is still served
    // until StopServing() removes it.
    for (auto it = values.begin(); it != values.end(); ++it) remote().Serve(it.key(), *it);
    remote().FetchAsync(0, [](sdk::TaskState) {});
    // The fetch completes over frames, so these run before activation is requested.
    Frames(3);
    remote().ActivateAsync([](bool) {});
    Frames(1);
  }
};

TEST_F(RemoteValuesTest, NoKeyKeepsEveryDefaultAndTheLinesAreFilteredAtWarnings) {
  engine::Logger::SetFilter(engine::LogFilter::WarningsAndAbove);
  Activate(nlohmann::json::object());
  TovaRemoteConfig::FetchRemoteVariables();
  EXPECT_EQ(TovaRemoteConfig::Intr_timer_ad, 60);
  EXPECT_EQ(TovaRemoteConfig::adDelayTime_sdk, 10);
  EXPECT_TRUE(TovaRemoteConfig::colps_bnr);
  // The "not found" lines are below warning level, so this first pass drops them although every
  // key is missing.
  EXPECT_FALSE(log_.Contains("not found"));
  EXPECT_EQ(engine::Logger::Filter(), engine::LogFilter::WarningsAndAbove);

  engine::Logger::SetFilter(engine::LogFilter::All);
  TovaRemoteConfig::FetchRemoteVariables();
  // One line for each key that is read; the count has to agree with the length of the list in
  // KeysAreReadInFetchOrder.
  EXPECT_EQ(log_.Count("' not found."), 17);
  EXPECT_TRUE(log_.Contains("Remote Config key 'Use_AppOpen_Ad' not found."));
  EXPECT_TRUE(log_.Contains("Id not Found Disable All logs."));
}

TEST_F(RemoteValuesTest, KeysAreReadInFetchOrder) {
  Activate({{"colps_bnr", false}, {"Use_AppOpen_Ad", false}, {"Intr_timer_ad", 30}});
  TovaRemoteConfig::FetchRemoteVariables();
  std::vector<std::string> order;
  for (const auto& line : log_.Lines()) {
    // Lines for found and for missing keys share this prefix, so keys that were not served appear
    // in the order as well.
    if (line.text.rfind("Remote Config key '", 0) != 0) continue;
    // The prefix is 19 characters long, so the key starts at index 19 and ends at the next quote.
    // For 'Use_AppOpen_Ad' that quote is at 33, which leaves 14 characters.
    const size_t end = line.text.find('\'', 19);
    order.push_back(line.text.substr(19, end - 19));
  }
  const std::vector<std::string> expected = {
      "Use_AppOpen_Ad",   "ApOpn_first_time",  "use_admob_banner",        "adDelayTime_sdk",
      "deviceIds",        "Mrec_flag",         "Inter_player_profile",    "Inter_play_button",
      "Intr_timer_ad",    "Intr_lvl_cmplt",    "Intr_upgrad_env_pnlclos", "Intr_upgrad_btn_pnlclos",
      "Intr_map_pnlclos", "Intr_newarea_unlk", "Intr_newarea_pnl_clos",   "Intr_sting_clos",
      "colps_bnr"};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(TovaRemoteConfig::Use_AppOpen_Ad);
  EXPECT_FALSE(TovaRemoteConfig::colps_bnr);
  EXPECT_TRUE(log_.Contains("Remote Config key 'Use_AppOpen_Ad' found its value'False'."));
  EXPECT_TRUE(log_.Contains("Remote Config key 'Intr_timer_ad' found its value'30'."));
}

TEST_F(RemoteValuesTest, IntegersTruncateTowardZeroAndOutOfRangeValuesAreClamped) {
  // Numeric text is accepted like a number. Converting 1e12 or an infinity straight to int would
  // be undefined, hence the expected clamps to INT_MAX and INT_MIN.
  struct Case {
    nlohmann::json served;
    int expected;
    const char* logged;  // the value as read, in the log line
  } cases[] = {
      {7.9, 7, "7.9"},           {-3.7, -3, "-3.7"},         {0, 0, "0"},
      {"12", 12, "12"},          {1e12, INT_MAX, "1e+12"},   {-1e12, INT_MIN, "-1e+12"},
      {"inf", INT_MAX, nullptr}, {"-inf", INT_MIN, nullptr},
  };
  for (const Case& c : cases) {
    log_.Clear();
    // No case expects 10, so a read that left the field alone would fail.
    TovaRemoteConfig::adDelayTime_sdk = 10;
    Activate({{"adDelayTime_sdk", c.served}});
    // The "found its value" lines are dropped at WarningsAndAbove, so each pass opens the filter
    // before reading.
    engine::Logger::SetFilter(engine::LogFilter::All);
    TovaRemoteConfig::FetchRemoteVariables();
    EXPECT_EQ(TovaRemoteConfig::adDelayTime_sdk, c.expected) << c.served.dump();
    if (c.logged) {
      EXPECT_TRUE(log_.Contains(
          std::string("Remote Config key 'adDelayTime_sdk' found its value'") + c.logged + "'."))
          << c.served.dump();
    }
  }
  // NaN keeps the field's value.
  TovaRemoteConfig::adDelayTime_sdk = 10;
  Activate({{"adDelayTime_sdk", "nan"}});
  TovaRemoteConfig::FetchRemoteVariables();
  EXPECT_EQ(TovaRemoteConfig::adDelayTime_sdk, 10);
}

TEST_F(RemoteValuesTest, AnUnreadableValueFailsItsKeyOnlyAndTheLogStatusStillRuns) {
  const std::string device = engine::DeviceInfo::deviceUniqueIdentifier();
  // 45 differs from the built-in 60, which separates a kept value from one reset to its default.
  TovaRemoteConfig::Intr_timer_ad = 45;  // from an earlier fetch
  Activate({{"Use_AppOpen_Ad", "maybe"},
            {"Intr_timer_ad", "soon"},
            {"deviceIds", "{\"not\": \"a list\"}"},
            {"Intr_lvl_cmplt", false},
            {"colps_bnr", false}});
  // The served deviceIds text is an object, not a list, so this list has to survive the read. It
  // holds this device's id, which the log step at the end then finds.
  TovaRemoteConfig::deviceIds = {device};
  engine::Logger::SetFilter(engine::LogFilter::WarningsAndAbove);
  TovaRemoteConfig::FetchRemoteVariables();
  EXPECT_TRUE(TovaRemoteConfig::Use_AppOpen_Ad);                             // kept
  EXPECT_EQ(TovaRemoteConfig::Intr_timer_ad, 45);                            // kept
  EXPECT_EQ(TovaRemoteConfig::deviceIds, std::vector<std::string>{device});  // kept
  EXPECT_FALSE(TovaRemoteConfig::Intr_lvl_cmplt);  // read on after the bad ones
  // colps_bnr is the last key in fetch order, so its new value shows that the reading went through
  // to the end.
  EXPECT_FALSE(TovaRemoteConfig::colps_bnr);
  EXPECT_EQ(engine::Logger::Filter(), engine::LogFilter::All);  // SetLogStatus ran
  // The filter still stood at warnings while the keys were read, so these messages must be logged
  // at warning level or above.
  EXPECT_TRUE(log_.Contains("Remote Config key 'Intr_timer_ad' could not be read"));
  EXPECT_TRUE(log_.Contains("Remote Config key 'deviceIds' could not be read"));
}

TEST_F(RemoteValuesTest, TheDeviceListDecidesTheLogFilterByExactMatch) {
  struct Case {
    std::vector<std::string> ids;
    std::string device;
    bool all;
  } cases[] = {
      {{"abc", "XYZ"}, "xyz", false},
      {{"abc", "XYZ"}, "XYZ", true},
      {{}, "XYZ", false},
  };
  for (const Case& c : cases) {
    engine::DeviceInfo::Modify(
        [&](engine::DeviceProfile& p) { p.deviceUniqueIdentifier = c.device; });
    // The list travels as a string holding JSON text, hence the dump() instead of a JSON array.
    Activate({{"deviceIds", nlohmann::json(c.ids).dump()}});
    engine::Logger::SetFilter(engine::LogFilter::WarningsAndAbove);
    log_.Clear();
    TovaRemoteConfig::FetchRemoteVariables();
    EXPECT_EQ(TovaRemoteConfig::deviceIds, c.ids);
    EXPECT_EQ(engine::Logger::Filter() == engine::LogFilter::All, c.all) << c.device;
    if (c.all) {
      ASSERT_FALSE(log_.Lines().empty());
      // Being the first captured line means that the key lines before it were filtered out and
      // that the filter was opened before this text was logged.
      EXPECT_EQ(log_.Lines().front().text, "Id Found Enabling All logs.");
    }
  }
  engine::DeviceInfo::Reset();
}

TEST_F(RemoteValuesTest, AKeyAbsentFromALaterFetchKeepsTheEarlierValueAndRateUsIsNeverFetched) {
  // Rate_us_popup is served as 5, and the 60 expected at the end shows that the served value is
  // ignored.
  Activate({{"Intr_map_pnlclos", false}, {"Rate_us_popup", 5}});
  TovaRemoteConfig::FetchRemoteVariables();
  EXPECT_FALSE(TovaRemoteConfig::Intr_map_pnlclos);
  remote().StopServing("Intr_map_pnlclos");
  // An empty object serves nothing new; the call is needed to fetch and activate the removal.
  Activate(nlohmann::json::object());
  TovaRemoteConfig::FetchRemoteVariables();
  // The field's current value is the default for its own read, so a missing key leaves false in
  // place instead of restoring true.
  EXPECT_FALSE(TovaRemoteConfig::Intr_map_pnlclos);
  EXPECT_EQ(TovaRemoteConfig::Rate_us_popup, 60);
}

TEST(AdConstantsTest, ColorizeAndRedaction) {
  EXPECT_EQ(AdConstants::Colorize("Hi", "Red", false), "<color=Red>Hi</color>");
  EXPECT_EQ(AdConstants::Colorize("Hi", "Green", true), "<color=Green><b>Hi</b></color>");
  const std::string secret = "0f4ef1e736d1f2b5c2355722817024a3";
  const std::string shown = AdConstants::Redacted(secret);
  EXPECT_EQ(shown.find(secret), std::string::npos);
  EXPECT_EQ(shown, AdConstants::Redacted(secret));  // stable, so two lines can be matched
  // A fixed mask would pass the two checks above; different inputs must also stay distinguishable.
  EXPECT_NE(shown, AdConstants::Redacted("another"));
}

}  // namespace
}  // namespace woodyard
