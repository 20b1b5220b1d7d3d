// The screen's orientation: from the size unless one is set; a reset goes back to the default.
#include "engine/core/screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ScreenTest, OrientationFollowsTheSizeUnlessOneIsSet) {
  using O = ScreenOrientation;
  Screen::Reset();
  EXPECT_EQ(Screen::orientation(), O::Portrait);
  Screen::SetSize(405, 720);
  EXPECT_EQ(Screen::orientation(), O::Portrait);
  Screen::SetSize(720, 720);
  EXPECT_EQ(Screen::orientation(), O::Portrait);
  Screen::SetSize(1280, 720);
  EXPECT_EQ(Screen::orientation(), O::LandscapeLeft);
  Screen::SetOrientation(O::PortraitUpsideDown);
  Screen::SetSize(1920, 1080);
  EXPECT_EQ(Screen::orientation(), O::PortraitUpsideDown);
  Screen::ClearOrientation();
  EXPECT_EQ(Screen::orientation(), O::LandscapeLeft);
  Screen::SetOrientation(O::LandscapeRight);
  Screen::Reset();
  EXPECT_EQ(Screen::orientation(), O::Portrait);
}

}  // namespace
}  // namespace engine
