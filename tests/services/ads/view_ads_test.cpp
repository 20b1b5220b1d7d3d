// Banner and MREC: creation, the computed MREC position, shows and hides with panels, the
// automatic first show. App-open: launch order, the splash attempt, the skip-once flag, the
// resume rule, capping, retries and the MREC around the ad.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/storage/preferences.h"
#include "engine/ui/ad_overlay.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

// Drives the banner, MREC and app-open handling of AdController against a simulated mediation SDK,
// checking the recorded calls as well as the simulated views. Tests set static switches and
// controller fields before StartAds, because the start reads them, and then let Settle or Seconds
// bring in the callbacks. SendApplicationPause(false) stands for a return to the game, and Clock
// moves the wall time that the capping compares. Two static flags carry state between steps:
// IsAdWasShowing swallows one resume, and showMrecAfterAppOpen brings the MREC back after an
// app-open ad.
class ViewAdsTest : public test::ServicesTest {
 protected:
  // Both helpers ask the simulated SDK what is on screen. The controller's own flags are checked
  // separately, because a flag and the view can differ, as in the failed banner load test below.
  bool MrecVisible() { return mediation().isViewVisible(sdk::AdFormat::Mrec); }
  bool BannerVisible() { return mediation().isViewVisible(sdk::AdFormat::Banner); }
};

// Results are in density-independent units for a 300 x 250 MREC. At density 3 a 1080 x 2340 screen
// is 360 x 780, so x = (360 - 300) / 2 = 30. With the offset of 70, Top gives y = 70 and Bottom
// gives y = 780 - 250 - 70 = 460.
TEST(CustomMrecCoordinatesTest, CentredAndOffsetFromTopOrBottom) {
  using P = AdController::CustomMrecPos;
  struct Case {
    float density, bannerHeight;
    P pos;
    bool useBannerHeight;
    float x, y;
  };
  // With useBannerHeight set, the MREC moves 8 units further from its edge even at a banner height
  // of 0: 460 becomes 452 and 70 becomes 78. Without it, the height of 50 has no effect on y.
  const Case cases[] = {
      {3, 50, P::Bottom, false, 30, 460},
      {3, 50, P::Top, false, 30, 70},
      {3, 0, P::Bottom, true, 30, 452},
      {3, 0, P::Top, true, 30, 78},
      // A density the platform did not report counts as 1: finite coordinates.
      {0, 50, P::Top, false, 390, 70},
      {-2, 50, P::Bottom, false, 390, 2090 - 70},
  };
  for (const Case& c : cases) {
    auto [x, y] = AdController::CustomMrecCoordinates(1080, 2340, c.density, c.bannerHeight, c.pos,
                                                      c.useBannerHeight, 70);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    EXPECT_NEAR(x, c.x, 1e-3) << c.density;
    EXPECT_NEAR(y, c.y, 1e-3) << c.density << " " << static_cast<int>(c.pos);
  }
}

// Each field is set to a recognisable value before the start and read back from the created view,
// so a position passed to the wrong format shows up. The banner must also be created before the
// MREC.
TEST_F(ViewAdsTest, BannerAndMrecAreCreatedAtTheirPositionsWithTheirPlacements) {
  MakeServices(false);
  controller->bannerPosition = sdk::AdViewPosition::BottomCenter;
  controller->NativeBannerPos = sdk::AdViewPosition::Centered;
  controller->isAdaptiveBanner = true;
  controller->shouldHaveBannerBg = true;
  StartAds();
  const auto banner = mediation().view(sdk::AdFormat::Banner);
  EXPECT_TRUE(banner.created);
  EXPECT_EQ(banner.position, sdk::AdViewPosition::BottomCenter);
  EXPECT_EQ(banner.width, 320);
  EXPECT_EQ(banner.placement, "Banner");
  EXPECT_EQ(banner.extras.at("adaptive_banner"), "true");
  EXPECT_EQ(banner.background.a, 1.0f);
  EXPECT_EQ(banner.loads, 0);  // no load until asked
  const auto mrec = mediation().view(sdk::AdFormat::Mrec);
  EXPECT_TRUE(mrec.created);
  EXPECT_EQ(mrec.position, sdk::AdViewPosition::Centered);
  EXPECT_EQ(mrec.placement, "MRec");
  EXPECT_TRUE(log_.Contains("-------- Initializing Banner ad --------"));
  EXPECT_TRUE(log_.Contains("-------- Initializing MRec Banner Ad  --------"));
  EXPECT_LT(IndexOf("mediation.CreateBanner"), IndexOf("mediation.CreateMRec"));
}

