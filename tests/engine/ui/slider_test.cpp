// Slider: clamping and change notification, the value from a pointer, and the fill/handle rects.
#include "engine/ui/slider.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "ui_test_support.h"

namespace engine {
namespace {

// Drives a 400 by 40 slider with its lower-left corner at (100, 100), through its setters and
// through pointer samples, and reads back the value, the change events and the anchors of its
// child rects. Each test starts from a fresh world. The listener added in SetUp appends every
// notified value to `changes`, so a test clears that list before the part it counts.
class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RectTransform* area = testing_ui::MakeRect(world, root, "Volume", 100, 100, 400, 40);
    area->gameObject().AddComponent<Image>();
    slider = area->gameObject().AddComponent<Slider>();
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  // Must stay declared before `root`, whose initializer creates the canvas in it.
  World world;
  GameObject& root = testing_ui::MakeCanvas(world, "Canvas")->gameObject();
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, SetValueClampsRoundsAndNotifiesOnlyOnChange) {
  struct Case {
    float min, max;
    bool whole;
    float set;
    float expected;
    bool notifies;
  };
  // The cases share one slider and run in order, so whether one notifies depends on the value the
  // previous one left: 3.4 rounds to 3 and notifies, then 3.2 rounds to 3 again and stays silent.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f, true}, {0, 1, false, 0.25f, 0.25f, false},
      {0, 1, false, 7, 1, true},         {0, 1, false, -3, 0, true},
      {0, 10, true, 3.4f, 3, true},      {0, 10, true, 3.2f, 3, false},
      {10, 0, false, 12, 10, true},  // reversed bounds still clamp
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    changes.clear();
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value, c.expected);
    EXPECT_EQ(changes.size(), c.notifies ? 1u : 0u);
  }
  changes.clear();
  // The value is 10 here and 5 lies within the bounds, so the silence cannot come from an
  // unchanged value.
  slider->SetValueWithoutNotify(5);
  EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, PointerSetsTheValueAlongTheDirection) {
  struct Case {
    SliderDirection direction;
    Vec2 press;
    float expected;
  };
  // The track spans x 100 to 500 and y 100 to 140: x 200 gives 100 / 400 = 0.25, y 130 gives 30 /
  // 40 = 0.75, and the reversed directions take one minus that.
  const Case cases[] = {
      {SliderDirection::LeftToRight, {200, 120}, 0.25f},
      {SliderDirection::RightToLeft, {200, 120}, 0.75f},
      {SliderDirection::LeftToRight, {50, 120}, 0.0f},  // dragged past the left end
      {SliderDirection::BottomToTop, {300, 130}, 0.75f},
      {SliderDirection::TopToBottom, {300, 130}, 0.25f},
  };
  auto& input = world.Service<InputSystem>();
  for (const Case& c : cases) {
    slider->direction = c.direction;
    slider->SetValueWithoutNotify(0.5f);
    // Press in the middle, then drag to the point.
    input.FeedPointer(0, {300, 120}, true);
    input.FeedPointer(0, c.press, true);
    input.FeedPointer(0, c.press, false);
    world.Step(1.0f / 60);
    EXPECT_NEAR(slider->value, c.expected, 1e-4f) << static_cast<int>(c.direction);
  }
  slider->interactable = false;
  slider->SetValueWithoutNotify(0.5f);
  input.FeedPointer(0, {120, 120}, true);
  input.FeedPointer(0, {120, 120}, false);
  world.Step(1.0f / 60);
  EXPECT_EQ(slider->value, 0.5f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueEvenWhenWrittenDirectly) {
  RectTransform* fill = testing_ui::MakeRect(world, slider->gameObject(), "Fill", 0, 0, 0, 0);
  RectTransform* handle = testing_ui::MakeRect(world, slider->gameObject(), "Handle", 0, 0, 20, 0);
  fill->anchorMax = {0, 1};
  handle->anchorMax = {0, 1};
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->SetValue(0.25f);
  EXPECT_EQ(fill->anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(fill->anchorMax, (Vec2{0.25f, 1}));
  // With a zero sizeDelta the width comes from the anchors alone: 0.25 of 400.
  EXPECT_NEAR(fill->ScreenRect().width, 100, 1e-3f);
  EXPECT_EQ(handle->anchorMin.x, 0.25f);
  EXPECT_EQ(handle->anchorMax.x, 0.25f);

  slider->value = 0.75f;  // as the scenario `set` does
  // SetValue moved the rects at once; a plain write to the field is picked up when the world
  // steps.
  world.Step(1.0f / 60);
  EXPECT_EQ(fill->anchorMax.x, 0.75f);
  EXPECT_EQ(handle->anchorMin.x, 0.75f);
}

}  // namespace
}  // namespace engine
