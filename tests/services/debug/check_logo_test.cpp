// The native-ad icon fallback: 0.5 s of game time after each load of its holder the big-image
// layout shows when the creative has no icon and hides when it has one; the check waits while the
// game is paused, every load runs its own check, and a destroyed CheckLogo does nothing more.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/nativeads/simulated_native_ads.h"
#include "services/debug/check_logo.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

class CheckLogoTest : public test::GameTest {
 protected:
  static sdk::SimulatedNativeAds& ads() { return sdk::SimulatedNativeAds::Get(); }

  // A native-ad layout: holder and display on the root, the icon and the big-image layout under
  // it, and a CheckLogo on a child that finds the holder among its parents.
  void MakeLayout(bool withHolder = true) {
    world().BeginBatch();
    engine::GameObject* root = world().CreateObject("NativeAd");
    icon = world().CreateObject("Icon", &root->transform())->AddComponent<engine::Image>();
    icon->sprite = "stale_icon";
    engine::GameObject* big = world().CreateObject("BigImage", &root->transform());
    big->SetActive(false);
    bigImage = big->AddComponent<engine::CanvasGroup>();
    bigImage->alpha = 1;
    if (withHolder) {
      auto* display = root->AddComponent<sdk::NativeAdDisplay>();
      display->iconImage = icon;
      holder = root->AddComponent<sdk::NativeAdHolder>();
      holder->adDisplay = display;
    }
    logo = world().CreateObject("Logo", &root->transform())->AddComponent<CheckLogo>();
    logo->bigImgCanvasGrp = bigImage;
    world().EndBatch();
  }
  // Loads a creative and runs the frames until it is on the display.
  void Load(const char* iconSprite) {
    ads().SetCreative({"Headline", iconSprite});
    holder->LoadAd();
    Frames(2);
  }

  engine::Image* icon = nullptr;
  engine::CanvasGroup* bigImage = nullptr;
  sdk::NativeAdHolder* holder = nullptr;
  CheckLogo* logo = nullptr;
};

TEST_F(CheckLogoTest, NoIconShowsTheBigImageHalfASecondAfterTheLoad) {
  MakeLayout();
  EXPECT_TRUE(log_.Contains("holder assigned at run time"));
  EXPECT_EQ(logo->nativeAdHolder.get(), holder);
  EXPECT_EQ(bigImage->alpha, 0);  // hidden at creation
  EXPECT_EQ(icon->sprite, "");    // a stale icon is cleared
  Load("");
  EXPECT_EQ(bigImage->alpha, 0);
  Seconds(0.4f);
  EXPECT_EQ(bigImage->alpha, 0);
  Seconds(0.15f);
  EXPECT_EQ(bigImage->alpha, 1);
  EXPECT_TRUE(bigImage->gameObject().activeSelf());
}

TEST_F(CheckLogoTest, AnIconHidesTheBigImage) {
  MakeLayout();
  bigImage->alpha = 1;
  Load("cash_icon");
  EXPECT_EQ(icon->sprite, "cash_icon");
  Seconds(0.6f);
  EXPECT_EQ(bigImage->alpha, 0);
  EXPECT_FALSE(bigImage->gameObject().activeSelf());
}

TEST_F(CheckLogoTest, TheCheckWaitsWhileTheGameIsPaused) {
  MakeLayout();
  engine::Time::SetTimeScale(0);
  Load("");
  Seconds(3);
  EXPECT_EQ(bigImage->alpha, 0);
  engine::Time::SetTimeScale(1);
  Seconds(0.6f);
  EXPECT_EQ(bigImage->alpha, 1);
}

TEST_F(CheckLogoTest, EachLoadRunsItsOwnCheck) {
  MakeLayout();
  Load("");
  Seconds(0.3f);
  Load("");  // hides the layout and starts a second check
  EXPECT_EQ(bigImage->alpha, 0);
  Seconds(0.2f);
  EXPECT_EQ(bigImage->alpha, 1);  // the first check, at its own 0.5 s
  bigImage->alpha = 0.5f;
  Seconds(0.3f);
  EXPECT_EQ(bigImage->alpha, 1);  // the second one
}

TEST_F(CheckLogoTest, ADestroyedCheckLogoDoesNothingMore) {
  MakeLayout();
  Load("");
  engine::Destroy(logo);
  Frames(1);
  Seconds(1);
  EXPECT_EQ(bigImage->alpha, 0);
  Load("");
  Seconds(1);
  EXPECT_EQ(bigImage->alpha, 0);
  EXPECT_EQ(holder->onAdLoaded.Count(), 0);
}

TEST_F(CheckLogoTest, WithoutAHolderItOnlyWarns) {
  MakeLayout(false);
  EXPECT_TRUE(log_.Contains("a native ad holder must be assigned"));
  EXPECT_EQ(bigImage->alpha, 0);
  EXPECT_FALSE(logo->nativeAdHolder);
}

TEST_F(CheckLogoTest, AnUnfilledLoadLeavesTheLayoutAlone) {
  MakeLayout();
  ads().FailNextLoad();
  holder->LoadAd();
  Seconds(1);
  EXPECT_FALSE(holder->isLoaded());
  EXPECT_TRUE(log_.Contains("Native ad: no fill"));
  EXPECT_EQ(bigImage->alpha, 0);
}

}  // namespace
}  // namespace woodyard
