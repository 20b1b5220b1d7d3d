// Screen: the size, safe area and density of the display the UI lays out on. The platform (the
// desktop window, the headless runner) sets it; headless code sees a 1080x1920 portrait phone
// until told otherwise. Screen coordinates everywhere in the UI and input layers are pixels with
// the origin at the bottom-left and y up. Device details other than the display (the profile's
// nominal screen size included) live in engine/device; the live size is here.
#pragma once

#include "engine/core/rect.h"

namespace engine {

enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kDefaultDpi = 420.0f;

  static int width();
  static int height();
  // Pixels, origin bottom-left; the full screen unless set.
  static Rect safeArea();
  static float dpi();
  // The one set, else from the size: Portrait when the screen is at least as tall as it is wide,
  // LandscapeLeft otherwise (a window has no sensor to tell the two ways round apart).
  static ScreenOrientation orientation();

  // A size below 1x1 is clamped. Resets the safe area to the full screen.
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area);
  static void SetDpi(float dpi);
  // Holds an orientation whatever the size (tests; a device that reports one).
  static void SetOrientation(ScreenOrientation orientation);
  // Back to the one the size gives.
  static void ClearOrientation();
  // Back to the headless defaults (tests).
  static void Reset();
};

}  // namespace engine
