// Floor pads: the tag filter and stay routine of the base, the paced transfer pads (timer kept
// across exit and return, pick-up up to capacity, drop-off with its priority stacker and its
// refusals), the money pad, the panel pad that waits for the worker to stand still, the progress
// pad, and a pad fed by real trigger contacts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "carry_fixture.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/physics/character_mover.h"
#include "engine/ui/image.h"
#include "game/production/inventory_to_stacker_trigger.h"
#include "game/production/money_stack_trigger.h"
#include "game/production/panel_open_trigger_pad.h"
#include "game/production/progress_trigger_pad.h"
#include "game/production/stacker_to_inventory_trigger.h"
#include "game/production/trigger_pad.h"
#include "game/ui/panel_manager.h"

namespace woodyard::production_test::carry {
namespace {

// Most tests here call OnTriggerEnter and OnTriggerExit by hand and then advance the world, so
// contact detection plays no part and each frame of a stay can be counted. One call to
// OnTriggerEnter already runs a stay, so an entry followed by Steps(n) gives n + 1 stays.
class FloorPadTest : public CarryTest {
 protected:
  // Frames of 1/64 s: whole numbers of them add up to pad intervals exactly.
  static constexpr float kStep = 1.0f / 64.0f;
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }

  // Builds a pad of type P on its own object with a trigger box and the tag filter set to
  // "Player". The stackers, panel or filler a pad works with are left to the test, and a test that
  // sets no interval runs on the pad's default.
  template <class P>
  P* MakePad(const std::string& name) {
    engine::GameObject* o = world.CreateObject(name);
    o->AddComponent<engine::BoxCollider>()->isTrigger = true;
    P* pad = o->AddComponent<P>();
    pad->playerTag = "Player";
    return pad;
  }

  // Counts of the pad's three designer-wired events.
  struct EventCounts {
    int enter = 0, stay = 0, exit = 0;
  };
  // Attaches counters to a pad's events and returns them by reference. The reference and the
  // listeners stay valid when another pad is watched later, because each EventCounts has its own
  // heap allocation.
  EventCounts& Watch(TriggerPad& pad) {
    auto& c = counts_.emplace_back(std::make_unique<EventCounts>());
    // The listeners capture this plain pointer rather than c, which refers to a vector element and
    // would dangle once the vector reallocates.
    EventCounts* counts = c.get();
    pad.OnEnterEvent.AddListener([counts] { ++counts->enter; });
    pad.OnStayEvent.AddListener([counts] { ++counts->stay; });
    pad.OnExitEvent.AddListener([counts] { ++counts->exit; });
    return *counts;
  }

