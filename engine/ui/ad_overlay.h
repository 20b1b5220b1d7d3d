// AdOverlay: what the simulated ad networks put over the game. A full-screen ad (interstitial,
// rewarded, app open) is one overlay at a time that the player closes; banners and medium
// rectangles are labelled boxes anchored to a screen edge or corner. The SDK stand-ins drive this
// model; the desktop client draws it and reports the player's close. Headless nothing draws it, so
// a stand-in that needs a close without a viewer (hasViewer() false) closes the ad itself.
//
// A full-screen ad counts as watched to the end once it has been shown for its duration (real
// time, advanced by whoever draws it); closing earlier reports watchedToEnd = false, so a rewarded
// ad grants nothing. Main thread only: stand-ins hand foreign-thread callbacks over first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace engine {

enum class FullScreenAdKind { Interstitial, Rewarded, AppOpen };
enum class AdBoxPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct FullScreenAd {
  FullScreenAdKind kind = FullScreenAdKind::Interstitial;
  std::string label;
  float duration = 5.0f;  // seconds until it counts as watched
  float elapsed = 0.0f;

  bool watchedToEnd() const { return elapsed >= duration; }
};

struct AdBox {
  int id = 0;
  AdBoxPosition position = AdBoxPosition::Bottom;
  Vec2 size;  // density-independent pixels (160 per inch)
  std::string label;
};

class AdOverlay {
 public:
  using ClosedCallback = std::function<void(bool watchedToEnd)>;

  static constexpr Vec2 kBannerSize{320, 50};
  static constexpr Vec2 kMediumRectangleSize{300, 250};

  // Replaces an ad already showing; the replaced one is reported closed, not watched.
  static void ShowFullScreen(FullScreenAdKind kind, ClosedCallback onClosed, std::string label = {},
                             float durationSeconds = 5.0f);
  static bool isFullScreenShowing();
  // Null when none shows.
  static const FullScreenAd* fullScreen();
  // Real seconds the ad has been on screen; the drawing client calls it once a frame.
  static void AdvanceFullScreen(float realDeltaSeconds);
  // The player (or a stand-in) closed it: it goes, then onClosed runs. No-op when none shows.
  static void CloseFullScreen();

  // Returns the box's id for HideBanner.
  static int ShowBanner(AdBoxPosition position, Vec2 size, std::string label);
  static void HideBanner(int id);
  static void HideAllBanners();
  // In the order shown; later boxes draw on top.
  static const std::vector<AdBox>& banners();

  // Where a box sits on a screen: inside the safe area, at its edge or corner, sized by the
  // display density (Screen's dpi unless given), shrunk to fit. Screen pixels, origin bottom-left.
  static Rect BoxScreenRect(const AdBox& box, Rect safeArea, float dpi);
  static Rect BoxScreenRect(const AdBox& box);

  // The desktop client says it draws the overlay; headless stand-ins then leave closing to it.
  static void SetViewerAttached(bool attached);
  static bool hasViewer();

  // Nothing showing (a restart, tests); callbacks of a showing ad are dropped, not run.
  static void Reset();
};

}  // namespace engine
