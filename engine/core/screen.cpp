// Screen: process-wide display values, main thread only.
#include "engine/core/screen.h"

#include <algorithm>
#include <optional>

#include "engine/core/process_reset.h"

namespace engine {
namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  Rect safeArea{0, 0, static_cast<float>(Screen::kDefaultWidth),
                static_cast<float>(Screen::kDefaultHeight)};
  float dpi = Screen::kDefaultDpi;
  std::optional<ScreenOrientation> orientation;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

// A restarted process would start from the headless defaults.
const int kReset = ProcessReset::Register("Screen", [] { State() = ScreenState{}; });

}  // namespace

int Screen::width() {
  return State().width;
}
int Screen::height() {
  return State().height;
}
Rect Screen::safeArea() {
  return State().safeArea;
}
float Screen::dpi() {
  return State().dpi;
}

// Worked out on each call, so a later SetSize changes the answer unless an orientation is held.
// 1080x1920 and a square 1000x1000 give Portrait, 1920x1080 gives LandscapeLeft.
ScreenOrientation Screen::orientation() {
  const ScreenState& s = State();
  if (s.orientation) return *s.orientation;
  return s.height >= s.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

// Leaves width, height and the safe area as they are.
void Screen::SetOrientation(ScreenOrientation orientation) {
  State().orientation = orientation;
}
void Screen::ClearOrientation() {
  State().orientation.reset();
}

// Call this before SetSafeArea, since it overwrites the safe area. A size of 0x-5 becomes 1x1.
void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  s.width = std::max(1, width);
  s.height = std::max(1, height);
  s.safeArea = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

// Stored as given, without clipping to the screen size.
void Screen::SetSafeArea(Rect area) {
  State().safeArea = area;
}
// Zero, negative and NaN values all fail the test and give the default density.
void Screen::SetDpi(float dpi) {
  State().dpi = dpi > 0 ? dpi : kDefaultDpi;
}
void Screen::Reset() {
  State() = ScreenState{};
}

}  // namespace engine
