// RectTransform layout: anchors, pivot, anchored position and size under the canvas scale modes,
// nested scale, and screen/local point conversion.
#include "engine/ui/rect_transform.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Compares within a thousandth of a pixel, since scaled layouts need not come out exact in float,
// and field by field so a failure names the one that is off.
void ExpectRect(const Rect& r, const Rect& e) {
  EXPECT_NEAR(r.x, e.x, 1e-3f);
  EXPECT_NEAR(r.y, e.y, 1e-3f);
  EXPECT_NEAR(r.width, e.width, 1e-3f);
  EXPECT_NEAR(r.height, e.height, 1e-3f);
}

class RectTransformTest : public ::testing::Test {
 protected:
  // Screen is shared by all tests; Reset brings back the 1080x1920 that tests without SetSize
  // count on.
  void SetUp() override { Screen::Reset(); }
  void TearDown() override { Screen::Reset(); }

  Canvas* NewCanvas() {
    GameObject* o = world.CreateObject("Canvas");
    o->AddComponent<RectTransform>();
    return o->AddComponent<Canvas>();
  }
  // The layout fields are written after the component exists, and tests read ScreenRect without a
  // world step in between, so the rect must follow the current fields at once.
  RectTransform* NewRect(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                         Vec2 size) {
    RectTransform* rt =
        world.CreateObject("Rect", &parent.transform())->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }

  World world;
};

TEST_F(RectTransformTest, LayoutTable) {
  // Against a 1080x1920 reference, 2160x3840 gives a scale of 2. Landscape matching height gives
  // 1080 / 1920 = 0.5625, so 100 units become 56.25 pixels. Half-way on 2160x1920 has ratios 2 and
  // 1, whose blend in log space is the square root of 2, about 1.4142, and not the average 1.5.
  struct Case {
    const char* what;
    int screenW, screenH;
    CanvasScaleMode mode;
    float scaleFactor;
    float match;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;
  };
  const auto kScaled = CanvasScaleMode::ScaleWithScreenSize;
  const auto kConstant = CanvasScaleMode::ConstantPixelSize;
  // Position is the anchor point plus the scaled offset, less pivot times size. Centred: x = 540 +
  // 10 - 50 = 500 and y = 960 + 20 - 25 = 955. When anchors stretch, size adds to the span: 1080 -
  // 20 = 1060, with 10 left on either side. At constant 1.5, 300 units are 450 pixels and x = 540
  // - 225 = 315.
  const Case cases[] = {
      {"centred, offset",
       1080,
       1920,
       kScaled,
       1,
       0,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {100, 50},
       {500, 955, 100, 50}},
      {"stretched with insets",
       1080,
       1920,
       kScaled,
       1,
       0,
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -40},
       {10, 20, 1060, 1880}},
      {"top-left corner",
       1080,
       1920,
       kScaled,
       1,
       0,
       {0, 1},
       {0, 1},
       {0, 1},
       {30, -40},
       {200, 100},
       {30, 1780, 200, 100}},
      {"twice the reference resolution",
       2160,
       3840,
       kScaled,
       1,
       0,
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 50},
       {1940, 3720, 200, 100}},
      {"constant pixel size 1.5",
       1080,
       1920,
       kConstant,
       1.5f,
       0,
       {0.5f, 0},
       {0.5f, 0},
       {0.5f, 0},
       {0, 100},
       {300, 80},
       {315, 150, 450, 120}},
      {"landscape matching height",
       1920,
       1080,
       kScaled,
       1,
       1,
       {0, 0.5f},
       {1, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 100},
       {0, 511.875f, 1920, 56.25f}},
      {"half-way match blends in log space",
       2160,
       1920,
       kScaled,
       1,
       0.5f,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {1080 - 70.7107f, 960 - 70.7107f, 141.4214f, 141.4214f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetSize(c.screenW, c.screenH);
    Canvas* canvas = NewCanvas();
    canvas->scaleMode = c.mode;
    canvas->scaleFactor = c.scaleFactor;
    canvas->matchWidthOrHeight = c.match;
    RectTransform* rt =
        NewRect(canvas->gameObject(), c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    ExpectRect(rt->ScreenRect(), c.expected);
    // Whatever the scale, the root canvas itself covers the screen in pixels.
    ExpectRect(canvas->GetComponent<RectTransform>()->ScreenRect(),
               {0, 0, static_cast<float>(c.screenW), static_cast<float>(c.screenH)});
    world.Destroy(&canvas->gameObject());
    // A step of zero time lets the destruction finish before the next case makes its canvas.
    world.Step(0);
  }
}

TEST_F(RectTransformTest, ParentScaleAndPivotCarryToChildren) {
  Canvas* canvas = NewCanvas();
  // An object without a RectTransform in between passes its parent's rect through.
  GameObject* group = world.CreateObject("Group", &canvas->transform());
  // 200x100 at scale 2 is 400x200 around the screen centre 540, 960, so the corner is 340, 860.
  RectTransform* parent =
      NewRect(*group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  parent->transform().SetLocalScale({2, 2, 1});
  // The anchor is the middle of the parent's right edge, 740, 960. The parent's scale applies to
  // the offset too: 10 becomes 20, so x is 760. Half of the 40 pixel height lies below the pivot,
  // so y is 940.
  RectTransform* child =
      NewRect(parent->gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {10, 0}, {50, 20});
  ExpectRect(parent->ScreenRect(), {340, 860, 400, 200});
  ExpectRect(child->ScreenRect(), {760, 940, 100, 40});
  ExpectRect(child->rect(), {0, -10, 50, 20});  // local units around the pivot
}

TEST_F(RectTransformTest, ScreenPointToLocalPointRoundTrips) {
  Screen::SetSize(1440, 2560);
  Canvas* canvas = NewCanvas();
  RectTransform* parent =
      NewRect(canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, -30}, {-100, -100});
  parent->transform().SetLocalScale({1.5f, 0.5f, 1});
  RectTransform* rt = NewRect(parent->gameObject(), {0.2f, 0.7f}, {0.2f, 0.7f}, {0.25f, 0.75f},
                              {12, -7}, {300, 120});

  // With pivot {0.25, 0.75} and size 300x120 the local rect runs from -75 to 225 and from -90 to
  // 30. The points are the pivot, two opposite corners and one inside.
  const Vec2 locals[] = {{0, 0}, {-75, -90}, {225, 30}, {13.5f, -2.25f}};
  for (Vec2 local : locals) {
    const Vec2 screen = rt->LocalToScreenPoint(local);
    Vec2 back;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, &back));
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);
  }
  // The rect's lower-left screen corner is its local rect's minimum.
  Vec2 corner;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, rt->ScreenRect().min(),
                                                                       nullptr, &corner));
  EXPECT_NEAR(corner.x, rt->rect().x, 1e-3f);
  EXPECT_NEAR(corner.y, rt->rect().y, 1e-3f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, rt->ScreenRect().center()));
}