// Follows the same calculation through Screen: 480 dpi / 160 = 3, and with a safe area as large as
// the screen the result is again 30, 460, as in the first row of the table above.
TEST_F(ViewAdsTest, ACustomMrecUsesTheDensityAndTheSafeArea) {
  // Screen directly: a profile equal to the last one set is not pushed again, and an earlier
  // test's process reset may have put Screen back without the profile.
  engine::Screen::SetSize(1080, 2340);
  engine::Screen::SetDpi(480);  // density 3
  engine::Screen::SetSafeArea({0, 0, 1080, 2340});
  MakeServices(false);
  controller->customMrecPosition = true;
  controller->MrecPosition = AdController::CustomMrecPos::Bottom;
  StartAds();
  const auto mrec = mediation().view(sdk::AdFormat::Mrec);
  EXPECT_TRUE(mrec.atCoordinates);
  EXPECT_NEAR(mrec.x, 30, 1e-3);
  EXPECT_NEAR(mrec.y, 460, 1e-3);
}

// Covers a panel's whole round trip through the facade: the show makes the view visible, records
// the placement and puts one labelled entry in the overlay, and the hide undoes the view, the
// restore flag and the entry.
TEST_F(ViewAdsTest, APanelShowsTheMrecAndItsCloseHidesIt) {
  MakeServices(false);
  StartAds();
  AdsManager::ShowMrec("Mrec_ads_break");
  Settle();
  EXPECT_TRUE(MrecVisible());
  EXPECT_TRUE(controller->isMRECBannerAdShowing);
  // The show arms this flag and the hide clears it. If the hide left it set, an app-open ad
  // closing later could bring back an MREC whose panel is gone.
  EXPECT_TRUE(AdController::showMrecAfterAppOpen);
  EXPECT_EQ(controller->mrecPlacement, "Mrec_ads_break");
  EXPECT_TRUE(log_.Contains("$$Tag: Showing MRec "));
  ASSERT_EQ(engine::AdOverlay::banners().size(), 1u);
  EXPECT_EQ(engine::AdOverlay::banners()[0].label, "MREC Mrec_ads_break");
  AdsManager::HideMrec();
  Settle();
  EXPECT_FALSE(MrecVisible());
  EXPECT_FALSE(AdController::showMrecAfterAppOpen);
  EXPECT_TRUE(engine::AdOverlay::banners().empty());
}

// Tests the two conditions one at a time. useBannerAd = false stops the banner from being created
// and also blocks showing the MREC, although the MREC view itself exists.
TEST_F(ViewAdsTest, ShowsNeedAdsEnabledAndTheMasterSwitchHidesAlwaysGo) {
  MakeServices(false);
  controller->useBannerAd = false;
  StartAds();
  EXPECT_FALSE(mediation().view(sdk::AdFormat::Banner).created);
  EXPECT_TRUE(mediation().view(sdk::AdFormat::Mrec).created);
  controller->ShowBannerAd(AdController::BannerAdTypes::NATIVE, "Mrec_ads_break");
  EXPECT_EQ(CountCalls("mediation.ShowMRec"), 0);
  // Switched back on so that the refusal of the next show can come only from disableAds.
  controller->useBannerAd = true;
  AdConstants::disableAds();
  controller->ShowBannerAd(AdController::BannerAdTypes::BANNER, "Banner");
  EXPECT_EQ(CountCalls("mediation.ShowBanner"), 0);
  // The idle native kind has no view behind it in these calls: neither its show nor its hide adds
  // to the counts checked here.
  controller->ShowBannerAd(AdController::BannerAdTypes::IDLE_NATIVE, "x");
  controller->HideBannerAd(AdController::BannerAdTypes::IDLE_NATIVE);
  EXPECT_EQ(CountCalls("mediation.HideBanner"), 1);  // disableAds hides the banner
  controller->HideBannerAd(AdController::BannerAdTypes::NATIVE);
  EXPECT_EQ(CountCalls("mediation.HideMRec"), 1);  // hides need no switch
}

