// AdOverlayView: draws engine::AdOverlay with ImGui. Banners and medium rectangles are labelled
// boxes over the game; a full-screen ad is a window over everything, with a countdown to its
// reward and a Close button (Escape closes it too). The view never closes the ad itself while it
// draws: it reports the close, and the client calls AdOverlay::CloseFullScreen between frames so
// the ad's callback runs outside ImGui's frame.
#pragma once

struct ImFont;

namespace woodyard::desktop {

class AdOverlayView {
 public:
  // Inside an ImGui frame. `screenHeight` in pixels, `pixelsPerPoint` the framebuffer scale.
  // `font` (may be null: ImGui's default) labels the full-screen ad. True when the player
  // closed the full-screen ad this frame.
  bool Draw(float screenHeight, float pixelsPerPoint, ImFont* font);
};

}  // namespace woodyard::desktop
