// EventSystem: hit-test order and blocking, press/drag/up routing and clicks, fed through the
// input system as the platform would.
#include "engine/ui/event_system.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "ui_test_support.h"

namespace engine {
namespace {

using testing_ui::CountingButton;
using testing_ui::MakeButton;
using testing_ui::MakeCanvas;
using testing_ui::MakeImage;
using testing_ui::MakeRect;

constexpr float kDt = 1.0f / 60.0f;

// Logs every pointer event it gets, with the pointer position.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  // Both fields are filled in after AddComponent, and Add uses log without a check, so no pointer
  // event may reach the component before that.
  std::vector<std::string>* log = nullptr;
  std::string label;
  // Only x is logged, cut to a whole number: a press at {150, 150} on "pad" reads "pad.down@150".
  void Add(const std::string& what, const PointerEventData& d) {
    log->push_back(label + "." + what + "@" + std::to_string(static_cast<int>(d.position.x)));
  }
  void OnPointerDown(PointerEventData& d) override { Add("down", d); }
  void OnPointerUp(PointerEventData& d) override { Add("up", d); }
  void OnPointerClick(PointerEventData& d) override { Add("click", d); }
  void OnBeginDrag(PointerEventData& d) override { Add("begin", d); }
  void OnDrag(PointerEventData& d) override { Add("drag", d); }
  void OnEndDrag(PointerEventData& d) override { Add("end", d); }
};

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::Reset(); }

  // Press and release are queued before a single Step, so one frame has to handle both in order. A
  // system that read only the latest pointer state would see no press at all.
  void Click(Vec2 at) {
    input.FeedPointer(0, at, true);
    input.FeedPointer(0, at, false);
    world.Step(kDt);
  }
  PointerLog* Log(GameObject& o, const std::string& label) {
    auto* l = o.AddComponent<PointerLog>();
    // Every PointerLog made here shares the fixture's list, so one comparison also checks the
    // order between objects.
    l->log = &log;
    l->label = label;
    return l;
  }

  World world;
  InputSystem& input = world.Service<InputSystem>();
  Canvas* canvas = MakeCanvas(world, "Canvas");
  GameObject& root = canvas->gameObject();
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, CanvasBringsAnEventSystemThatRunsBeforeUpdate) {
  ASSERT_NE(world.FindService<EventSystem>(), nullptr);
  CountingButton b;
  MakeButton(world, root, "B", 0, 0, 100, 100, b);
  struct Peek : Component {
    CountingButton* b = nullptr;
    int seenInUpdate = -1;
    void Update() override { seenInUpdate = b->clicks; }
  };
  auto* peek = world.CreateObject("Peek")->AddComponent<Peek>();
  peek->b = &b;
  world.Step(kDt);
  // Click takes exactly one step. Had Update run ahead of the EventSystem in it, Peek would have
  // copied 0 clicks.
  Click({50, 50});
  EXPECT_EQ(peek->seenInUpdate, 1);
}