class AutoShowTest : public ViewAdsTest, public ::testing::WithParamInterface<bool> {};

// With the parameter false, the banner is loaded once, shown and the request flag cleared. With it
// true, this mediation gets no banner load, nothing becomes visible and the flag stays set.
TEST_P(AutoShowTest, TheBannerShowsOnceAfterItsFirstLoadUnlessTheSecondNetworkServesIt) {
  const bool admob = GetParam();
  TovaRemoteConfig::use_admob_banner = admob;
  MakeServices(false);
  controller->showBannerOnIntialization = true;
  StartAds();
  Settle();
  EXPECT_EQ(CountCalls("mediation.LoadBanner"), admob ? 0 : 1);
  EXPECT_EQ(BannerVisible(), !admob);
  EXPECT_EQ(controller->showBannerOnIntialization, admob);
  if (!admob) {
    // The automatic show replaces the placement given at creation, "Banner", with its own.
    EXPECT_EQ(mediation().view(sdk::AdFormat::Banner).placement, "BannerOnStart");
    // DestroyBannerAd only hides; a later show brings it back.
    controller->DestroyBannerAd(AdController::BannerAdTypes::BANNER);
    EXPECT_FALSE(BannerVisible());
    AdsManager::ShowMaxBanner();
    EXPECT_TRUE(BannerVisible());
  }
}
INSTANTIATE_TEST_SUITE_P(SecondNetwork, AutoShowTest, ::testing::Bool());

// Two failures are queued, so the third load succeeds. The waits double with the attempt number: 2
// s after the first failure and 4 s after the second, each stepped over by 0.1 s. The successful
// load puts the counter back to 0.
TEST_F(ViewAdsTest, AFailedBannerLoadRetriesAndIsNotShownByItselfLater) {
  mediation().FailNextLoads(sdk::AdFormat::Banner, 2, 204);
  MakeServices(false);
  controller->showBannerOnIntialization = true;
  StartAds();
  Settle();
  EXPECT_EQ(controller->bannerRetryAttempt, 1);
  EXPECT_TRUE(log_.Contains("-------- Banner ad failed to load with error code: NO_FILL --------"));
  Seconds(2.1f);
  Settle();
  EXPECT_EQ(controller->bannerRetryAttempt, 2);
  Seconds(4.1f);
  Settle();
  EXPECT_EQ(controller->bannerRetryAttempt, 0);
  // This flag is true after the load although the view stays hidden, so the next line has to ask
  // the SDK for the visibility.
  EXPECT_TRUE(controller->isBannerAdShowing);
  EXPECT_FALSE(BannerVisible());  // loaded, but never shown automatically
}

// The app-open goes first when AppOpenSplash is stored as 1 or when ApOpn_first_time is on. Only
// the row with 0 and false puts it behind the other formats.
struct LaunchCase {
  int appOpenSplash;
  bool firstTime;
  bool appOpenFirst;
};
class LaunchOrderTest : public ViewAdsTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchOrderTest, TheAppOpenLoadsBeforeTheOtherFormatsExceptOnAFirstLaunchWithoutTheSwitch) {
  const LaunchCase c = GetParam();
  engine::Preferences::SetInt("AppOpenSplash", c.appOpenSplash);
  TovaRemoteConfig::ApOpn_first_time = c.firstTime;
  MakeServices(false);
  StartAds();
  const int appOpen = IndexOf("mediation.LoadAppOpenAd");
  // IndexOf is negative for a call that was not made. Without this check a missing app-open load
  // would compare as earlier than the other loads.
  ASSERT_GE(appOpen, 0);
  EXPECT_EQ(appOpen < IndexOf("mediation.LoadInterstitial"), c.appOpenFirst);
  EXPECT_EQ(appOpen < IndexOf("mediation.LoadRewardedAd"), c.appOpenFirst);
}
INSTANTIATE_TEST_SUITE_P(Launches, LaunchOrderTest,
                         ::testing::Values(LaunchCase{0, true, true}, LaunchCase{1, false, true},
                                           LaunchCase{0, false, false}));

