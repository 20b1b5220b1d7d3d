// Full-screen ads: the creation step, the retry table on game time, interstitial capping by the
// wall clock and the stamp table, the rewarded paths, once-per-process starts, foreign-thread
// events and the handlers' lifetime.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/storage/preferences.h"
#include "services/native/native_popups.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

class AdControllerTest : public test::ServicesTest {
 protected:
  // Game seconds between consecutive interstitial loads (a load follows each failure).
  std::vector<float> LoadGaps(int failures, const std::string& pattern) {
    std::vector<float> gaps;
    int seen = CountCalls(pattern);
    double last = engine::Time::timeAsDouble();
    for (int frame = 0; frame < 60 * 300 && static_cast<int>(gaps.size()) < failures; ++frame) {
      Frames(1);
      const int now = CountCalls(pattern);
      if (now > seen) {
        gaps.push_back(static_cast<float>(engine::Time::timeAsDouble() - last));
        last = engine::Time::timeAsDouble();
        seen = now;
      }
    }
    return gaps;
  }
};

TEST_F(AdControllerTest, CreationGivesConsentCountsTheLaunchAndNeverLogsTheDeviceId) {
  engine::Preferences::SetInt("GameSession", 4);
  MakeServices(false);
  EXPECT_TRUE(mediation().hasUserConsent());
  EXPECT_FALSE(mediation().doNotSell());
  EXPECT_EQ(engine::Preferences::GetInt("GameSession", 0), 5);
  EXPECT_EQ(AdController::instance.get(), controller);
  const std::string id = engine::DeviceInfo::deviceUniqueIdentifier();
  for (const auto& line : log_.Lines()) EXPECT_EQ(line.text.find(id), std::string::npos);

  // A second controller (a re-entered splash) goes, but still consents and counts.
  engine::Ref<AdController> second =
      world().CreateObject("Services2")->AddComponent<AdController>();
  EXPECT_EQ(engine::Preferences::GetInt("GameSession", 0), 6);
  EXPECT_EQ(AdController::instance.get(), controller);
  EXPECT_FALSE(second);
  EXPECT_EQ(CountCalls("mediation.SetHasUserConsent"), 2);
}

TEST_F(AdControllerTest, SdkStartAndEachFormatRunOncePerProcess) {
  MakeServices(false);
  StartAds();
  controller->StartAdController();
  controller->StartAdController();
  Frames(5);
  EXPECT_EQ(CountCalls("mediation.InitializeSdk"), 1);
  EXPECT_EQ(CountCalls("mediation.LoadInterstitial"), 1);
  EXPECT_EQ(CountCalls("mediation.LoadRewardedAd"), 1);
  EXPECT_EQ(mediation().extraParameter("disable_all_logs"), "false");
  EXPECT_EQ(mediation().extraParameter("pisw"), "true");
  EXPECT_EQ(engine::Preferences::GetInt("AppOpenSplash", 0), 1);
  EXPECT_TRUE(controller->showMaxOpenAdOnSplashSecondTime);
  // A Live controller never opens the debugger.
  EXPECT_EQ(CountCalls("mediation.ShowMediationDebugger"), 0);
}

TEST_F(AdControllerTest, FailedLoadsRetryOnGameTimeTwoFourEightUpToSixtyFour) {
  mediation().FailNextLoads(sdk::AdFormat::Interstitial, 8, -1000);
  MakeServices(false);
  controller->StartAdController();
  // The first gap runs from here to the first load; the next eight follow failures.
  const std::vector<float> gaps = LoadGaps(9, "mediation.LoadInterstitial");
  EXPECT_TRUE(
      log_.Contains("-------- Interstitial failed to load with error code: NO_NETWORK --------"));
  const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  ASSERT_EQ(gaps.size(), 9u);
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(gaps[i + 1], expected[i], 0.07f) << i;
  // The ninth load filled: the count starts again, so the next failure waits 2 s.
  Settle();
  EXPECT_EQ(controller->interstitialRetryAttempt, 0);

  // Game time: at time scale 0 a pending retry waits.
  mediation().FailNextLoads(sdk::AdFormat::Interstitial, 1, 204);
  AdsManager::ShowInterstitilAd("Intr_map_pnlclos", false);
  Frames(1);
  ASSERT_TRUE(mediation().CloseShownAd(false));
  Settle();  // closed, reloaded, failed: a retry is pending
  ASSERT_EQ(controller->interstitialRetryAttempt, 1);
  const int pending = CountCalls("mediation.LoadInterstitial");
  engine::Time::SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(CountCalls("mediation.LoadInterstitial"), pending);
  engine::Time::SetTimeScale(1);
  Seconds(2.1f);
  EXPECT_EQ(CountCalls("mediation.LoadInterstitial"), pending + 1);
}

TEST_F(AdControllerTest, RetryDelayTable) {
  const std::pair<int, float> table[] = {{1, 2},  {2, 4},  {3, 8},   {4, 16}, {5, 32},
                                         {6, 64}, {7, 64}, {40, 64}, {0, 1}};
  for (auto [attempt, delay] : table)
    EXPECT_EQ(AdController::RetryDelay(attempt), delay) << attempt;
}