TEST_F(RectTransformTest, OutsideACanvasOrScaledToZeroThereIsNoLocalPoint) {
  RectTransform* loose = world.CreateObject("Loose")->AddComponent<RectTransform>();
  // Preset so the test can see that a failed conversion leaves the output alone.
  Vec2 out{7, 7};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*loose, {1, 1}, &out));
  EXPECT_EQ(out, (Vec2{7, 7}));
  EXPECT_EQ(loose->ScreenRect(), Rect{});
  EXPECT_EQ(loose->canvas(), nullptr);

  Canvas* canvas = NewCanvas();
  RectTransform* flat =
      NewRect(canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // A width scaled to zero cannot be divided back out. The point asked for is the rect's own
  // centre, so its place is not what makes the call fail.
  flat->transform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*flat, {540, 960}, &out));
  EXPECT_EQ(flat->canvas(), canvas);
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAccountsForTheAnchorSpan) {
  Canvas* canvas = NewCanvas();
  RectTransform* rt =
      NewRect(canvas->gameObject(), {0.25f, 0}, {0.75f, 0}, {0.5f, 0}, {0, 0}, {0, 10});
  EXPECT_NEAR(rt->ScreenRect().width, 540, 1e-3f);
  // The anchors span half of 1080, 540 pixels, before any size is added. To reach 300, sizeDelta
  // must make up 300 - 540 = -240; vertically the anchors meet, so 64 needs no correction.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_NEAR(rt->ScreenRect().width, 300, 1e-3f);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 64);
  EXPECT_NEAR(rt->ScreenRect().height, 64, 1e-3f);
}

TEST_F(RectTransformTest, NestedCanvasLaysOutAsAPlainRect) {
  Canvas* root = NewCanvas();
  RectTransform* panel =
      NewRect(root->gameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 400});
  Canvas* nested = panel->gameObject().AddComponent<Canvas>();
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), root);
  // Placed from the panel's corner, 100 + 10 and 200 + 10, with its 5 units still 5 pixels: the
  // nested canvas adds no scaling of its own.
  RectTransform* inner = NewRect(panel->gameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5});
  ExpectRect(inner->ScreenRect(), {110, 210, 5, 5});
}

}  // namespace
}  // namespace engine
