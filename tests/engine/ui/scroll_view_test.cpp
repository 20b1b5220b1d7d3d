// ScrollView: normalized position both ways, and dragging that stops at the ends.
#include "engine/ui/scroll_view.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "ui_test_support.h"

namespace engine {
namespace {

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RectTransform* view = testing_ui::MakeRect(world, root, "List", 0, 0, 400, 400);
    view->gameObject().AddComponent<Image>();
    scroll = view->gameObject().AddComponent<ScrollView>();
    // 1000 tall, 600 wide content: 600 hidden vertically, 200 horizontally.
    content = testing_ui::MakeRect(world, view->gameObject(), "Content", 0, 0, 600, 1000);
    scroll->content = content;
    scroll->horizontal = true;
    scroll->onValueChanged.AddListener([this](Vec2 v) { changes.push_back(v); });
  }
  void Drag(Vec2 from, Vec2 to) {
    auto& input = world.Service<InputSystem>();
    input.FeedPointer(0, from, true);
    world.Step(1.0f / 60);
    input.FeedPointer(0, to, true);
    world.Step(1.0f / 60);
    input.FeedPointer(0, to, false);
    world.Step(1.0f / 60);
  }
  World world;
  GameObject& root = testing_ui::MakeCanvas(world, "Canvas")->gameObject();
  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vec2> changes;
};

TEST_F(ScrollViewTest, NormalizedPositionRoundTripsAndPlacesTheContent) {
  struct Case {
    Vec2 set;
    float contentX, contentY;  // content's lower-left corner on screen
  };
  const Case cases[] = {
      {{0, 0}, 0, 0},        // left and bottom ends
      {{1, 1}, -200, -600},  // right and top ends
      {{0.5f, 0.25f}, -100, -150},
      {{2, -1}, -200, 0},  // clamped
  };
  for (const Case& c : cases) {
    scroll->SetNormalizedPosition(c.set);
    const Rect r = content->ScreenRect();
    EXPECT_NEAR(r.x, c.contentX, 1e-3f);
    EXPECT_NEAR(r.y, c.contentY, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), Clamp01(c.set.x), 1e-4f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), Clamp01(c.set.y), 1e-4f);
  }
  changes.clear();
  scroll->SetVerticalNormalizedPosition(1);
  scroll->SetVerticalNormalizedPosition(1);  // no move, no event
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ScrollViewTest, DragMovesOnEnabledAxesAndStopsAtTheEnds) {
  scroll->horizontal = false;
  scroll->SetNormalizedPosition({0, 1});  // top
  Drag({200, 200}, {100, 300});           // up by 100 scrolls toward the bottom
  EXPECT_NEAR(content->ScreenRect().y, -500, 1e-3f);
  EXPECT_NEAR(content->ScreenRect().x, 0, 1e-3f);  // horizontal is off
  Drag({200, 100}, {200, 390});
  Drag({200, 100}, {200, 390});
  EXPECT_NEAR(content->ScreenRect().y, 0, 1e-3f);  // bottom end reached, not passed
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_FALSE(changes.empty());
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewportDoesNotMove) {
  content->sizeDelta = {400, 300};
  Drag({200, 200}, {200, 350});
  EXPECT_NEAR(content->ScreenRect().y, 0, 1e-3f);
}

}  // namespace
}  // namespace engine
