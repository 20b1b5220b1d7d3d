// UiAnimation: named animations restarted and played by id, channels replacing each other, and
// stopping with the object.
#include "engine/ui/ui_animation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "ui_test_support.h"

namespace engine {
namespace {

// Plays four linear clips on a panel resting at (100, 200) and checks position, scale, alpha and
// the ids reported as completed. Time moves only when the world steps by this fixed amount, so 60
// frames make one second and the expected positions can be worked out by hand. `done` collects the
// completed ids in order, and a run that was cut short leaves no entry in it.
constexpr float kDt = 1.0f / 60.0f;

class UiAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rect = testing_ui::MakeRect(world, root, "Panel", 100, 200, 300, 300);
    rect->gameObject().AddComponent<CanvasGroup>();
    anim = rect->gameObject().AddComponent<UiAnimation>();
    anim->animations = {
        Clip("SlideIn", UiAnimationKind::SlideFrom, 1.0f,
             [](UiAnimationClip& c) {
               c.offset = {0, -500};
             }),
        Clip("SlideOut", UiAnimationKind::SlideTo, 1.0f,
             [](UiAnimationClip& c) {
               c.offset = {600, 0};
             }),
        Clip("ScaleAnim", UiAnimationKind::Scale, 0.5f,
             [](UiAnimationClip& c) {
               c.from = {0, 0, 1};
               c.to = {1, 1, 1};
             }),
        Clip("FadeIn", UiAnimationKind::Fade, 0.5f,
             [](UiAnimationClip& c) {
               c.fromAlpha = 0;
               c.toAlpha = 1;
               c.delay = 0.5f;
             }),
    };
    anim->completed.Add([this](const std::string& id) { done.push_back(id); });
    world.Step(kDt);
  }
  // `fill` runs last, so it can override the shared settings, and it is a plain function pointer,
  // so the lambdas passed in cannot capture.
  static UiAnimationClip Clip(const char* id, UiAnimationKind kind, float duration,
                              void (*fill)(UiAnimationClip&)) {
    UiAnimationClip c;
    c.id = id;
    c.kind = kind;
    c.duration = duration;
    c.ease = "Linear";
    fill(c);
    return c;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
  Vec2 pos() const { return rect->anchoredPosition; }

  World world;
  GameObject& root = testing_ui::MakeCanvas(world, "Canvas")->gameObject();
  RectTransform* rect = nullptr;
  UiAnimation* anim = nullptr;
  std::vector<std::string> done;
};

TEST_F(UiAnimationTest, RestartByIdPlaysFromTheStartEveryTime) {
  ASSERT_TRUE(anim->DORestartById("SlideIn"));
  EXPECT_EQ(pos(), (Vec2{100, -300}));  // at the start at once
  Frames(30);
  // Half of the one-second slide: -300 + 0.5 * 500 = -50.
  EXPECT_NEAR(pos().y, -50, 1e-2f);
  ASSERT_TRUE(anim->Restart("SlideIn"));
  EXPECT_EQ(pos(), (Vec2{100, -300}));
  Frames(15);
  ASSERT_TRUE(anim->Play("SlideIn"));  // already playing: keeps going
  EXPECT_NEAR(pos().y, -175, 1e-2f);
  // 15 + 50 frames run past the 60 the clip needs, so it ends exactly at the rest position.
  Frames(50);
  EXPECT_EQ(pos(), (Vec2{100, 200}));
  EXPECT_FALSE(anim->IsPlaying());
  // The first run was cut off by Restart and reports nothing; only the run that reached its end
  // does.
  EXPECT_EQ(done, (std::vector<std::string>{"SlideIn"}));

  ASSERT_TRUE(anim->Play("SlideIn"));  // not playing: starts over
  EXPECT_EQ(pos(), (Vec2{100, -300}));
}

TEST_F(UiAnimationTest, ChannelsRunTogetherAndASlideReplacesASlide) {
  anim->Restart("SlideIn");
  anim->Restart("ScaleAnim");
  anim->Restart("FadeIn");
  EXPECT_EQ(rect->transform().localScale(), (Vec3{0, 0, 1}));
  EXPECT_EQ(rect->GetComponent<CanvasGroup>()->alpha, 0.0f);  // hidden through its delay
  Frames(15);
  anim->Restart("SlideOut");
  EXPECT_EQ(pos(), (Vec2{100, 200}));  // slides from the rest position
  EXPECT_FALSE(anim->IsPlaying("SlideIn"));
  EXPECT_TRUE(anim->IsPlaying("ScaleAnim"));
  // Counted from the first Restart, the scale ends at frame 30, the fade at 60 (half a second of
  // delay, then half a second of fading) and the slide-out at 15 + 60 = 75, which gives the order
  // in `done`.
  Frames(75);
  EXPECT_EQ(pos(), (Vec2{700, 200}));
  EXPECT_EQ(rect->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(rect->GetComponent<CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(done, (std::vector<std::string>{"ScaleAnim", "FadeIn", "SlideOut"}));
}

TEST_F(UiAnimationTest, DeactivatingStopsWhereItIsAndPlayOnEnableRestarts) {
  // Set after the object was enabled, so it has no effect until the reactivation below.
  anim->playOnEnable = "SlideIn";
  anim->Restart("SlideIn");
  Frames(30);
  rect->gameObject().SetActive(false);
  const Vec2 stoppedAt = pos();
  Frames(30);
  EXPECT_EQ(pos(), stoppedAt);
  EXPECT_TRUE(done.empty());
  rect->gameObject().SetActive(true);
  EXPECT_EQ(pos(), (Vec2{100, -300}));
  EXPECT_TRUE(anim->IsPlaying("SlideIn"));
}

TEST_F(UiAnimationTest, UnknownIdIsLoggedAndChangesNothing) {
  LogCapture log;
  EXPECT_FALSE(anim->Restart("Bounce"));
  EXPECT_TRUE(log.Contains("no animation 'Bounce'"));
  EXPECT_EQ(pos(), (Vec2{100, 200}));
}

}  // namespace
}  // namespace engine
