// Tweens on transforms and values: end values, jump arcs, delays, time scale, loops, rotation
// modes, punch and shake, pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using testing::Near;

// Starts tweens on transforms and plain values, steps the world to chosen moments and compares the
// result with the value worked out for that time. Checks on the way use a tolerance, while many
// landings are compared exactly, because a finished tween should leave its end value and not a
// rounded neighbour. Several tests change something while a tween waits or runs, such as its start
// value, its moving end or the time scale, to show when the tween reads it.
class TweenTest : public testing::TweenFixture {};

TEST_F(TweenTest, MoveEasesOutByDefaultAndLandsExactlyOnTheLastFrame) {
  Transform& t = NewTransform();
  int completed = 0;
  Tweens::Move(t, {10, 0, -4}, 1.0f).OnComplete([&] { ++completed; });
  Frames(30);
  EXPECT_TRUE(Near(t.position(), {7.5f, 0, -3}, 1e-3f));  // OutQuad is 0.75 at half time
  Frames(29);
  // One frame short of the end: 1 - (1/60)^2 of the way, or about 9.997.
  EXPECT_LT(t.position().x, 10.0f);
  EXPECT_EQ(completed, 0);
  Frames(1);
  // The 60th frame lands on the end exactly, with no tolerance.
  EXPECT_EQ(t.position(), (Vec3{10, 0, -4}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TransformTweensReachTheirEndInTheirOwnSpace) {
  // Under a moved, turned and scaled parent, so local and world values differ.
  struct Case {
    const char* name;
    std::function<void(Transform&)> start;
    std::function<::testing::AssertionResult(Transform&)> check;
  };
  const Quat q = Quat::Euler(10, 200, -30);
  const Case cases[] = {
      {"Move",
       [](Transform& t) {
         Tweens::Move(t, {3, 4, 5}, 0.5f);
       },
       [](Transform& t) {
         // World values are converted through the parent's rotation and scale, so a small rounding
         // error is allowed.
         return Near(t.position(), {3, 4, 5}, 1e-4f);
       }},
      {"LocalMove",
       [](Transform& t) {
         Tweens::LocalMove(t, {3, 4, 5}, 0.5f);
       },
       [](Transform& t) {
         // A tolerance of 0 demands exact equality, as local values need no conversion through the
         // parent.
         return Near(t.localPosition(), {3, 4, 5}, 0);
       }},
      {"Rotate",
       [](Transform& t) {
         Tweens::Rotate(t, {10, 200, -30}, 0.5f);
       },
       [q](Transform& t) { return Near(t.rotation(), q); }},
      {"LocalRotate",
       [](Transform& t) {
         Tweens::LocalRotate(t, {10, 200, -30}, 0.5f);
       },
       [q](Transform& t) { return Near(t.localRotation(), q); }},
      {"Scale",
       [](Transform& t) {
         Tweens::Scale(t, Vec3{2, 3, 4}, 0.5f);
       },
       [](Transform& t) {
         return Near(t.localScale(), {2, 3, 4}, 0);
       }},
      {"UniformScale", [](Transform& t) { Tweens::Scale(t, 0.25f, 0.5f); },
       [](Transform& t) {
         return Near(t.localScale(), {0.25f, 0.25f, 0.25f}, 0);
       }},
  };
  Transform& parent = NewTransform("parent", {1, 2, 3});
  parent.SetLocalRotation(Quat::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = NewTransform(c.name, {1, 0, 0}, &parent);
    c.start(t);
    // 0.5 s is 30 frames; one more puts the check safely past the end.
    Frames(31);
    EXPECT_TRUE(c.check(t));
  }
}

TEST_F(TweenTest, JumpArcsPeakAtJumpPowerAndLandExactlyOnTheEnd) {
  struct Case {
    int jumps;
    Ease ease;
  };
  const Case cases[] = {{1, Ease::Linear}, {2, Ease::OutQuad}, {3, Ease::InOutQuad}};
  const float power = 2.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jumps);
    Transform& t = NewTransform("item", {0, 1, 0});
    // Same height as the start, so the height sampled below comes from the arc alone.
    const Vec3 end{4, 1, -2};
    Tweens::Jump(t, end, power, c.jumps, 1.0f).SetEase(c.ease);
    std::vector<float> heights;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      heights.push_back(t.position().y - 1.0f);
    }
    std::vector<float> peaks;
    for (size_t i = 1; i + 1 < heights.size(); ++i) {
      // Strictly higher than the frame before but possibly equal to the one after, so a flat top
      // of two frames counts once.
      if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) peaks.push_back(heights[i]);
    }
    ASSERT_EQ(peaks.size(), static_cast<size_t>(c.jumps));
    // Frames need not fall on the very top of an arc, hence the tolerance.
    for (float p : peaks) EXPECT_NEAR(p, power, 0.04f);
    EXPECT_EQ(t.position(), end);
  }
}

