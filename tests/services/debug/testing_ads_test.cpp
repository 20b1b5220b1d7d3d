// The debug ad panel: each button (called through the registry, as a scene binds it) reaches the
// SDK call its row names, and nothing happens without an ad controller except the debugger and
// the test event. The log mirror shows only the latest line, also one logged on another thread,
// from the main thread's next frame on, and only while the panel is enabled.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/register_game.h"
#include "services/debug/testing_ads.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

const std::string kRule(38, '=');

struct ButtonCase {
  const char* button;
  // The call the press must make, "" for none; with the controller and the SDK up.
  const char* call;
  // Also made without a controller.
  bool withoutController = false;
};

const ButtonCase kButtons[] = {
    {"ShowAppOpen", "mediation.ShowAppOpenAd(app_open_test)"},
    {"ShowDebugger", "mediation.ShowMediationDebugger", true},
    {"ShowBanner", "mediation.SetBannerPlacement(Test Banner)"},
    {"HideBanner", "mediation.HideBanner"},
    {"DestroyBanner", "mediation.HideBanner"},
    {"ShowAdaptiveBanner", "mediation.SetBannerPlacement(Test Adaptive)"},
    {"HideAdaptiveBanner", "mediation.HideBanner"},
    {"DestroyAdaptiveBanner", "mediation.HideBanner"},
    {"ShowNativeBanner", "mediation.SetMRecPlacement(Test Mrec)"},
    {"HideNativeBanner", "mediation.HideMRec"},
    {"DestroyNativeBanner", "mediation.HideMRec"},
    {"ShowIdleNativeBanner", ""},
    {"HideIdleNativeBanner", ""},
    {"RequestStaticAd", "mediation.LoadInterstitial"},
    {"ShowStaticAd", "mediation.ShowInterstitial(interstitial_test)"},
    {"RequestInterstitilAd", "mediation.LoadInterstitial"},
    {"ShowInterstitilAd", "mediation.ShowInterstitial(interstitial_test)"},
    {"RequestRewardedAd", ""},  // one is loaded already
    {"ShowRewardedAd", "mediation.ShowRewardedAd(reward_test)"},
    {"RequestRewardedInterstitialAd", "mediation.LoadRewardedAd"},
    {"ShowRewardedInterstitialAd", "mediation.ShowRewardedAd(reward_test)"},
    {"ShowRateUs", "mediation.HideMRec"},
    {"CheckAndShowRewardedAd", ""},
    {"TestEvent", ""},
};

class TestingAdsTest : public test::ServicesTest {
 protected:
  TestingAdsTest() { RegisterGameComponents(); }

  TestingAds* MakePanel() {
    engine::GameObject* root = world().CreateObject("TestingAds");
    text = world().CreateObject("DebugText", &root->transform())->AddComponent<engine::Text>();
    panel = root->AddComponent<TestingAds>();
    panel->debugText = text;
    return panel;
  }
  // The mediation calls made by pressing `button`, the SDK's own queries left out.
  std::vector<std::string> Press(const std::string& button) {
    const size_t before = Calls().size();
    std::string error;
    const auto* type = engine::ComponentRegistry::Get().Find("TestingAds");
    EXPECT_TRUE(type && type->InvokeMethod(*panel, button, nlohmann::json::array(), error))
        << button << ": " << error;
    Settle();
    std::vector<std::string> made;
    const auto calls = Calls();
    for (size_t i = before; i < calls.size(); ++i) {
      if (calls[i].find("Ready(") == std::string::npos && calls[i].rfind("mediation.", 0) == 0)
        made.push_back(calls[i]);
    }
    return made;
  }
  // The SDK up and every full-screen format loaded.
  void ServicesUp() {
    MakeServices();
    RunChain();
    for (int i = 0;
         i < 120 && !(Ready() && mediation().IsAppOpenAdReady(AdsIds::AppOpenAdUnitId_MAX())); ++i)
      Frames(1);
    ASSERT_TRUE(controller->isSdkInitialized);
    Clock(3);  // past the rewarded rest period
    Settle();
  }

  TestingAds* panel = nullptr;
  engine::Text* text = nullptr;
};

class TestingAdsButtonTest : public TestingAdsTest,
                             public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TestingAdsButtonTest, ReachesItsCallWithTheController) {
  const ButtonCase& c = GetParam();
  ServicesUp();
  MakePanel();
  const auto made = Press(c.button);
  if (*c.call) {
    bool found = false;
    for (const std::string& call : made) found = found || sdk::CallMatches(call, c.call);
    EXPECT_TRUE(found) << c.button << " made no " << c.call;
  } else {
    EXPECT_TRUE(made.empty()) << c.button << " made " << made.front();
  }
}

