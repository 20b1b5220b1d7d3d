// AdOverlay: the watched-to-the-end rule behind rewards, the order of close callbacks when ads
// replace each other, banner ids, and where boxes sit inside the safe area.
#include "engine/ui/ad_overlay.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// AdOverlay is driven through static calls, so what one test shows would still be there for the
// next. Resetting on both sides also drops pending callbacks, which point into this fixture, while
// closes still exists.
class AdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { AdOverlay::Reset(); }
  void TearDown() override { AdOverlay::Reset(); }

  // The callback keeps its own copy of the name, because it runs after Record has returned, and
  // appends one entry per close, such as "ad:early".
  AdOverlay::ClosedCallback Record(std::string name) {
    return
        [this, name](bool watched) { closes.push_back(name + (watched ? ":watched" : ":early")); };
  }
  std::vector<std::string> closes;
};

TEST_F(AdOverlayTest, WatchedToTheEndOnlyAfterItsDuration) {
  struct Case {
    const char* what;
    std::vector<float> frames;
    bool watched;
  };
  // Every case runs against a 5 second duration. Frames of 2.0 and 2.9 add up to 4.9 and stay
  // short; 2.5 twice is exactly 5.0 in floating point, so that case pins the limit itself as
  // watched.
  const Case cases[] = {
      {"closed at once", {}, false},
      {"closed a frame short", {2.0f, 2.9f}, false},
      {"closed right at the end", {2.5f, 2.5f}, true},
      {"closed long after", {10.0f}, true},
      {"negative time does not count", {-20.0f, 4.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closes.clear();
    AdOverlay::ShowFullScreen(FullScreenAdKind::Rewarded, Record("ad"), "Rewarded", 5.0f);
    for (float dt : c.frames) AdOverlay::AdvanceFullScreen(dt);
    AdOverlay::CloseFullScreen();
    // Comparing the whole list also catches a callback that runs twice or not at all.
    EXPECT_EQ(closes, std::vector<std::string>{c.watched ? "ad:watched" : "ad:early"});
    EXPECT_FALSE(AdOverlay::isFullScreenShowing());
  }
}

TEST_F(AdOverlayTest, CloseClearsTheAdBeforeItsCallbackSoTheCallbackMayShowTheNext) {
  AdOverlay::ShowFullScreen(FullScreenAdKind::Interstitial, [this](bool) {
    // Runs inside CloseFullScreen. If the old ad were cleared only after this returned, the entry
    // would read "still showing" and the AppOpen ad started here would be wiped with it.
    closes.push_back(AdOverlay::isFullScreenShowing() ? "still showing" : "gone");
    AdOverlay::ShowFullScreen(FullScreenAdKind::AppOpen, Record("next"));
  });
  AdOverlay::CloseFullScreen();
  ASSERT_NE(AdOverlay::fullScreen(), nullptr);
  EXPECT_EQ(AdOverlay::fullScreen()->kind, FullScreenAdKind::AppOpen);
  EXPECT_EQ(AdOverlay::fullScreen()->elapsed, 0.0f);
  AdOverlay::CloseFullScreen();
  AdOverlay::CloseFullScreen();  // nothing left: no second callback
  EXPECT_EQ(closes, (std::vector<std::string>{"gone", "next:early"}));
}

TEST_F(AdOverlayTest, ReplacingAnAdReportsTheOldOneClosedEarlyAndResetDropsCallbacks) {
  AdOverlay::ShowFullScreen(FullScreenAdKind::Rewarded, Record("first"), {}, 1.0f);
  AdOverlay::AdvanceFullScreen(5.0f);  // watched, but replaced rather than closed
  AdOverlay::ShowFullScreen(FullScreenAdKind::Interstitial, Record("second"));
  EXPECT_EQ(closes, std::vector<std::string>{"first:early"});
  AdOverlay::Reset();
  EXPECT_FALSE(AdOverlay::isFullScreenShowing());
  // Neither Reset nor this close reports "second": its callback went with the ad.
  AdOverlay::CloseFullScreen();
  EXPECT_EQ(closes, std::vector<std::string>{"first:early"});
}

TEST_F(AdOverlayTest, BannersHideByIdAndIdsAreNotReused) {
  int a = AdOverlay::ShowBanner(AdBoxPosition::Bottom, AdOverlay::kBannerSize, "Banner");
  int b = AdOverlay::ShowBanner(AdBoxPosition::Center, AdOverlay::kMediumRectangleSize, "MREC");
  AdOverlay::HideBanner(a);
  AdOverlay::HideBanner(a);     // twice: no effect
  AdOverlay::HideBanner(9999);  // unknown: no effect
  ASSERT_EQ(AdOverlay::banners().size(), 1u);
  EXPECT_EQ(AdOverlay::banners()[0].id, b);
  EXPECT_EQ(AdOverlay::banners()[0].label, "MREC");
  int c = AdOverlay::ShowBanner(AdBoxPosition::Top, AdOverlay::kBannerSize, "Again");
  // Banner a is hidden by now, yet its id must not come back: a caller still holding it could
  // otherwise hide the new banner.
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  AdOverlay::HideAllBanners();
  EXPECT_TRUE(AdOverlay::banners().empty());
}

TEST_F(AdOverlayTest, BoxesSitAtTheirEdgeOfTheSafeAreaScaledByDensity) {
  // 320 dpi: two pixels per dp, so a 100x50 dp box is 200x100 pixels.
  const Rect safe{10, 20, 1000, 2000};
  struct Case {
    AdBoxPosition position;
    Rect expected;
  };
  // Y grows upwards, so Top has the larger y: 20 + 2000 - 100 = 1920. Centring gives x = 10 +
  // (1000 - 200) / 2 = 410 and y = 20 + (2000 - 100) / 2 = 970; the right edge gives x = 10 + 1000
  // - 200 = 810.
  const Case cases[] = {
      {AdBoxPosition::Top, {410, 1920, 200, 100}},
      {AdBoxPosition::Bottom, {410, 20, 200, 100}},
      {AdBoxPosition::TopLeft, {10, 1920, 200, 100}},
      {AdBoxPosition::TopRight, {810, 1920, 200, 100}},
      {AdBoxPosition::BottomLeft, {10, 20, 200, 100}},
      {AdBoxPosition::BottomRight, {810, 20, 200, 100}},
      {AdBoxPosition::Center, {410, 970, 200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    AdBox box{1, c.position, {100, 50}, ""};
    EXPECT_EQ(AdOverlay::BoxScreenRect(box, safe, 320.0f), c.expected);
  }
}

TEST_F(AdOverlayTest, ABoxWiderThanTheSafeAreaShrinksToFit) {
  // 420 / 160 = 2.625 pixels per dp, which turns 320x50 dp into 840x131.25. Only the width is cut,
  // to 600; the height keeps its 131.25 instead of shrinking in proportion.
  AdBox banner{1, AdBoxPosition::Bottom, AdOverlay::kBannerSize, "Banner"};
  // 420 dpi makes the banner 840 pixels wide on a 600-pixel screen.
  EXPECT_EQ(AdOverlay::BoxScreenRect(banner, {0, 0, 600, 1000}, 420.0f),
            (Rect{0, 0, 600, 131.25f}));
}

}  // namespace
}  // namespace engine