class SplashTest : public ViewAdsTest, public ::testing::WithParamInterface<int> {};

// Build index 0 counts as the splash and index 1 does not, whatever the scene is called: both runs
// name it "Splash". The ad loads in both, but only index 0 shows it.
TEST_P(SplashTest, TheSplashAttemptIsMadeOnceAndOnlyWhileTheSplashIsActive) {
  const int buildIndex = GetParam();
  world().ResetActiveScene("Splash", buildIndex);
  MakeServices(false);
  StartAds();
  Settle();
  EXPECT_EQ(CountCalls("mediation.ShowAppOpenAd(AppOpenFirstTime)"), buildIndex == 0 ? 1 : 0);
  EXPECT_TRUE(log_.Contains("=============> Loaded App Open Ads <==============="));
  // The attempt uses up this flag. Outside the splash it is still set, because no attempt was
  // made.
  EXPECT_EQ(controller->showMaxOpenAdOnSplashSecondTime, buildIndex != 0);
  mediation().CloseShownAd(true);
  Settle();
  // A later load in the splash shows nothing by itself.
  Clock(60);
  Seconds(1);
  EXPECT_EQ(CountCalls("mediation.ShowAppOpenAd"), buildIndex == 0 ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(BuildIndex, SplashTest, ::testing::Values(0, 1));

// IsAdWasShowing works as a one-time token: an ad that covers the screen sets it, and the next
// resume clears it and shows nothing. That keeps closing an ad from opening another one straight
// away.
TEST_F(ViewAdsTest, ResumeShowsTheAppOpenExceptOnceAfterTheGameCoveredTheScreen) {
  MakeServices(false);
  StartAds();
  Settle();
  // Moves well past the capping, so the missing show below can be due only to the flag.
  Clock(60);
  AdConstants::IsAdWasShowing = true;  // the game's own interstitial just closed
  world().SendApplicationPause(true);
  world().SendApplicationPause(false);
  EXPECT_TRUE(log_.Contains("Is AD Was Showin: True"));
  EXPECT_FALSE(AdConstants::IsAdWasShowing);
  EXPECT_EQ(CountCalls("mediation.ShowAppOpenAd"), 0);
  // A second resume with the flag now cleared. It shows the ad, which sets the flag again for the
  // ad's own return.
  world().SendApplicationPause(false);
  EXPECT_TRUE(log_.Contains("=============> Calling App Open Ads <==============="));
  EXPECT_EQ(CountCalls("mediation.ShowAppOpenAd(AppOpenOnResume)"), 1);
  EXPECT_TRUE(AdConstants::IsAdWasShowing);
  mediation().CloseShownAd(true);
  Settle();
  EXPECT_TRUE(log_.Contains("=============> Closed App Open Ads <==============="));
  // Its own return to the game is skipped once; the next one is inside the capping.
  world().SendApplicationPause(false);
  world().SendApplicationPause(false);
  EXPECT_TRUE(log_.Contains("----- Not Showing App Open Ad due to Time Capping. ------"));
  EXPECT_EQ(CountCalls("mediation.ShowAppOpenAd"), 1);
}

// With the clock an hour back, the stored time lies 3600 s in the future. Counting from it would
// block the ad for more than an hour. The wait is instead served from the jump: the first resume
// is refused and one 11 s later shows the ad.
TEST_F(ViewAdsTest, CappingServesItsRestOnceAfterTheClockIsSetBack) {
  MakeServices(false);
  StartAds();
  Settle();
  controller->appOpenCappingTime = engine::WallClock::Now();
  Clock(-3600);  // the player set the clock an hour back
  world().SendApplicationPause(false);
  EXPECT_TRUE(log_.Contains("----- Not Showing App Open Ad due to Time Capping. ------"));
  EXPECT_EQ(CountCalls("mediation.ShowAppOpenAd"), 0);
  Clock(11);  // adDelayTime_sdk from the jump, not an hour
  world().SendApplicationPause(false);
  EXPECT_EQ(CountCalls("mediation.ShowAppOpenAd(AppOpenOnResume)"), 1);
}

// Checks the resume path before the SDK has started and again after it, with the tier switch off
// both times. Neither resume may load or show, and the start itself must not load an app-open ad
// either.
TEST_F(ViewAdsTest, TheGateNeedsTheTierSwitchAndTheSdk) {
  MakeServices(false);
  AdConstants::showApplovinAppOpen = false;
  world().SendApplicationPause(false);  // before the SDK start
  EXPECT_EQ(CountCalls("mediation.LoadAppOpenAd"), 0);
  StartAds();
  Clock(60);
  world().SendApplicationPause(false);
  EXPECT_EQ(CountCalls("mediation.LoadAppOpenAd"), 0);
  EXPECT_EQ(CountCalls("mediation.ShowAppOpenAd"), 0);
}

// The ad hides the MREC but leaves its restore flag set, and the close shows it again under the
// same placement, so the panel does not have to ask again.
TEST_F(ViewAdsTest, TheMrecIsHiddenForTheAppOpenAndBackAfterIt) {
  MakeServices(false);
  StartAds();
  Settle();
  Clock(60);
  AdsManager::ShowMrec("Mrec_ads_break");
  Settle();
  world().SendApplicationPause(false);
  EXPECT_FALSE(MrecVisible());
  EXPECT_TRUE(AdController::showMrecAfterAppOpen);
  // Taken before the close, so the two capping times checked below must have been written by the
  // close or later. Closing an app-open ad renews the interstitial's capping as well as its own.
  const auto closedAt = engine::WallClock::Now();
  mediation().CloseShownAd(true);
  Settle();
  EXPECT_TRUE(MrecVisible());
  EXPECT_EQ(mediation().view(sdk::AdFormat::Mrec).placement, "Mrec_ads_break");
  EXPECT_GE(controller->appOpenCappingTime, closedAt);
  EXPECT_GE(controller->interstitialCappingTime, closedAt);

  // A display failure brings the MREC back and fetches again after the back-off.
  Clock(60);
  Settle();
  mediation().FailNextDisplay(sdk::AdFormat::AppOpen, 0);
  // Counted before the failing show, so that the one extra load after the 2 s back-off can be told
  // from earlier loads.
  const int loads = CountCalls("mediation.LoadAppOpenAd");
  world().SendApplicationPause(false);  // skipped once: the closed ad was ours
  world().SendApplicationPause(false);
  Settle();
  EXPECT_TRUE(log_.Contains("=============> Display Failed App Open Ads <==============="));
  // A failed display must not leave the token set, or the next real resume would be skipped for an
  // ad the player never saw.
  EXPECT_FALSE(AdConstants::IsAdWasShowing);
  EXPECT_TRUE(MrecVisible());
  Seconds(2.1f);
  EXPECT_EQ(CountCalls("mediation.LoadAppOpenAd"), loads + 1);
}

// Seven failures are queued and the eighth load succeeds, which makes seven waits. The wait
// doubles from 2 s up to 64 s and then stays there, and the success sets the attempt counter to 0.
TEST_F(ViewAdsTest, AppOpenRetriesAreCappedAtSixtyFourAndResetByALoad) {
  mediation().FailNextLoads(sdk::AdFormat::AppOpen, 7, 204);
  MakeServices(false);
  StartAds();
  Settle();
  int seen = CountCalls("mediation.LoadAppOpenAd");
  std::vector<float> gaps;
  double last = engine::Time::timeAsDouble();
  // The expected waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, so 200 s of frames at 60
  // per second is enough. The bound also ends the loop if the retries stop.
  for (int f = 0; f < 60 * 200 && gaps.size() < 7; ++f) {
    Frames(1);
    if (int n = CountCalls("mediation.LoadAppOpenAd"); n > seen) {
      gaps.push_back(static_cast<float>(engine::Time::timeAsDouble() - last));
      last = engine::Time::timeAsDouble();
      seen = n;
    }
  }
  ASSERT_EQ(gaps.size(), 7u);
  const float expected[] = {2, 4, 8, 16, 32, 64, 64};
  // Starts at 1 because part of the first wait had already passed during Settle, before the
  // measuring began.
  for (int i = 1; i < 7; ++i) EXPECT_NEAR(gaps[i], expected[i], 0.1f) << i;
  Settle();
  EXPECT_EQ(controller->appOpenRetryAttempt, 0);
}

}  // namespace
}  // namespace woodyard