  std::vector<std::unique_ptr<EventCounts>> counts_;
};

// ---- base ----

TEST_F(FloorPadTest, OnlyTaggedCollidersStartAStayThatRunsAtOnceThenEveryFrame) {
  auto* pad = MakePad<TriggerPad>("Pad");
  EventCounts& events = Watch(*pad);
  Worker w = MakeWorker();
  engine::GameObject* stranger = world.CreateObject("Stranger");
  auto* strangerCollider = stranger->AddComponent<engine::SphereCollider>();

  pad->OnTriggerEnter(*strangerCollider);
  Steps(3);
  EXPECT_EQ(events.enter + events.stay, 0) << "other tags are ignored";

  pad->OnTriggerEnter(*w.capsule);
  EXPECT_EQ(events.enter, 1);
  EXPECT_EQ(events.stay, 1) << "the first stay runs at the entry";
  Steps(3);
  EXPECT_EQ(events.stay, 4);

  pad->OnTriggerExit(*strangerCollider);
  Steps(1);
  EXPECT_EQ(events.stay, 5) << "an untagged exit stops nothing";

  // A second tagged collider restarts the stay for itself; any tagged exit stops it.
  Worker second = MakeWorker({2, 0, 0});
  // Starting from zero, the entry gives 1 stay and two frames give 2 more, so 3 in all. If the
  // first worker's routine were still running beside the new one, the two frames would add 4 and
  // the count would be 5.
  events.stay = 0;
  pad->OnTriggerEnter(*second.capsule);
  Steps(2);
  EXPECT_EQ(events.stay, 3) << "one stay routine, not two";
  // The exit comes from the first worker although the stay now belongs to the second. It still
  // ends the stay, since an exit is matched by tag and not by which collider entered last.
  pad->OnTriggerExit(*w.capsule);
  EXPECT_EQ(events.exit, 1);
  Steps(3);
  EXPECT_EQ(events.stay, 3);
  EXPECT_FALSE(pad->IsStaying());
}

// No OnTriggerExit is called here, so the stay has to notice by itself that its collider is gone.
// The two stays are the entry and the one frame before the destruction.
TEST_F(FloorPadTest, AColliderDestroyedWhileInsideEndsTheStay) {
  auto* pad = MakePad<TriggerPad>("Pad");
  EventCounts& events = Watch(*pad);
  Worker w = MakeWorker();
  pad->OnTriggerEnter(*w.capsule);
  Steps(1);
  engine::Destroy(w.object);
  Steps(3);
  EXPECT_EQ(events.stay, 2);
  EXPECT_FALSE(pad->IsStaying());
}

TEST_F(FloorPadTest, RealTriggerContactsDriveAPad) {
  auto* pad = MakePad<StackerToInventoryTrigger>("PickUpPad");
  pad->GetComponent<engine::BoxCollider>()->size = {2, 1, 2};
  pad->stacker = FilledStacker(1, ResourceType::Wood, logDef, 3, {0, 0, 3});
  engine::GameObject* worker = world.CreateObject("Worker");
  worker->tag = "Player";
  worker->transform().SetPosition({10, 0, 0});
  worker->AddComponent<engine::CharacterMover>();
  auto* inventory = worker->AddComponent<Inventory>();
  Steps(5);
  EXPECT_EQ(inventory->ItemCount(), 0);

  worker->transform().SetPosition({0, -0.5f, 0});
  Steps(16);  // 0.25 s on the pad
  EXPECT_EQ(inventory->ItemCount(), 1);
  worker->transform().SetPosition({10, 0, 0});
  // This is four times as long as the visit that moved one item, so a timer still running would
  // show up as further pick-ups.
  Steps(64);
  EXPECT_EQ(inventory->ItemCount(), 1) << "nothing after leaving";
  EXPECT_FALSE(pad->IsStaying());
}

// ---- transfer pads ----

TEST_F(FloorPadTest, TheTransferTimerKeepsItsValueAcrossAnExitAndAReturn) {
  auto* pad = MakePad<StackerToInventoryTrigger>("PickUpPad");
  pad->interval = 0.25f;  // 16 frames
  pad->stacker = FilledStacker(1, ResourceType::Wood, logDef, 5);
  EventCounts& events = Watch(*pad);
  Worker w = MakeWorker();
  Steps(1);  // the entry's stay counts the last frame's time

  pad->OnTriggerEnter(*w.capsule);
  // An interval of 0.25 s is 16 frames of 1/64 s. The sums are exact in binary floating point, so
  // the transfer falls on a known frame and needs no tolerance.
  Steps(15);  // the entry's stay and 15 more: 16 frames of game time
  EXPECT_EQ(w.inventory->ItemCount(), 1);
  EXPECT_EQ(events.stay, 1) << "the stay event marks each transfer";

  Steps(12);  // 0.1875 s after the transfer
  pad->OnTriggerExit(*w.capsule);
  Steps(60);
  EXPECT_FLOAT_EQ(pad->timer, 0.1875f) << "only time on the pad counts";

  // The timer resumes at 12/64 s. The entry's stay makes it 13/64 and two more frames 15/64, still
  // below the interval; the next frame reaches 16/64 = 0.25 s and moves the second item.
  pad->OnTriggerEnter(*w.capsule);
  Steps(2);
  EXPECT_EQ(w.inventory->ItemCount(), 1);
  Steps(1);  // the fourth frame back: 0.0625 s
  EXPECT_EQ(w.inventory->ItemCount(), 2);
}

TEST_F(FloorPadTest, APickUpPadFillsTheInventoryUpToItsCapacityAndLeavesQueuedItems) {
  auto* pad = MakePad<StackerToInventoryTrigger>("PickUpPad");
  // With a zero interval every stay is a tick, so one item moves per frame, the first of them
  // during the entry itself.
  pad->interval = 0;
  Worker w = MakeWorker();
  w.inventory->maxItems = 3;
  Stacker* pile = FilledStacker(1, ResourceType::All, logDef, 2);
  // No frame passes between these three calls, so only the plank gets a slot and the stone and the
  // log stay queued. The pile then holds five items, three of them placed.
  pile->TryAddItem(Spawn(plankDef));  // placed now, the next one a frame later
  pile->TryAddItem(Spawn(stoneDef));
  pile->TryAddItem(Spawn(logDef));
  pad->stacker = pile;

  pad->OnTriggerEnter(*w.capsule);
  EXPECT_EQ(w.inventory->ItemCount(), 1);
  EXPECT_EQ(pile->PlacedItemCount(), 2) << "queued items are not handed out";
  // Ten frames are more than the two free places need. Five items less three carried leaves two in
  // the pile, which shows the pad stops for lack of room and not for lack of items.
  Steps(10);
  EXPECT_EQ(w.inventory->ItemCount(), 3);
  EXPECT_EQ(pile->StackedItemCount(), 2) << "stops at the capacity";
  EXPECT_EQ(
      CarriedTypes(*w.inventory),
      (std::vector<ResourceType>{ResourceType::Plank, ResourceType::Stone, ResourceType::Wood}))
      << "any type, each as it is placed";
}

TEST_F(FloorPadTest, ADropPadMovesTheTopmostFittingItemPreferringThePriorityStacker) {
  auto* pad = MakePad<InventoryToStackerTrigger>("DropPad");
  pad->interval = 0;
  pad->dropItemAudio = engine::AudioClipRef("drop");
  Stacker* planks = MakeStacker(1, ResourceType::Plank | ResourceType::Wood);
  Stacker* logs = MakeStacker(2, ResourceType::Wood);
  pad->priorityStacker = planks;
  pad->stacker = logs;
  // Room for a single item makes the priority stacker full after the first drop, which forces the
  // fallback to the regular one from the second tick on.
  planks->maxItems = 1;
  Worker w = MakeWorker();
  Carry(w, {&stoneDef, &logDef, &plankDef, &logDef, &plankDef});

  // Top plank -> priority; top log -> priority would take it but is full now -> regular; then
  // the plank fits nowhere and is skipped, the log below it goes; the stone fits nowhere.
  pad->OnTriggerEnter(*w.capsule);
  EXPECT_EQ(planks->StackedItemCount(), 1);
  Steps(1);
  EXPECT_EQ(logs->StackedItemCount(), 1);
  Steps(1);
  EXPECT_EQ(logs->StackedItemCount(), 2);
  EXPECT_EQ(CarriedTypes(*w.inventory),
            (std::vector<ResourceType>{ResourceType::Stone, ResourceType::Plank}))
      << "the plank that was above the log moved down";
  // Earlier ticks logged refusals too, such as the full priority stacker turning down the logs.
  // Clearing leaves only the messages of the one tick counted below.
  log.Clear();
  Steps(1);
  EXPECT_EQ(w.inventory->ItemCount(), 2) << "nothing acceptable stays carried";
  EXPECT_EQ(log.Count("No suitable item found to transfer"), 1);
  // The plank is refused by the log stacker and the stone by both, which makes 3. The priority
  // stacker is full as well, yet it answers the stone with the wrong type, so the type is tested
  // before the room.
  EXPECT_EQ(log.Count("Wrong resource type"), 3) << "the plank by one, the stone by both";
  EXPECT_EQ(log.Count("Stack is full"), 1) << "the plank, by the priority stacker";

  // Three items were moved, so three sounds and three taps. The ticks that moved nothing, and the
  // refusals within a successful tick, add none.
  EXPECT_EQ(engine::AudioLog::Count("drop"), 3);
  EXPECT_EQ(engine::Vibration::Count(engine::VibrationKind::Pop), 3);
  const engine::AudioPlay* play = engine::AudioLog::Last();
  ASSERT_NE(play, nullptr);
  EXPECT_GE(play->pitch, 0.9f);
  EXPECT_LE(play->pitch, 1.1f);
}

TEST_F(FloorPadTest, ADropPadNextToAFullStackerLogsEveryRefusalAndKeepsEveryItem) {
  auto* pad = MakePad<InventoryToStackerTrigger>("DropPad");
  Stacker* full = FilledStacker(1, ResourceType::Wood, logDef, 2);
  full->maxItems = 2;
  pad->stacker = full;
  Worker w = MakeWorker();
  Carry(w, {&logDef, &logDef, &logDef});
  log.Clear();

  pad->OnTriggerEnter(*w.capsule);
  // 26 frames are about 0.41 s, enough for two intervals of 0.2 s but not for a third. Every tick
  // starts its scan again from the top, hence 2 * 3 refusals and 2 summary lines.
  Steps(26);  // two ticks of 0.2 s
  EXPECT_EQ(log.Count("Stack is full"), 6) << "three items scanned per tick";
  EXPECT_EQ(log.Count("No suitable item found to transfer"), 2);
  EXPECT_EQ(w.inventory->ItemCount(), 3);
  EXPECT_EQ(full->StackedItemCount(), 2);
}

TEST_F(FloorPadTest, ADropPadWithoutStackersOrWithAnEmptyCarrierMovesNothing) {
  auto* pad = MakePad<InventoryToStackerTrigger>("DropPad");
  pad->interval = 0;
  Worker w = MakeWorker();
  pad->OnTriggerEnter(*w.capsule);
  Steps(2);
  EXPECT_EQ(log.Count("No suitable item found to transfer"), 0) << "an empty carrier is quiet";
  // The worker is still on the pad, and no Steps call follows. The refusals checked next come from
  // frames that pass inside Carry, so the test asks only for more than zero and not for an exact
  // count.
  Carry(w, {&logDef});
  EXPECT_GT(log.Count("No suitable item found to transfer"), 0);
  EXPECT_EQ(w.inventory->ItemCount(), 1);
}

// ---- money pad ----

TEST_F(FloorPadTest, AMoneyPadCollectsOncePerEntry) {
  auto* pad = MakePad<MoneyStackTrigger>("MoneyPad");
  Stacker* pile = FilledStacker(3, ResourceType::Money, moneyDef, 2);
  pad->moneyStack = pile;
  Worker w = MakeWorker();

  pad->OnTriggerEnter(*w.capsule);
  // There is no Steps call before this check: the collection runs within the entry, and its report
  // of 2 * 10 is already recorded.
  EXPECT_EQ(pile->StackedItemCount(), 0);
  EXPECT_EQ(tasks->earned, std::vector<int>{20});

  pile->TryAddItem(Spawn(moneyDef));
  Steps(30);
  EXPECT_EQ(pile->PlacedItemCount(), 1) << "money arriving during the stay waits";
  pad->OnTriggerExit(*w.capsule);
  pad->OnTriggerEnter(*w.capsule);
  EXPECT_EQ(pile->PlacedItemCount(), 0);
  EXPECT_EQ(tasks->earned, (std::vector<int>{20, 10}));

  // A pile with only queued bundles still starts a collection: it takes nothing, reports 0.
  pad->OnTriggerExit(*w.capsule);
  pile->jumpDuration = 0;
  pile->TryAddItem(Spawn(moneyDef));  // placed at once
  pile->TryAddItem(Spawn(moneyDef));  // queued
  // Taking the only placed bundle leaves the queued one alone in the pile. No frame may pass
  // before the next entry, or the queued bundle would get a slot and be collected for 10.
  engine::Pool::Despawn(pile->TakeLastItem()->gameObject());
  ASSERT_EQ(pile->PlacedItemCount(), 0);
  ASSERT_EQ(pile->StackedItemCount(), 1);
  pad->OnTriggerEnter(*w.capsule);
  // The pad decides by the stacked count, which includes queued bundles, while the collection
  // takes placed ones only. That is how a total of 0 comes to be reported.
  EXPECT_EQ(tasks->earned, (std::vector<int>{20, 10, 0}));

  // An empty pile starts nothing.
  pad->OnTriggerExit(*w.capsule);
  Steps(2);
  pile->ClearStack();
  pad->OnTriggerEnter(*w.capsule);
  // The size is compared because a report of 0 would also count as a collection and add a fourth
  // entry.
  EXPECT_EQ(tasks->earned.size(), 3u);
}

// ---- panel pad ----

class PanelPadTest : public FloorPadTest {
 protected:
  // Only the child root is inactive; the object that carries the UiPanel stays active. The panel
  // therefore starts closed, and each test can watch it open.
  PanelPadTest() {
    panels = world.CreateObject("Panels")->AddComponent<PanelManager>();
    engine::GameObject* object = world.CreateObject("Panel");
    engine::GameObject* root = world.CreateObject("Root", &object->transform());
    root->SetActive(false);
    panel = object->AddComponent<UiPanel>();
    panel->panelUi = root;
    pad = MakePad<PanelOpenTriggerPad>("PanelPad");
    pad->uiPanel = panel;
  }
  // Sets the raw left stick value, which holds until it is set again. The worker's input component
  // picks it up as the world steps, so a Steps call has to follow before its state can be relied
  // on.
  void Stick(engine::Vec2 value) {
    world.Service<engine::InputSystem>().SetControlValue(engine::InputActionMap::kLeftStickPath,
                                                         value);
  }

