// Vibration: recorded calls and the "vibrating until" time on the real-time clock.
#include "engine/device/vibration.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Starts vibrations through static calls, advances the clock by stepping a World 10 ms at a time,
// and checks the end time and the recorded calls. A vibration ends when unscaled time passes its
// end, so nothing finishes unless frames run. Calls are recorded even when no motor runs. The
// record and end time are static, so the fixture resets them around each test.
constexpr float kDt = 0.01f;

class VibrationTest : public ::testing::Test {
 protected:
  void SetUp() override { Vibration::Reset(); }
  void TearDown() override { Vibration::Reset(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world_.Step(kDt);
  }
  World world_;
};

TEST_F(VibrationTest, EachPatternRunsForItsLengthAndIsRecorded) {
  Vibration::Init();
  struct Case {
    // A plain function pointer is enough, since the lambda in the last case captures nothing.
    void (*call)();
    VibrationKind kind;
    int64_t ms;
  } cases[] = {
      {Vibration::VibratePop, VibrationKind::Pop, Vibration::kPopMilliseconds},
      {Vibration::VibratePeek, VibrationKind::Peek, Vibration::kPeekMilliseconds},
      {Vibration::VibrateNope, VibrationKind::Nope, Vibration::kNopeMilliseconds},
      {[] { Vibration::Vibrate(120); }, VibrationKind::Duration, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const double start = world_.clock().unscaledTime;
    c.call();
    EXPECT_TRUE(Vibration::isVibrating());
    EXPECT_NEAR(Vibration::vibratingUntil(), start + c.ms / 1000.0, 1e-9);
    const VibrationCall last = Vibration::Calls().back();
    EXPECT_EQ(last.kind, c.kind);
    EXPECT_EQ(last.milliseconds, c.ms);
    EXPECT_EQ(last.time, start);
    // For 120 ms this runs 11 frames to 0.11 s, and the two below reach 0.13 s. Neither check
    // falls on the exact end, where rounding could decide it.
    Run(static_cast<int>(c.ms / 10) - 1);
    EXPECT_TRUE(Vibration::isVibrating()) << "still running a frame before the end";
    Run(2);
    EXPECT_FALSE(Vibration::isVibrating());
    EXPECT_EQ(Vibration::Count(c.kind), 1);
  }
}

TEST_F(VibrationTest, CancelEndsARunningVibrationAndANewOneReplacesIt) {
  Vibration::Vibrate(1000);
  Run(10);
  Vibration::VibratePop();
  // After ten frames the time is 0.1 s, so the end moves back from 1.0 s to 0.13 s.
  EXPECT_NEAR(Vibration::vibratingUntil(), world_.clock().unscaledTime + 0.03, 1e-6)
      << "the newer, shorter buzz replaces the long one";
  Vibration::Vibrate(500);
  Vibration::Cancel();
  EXPECT_FALSE(Vibration::isVibrating());
  EXPECT_EQ(Vibration::Count(VibrationKind::Cancel), 1);
  // Two durations, one pop and the cancel. The implicit initialisation adds no entry.
  ASSERT_EQ(Vibration::Calls().size(), 4u);
}

TEST_F(VibrationTest, UseBeforeInitInitialisesAndWithoutAVibratorNothingRuns) {
  LogCapture capture;
  EXPECT_FALSE(Vibration::initialized());
  Vibration::VibratePeek();
  EXPECT_TRUE(Vibration::initialized());
  EXPECT_TRUE(capture.Contains("Vibration used before Init"));
  // The peek must end here, or it would still be running when the check without a vibrator is
  // made.
  Vibration::Cancel();

  Vibration::SetHasVibrator(false);
  Vibration::Vibrate(200);
  EXPECT_FALSE(Vibration::isVibrating());
  EXPECT_EQ(Vibration::Count(VibrationKind::Duration), 1) << "still recorded";
  Vibration::SetHasVibrator(true);
  // A negative length is recorded as zero and so is over at once.
  Vibration::Vibrate(-5);
  EXPECT_FALSE(Vibration::isVibrating());
  EXPECT_EQ(Vibration::Calls().back().milliseconds, 0);
}

}  // namespace
}  // namespace engine