TEST_P(TestingAdsButtonTest, DoesNothingWithoutTheController) {
  const ButtonCase& c = GetParam();
  MakePanel();
  const auto made = Press(c.button);
  if (c.withoutController) {
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(sdk::CallMatches(made[0], c.call));
  } else {
    EXPECT_TRUE(made.empty()) << c.button << " made " << made.front();
  }
  EXPECT_FALSE(log_.Contains("Rewarded Ad Available"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, TestingAdsButtonTest, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(TestingAdsTest, RewardedButtonsLoadOnlyWhenNoneIsReadyAndSayWhetherOneIs) {
  mediation().SetFill(sdk::AdFormat::Rewarded, false);
  ServicesUp();
  MakePanel();
  Press("CheckAndShowRewardedAd");
  EXPECT_TRUE(log_.Contains("========== No Rewarded Ad Available =========="));
  mediation().SetFill(sdk::AdFormat::Rewarded, true);
  controller->resetRewardedAdisbeingLoaded();
  const auto made = Press("RequestRewardedAd");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(sdk::CallMatches(made[0], "mediation.LoadRewardedAd"));
  Press("CheckAndShowRewardedAd");
  EXPECT_TRUE(log_.Contains("========== Rewarded Ad Available =========="));
}

TEST_F(TestingAdsTest, RewardedButtonsPrintTheirLineWhenTheRewardIsEarned) {
  mediation().SetAutoClose(true);
  ServicesUp();
  MakePanel();
  Press("ShowRewardedAd");
  Seconds(40);
  EXPECT_EQ(log_.Count("Rewarded Ad Watched"), 1);
  EXPECT_EQ(log_.Count("Rewarded Interstitial Ad Watched"), 0);
  Clock(3);
  Press("ShowRewardedInterstitialAd");
  Seconds(40);
  EXPECT_EQ(log_.Count("Rewarded Interstitial Ad Watched"), 1);
}

TEST_F(TestingAdsTest, TestEventNeedsOnlyTheAnalyticsManager) {
  auto sent = [] {
    int n = 0;
    for (const auto& e : analytics().events()) n += e.name == "Test Event Sent" ? 1 : 0;
    return n;
  };
  MakePanel();
  Press("TestEvent");
  EXPECT_EQ(sent(), 0);
  engine::GameObject* services = world().CreateObject("Services");
  manager = services->AddComponent<TovaAnalysisManager>();
  RunChain();
  ASSERT_TRUE(manager->sendAnalytics);
  Press("TestEvent");
  EXPECT_EQ(sent(), 1);
}

TEST_F(TestingAdsTest, LogMirrorShowsOnlyTheLatestLineFromTheNextFrame) {
  MakePanel();
  Frames(1);
  engine::Log("first line");
  engine::LogWarning("second line");
  EXPECT_EQ(text->text, "");  // handed to the main thread, not written by the handler
  Frames(1);
  EXPECT_EQ(text->text, "\n" + kRule + "\nsecond line");
  // Lines the ad layer's filter keeps from the terminal are mirrored too.
  engine::Logger::SetFilter(engine::LogFilter::WarningsAndAbove);
  engine::Log("filtered line");
  Frames(1);
  engine::Logger::SetFilter(engine::LogFilter::All);
  EXPECT_EQ(text->text, "\n" + kRule + "\nfiltered line");
}

TEST_F(TestingAdsTest, LogMirrorTakesLinesFromOtherThreadsOnTheMainThread) {
  MakePanel();
  Frames(1);
  std::thread writer([] {
    for (int i = 0; i < 200; ++i) engine::Log("from the SDK thread " + std::to_string(i));
  });
  // The panel's Update reads what the writer hands over while it writes.
  for (int i = 0; i < 20; ++i) Frames(1);
  writer.join();
  Frames(1);
  EXPECT_EQ(text->text, "\n" + kRule + "\nfrom the SDK thread 199");
}

TEST_F(TestingAdsTest, LogMirrorStopsWhenDisabledAndGoesWithThePanel) {
  MakePanel();
  Frames(1);
  panel->SetEnabled(false);
  engine::Log("while disabled");
  panel->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(text->text, "");
  engine::Destroy(&panel->gameObject());
  Frames(1);
  engine::Log("after the panel went");  // no handler left on a freed panel
  Frames(1);
}

}  // namespace
}  // namespace woodyard