  PanelManager* panels = nullptr;
  UiPanel* panel = nullptr;
  PanelOpenTriggerPad* pad = nullptr;
};

TEST_F(PanelPadTest, ThePanelOpensOnlyOnceTheWorkerStandsStillAndClosesWhenHeWalksOff) {
  Worker w = MakeWorker();
  Stick({0, 1});
  Steps(1);
  // The input must already report movement when the worker enters. Otherwise the pad would take
  // him for standing still, and the check that it waits would test nothing.
  ASSERT_TRUE(w.input->_movementInputDetected);

  pad->OnTriggerEnter(*w.capsule);
  Steps(10);
  EXPECT_FALSE(panel->isOpen) << "waits while the worker moves";
  Stick({0, 0});
  Steps(2);
  EXPECT_TRUE(panel->isOpen);
  EXPECT_TRUE(pad->panelOpenCalled);
  EXPECT_EQ(log.Count("Area_PanelOpenTriggerPad"), 1);
  Steps(10);
  // The worker is still standing there, so without the panelOpenCalled latch each of these ten
  // frames could ask for the panel again.
  EXPECT_EQ(log.Count("Area_PanelOpenTriggerPad"), 1) << "queued once per stay";

  // The exit closes the panel within the call and clears the latch. If the latch stayed set, the
  // next entry could not open the panel.
  pad->OnTriggerExit(*w.capsule);
  EXPECT_FALSE(panel->isOpen);
  EXPECT_FALSE(pad->panelOpenCalled);

  // Standing still again after re-entering opens it again.
  pad->OnTriggerEnter(*w.capsule);
  Steps(2);
  EXPECT_TRUE(panel->isOpen);
  EXPECT_EQ(log.Count("Area_PanelOpenTriggerPad"), 2);
}

TEST_F(PanelPadTest, AColliderWithoutInputIsLoggedAndNeverOpensThePanel) {
  Worker w = MakeWorker({}, /*withInput=*/false);
  pad->OnTriggerEnter(*w.capsule);
  Steps(5);
  EXPECT_FALSE(panel->isOpen);
  EXPECT_FALSE(pad->panelOpenCalled);
  bool named = false;
  for (const auto& line : log.Lines()) {
    // All three fragments have to be in the same line, so that the message names both the pad and
    // what it lacks.
    if (line.text.find("PanelPad") != std::string::npos &&
        line.text.find("input component") != std::string::npos &&
        line.text.find("null") != std::string::npos) {
      named = true;
    }
  }
  EXPECT_TRUE(named);
}

TEST_F(PanelPadTest, WalkingOffClosesThePanelEvenWhenItNeverOpened) {
  Worker w = MakeWorker();
  int closes = 0;
  panel->onClose.AddListener([&closes] { ++closes; });
  Stick({1, 0});
  Steps(1);
  pad->OnTriggerEnter(*w.capsule);
  Steps(3);
  pad->OnTriggerExit(*w.capsule);
  // The exit closes the panel without asking whether it is open, so onClose runs once even here.
  // Its listeners must cope with a close that had no open before it.
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(panel->isOpen);
}

// ---- progress pad ----

TEST_F(FloorPadTest, AProgressPadFiresOnceItsDurationIsSpentAndNotAgainUntilReentered) {
  auto* pad = MakePad<ProgressTriggerPad>("ProgressPad");
  auto* filler = world.CreateObject("Fill")->AddComponent<engine::Image>();
  pad->filler = filler;
  pad->fillDuration = 2;
  int completes = 0;
  pad->OnComplete.AddListener([&completes] { ++completes; });
  EventCounts& events = Watch(*pad);
  Worker w = MakeWorker();
  Steps(1);

  pad->OnTriggerEnter(*w.capsule);  // the entry's stay counts a frame
  Steps(63);
  // Progress is a fraction of the duration: 64 frames of 1/64 s are 1 s, and 1 / 2 = 0.5. The
  // filler shows the same value.
  EXPECT_FLOAT_EQ(pad->progress, 0.5f);
  EXPECT_FLOAT_EQ(filler->fillAmount, 0.5f);

  // Leaving early resets.
  pad->OnTriggerExit(*w.capsule);
  EXPECT_FLOAT_EQ(pad->progress, 0);
  EXPECT_FLOAT_EQ(filler->fillAmount, 0);

  pad->OnTriggerEnter(*w.capsule);
  Steps(126);
  EXPECT_EQ(completes, 0);
  Steps(1);  // the 128th frame: 2 s
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(pad->progress, 0);
  EXPECT_FLOAT_EQ(filler->fillAmount, 0);
  // One exit is the early one made by the test, the other is raised by the pad when it fires,
  // while the worker is still on it.
  EXPECT_EQ(events.exit, 2) << "firing runs the pad's own exit";
  // A full fill takes 128 frames, so 200 would be enough for a second completion if the stay had
  // gone on.
  Steps(200);
  EXPECT_EQ(completes, 1) << "not again while he stays";
  EXPECT_FLOAT_EQ(filler->fillAmount, 0);

  pad->OnTriggerExit(*w.capsule);
  pad->OnTriggerEnter(*w.capsule);
  Steps(127);
  EXPECT_EQ(completes, 2);
}

TEST_F(FloorPadTest, AProgressPadWithoutAPositiveDurationFiresAtOnceWithoutDividingByZero) {
  auto* pad = MakePad<ProgressTriggerPad>("ProgressPad");
  auto* filler = world.CreateObject("Fill")->AddComponent<engine::Image>();
  pad->filler = filler;
  int completes = 0;
  pad->OnComplete.AddListener([&completes] { ++completes; });
  Worker w = MakeWorker();
  for (float duration : {0.0f, -1.0f}) {
    pad->fillDuration = duration;
    // With time stopped the progress can't grow by adding frames, so completion has to come from
    // the duration test alone. A NaN from 0 / 0 would compare false with any threshold and the pad
    // would never fire.
    engine::Time::SetTimeScale(0);  // a zero step over a zero duration would be 0 / 0
    pad->OnTriggerEnter(*w.capsule);
    Steps(2);
    // The time scale is global state, so it is restored in each round and does not leak into later
    // tests.
    engine::Time::SetTimeScale(1);
    pad->OnTriggerExit(*w.capsule);
  }
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(filler->fillAmount, 0);
  EXPECT_FALSE(std::isnan(pad->progress));
}

}  // namespace
}  // namespace woodyard::production_test::carry