TEST_F(AdControllerTest, CappingStampsAndDelaysCannotOverflow) {
  const auto now = engine::WallClock::Now();
  using std::chrono::seconds;
  EXPECT_TRUE(AdController::HasPassed(AdController::kEarliest, 10, now));
  EXPECT_TRUE(AdController::HasPassed(AdController::kEarliest, -2147483647 - 1, now));
  EXPECT_TRUE(AdController::HasPassed(now - seconds(5), -30, now));  // a negative delay is 0
  EXPECT_FALSE(AdController::HasPassed(now - seconds(5), 10, now));
  EXPECT_TRUE(AdController::HasPassed(now - seconds(10), 10, now));
  EXPECT_FALSE(AdController::HasPassed(now + seconds(1), 0, now));  // the clock went back
  EXPECT_FALSE(AdController::HasPassed(now - seconds(1), 2147483647, now));
}

TEST_F(AdControllerTest, InterstitialCappingFollowsTheWallClockAndTheStampTable) {
  MakeServices(false);
  StartAds();
  Clock(3);  // past the rewarded rest period
  // A rewarded ad closes: the interstitial capping starts from then.
  AdsManager::ShowRewardedAd("Upgrad_things", [] {});
  Frames(1);
  ASSERT_TRUE(mediation().CloseShownAd(true));
  Settle();
  EXPECT_NE(controller->interstitialCappingTime, AdController::kEarliest);
  EXPECT_EQ(controller->appOpenCappingTime, AdController::kEarliest);  // rewarded leaves it

  Clock(5);
  const int loads = CountCalls("mediation.LoadInterstitial");
  AdsManager::ShowInterstitilAd("Intr_lvl_cmplt", false);
  EXPECT_TRUE(log_.Contains("--------Not Showing Inter Due To Time Capping.--------"));
  EXPECT_EQ(CountCalls("mediation.LoadInterstitial"), loads);  // capped: no load
  EXPECT_FALSE(AdsManager::IsInterstitialAvailable());

  Clock(5);  // 10 s = adDelayTime_sdk
  AdsManager::ShowInterstitilAd("Intr_lvl_cmplt", false);
  EXPECT_EQ(CountCalls("mediation.ShowInterstitial(Intr_lvl_cmplt)"), 1);
  EXPECT_TRUE(AdConstants::IsAdWasShowing);
  EXPECT_TRUE(controller->isIntersitialOpened);
  Frames(1);
  ASSERT_TRUE(mediation().CloseShownAd(false));
  Settle();
  EXPECT_NE(controller->appOpenCappingTime, AdController::kEarliest);
  EXPECT_FALSE(controller->isIntersitialOpened);

  // Capping passed but inside adDelay of the last close: "not ready" and a load is asked for.
  TovaRemoteConfig::adDelayTime_sdk = 0;
  AdConstants::adDelay = 30;
  log_.Clear();
  Settle();  // the reload after the close has filled
  const int before = CountCalls("mediation.LoadInterstitial");
  AdsManager::ShowInterstitilAd("Intr_map_pnlclos", false);
  EXPECT_TRUE(log_.Contains("-------- Interstitial Ad is not ready yet --------"));
  EXPECT_EQ(CountCalls("mediation.ShowInterstitial(Intr_map_pnlclos)"), 0);
  EXPECT_EQ(CountCalls("mediation.LoadInterstitial"), before + 1);
}

TEST_F(AdControllerTest, AdsKeyOffStopsInterstitialsButNotRewardedAds) {
  engine::Preferences::SetInt("ADS_KEY", 0);
  MakeServices(false);
  controller->StartAdController();
  Frames(5);
  EXPECT_EQ(CountCalls("mediation.LoadInterstitial"), 0);
  EXPECT_EQ(CountCalls("mediation.LoadRewardedAd"), 1);
  Clock(3);
  int rewarded = 0;
  AdsManager::ShowRewardedAd("Get_money_treecsh", [&] { ++rewarded; });
  EXPECT_EQ(CountCalls("mediation.ShowRewardedAd(Get_money_treecsh)"), 1);
  AdsManager::ShowInterstitilAd("Intr_sting_clos", false);
  EXPECT_EQ(CountCalls("mediation.ShowInterstitial"), 0);
}

struct RewardCase {
  const char* name;
  bool watched;
  bool failDisplay;
  int granted;
  int cancelled;
  int alerts;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
  *os << c.name;
}

