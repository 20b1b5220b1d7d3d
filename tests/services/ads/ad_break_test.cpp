// The ad break: counted on game time in whole seconds, queued through the panel queue only when
// an interstitial is ready and out of capping, continue shows "Intr_AdBreak_ad" and counts again;
// off at Intr_timer_ad <= 0; a panel lost with its scene counts again instead of holding the
// break; the facade with no controller.
#include <gtest/gtest.h>

#include "game/ui/panel_manager.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

class AdBreakTest : public test::ServicesTest {
 protected:
  void MakeScene() {
    queue = world().CreateObject("Panels")->AddComponent<PanelManager>();
    engine::GameObject* object = world().CreateObject("AdBreakPanel");
    engine::GameObject* root = world().CreateObject("Root", &object->transform());
    root->SetActive(false);
    panel = object->AddComponent<UiPanel>();
    panel->panelUi = root;
    ads->AdBreakPanel = panel;
    panel->onOpen.AddListener([this] { ++opened; });
  }
  PanelManager* queue = nullptr;
  UiPanel* panel = nullptr;
  int opened = 0;
};

TEST_F(AdBreakTest, QueuedAfterTheIntervalOfGameTimeThenContinueShowsAndCountsAgain) {
  TovaRemoteConfig::Intr_timer_ad = 5;
  MakeServices(false);
  MakeScene();
  StartAds();
  Clock(20);  // past the first rest period and capping
  ads->StartAdBreakCoroutine();
  ads->StartAdBreakCoroutine();  // a second start while counting starts nothing
  EXPECT_FLOAT_EQ(ads->adBreakTimerCheck, 5);

  engine::Time::SetTimeScale(0);
  Seconds(10);
  EXPECT_FLOAT_EQ(ads->adBreakTimerCheck, 5);  // paused: the count stands
  engine::Time::SetTimeScale(1);
  Seconds(4.5f);
  EXPECT_EQ(opened, 0);
  Seconds(0.6f);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(ads->isAdBreakQueued());
  EXPECT_TRUE(panel->IsOpen());
  ads->StartAdBreakCoroutine();  // queued, before continue: nothing
  EXPECT_TRUE(ads->isAdBreakQueued());

  ads->ContinueADBreak();
  EXPECT_EQ(CountCalls("mediation.ShowInterstitial(Intr_AdBreak_ad)"), 1);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(ads->isAdBreakQueued());
  EXPECT_TRUE(ads->adBreakCoroutine);
  EXPECT_FLOAT_EQ(ads->adBreakTimerCheck, 5);
}

TEST_F(AdBreakTest, WithNoInterstitialReadyTheTestRepeatsEachSecondPastZero) {
  TovaRemoteConfig::Intr_timer_ad = 2;
  mediation().SetFill(sdk::AdFormat::Interstitial, false);
  MakeServices(false);
  MakeScene();
  StartAds();
  Clock(20);
  ads->StartAdBreakCoroutine();
  Seconds(4.5f);
  EXPECT_EQ(opened, 0);
  EXPECT_LT(ads->adBreakTimerCheck, 0);
  // An interstitial fills at its next retry; the panel follows at the next whole second.
  mediation().SetFill(sdk::AdFormat::Interstitial, true);
  Seconds(10);
  EXPECT_EQ(opened, 1);
}

TEST_F(AdBreakTest, ContinueWithAdsDisabledClosesAndCountsWithoutAnInterstitial) {
  TovaRemoteConfig::Intr_timer_ad = 1;
  MakeServices(false);
  MakeScene();
  ads->disableAds = true;
  StartAds();
  Clock(20);
  ads->StartAdBreakCoroutine();
  Seconds(1.1f);
  ASSERT_EQ(opened, 1);
  ads->ContinueADBreak();
  EXPECT_EQ(CountCalls("mediation.ShowInterstitial"), 0);
  EXPECT_FALSE(panel->IsOpen());
  Seconds(1.1f);
  EXPECT_EQ(opened, 2);
}

TEST_F(AdBreakTest, ZeroOrLessIsOffUntilAStartFindsAnInterval) {
  MakeServices(false);
  MakeScene();
  for (int off : {0, -5}) {
    TovaRemoteConfig::Intr_timer_ad = off;
    ads->StartAdBreakCoroutine();
    EXPECT_FALSE(ads->adBreakCoroutine) << off;
  }
  TovaRemoteConfig::Intr_timer_ad = 3;
  ads->StartAdBreakCoroutine();
  EXPECT_TRUE(ads->adBreakCoroutine);
}

TEST_F(AdBreakTest, APanelLostWithItsSceneDoesNotHoldTheBreak) {
  TovaRemoteConfig::Intr_timer_ad = 2;
  MakeServices(false);
  MakeScene();
  StartAds();
  Clock(20);
  ads->StartAdBreakCoroutine();
  Seconds(2.1f);
  ASSERT_TRUE(ads->isAdBreakQueued());
  // The scene's queue goes (a region change) before continue was pressed.
  engine::Destroy(&queue->gameObject());
  Settle();
  EXPECT_FALSE(ads->isAdBreakQueued());
  EXPECT_TRUE(ads->adBreakCoroutine);
  // No live queue: it keeps testing; a new scene's queue gets the panel.
  Seconds(3);
  EXPECT_FALSE(ads->isAdBreakQueued());
  queue = world().CreateObject("Panels2")->AddComponent<PanelManager>();
  Seconds(1.1f);
  EXPECT_TRUE(ads->isAdBreakQueued());
}

TEST_F(AdBreakTest, InterstitialWithLeadShowsThePanelThenTheAdAndNothingWithoutAPanel) {
  MakeServices(false);
  MakeScene();
  StartAds();
  Clock(20);
  AdsManager::ShowInterstitilAd("Intr_newarea_unlk", true);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  Seconds(1.6f);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(CountCalls("mediation.ShowInterstitial(Intr_newarea_unlk)"), 1);

  ads->AdBreakPanel.reset();
  Frames(1);
  ASSERT_TRUE(mediation().CloseShownAd(false));
  Clock(20);
  Frames(3);
  AdsManager::ShowInterstitilAd("Intr_newarea_pnl_clos", true);
  Seconds(2);
  EXPECT_EQ(CountCalls("mediation.ShowInterstitial(Intr_newarea_pnl_clos)"), 0);
}

TEST(AdsManagerTest, WithNoAdControllerARewardIsGrantedAtOnceAndOtherCallsDoNothing) {
  engine::LogCapture log;
  int rewarded = 0;
  AdsManager::ShowRewardedAd("All_powerup_get", [&] { ++rewarded; });
  EXPECT_EQ(rewarded, 1);
  AdsManager::ShowRewardedAd("All_powerup_get", std::function<void()>());
  AdsManager::ShowInterstitilAd("Intr_map_pnlclos", false);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(AdsManager::IsInterstitialAvailable());
  EXPECT_FALSE(AdsManager::IsRewardedAvailable());
  AdsManager::ShowMrec("Mrec_loading");
  EXPECT_TRUE(log.Contains("<color=yellow>ShowMrec</color>"));
}

}  // namespace
}  // namespace woodyard
