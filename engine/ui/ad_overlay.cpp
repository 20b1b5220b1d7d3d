// AdOverlay: process-wide overlay state, main thread only.
#include "engine/ui/ad_overlay.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/process_reset.h"
#include "engine/core/screen.h"

namespace engine {
namespace {

// Keeps one process-wide record of what covers the game: at most one full-screen ad with its close
// callback, plus a list of banner boxes. ShowFullScreen stores the ad, AdvanceFullScreen adds real
// time to it, and CloseFullScreen compares that time with the duration to decide what the callback
// is told. Banners stay outside this cycle and are removed by id. BoxScreenRect turns a box into
// screen pixels without touching the record.
struct OverlayState {
  std::optional<FullScreenAd> fullScreen;
  AdOverlay::ClosedCallback onClosed;
  std::vector<AdBox> banners;
  int nextBannerId = 1;
  bool viewer = false;
};

// Built on first use, so a call made during static initialisation also finds a constructed state.
OverlayState& State() {
  static OverlayState state;
  return state;
}

// A restarted process shows no ads; whether a window draws them is the client's, so it stays.
const int kReset = ProcessReset::Register("AdOverlay", [] { AdOverlay::Reset(); });

}  // namespace

void AdOverlay::ShowFullScreen(FullScreenAdKind kind, ClosedCallback onClosed, std::string label,
                               float durationSeconds) {
  OverlayState& s = State();
  if (s.fullScreen) {
    // The replaced ad's close runs first, as it would had the player closed it early.
    ClosedCallback previous = std::move(s.onClosed);
    s.fullScreen.reset();
    if (previous) previous(false);
  }
  // A negative duration becomes 0, which counts as watched at once because 0 >= 0.
  s.fullScreen = FullScreenAd{kind, std::move(label), std::max(0.0f, durationSeconds), 0.0f};
  s.onClosed = std::move(onClosed);
}

bool AdOverlay::isFullScreenShowing() {
  return State().fullScreen.has_value();
}

const FullScreenAd* AdOverlay::fullScreen() {
  OverlayState& s = State();
  // Points into the stored ad, so it must not be kept past a close, a replacement or a reset.
  return s.fullScreen ? &*s.fullScreen : nullptr;
}

void AdOverlay::AdvanceFullScreen(float realDeltaSeconds) {
  OverlayState& s = State();
  if (s.fullScreen && realDeltaSeconds > 0) s.fullScreen->elapsed += realDeltaSeconds;
}

void AdOverlay::CloseFullScreen() {
  OverlayState& s = State();
  if (!s.fullScreen) return;
  // Read before the reset, because elapsed and duration go away with the ad. A 5 s ad closed at
  // 3.2 s gives false.
  const bool watched = s.fullScreen->watchedToEnd();
  // Cleared before the callback, which may well show the next ad.
  ClosedCallback callback = std::move(s.onClosed);
  s.onClosed = nullptr;
  s.fullScreen.reset();
  if (callback) callback(watched);
}

int AdOverlay::ShowBanner(AdBoxPosition position, Vec2 size, std::string label) {
  OverlayState& s = State();
  AdBox box{s.nextBannerId++,
            position,
            {std::max(0.0f, size.x), std::max(0.0f, size.y)},
            std::move(label)};
  s.banners.push_back(std::move(box));
  return s.banners.back().id;
}

void AdOverlay::HideBanner(int id) {
  std::erase_if(State().banners, [id](const AdBox& b) { return b.id == id; });
}

void AdOverlay::HideAllBanners() {
  State().banners.clear();
}

const std::vector<AdBox>& AdOverlay::banners() {
  return State().banners;
}

Rect AdOverlay::BoxScreenRect(const AdBox& box, Rect safeArea, float dpi) {
  // At 480 dpi the factor is 3, so a 320x50 banner asks for 960x150 pixels.
  const float pixelsPerDp = (dpi > 0 ? dpi : Screen::kDefaultDpi) / 160.0f;
  // Width and height are capped separately, so a box too wide for the safe area loses width but
  // keeps its height.
  float w = std::min(box.size.x * pixelsPerDp, std::max(0.0f, safeArea.width));
  float h = std::min(box.size.y * pixelsPerDp, std::max(0.0f, safeArea.height));
  const float left = safeArea.xMin();
  const float right = safeArea.xMax() - w;
  const float midX = safeArea.x + (safeArea.width - w) * 0.5f;
  const float bottom = safeArea.yMin();
  const float top = safeArea.yMax() - h;
  const float midY = safeArea.y + (safeArea.height - h) * 0.5f;
  switch (box.position) {
    case AdBoxPosition::Top:
      return {midX, top, w, h};
    case AdBoxPosition::Bottom:
      return {midX, bottom, w, h};
    case AdBoxPosition::TopLeft:
      return {left, top, w, h};
    case AdBoxPosition::TopRight:
      return {right, top, w, h};
    case AdBoxPosition::BottomLeft:
      return {left, bottom, w, h};
    case AdBoxPosition::BottomRight:
      return {right, bottom, w, h};
    case AdBoxPosition::Center:
      return {midX, midY, w, h};
  }
  // Reached only by a value outside the enum, which is placed like Bottom.
  return {midX, bottom, w, h};
}

Rect AdOverlay::BoxScreenRect(const AdBox& box) {
  return BoxScreenRect(box, Screen::safeArea(), Screen::dpi());
}

void AdOverlay::SetViewerAttached(bool attached) {
  State().viewer = attached;
}

bool AdOverlay::hasViewer() {
  return State().viewer;
}

void AdOverlay::Reset() {
  OverlayState& s = State();
  s.fullScreen.reset();
  s.onClosed = nullptr;
  s.banners.clear();
  // Numbering starts over, so an id handed out before the reset must not be used after it.
  s.nextBannerId = 1;
}

}  // namespace engine