class RewardedPathTest : public AdControllerTest,
                         public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedPathTest, RewardOnlyWhenTheSdkRewardedBeforeTheClose) {
  const RewardCase c = GetParam();
  MakeServices(false);
  StartAds();
  Clock(3);  // past AdDelayReward
  int granted = 0, cancelled = 0;
  AdController::cancelRewardedAdMethod.Add([&] { ++cancelled; });
  if (c.failDisplay) mediation().FailNextDisplay(sdk::AdFormat::Rewarded, -4205);
  AdsManager::ShowRewardedAd("Unllk_new_area", [&] { ++granted; });
  EXPECT_TRUE(AdConstants::IsAdWasShowing);
  Settle();
  if (!c.failDisplay) {
    EXPECT_EQ(granted, 0);  // not before the close
    ASSERT_TRUE(mediation().CloseShownAd(c.watched));
  }
  Settle();
  EXPECT_EQ(granted, c.granted);
  EXPECT_EQ(cancelled, c.cancelled);
  EXPECT_EQ(static_cast<int>(NativePopups::shownAlerts().size()), c.alerts);
  if (c.alerts) {
    EXPECT_EQ(NativePopups::shownAlerts()[0].title, "Try Later");
    EXPECT_EQ(NativePopups::shownAlerts()[0].message, "Ad is Not Available right now.");
    EXPECT_TRUE(AdConstants::IsAdWasShowing);  // the next app-open attempt is skipped once
  }
  // The reward is consumed by the decision: a repeated close event grants nothing more.
  AdConstants::sawRewarded = true;
  controller->DecideForReward();
  EXPECT_EQ(granted, c.granted);
  // After the close a new rewarded ad is loading (or loaded) again.
  EXPECT_GE(CountCalls("mediation.LoadRewardedAd"), 2);
}

INSTANTIATE_TEST_SUITE_P(Paths, RewardedPathTest,
                         ::testing::Values(RewardCase{"WatchedToTheEnd", true, false, 1, 0, 0},
                                           RewardCase{"ClosedEarly", false, false, 0, 1, 0},
                                           RewardCase{"DisplayFailed", false, true, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdControllerTest, NoRewardedAdReadyShowsTheAlertAndRunsNothing) {
  mediation().SetFill(sdk::AdFormat::Rewarded, false);
  MakeServices(false);
  StartAds();
  int granted = 0, noAd = 0;
  AdController::noRewardedVideoMethod.Add([&] { ++noAd; });
  AdsManager::ShowRewardedAd("All_powerup_get", [&] { ++granted; });
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(noAd, 1);
  EXPECT_TRUE(log_.Contains("-------- Rewarded Ad is not ready yet --------"));
  ASSERT_EQ(NativePopups::shownAlerts().size(), 1u);
  EXPECT_EQ(NativePopups::shownAlerts()[0].okText, "OK");
}

TEST_F(AdControllerTest, RewardedLoadWatchdogClearsTheMarkAfterSixtySecondsOfGameTime) {
  mediation().Withhold(sdk::AdEventKind::Loaded);
  MakeServices(false);
  controller->StartAdController();
  Frames(3);
  EXPECT_TRUE(controller->isRewardedAdisbeingLoaded);
  Seconds(59);
  EXPECT_TRUE(controller->isRewardedAdisbeingLoaded);
  Seconds(1.1f);
  EXPECT_FALSE(controller->isRewardedAdisbeingLoaded);
}

TEST_F(AdControllerTest, AForeignThreadEventChangesNothingUntilTheMainThreadDrainsIt) {
  MakeServices(false);
  sdk::Delivery foreign;
  foreign.thread = sdk::CallbackThread::Foreign;
  foreign.latencySeconds = 0.001;
  mediation().SetDelivery(foreign);
  controller->StartAdController();
  sdk::JoinForeign();  // the initialised event has been raised on its own thread
  EXPECT_FALSE(controller->isSdkInitialized);
  EXPECT_GE(engine::MainThreadQueue::Pending(), 1u);
  Frames(1);
  ASSERT_TRUE(controller->isSdkInitialized);
  EXPECT_TRUE(controller->isInterstitialAdisbeingLoaded);
  sdk::JoinForeign();  // the loaded events too
  EXPECT_TRUE(controller->isInterstitialAdisbeingLoaded);
  EXPECT_TRUE(controller->isRewardedAdisbeingLoaded);
  Frames(1);
  EXPECT_FALSE(controller->isInterstitialAdisbeingLoaded);
  EXPECT_FALSE(controller->isRewardedAdisbeingLoaded);
}

TEST_F(AdControllerTest, EveryHandlerIsUnsubscribedWhenTheControllerGoes) {
  MakeServices(false);
  StartAds();
  EXPECT_EQ(mediation().subscriberCount(), 5);  // banner, MREC, app-open, interstitial, rewarded
  engine::Destroy(controller);
  Frames(1);
  EXPECT_EQ(mediation().subscriberCount(), 0);
  // An event already posted for the gone controller is dropped.
  mediation().FailNextLoads(sdk::AdFormat::Interstitial, 1, 204);
  mediation().LoadInterstitial(AdsIds::InterstitialAdUnitId());
  Settle();
}

TEST_F(AdControllerTest, EmptyUnitIdSwitchesItsFormatOff) {
  AdsIds::Override("interstitial", "");
  MakeServices(false);
  StartAds();
  EXPECT_EQ(CountCalls("mediation.LoadInterstitial"), 0);
  EXPECT_FALSE(controller->IsInterstitialAdAvailable());
  EXPECT_GE(CountCalls("mediation.LoadRewardedAd"), 1);
}

}  // namespace
}  // namespace woodyard
