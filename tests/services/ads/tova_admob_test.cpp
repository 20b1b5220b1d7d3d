// The second network: the action queue's order and pacing on real time, an action that throws,
// a callback on the network's own thread that changes nothing until drained, banner sizes and
// heights, and the collapsible banner's request rules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "sdk/adnetwork/simulated_ad_network.h"
#include "services/ads/admob_ads.h"
#include "services/ads/tova_admob.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

class TovaAdmobTest : public test::ServicesTest {
 protected:
  ~TovaAdmobTest() override { sdk::SimulatedAdNetwork::Get().Flush(); }
  TovaAdmob* MakeAdmob() {
    auto* t = world().CreateObject("Admob")->AddComponent<TovaAdmob>();
    t->bannerId = "sim-adnetwork-banner";
    return t;
  }
};

TEST_F(TovaAdmobTest, QueuedActionsRunInOrderOnePerTwentiethOfARealSecondAndAThrowIsSkipped) {
  TovaAdmob* t = MakeAdmob();
  std::vector<std::pair<int, double>> ran;
  auto at = [&](int i) {
    return [&, i] { ran.emplace_back(i, engine::Time::unscaledTimeAsDouble()); };
  };
  t->mainThreadQueue->Push(at(1));
  t->mainThreadQueue->Push([] { throw std::runtime_error("boom"); });
  t->mainThreadQueue->Push(at(2));
  t->mainThreadQueue->Push(at(3));
  Seconds(0.5f);
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0].first, 1);
  EXPECT_EQ(ran[1].first, 2);
  EXPECT_EQ(ran[2].first, 3);
  EXPECT_NEAR(ran[1].second - ran[0].second, 0.10, 0.02);  // the throwing one took a cycle
  EXPECT_NEAR(ran[2].second - ran[1].second, 0.05, 0.02);
  EXPECT_TRUE(log_.Contains("Queued ad action failed: boom"));
}

TEST_F(TovaAdmobTest, ANetworkThreadCallbackChangesNothingUntilTheQueueIsDrained) {
  TovaRemoteConfig::use_admob_banner = true;
  MakeServices(false);
  StartAds();
  AdsManager::ShowMaxBanner();
  Settle();
  ASSERT_TRUE(mediation().isViewVisible(sdk::AdFormat::Banner));
  TovaAdmob* t = MakeAdmob();
  std::thread::id initThread;
  sdk::SimulatedAdNetwork::Get().Raise([&] { initThread = std::this_thread::get_id(); });
  t->Init();
  sdk::SimulatedAdNetwork::Get().Flush();
  EXPECT_NE(initThread, std::this_thread::get_id());
  EXPECT_EQ(t->mainThreadQueue->size(), 1u);  // the request waits for the main thread
  EXPECT_FALSE(t->bannerView);
  Seconds(0.2f);
  sdk::SimulatedAdNetwork::Get().Flush();
  Seconds(0.2f);
  EXPECT_TRUE(t->bannerView);
  EXPECT_FALSE(mediation().isViewVisible(sdk::AdFormat::Banner));  // loaded: mediation hidden

  // Failures show the mediation banner and ask again 5 s of game time later.
  sdk::SimulatedAdNetwork::Get().FailNextLoads(1);
  const int views = sdk::SimulatedAdNetwork::Get().viewsCreated();
  t->LoadBanner();
  Seconds(0.2f);
  sdk::SimulatedAdNetwork::Get().Flush();
  Seconds(0.2f);
  EXPECT_TRUE(mediation().isViewVisible(sdk::AdFormat::Banner));
  EXPECT_TRUE(
      log_.Contains("[SimAdNetwork][BANNER] Failed code=3 domain=com.sim.adnetwork msg=No fill. "
                    "adapter=SimAdapter ri={\"fill\":false}"));
  Seconds(5.2f);
  sdk::SimulatedAdNetwork::Get().Flush();
  Seconds(0.2f);
  EXPECT_EQ(sdk::SimulatedAdNetwork::Get().viewsCreated(), views + 2);
}

TEST_F(TovaAdmobTest, SizesHeightsAndSetHeight) {
  EXPECT_EQ(TovaAdmob::GetBannerHeightDp(100, 2.0f), 200);
  EXPECT_EQ(TovaAdmob::GetBannerHeightDp(15, 1.5f), 22);  // ties to even
  EXPECT_EQ(TovaAdmob::GetBannerHeightDp(15, 2.5f), 38);
  EXPECT_EQ(TovaAdmob::GetBannerHeightDp(15, 0.0f), 15);  // no density: 1
  const sdk::AdSize custom =
      TovaAdmob::SizeFor(BannerType::AnchoredBannerCustomHeight, 100.7f, 2.75f);
  EXPECT_EQ(custom.kind, sdk::AdSizeKind::Custom);
  EXPECT_EQ(custom.height, 100);  // dp, not 275 pixels
  EXPECT_EQ(TovaAdmob::SizeFor(BannerType::leaderBoardBanner, 0, 1).width, 728);
  EXPECT_EQ(TovaAdmob::SizeFor(static_cast<BannerType>(9), 0, 1).width, 320);
  TovaAdmob* t = MakeAdmob();
  for (const char* bad : {"abc", "", "inf", "nan", "-3", "0", "12px"}) {
    t->SetHeight(bad);
    EXPECT_EQ(t->anchoredBannerHeight, 100) << bad;
  }
  t->SetHeight("64.5");
  EXPECT_EQ(t->anchoredBannerHeight, 64.5f);
}

TEST_F(TovaAdmobTest, CollapsibleBannerRequestsLoadOnceAndHandBackAFillThatDoesNotCollapse) {
  auto* a = world().CreateObject("Collapsible")->AddComponent<AdmobAds>();
  Frames(1);
  a->RequestBanner();  // no DDOL yet: nothing
  EXPECT_EQ(CountCalls("adnetwork.LoadAd"), 0);
  world().CreateObject("DDOL")->AddComponent<DDOL>();
  Frames(1);
  ASSERT_TRUE(AdmobAds::isBannerCalledFirstTime);
  sdk::SimulatedAdNetwork::Get().SetCollapsible(false);
  a->RequestBanner();
  a->RequestBanner();  // during the load: not loaded again
  EXPECT_EQ(CountCalls("adnetwork.LoadAd"), 1);
  sdk::SimulatedAdNetwork::Get().Flush();
  Frames(2);
  EXPECT_TRUE(log_.Contains("Banner is not collapsible."));
  EXPECT_FALSE(AdmobAds::isBannerShowing);
  EXPECT_FALSE(a->_bannerView);
  sdk::SimulatedAdNetwork::Get().SetCollapsible(true);
  a->RequestBanner();
  sdk::SimulatedAdNetwork::Get().Flush();
  Frames(2);
  EXPECT_TRUE(AdmobAds::isBannerShowing);
  engine::Destroy(a);  // the view goes at once and the flag with it
  Frames(1);
  EXPECT_FALSE(AdmobAds::isBannerShowing);
  EXPECT_FALSE(AdmobAds::Instance);
}

}  // namespace
}  // namespace woodyard