TEST_F(EventSystemTest, TopMostWins) {
  // Later siblings sit on top of earlier ones inside a canvas.
  {
    CountingButton under, over;
    MakeButton(world, root, "Under", 0, 0, 200, 200, under);
    MakeButton(world, root, "Over", 100, 100, 200, 200, over);
    // Under spans 0 to 200 and Over 100 to 300 on both axes, so 150 lies in both and 50 only in
    // Under.
    Click({150, 150});
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(under.clicks, 0);
    Click({50, 50});  // only the lower one is there
    EXPECT_EQ(under.clicks, 1);
  }
  // A child draws over its parent.
  {
    CountingButton parent, child;
    MakeButton(world, root, "Parent", 500, 0, 300, 300, parent);
    // Child coordinates count from the parent's corner, so this one covers x 500 to 600 on screen
    // and the click at 550 lies in both.
    MakeButton(world, parent.button->gameObject(), "Child", 0, 0, 100, 100, child);
    Click({550, 50});
    EXPECT_EQ(child.clicks, 1);
    EXPECT_EQ(parent.clicks, 0);
  }
  // Between canvases the sorting order decides, whatever the creation order.
  struct Case {
    const char* what;
    int firstOrder, secondOrder;  // sorting orders of two canvases, the second made later
    bool expectFirst;
  };
  const Case cases[] = {
      {"higher order made first", 5, 1, true},
      {"higher order made last", 1, 5, false},
      {"equal orders: the later canvas", 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas* a = MakeCanvas(world, "A", c.firstOrder);
    Canvas* b = MakeCanvas(world, "B", c.secondOrder);
    CountingButton inA, inB;
    // At y 1000 both buttons stay clear of those left on the first canvas by the blocks above,
    // which end at y 300. The two share one spot, so only the canvas order can decide.
    MakeButton(world, a->gameObject(), "X", 0, 1000, 100, 100, inA);
    MakeButton(world, b->gameObject(), "X", 0, 1000, 100, 100, inB);
    Click({50, 1050});
    EXPECT_EQ(inA.clicks, c.expectFirst ? 1 : 0);
    EXPECT_EQ(inB.clicks, c.expectFirst ? 0 : 1);
    // Both canvases go before the next case, and the step lets the removal finish; otherwise old
    // buttons would still compete for the same point.
    world.Destroy(&a->gameObject());
    world.Destroy(&b->gameObject());
    world.Step(kDt);
  }
}

TEST_F(EventSystemTest, WhatLetsAClickThroughToTheButtonBelow) {
  struct Case {
    const char* what;
    void (*setup)(Image& cover);
    bool reachesBelow;
  };
  // The cover has the button's exact rect and is made later, so it lies on top. What decides is
  // raycastTarget, blocksRaycasts and being active and enabled, not how visible the image is:
  // alpha 0 still blocks.
  const Case cases[] = {
      {"an opaque cover blocks", [](Image&) {}, false},
      {"a transparent cover still blocks", [](Image& c) { c.color.a = 0; }, false},
      {"raycastTarget off", [](Image& c) { c.raycastTarget = false; }, true},
      {"group not blocking raycasts",
       [](Image& c) { c.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
      {"a disabled group has no effect",
       [](Image& c) {
         auto* g = c.gameObject().AddComponent<CanvasGroup>();
         g->blocksRaycasts = false;
         g->SetEnabled(false);
       },
       false},
      {"an inactive cover", [](Image& c) { c.gameObject().SetActive(false); }, true},
      {"a disabled image", [](Image& c) { c.SetEnabled(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingButton below;
    MakeButton(world, root, "Below", 0, 0, 100, 100, below);
    Image* cover = MakeImage(world, root, "Cover", 0, 0, 100, 100);
    c.setup(*cover);
    Click({50, 50});
    EXPECT_EQ(below.clicks, c.reachesBelow ? 1 : 0);
    // Asks the hit test directly as well. A click count of 0 could also come from hitting nothing,
    // while this shows that the cover itself was hit.
    EXPECT_EQ(world.Service<EventSystem>().RaycastTop({50, 50}),
              c.reachesBelow ? &below.button->gameObject() : &cover->gameObject());
    world.Destroy(&below.button->gameObject());
    world.Destroy(&cover->gameObject());
    world.Step(kDt);
  }
}

TEST_F(EventSystemTest, GroupWithoutRaycastsPassesThroughItsWholeSubtreeUnlessAChildIgnoresIt) {
  CountingButton below, inside, independent;
  // Below fills the same area as the panel, underneath it. At x 50 the panel's group rules out
  // Inside and the click falls to Below; at 250 Own answers for itself, so Below stays at 1.
  MakeButton(world, root, "Below", 0, 0, 400, 400, below);
  RectTransform* panel = MakeRect(world, root, "Panel", 0, 0, 400, 400);
  panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  MakeButton(world, panel->gameObject(), "Inside", 0, 0, 100, 100, inside);
  MakeButton(world, panel->gameObject(), "Own", 200, 0, 100, 100, independent);
  auto* own = independent.button->gameObject().AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  Click({50, 50});
  Click({250, 50});
  EXPECT_EQ(inside.clicks, 0);
  EXPECT_EQ(below.clicks, 1);
  EXPECT_EQ(independent.clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableButtonTakesNoClickAndStillBlocks) {
  struct Case {
    const char* what;
    void (*setup)(Button& top);
  };
  const Case cases[] = {
      {"button flag", [](Button& b) { b.interactable = false; }},
      {"group above",
       [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->interactable = false; }},
      {"disabled button", [](Button& b) { b.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingButton below, top;
    MakeButton(world, root, "Below", 0, 0, 100, 100, below);
    MakeButton(world, root, "Top", 0, 0, 100, 100, top);
    c.setup(*top.button);
    Click({50, 50});
    // Refusing a click is not the same as letting it through: the top button still stops the
    // pointer, so both counts stay 0.
    EXPECT_EQ(top.clicks, 0);
    EXPECT_EQ(below.clicks, 0);
    world.Destroy(&below.button->gameObject());
    world.Destroy(&top.button->gameObject());
    world.Step(kDt);
  }
}

TEST_F(EventSystemTest, DownDragAndUpGoToTheHandlerThatTookTheDown) {
  RectTransform* pad = MakeRect(world, root, "Pad", 0, 0, 300, 300);
  Log(pad->gameObject(), "pad");
  MakeImage(world, pad->gameObject(), "Knob", 100, 100, 100, 100);  // no handler: bubbles to Pad
  Image* other = MakeImage(world, root, "Other", 600, 0, 300, 300);
  Log(other->gameObject(), "other");

  // The Knob spans 100 to 200, so the press at 150 hits it and the down goes up to Pad, which then
  // keeps the pointer until release.
  input.FeedPointer(0, {150, 150}, true);
  world.Step(kDt);
  input.FeedPointer(0, {152, 150}, true);  // under the drag threshold
  world.Step(kDt);
  input.FeedPointer(0, {400, 150}, true);  // off the pad
  world.Step(kDt);
  // Move and release share a frame, so the last step logs drag, up and end in that order, all at
  // 700. Other spans 600 to 900 and still hears nothing.
  input.FeedPointer(0, {700, 150}, true);  // over the other handler
  input.FeedPointer(0, {700, 150}, false);
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"pad.down@150", "pad.begin@400", "pad.drag@400",
                                           "pad.drag@700", "pad.up@700", "pad.end@700"}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedObject) {
  Image* a = MakeImage(world, root, "A", 0, 0, 100, 100);
  Log(a->gameObject(), "a");
  Image* b = MakeImage(world, root, "B", 200, 0, 100, 100);
  Log(b->gameObject(), "b");
  input.FeedPointer(0, {50, 50}, true);
  // No move comes first: the release itself carries the jump of 200 pixels, and the drag it causes
  // is reported before the up.
  input.FeedPointer(0, {250, 50}, false);
  world.Step(kDt);
  // The jump to B drags A, so A keeps every event and nothing is clicked.
  EXPECT_EQ(log, (std::vector<std::string>{"a.down@50", "a.begin@250", "a.drag@250", "a.up@250",
                                           "a.end@250"}));
  log.clear();
  Click({60, 60});
  EXPECT_EQ(log, (std::vector<std::string>{"a.down@60", "a.up@60", "a.click@60"}));
}

TEST_F(EventSystemTest, LabelOnAButtonPassesTheClickToTheButton) {
  CountingButton b;
  MakeButton(world, root, "Buy", 0, 0, 300, 100, b);
  Image* label = MakeImage(world, b.button->gameObject(), "Label", 10, 10, 280, 80);
  Click({150, 50});
  // The hit test reports the label, not the button; the click then climbs to the parent that
  // handles it.
  EXPECT_EQ(world.Service<EventSystem>().RaycastTop({150, 50}), &label->gameObject());
  EXPECT_EQ(b.clicks, 1);
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheClickOfTheButtonPressed) {
  RectTransform* view = MakeRect(world, root, "Scroll", 0, 0, 400, 400);
  view->gameObject().AddComponent<Image>();
  auto* scroll = view->gameObject().AddComponent<ScrollView>();
  // Content reaches from y -600 to 400, its top level with the viewport's. Item at 700 inside it
  // therefore shows at 100 to 200, under the press at 150.
  RectTransform* content = MakeRect(world, view->gameObject(), "Content", 0, -600, 400, 1000);
  scroll->content = content;
  CountingButton item;
  MakeButton(world, content->gameObject(), "Item", 0, 700, 400, 100, item);

  input.FeedPointer(0, {200, 150}, true);
  world.Step(kDt);
  // Dragging 100 pixels up moves Item to 200 to 300, so the release at 250 is still over the
  // pressed button. The missing click is thus due to the drag, not to the place of release.
  input.FeedPointer(0, {200, 250}, true);
  world.Step(kDt);
  input.FeedPointer(0, {200, 250}, false);
  world.Step(kDt);
  EXPECT_EQ(item.clicks, 0);
  EXPECT_NEAR(content->ScreenRect().y, -500, 1e-3f);  // moved with the finger
  EXPECT_FALSE(scroll->isDragging());

  Click({200, 250});  // a plain tap still clicks
  EXPECT_EQ(item.clicks, 1);
}

TEST_F(EventSystemTest, ContentOutsideTheViewportTakesNoPointer) {
  CountingButton behind;  // made first, so the scroll view draws over it
  MakeButton(world, root, "Behind", 0, 1000, 100, 100, behind);
  RectTransform* view = MakeRect(world, root, "Scroll", 0, 0, 400, 400);
  auto* scroll = view->gameObject().AddComponent<ScrollView>();
  RectTransform* content = MakeRect(world, view->gameObject(), "Content", 0, -600, 400, 1000);
  scroll->content = content;
  CountingButton hidden;
  MakeButton(world, content->gameObject(), "Hidden", 0, 0, 400, 100, hidden);
  // The row now lies over the other button, outside the viewport.
  content->anchoredPosition = {0, 1000};
  // Confirms the setup: the row really covers the click point, so its zero clicks come from the
  // viewport and not from a wrong position.
  EXPECT_TRUE(hidden.button->GetComponent<RectTransform>()->ScreenRect().Contains({50, 1050}));
  Click({50, 1050});
  EXPECT_EQ(hidden.clicks, 0);
  EXPECT_EQ(behind.clicks, 1);
}

TEST_F(EventSystemTest, HandlerDestroyingItsObjectMidPressIsSafe) {
  struct Destroyer : Component, IPointerDownHandler, IPointerUpHandler {
    int ups = 0;
    void OnPointerDown(PointerEventData&) override { engine::Destroy(&gameObject()); }
    void OnPointerUp(PointerEventData&) override { ++ups; }
  };
  Image* img = MakeImage(world, root, "Doomed", 0, 0, 100, 100);
  auto* d = img->gameObject().AddComponent<Destroyer>();
  // Taken before the step, because d itself must not be read once the object is gone; the Ref
  // turns false instead.
  Ref<Destroyer> ref(d);
  // The whole press is queued for one frame, with a 30 pixel move, so events are still waiting
  // when the down handler destroys the receiver.
  input.FeedPointer(0, {50, 50}, true);
  input.FeedPointer(0, {80, 50}, true);
  input.FeedPointer(0, {80, 50}, false);
  world.Step(kDt);
  EXPECT_FALSE(ref);
}

TEST_F(EventSystemTest, PointerOverUiAndPressOnUi) {
  MakeImage(world, root, "Panel", 0, 0, 100, 100);
  EventSystem& es = world.Service<EventSystem>();
  EXPECT_FALSE(es.IsPointerOverGameObject());  // no pointer yet
  input.FeedPointer(0, {50, 50}, false);
  world.Step(kDt);
  EXPECT_TRUE(es.IsPointerOverGameObject());
  EXPECT_FALSE(es.IsPointerPressOnUi());
  input.FeedPointer(0, {50, 50}, true);
  world.Step(kDt);
  EXPECT_TRUE(es.IsPointerPressOnUi());
  // Being over UI follows the current position, while a press on UI is settled where the press
  // began and lasts until release.
  input.FeedPointer(0, {500, 500}, true);
  world.Step(kDt);
  EXPECT_FALSE(es.IsPointerOverGameObject());
  EXPECT_TRUE(es.IsPointerPressOnUi());  // the press began on UI
  input.FeedPointer(0, {500, 500}, false);
  // Finger 1 presses on the panel while finger 0 lets go away from it. The press query without an
  // id does not speak for finger 1, which has to be asked for by its id.
  input.FeedPointer(1, {10, 10}, true);
  world.Step(kDt);
  EXPECT_FALSE(es.IsPointerPressOnUi());
  EXPECT_TRUE(es.IsPointerOverGameObject(1));
  EXPECT_TRUE(es.IsPointerPressOnUi(1));
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsIndependently) {
  Image* a = MakeImage(world, root, "A", 0, 0, 100, 100);
  Log(a->gameObject(), "a");
  Image* b = MakeImage(world, root, "B", 200, 0, 100, 100);
  Log(b->gameObject(), "b");
  input.FeedPointer(0, {50, 50}, true);
  input.FeedPointer(1, {250, 50}, true);
  world.Step(kDt);
  // Released in the opposite order to the presses, so each up must be matched by pointer id and
  // not by the latest press.
  input.FeedPointer(1, {250, 50}, false);
  input.FeedPointer(0, {50, 50}, false);
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a.down@50", "b.down@250", "b.up@250", "b.click@250",
                                           "a.up@50", "a.click@50"}));
}

}  // namespace
}  // namespace engine
