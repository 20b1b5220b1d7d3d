// The analytics catalogue: "ad_impression" with its six parameters in order, the ad-kind labels
// to the engine service as "Ads_Analysis", the routing by analytics type, custom events and the
// play-time milestones on real time.
#include <gtest/gtest.h>

#include "services/analytics/tova_session_analytics_manager.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

// Checks which analytics events leave the game, and in what form, by running real ad shows and
// facade calls against a simulated analytics service. Up selects the analytics type, runs the
// start-up chain and clears the recorded events, so a test sees only what it causes itself. The
// type decides the route: a paid impression goes out under FIREBASE, an ad-kind label under
// ENGINE_ANALYTICS, and NONE only logs. The milestone test runs the chain itself and then counts
// real time with the game paused.
class AnalyticsEventsTest : public test::ServicesTest {
 protected:
  // The type is set after the manager exists but before the chain runs. The method returns void
  // because gtest's ASSERT macros need that, and a failed ASSERT leaves this helper, not the
  // calling test.
  void Up(TovaAnalysisManager::AnalyticsType type) {
    MakeServices();
    manager->analyticsType = type;
    RunChain();
    ASSERT_TRUE(manager->sendAnalytics);
    ASSERT_TRUE(controller->isSdkInitialized);
    Clock(20);
    analytics().ClearEvents();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : analytics().events()) names.push_back(e.name);
    return names;
  }
  void ShowAndCloseInterstitial() {
    AdsManager::ShowInterstitilAd("Intr_lvl_cmplt", false);
    Settle();
    mediation().CloseShownAd(false);
    Settle();
  }
};

// One interstitial gives exactly one event here, because the ad-kind label is not sent under this
// type. The keys are compared as a whole vector, so their order counts as well as their names.
TEST_F(AnalyticsEventsTest, PaidImpressionsGoOutAsAdImpressionWithParametersInOrder) {
  mediation().SetRevenue(0.02);
  Up(TovaAnalysisManager::AnalyticsType::FIREBASE);
  ShowAndCloseInterstitial();
  const auto events = analytics().events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "ad_impression");
  std::vector<std::string> keys;
  for (const auto& p : events[0].parameters) keys.push_back(p.name);
  EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                            "value", "currency"}));
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "AppLovin");
  EXPECT_EQ(std::get<std::string>(events[0].parameters[1].value), "SimNetwork");
  EXPECT_EQ(std::get<std::string>(events[0].parameters[2].value), "sim-interstitial");
  EXPECT_EQ(std::get<std::string>(events[0].parameters[3].value), "INTER");
  // std::get throws when the variant holds another type, so this also requires the revenue to be
  // sent as a number and not as text.
  EXPECT_DOUBLE_EQ(std::get<double>(events[0].parameters[4].value), 0.02);
  EXPECT_EQ(std::get<std::string>(events[0].parameters[5].value), "USD");
  EXPECT_TRUE(log_.Contains("ad_impression"));
}

TEST_F(AnalyticsEventsTest, AdKindLabelsGoToTheEngineServiceAsAdsAnalysis) {
  Up(TovaAnalysisManager::AnalyticsType::ENGINE_ANALYTICS);
  ShowAndCloseInterstitial();
  // This ad is never closed, yet its label is expected below: the label belongs to the show, not
  // to the close or the reward.
  AdsManager::ShowRewardedAd("Upgrad_things", [] {});
  Settle();
  const auto events = analytics().events();
  ASSERT_EQ(events.size(), 2u);  // no ad_impression with this type
  for (const auto& e : events) {
    EXPECT_EQ(e.name, "Ads_Analysis");
    EXPECT_EQ(e.service, "engine");
    ASSERT_EQ(e.parameters.size(), 1u);
  }
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "ad_interstitial");
  EXPECT_EQ(std::get<std::string>(events[1].parameters[0].value), "ad_rewarded");

  // Three direct calls leave two events: the two native kinds together produce a single
  // "ad_native", and the app-open kind has its own label.
  analytics().ClearEvents();
  manager->AdAnalysis(AdController::BannerAdTypes::IDLE_NATIVE);
  manager->AdAnalysis(AdController::BannerAdTypes::NATIVE);
  manager->AdAnalysis(AdController::AdType::OPEN_AD_MAX);
  ASSERT_EQ(analytics().events().size(), 2u);
  EXPECT_EQ(std::get<std::string>(analytics().events()[0].parameters[0].value), "ad_native");
  EXPECT_EQ(std::get<std::string>(analytics().events()[1].parameters[0].value), "ad_app_open_max");
}

TEST_F(AnalyticsEventsTest, TypeNoneLogsAndSendsNothing) {
  Up(TovaAnalysisManager::AnalyticsType::NONE);
  // Clears the lines of the start-up chain, so the count of two below covers the interstitial
  // alone.
  log_.Clear();
  ShowAndCloseInterstitial();
  EXPECT_TRUE(analytics().events().empty());
  EXPECT_EQ(log_.Count("No analytics sent"), 2);  // the show's label and the paid impression
}

// Spaces inside the name and at its end are both removed, so "Main Menu " and "MainMenu" end up as
// the same event name.
TEST_F(AnalyticsEventsTest, CustomEventsAndTheFacadeRemoveSpaces) {
  Up(TovaAnalysisManager::AnalyticsType::ENGINE_ANALYTICS);
  AdsManager::SendFirebaseEevents("Main Menu ");
  AdsManager::SendFirebaseEevents("MainMenu");
  EXPECT_EQ(Names(), (std::vector<std::string>{"MainMenu", "MainMenu"}));
  EXPECT_TRUE(log_.Contains("Tova_Firebase_MainMenu"));
  // An SDK fault is logged, never thrown to the caller.
  analytics().SetThrowOnEvent(true);
  TovaAnalysisManager::CustomEvent("Tutorial_Start");
  EXPECT_TRUE(log_.Contains("simulated analytics: LogEvent failed"));
  analytics().SetThrowOnEvent(false);
}

// MakeServices is not called here. The facade must notice the absent manager, still remove the
// spaces, and write the name to the log instead of failing.
TEST_F(AnalyticsEventsTest, WithNoManagerTheFacadeLogsInstead) {
  AdsManager::SendFirebaseEevents("Main Menu");
  EXPECT_TRUE(log_.Contains("TovaAnalysisManager instance is null."));
  EXPECT_TRUE(log_.Contains("Tova_MainMenu"));
  EXPECT_TRUE(analytics().events().empty());
}

// Milestones fall 1.5 s after the round minute. The first is still absent at about 61.4 s and
// present at 61.6 s, and the five-minute one is bracketed the same way around 301.5 s.
TEST_F(AnalyticsEventsTest, MilestonesAreSentOnRealTimeWhenTheirSwitchIsOn) {
  MakeServices();
  RunChain();
  ASSERT_TRUE(manager->sendAnalytics);
  analytics().ClearEvents();
  auto* session = world().CreateObject("Session")->AddComponent<TovaSessionAnalyticsManager>();
  session->for1minutes = true;
  session->for5minutes = true;
  int fifth = 0;
  TovaSessionAnalyticsManager::on5minuteMethod.Add([&] { ++fifth; });
  engine::Time::SetTimeScale(0);  // real time: the pause does not stop it
  Frames(1);                      // its start step
  Seconds(61.4f);
  EXPECT_TRUE(Names().empty());
  Seconds(0.2f);
  EXPECT_EQ(Names(), std::vector<std::string>{"Session_1_Minutes"});
  EXPECT_EQ(session->currentMinutes, 1);
  // Both milestones count from the session's start. 61.6 s have passed, so this step stops at
  // 301.4 s, and the next 0.2 s crosses the mark.
  Seconds(301.5f - 61.6f - 0.1f);
  EXPECT_EQ(fifth, 0);
  Seconds(0.2f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Session_1_Minutes", "Session_5_Minutes"}));
  EXPECT_EQ(session->currentMinutes, 5);
  EXPECT_EQ(fifth, 1);
  // The time scale is static engine state, so it is put back to 1 at the end.
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace woodyard