TEST_F(TweenTest, LocalJumpLandsOnItsLocalEnd) {
  Transform& parent = NewTransform("stack", {5, 0, 5});
  parent.SetLocalRotation(Quat::Euler(0, 45, 0));
  Transform& t = NewTransform("item", {0, 0, 0}, &parent);
  Tweens::LocalJump(t, {0, 0.5f, 1}, 1.0f, 1, 0.4f);
  Seconds(0.2f);
  EXPECT_GT(t.localPosition().y, 0.9f);
  // 0.45 s in all, past the 0.4 s jump.
  Seconds(0.25f);
  EXPECT_EQ(t.localPosition(), (Vec3{0, 0.5f, 1}));
}

TEST_F(TweenTest, JumpToFollowsAMovingEndAndKeepsTheLastOneIfItIsDestroyed) {
  struct Walker : Component {
    // Moves a little each frame, so a jump that read its end once at the start would land behind
    // the target.
    void Update() override { transform().Translate({0.1f, 0, 0}); }
  };
  Transform& target = NewTransform("truck", {0, 0, 10});
  target.gameObject().AddComponent<Walker>();
  Transform& item = NewTransform("item");
  Tweens::JumpTo(item, target, 1.0f, 1, 0.5f);
  Seconds(0.5f);
  EXPECT_EQ(item.position(), target.position());  // read in the same frame, after Update

  Transform& other = NewTransform("other");
  Tweens::JumpTo(other, target, 1.0f, 1, 0.5f);
  Seconds(0.25f);
  // Taken just before the target is destroyed; the jump must finish here and not stop in mid-air.
  const Vec3 last = target.position();
  Destroy(&target.gameObject());
  Seconds(0.3f);
  EXPECT_EQ(other.position(), last);
  EXPECT_FALSE(Tweens::IsTweening(other));
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayIsOver) {
  Transform& t = NewTransform();
  Tween tween = Tweens::Move(t, {10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Seconds(0.25f);
  EXPECT_EQ(t.position().x, 0.0f);
  // Moves the object during the delay, so a start value read too early would show up as 0 instead
  // of 6.
  t.SetPosition({6, 0, 0});
  Seconds(0.5f);
  // 0.25 s into the 0.5 s move from 6 to 10 is half way, at 8.
  EXPECT_NEAR(t.position().x, 8.0f, 1e-3f);
  // The delay is not part of the elapsed time: 0.75 - 0.5 = 0.25.
  EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-3f);
  Seconds(0.3f);
  EXPECT_EQ(t.position().x, 10.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
  Time::SetTimeScale(0);
  float game = -1;
  float real = -1;
  int gameCalls = 0;
  int realCalls = 0;
  Tweens::Float(0, 1, 0.5f, [&](float v) { game = v; });
  // With true, the tween runs on real time and ignores the time scale.
  Tweens::Float(0, 1, 0.5f, [&](float v) { real = v; }).SetUpdate(true);
  Tweens::DelayedCall(0.5f, [&] { ++gameCalls; });
  Tweens::DelayedCall(
      0.5f, [&] { ++realCalls; }, true);
  // 40 frames are about 0.67 s of real time, enough for the half-second tweens that are not
  // frozen.
  Frames(40);
  EXPECT_EQ(game, -1.0f);
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(realCalls, 1);
  // The two in game time are still waiting, not ended.
  EXPECT_EQ(Tweens::ActiveCount(), 2);

  Time::SetTimeScale(2);
  // At double speed 0.25 s of real time covers the full 0.5 s of game time.
  Seconds(0.25f);
  EXPECT_EQ(game, 1.0f);
  EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, DelayedCallsRepeatWithLoopsAndCompleteCallsAtOnce) {
  int repeated = 0;
  int forever = 0;
  int early = 0;
  Tween three = Tweens::DelayedCall(0.5f, [&] { ++repeated; }).SetLoops(3);
  Tween endless = Tweens::DelayedCall(0.25f, [&] { ++forever; }).SetLoops(-1);
  Tween later = Tweens::DelayedCall(10.0f, [&] { ++early; });
  Seconds(0.4f);
  EXPECT_EQ(repeated, 0);
  // Fires the callback now, long before its 10 s are over.
  later.Complete();
  EXPECT_EQ(early, 1);
  Seconds(1.2f);  // 1.6 s
  // Calls came at 0.5, 1.0 and 1.5 s.
  EXPECT_EQ(repeated, 3);
  EXPECT_FALSE(three.IsActive());
  // 1.6 / 0.25 = 6.4, so six full intervals have passed.
  EXPECT_EQ(forever, 6);
  EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float at;
    float valueAt;
    float endValue;
  };
  const Case cases[] = {
      {"Restart", 2, LoopType::Restart, 1.5f, 0.5f, 1.0f},
      {"Yoyo", 2, LoopType::Yoyo, 1.25f, 0.75f, 0.0f},
      {"Yoyo3", 3, LoopType::Yoyo, 2.25f, 0.25f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float value = -1;
    int completed = 0;
    Tween t = Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnComplete([&] { ++completed; });
    // The length covers all loops, here 1 s each.
    EXPECT_FLOAT_EQ(t.Duration(), static_cast<float>(c.loops));
    Seconds(c.at);
    // In the second yoyo loop the value falls, so 1.25 s gives 1 - 0.25 = 0.75; in the third it
    // rises again, so 2.25 s gives 0.25.
    EXPECT_NEAR(value, c.valueAt, 1e-3f);
    Seconds(static_cast<float>(c.loops) - c.at);
    // An even number of yoyo loops ends back at the start value, an odd number at the end value.
    EXPECT_EQ(value, c.endValue);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, EndlessLoopsKeepGoingAndCountTheirTime) {
  float value = -1;
  int completed = 0;
  Tween t = Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; })
                .SetEase(Ease::Linear)
                .SetLoops(-1)
                .OnComplete([&] { ++completed; });
  Seconds(3.5f);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_NEAR(t.Elapsed(), 3.5f, 1e-3f);
  // With false the time counts within the current loop: 3.5 - 3 = 0.5.
  EXPECT_NEAR(t.Elapsed(false), 0.5f, 1e-3f);
  EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
  // The length of a single loop stays finite even when the total is not.
  EXPECT_EQ(t.Duration(false), 1.0f);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, RotateFastTakesTheShortWayAndBeyond360SpinsThroughTheAngles) {
  struct Case {
    RotateMode mode;
    float toY;
    // Turning to 270 the short way is -90, so half is -45; going through the angles, half is 135.
    float halfY;
  };
  const Case cases[] = {
      {RotateMode::Fast, 270, -45},
      {RotateMode::FastBeyond360, 270, 135},
      {RotateMode::FastBeyond360, 720, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toY);
    Transform& t = NewTransform();
    Tweens::Rotate(t, {0, c.toY, 0}, 1.0f, c.mode).SetEase(Ease::Linear);
    Seconds(0.5f);
    // For 720 the half-way angle is a full turn, which looks the same as no turn at all; the
    // separate check at a quarter settles that case.
    EXPECT_TRUE(Near(t.rotation(), Quat::Euler(0, c.halfY, 0), 0.5f));
    Seconds(0.5f);
    EXPECT_TRUE(Near(t.rotation(), Quat::Euler(0, c.toY, 0)));
  }
  // FastBeyond360 spins two full turns: a quarter of the way is half a turn.
  Transform& t = NewTransform();
  Tweens::Rotate(t, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Seconds(0.25f);
  EXPECT_TRUE(Near(t.rotation(), Quat::Euler(0, 180, 0), 0.5f));
}

TEST_F(TweenTest, PunchAndShakeSwingAroundTheStartAndComeBackToIt) {
  Transform& punched = NewTransform("punched");
  Tweens::PunchScale(punched, {0.5f, 0.5f, 0.5f}, 0.5f, 6, 0.5f);
  Transform& shaken = NewTransform("shaken", {1, 2, 3});
  Tweens::ShakePosition(shaken, 0.5f, 0.3f);
  // The extremes start outside the expected range, so the first sample replaces them.
  float maxScale = 0;
  float minScale = 10;
  float maxOffset = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    maxScale = std::max(maxScale, punched.localScale().x);
    minScale = std::min(minScale, punched.localScale().x);
    maxOffset = std::max(maxOffset, Vec3::Distance(shaken.localPosition(), {1, 2, 3}));
  }
  EXPECT_GT(maxScale, 1.35f);
  // The start scale of 1 plus the full punch of 0.5.
  EXPECT_LE(maxScale, 1.5f);
  EXPECT_LT(minScale, 1.0f);  // springs back past the start, by less than forward
  EXPECT_GT(minScale, 0.75f);
  EXPECT_GT(maxOffset, 0.1f);
  // Up to 0.3 on each axis, so the farthest corner is 0.3 * sqrt(3), about 0.52.
  EXPECT_LE(maxOffset, 0.3f * std::sqrt(3.0f));
  // Both must return to the start exactly, or repeated punches and shakes would make the object
  // drift.
  EXPECT_EQ(punched.localScale(), Vec3::One());
  EXPECT_EQ(shaken.localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TweenTest, ValueTweensFadeCountAndReadTheirStart) {
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  // Works through a pointer, so the color must outlive the tween; the alpha changes and the other
  // channels stay.
  Tweens::Fade(&color, 0.0f, 0.5f);
  std::vector<int> counted;
  Tweens::Int(0, 10, 1.0f, [&](int v) { counted.push_back(v); }).SetEase(Ease::Linear);
  float level = 3;
  Tweens::To([&] { return level; }, [&](float v) { level = v; }, 5.0f, 0.5f)
      .SetDelay(0.25f)
      .SetEase(Ease::Linear);
  Seconds(0.2f);
  level = 4;  // read as the start once the delay is over
  Seconds(0.3f);
  // The delay ended at 0.25 s, so at 0.5 s the tween is half way from 4 to 5.
  EXPECT_NEAR(level, 4.5f, 1e-3f);
  EXPECT_EQ(color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
  EXPECT_EQ(counted.back(), 5);
  Seconds(0.5f);
  EXPECT_EQ(level, 5.0f);
  EXPECT_EQ(counted.back(), 10);
  // A rising count must not step back between calls.
  EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayGoesOn) {
  float value = 0;
  Tween t = Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  Seconds(0.25f);
  t.Pause();
  Seconds(1.0f);
  // A whole second passed while paused, and the value is still the one from 0.25 s.
  EXPECT_NEAR(value, 0.25f, 1e-3f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Seconds(0.5f);
  // Play resumes from where it stopped: 0.25 + 0.5 s, without the paused second.
  EXPECT_NEAR(value, 0.75f, 1e-3f);
  Seconds(0.25f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine
