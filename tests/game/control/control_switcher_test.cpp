// Control switch: the start step, the order of deactivation and activation, the two switches with
// their model swap, snaps, tool buttons and tutorial steps, and the buttons hiding while driving.
#include "game/control/control_switcher.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/controlled_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_animation.h"
#include "game/control/control_test_support.h"
#include "game/control/default_tool_selector.h"
#include "game/control/reset_transform.h"
#include "game/progression/tutorial_manager.h"

namespace woodyard::test {
namespace {

using engine::Vec3;

// Records every control call into a shared journal.
class RecordingControllable : public Controllable {
 public:
  // Points at the fixture's list and is not owned. It has to be set before the first control call,
  // because both overrides write through it unchecked.
  std::vector<std::string>* journal = nullptr;
  bool active = false;
  // The base call has to stay: this override does not raise onActivateControl itself, and the
  // tutorial test listens to that event to learn when control changes hands.
  void ActivateControl() override {
    Controllable::ActivateControl();
    active = true;
    journal->push_back("activate " + name());
  }
  void DeactivateControl() override {
    Controllable::DeactivateControl();
    active = false;
    journal->push_back("deactivate " + name());
  }
};

// Both a component and a tool selector, so one object can sit on the tractor and be handed to the
// switch. It only counts the requests, which lets a test tell one selection from two.
class FakeToolsManager : public engine::Component, public DefaultToolSelector {
 public:
  int defaultSelections = 0;
  void SelectDefaultTool() override { ++defaultSelections; }
};

// Builds a complete scene for the switch: two recording controllables, a reset spot for each, the
// two player models, the entrance and exit objects, animated tool buttons and a tutorial. Nothing
// has run a frame when a test body begins, so a test can still change the settings that the start
// step reads.
class ControlSwitcherTest : public ControlTest {
 protected:
  ControlSwitcherTest() {
    // The batch stays open until every reference below is assigned; new wiring belongs before
    // EndBatch too.
    world().BeginBatch();
    worker_ = AddControllable("Worker", ControllableType::Player);
    tractor_ = AddControllable("Tractor", ControllableType::Tractor);
    // Both bodies start away from their spots, and the tractor also differs in yaw (70 against
    // 180), so a snap is visible in position and rotation and a missing one is noticed.
    worker_->transform().SetPosition({-4, 0, 0});
    tractor_->transform().SetPosition({10, 0, 10});
    tractor_->transform().SetEulerAngles({0, 70, 0});

    // The spots hang under their own parent, not under the bodies, so they stay put when a body
    // moves.
    engine::GameObject* spots = world().CreateObject("Spots");
    workerSpot_ = world().CreateObject("WorkerSpot", &spots->transform());
    workerSpot_->transform().SetPosition({3, 0, 1});
    tractorSpot_ = world().CreateObject("TractorSpot", &spots->transform());
    tractorSpot_->transform().SetPositionAndRotation({5, 0, 1}, engine::Quat::Euler(0, 180, 0));
    auto* workerReset = worker_->gameObject().AddComponent<ResetTransform>();
    workerReset->target = workerSpot_;
    auto* tractorReset = tractor_->gameObject().AddComponent<ResetTransform>();
    tractorReset->target = tractorSpot_;

    playerModel_ = world().CreateObject("PlayerModel", &worker_->transform());
    seatedModel_ = world().CreateObject("SeatedModel", &tractor_->transform());
    entrance_ = world().CreateObject("Entrance");
    exit_ = world().CreateObject("Exit");

    buttons_ = world().CreateObject("ToolButtons");
    buttons_->AddComponent<engine::RectTransform>();
    auto* animation = buttons_->AddComponent<engine::UiAnimation>();
    engine::UiAnimationClip in;
    in.id = "SlideIn";
    in.kind = engine::UiAnimationKind::SlideFrom;
    in.offset = {300, 0};
    // Copied after the offset is set, so both clips travel the same (300, 0) and differ only in id
    // and kind.
    engine::UiAnimationClip out = in;
    out.id = "SlideOut";
    out.kind = engine::UiAnimationKind::SlideTo;
    animation->animations = {in, out};
    animation_ = animation;

    tractorInput_ = tractor_->gameObject().AddComponent<MovementInput>();
    tools_ = tractor_->gameObject().AddComponent<FakeToolsManager>();

    engine::GameObject* managers = world().CreateObject("Managers");
    tutorial_ = managers->AddComponent<TutorialManager>();
    tutorial_->tutorialData.resize(7);  // the seven steps, without start actions
    switcher_ = managers->AddComponent<ControlSwitcher>();
    // The start step deactivates in the order listed here, which the first test relies on.
    switcher_->controllables = {{ControllableType::Player, worker_},
                                {ControllableType::Tractor, tractor_}};
    switcher_->entrance = entrance_;
    switcher_->exit = exit_;
    switcher_->playerModel = playerModel_;
    switcher_->tractorPlayerModel = seatedModel_;
    switcher_->playerResetTransform = workerReset;
    switcher_->tractorResetTransform = tractorReset;
    switcher_->tractorButtons = buttons_;
    switcher_->tractorInput = tractorInput_;
    switcher_->tractorToolsManager = tools_;
    world().EndBatch();
  }

  // All controllables share one journal, so it shows the order of calls across them and not just
  // per object.
  RecordingControllable* AddControllable(const std::string& name, ControllableType type) {
    auto* c = world().CreateObject(name)->AddComponent<RecordingControllable>();
    c->journal = &journal_;
    c->type = type;
    return c;
  }

  std::vector<std::string> journal_;
  RecordingControllable* worker_;
  RecordingControllable* tractor_;
  engine::GameObject* workerSpot_;
  engine::GameObject* tractorSpot_;
  engine::GameObject* playerModel_;
  engine::GameObject* seatedModel_;
  engine::GameObject* entrance_;
  engine::GameObject* exit_;
  engine::GameObject* buttons_;
  engine::UiAnimation* animation_;
  MovementInput* tractorInput_;
  FakeToolsManager* tools_;
  // Both components sit on the Managers object, so destroying that object leaves this pointer and
  // `switcher_` unusable.
  TutorialManager* tutorial_;
  ControlSwitcher* switcher_;
};

TEST_F(ControlSwitcherTest, StartDeactivatesAllThenActivatesTheDefault) {
  Frames(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"deactivate Worker", "deactivate Tractor",
                                                "activate Worker"}));
  EXPECT_EQ(switcher_->currentControllable.get(), worker_);
  EXPECT_EQ(engine::ControlledObject::Get(), &worker_->gameObject());

  // Asking for the type already in control must do nothing, not even a deactivate and activate
  // pair.
  journal_.clear();
  switcher_->SetControllable(ControllableType::Player);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(switcher_->GetControllable(ControllableType::Tractor), tractor_);
}

TEST_F(ControlSwitcherTest, DefaultTractorStartsInTheTractor) {
  // Has to be set before the first frame, which is when the start step reads it.
  switcher_->defaultControllableType = ControllableType::Tractor;
  Frames(1);
  EXPECT_TRUE(tractor_->active);
  EXPECT_FALSE(worker_->active);
}

TEST_F(ControlSwitcherTest, IntoTheTractorSwapsModelsSnapsTheWorkerAndSlidesTheButtonsIn) {
  Frames(1);
  journal_.clear();
  // The checks below run with no frame in between, so the hand-over, model swap, snap and slide
  // start must all happen inside this call.
  switcher_->SwithControlToTractor();
  EXPECT_EQ(journal_, (std::vector<std::string>{"deactivate Worker", "activate Tractor"}));
  EXPECT_TRUE(seatedModel_->activeSelf());
  EXPECT_FALSE(playerModel_->activeSelf());
  EXPECT_FALSE(entrance_->activeSelf());
  EXPECT_TRUE(exit_->activeSelf());
  EXPECT_EQ(worker_->transform().position(), (Vec3{3, 0, 1}));
  EXPECT_TRUE(buttons_->activeSelf());
  EXPECT_TRUE(animation_->IsPlaying("SlideIn"));
  EXPECT_EQ(engine::ControlledObject::Get(), &tractor_->gameObject());

  // Again while driving: no second hand-over, but the rest repeats.
  journal_.clear();
  // Moved off the spot so that the second call has to snap the worker again for the position check
  // to hold.
  worker_->transform().SetPosition({0, 0, 0});
  Frames(30);
  switcher_->SwithControlToTractor();
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(worker_->transform().position(), (Vec3{3, 0, 1}));
  EXPECT_TRUE(animation_->IsPlaying("SlideIn"));
}

TEST_F(ControlSwitcherTest, OutOfTheTractorSnapsItOnlyWhenAskedAndSelectsTheDefaultTool) {
  Frames(1);
  switcher_->SwithControlToTractor();
  journal_.clear();
  // False leaves the tractor where it was parked, at (10, 0, 10) and not at its spot (5, 0, 1).
  switcher_->SwithControlToPlayer(false);
  EXPECT_EQ(journal_, (std::vector<std::string>{"deactivate Tractor", "activate Worker"}));
  EXPECT_EQ(tractor_->transform().position(), (Vec3{10, 0, 10}));
  EXPECT_FALSE(seatedModel_->activeSelf());
  EXPECT_TRUE(playerModel_->activeSelf());
  EXPECT_TRUE(entrance_->activeSelf());
  EXPECT_FALSE(exit_->activeSelf());
  EXPECT_FALSE(buttons_->activeSelf());
  // Entering the tractor selected no tool; the single selection comes from leaving it.
  EXPECT_EQ(tools_->defaultSelections, 1);

  switcher_->SwithControlToTractor();
  switcher_->SwithControlToPlayer(true);
  EXPECT_EQ(tractor_->transform().position(), (Vec3{5, 0, 1}));
  // The snap copies the spot's rotation as well, turning the tractor from yaw 70 to 180.
  EXPECT_NEAR(tractor_->transform().eulerAngles().y, 180.0f, 1e-3f);
  EXPECT_EQ(tools_->defaultSelections, 2);
}

TEST_F(ControlSwitcherTest, TutorialStepsAdvanceAroundTheSwitchAtZeroAndFour) {
  tutorial_->SetIsTutorial(true);
  Frames(1);
  // The index each controllable sees as it takes control tells before from after.
  std::vector<int> seenByTractor;
  std::vector<int> seenByWorker;
  tractor_->onActivateControl.Add([&] { seenByTractor.push_back(tutorial_->tutorialIndex); });
  worker_->onActivateControl.Add([&] { seenByWorker.push_back(tutorial_->tutorialIndex); });

  // An index advances only for the right pair of step and direction: entering at 0 gives 1 and
  // leaving at 4 gives 5. Entering at 4 or leaving at 0 changes nothing.
  struct Case {
    bool intoTractor;
    int indexBefore;
    int indexAfter;
    int seen;  // the index when control changed hands
  } cases[] = {
      {true, 0, 1, 0},   // advanced after the switch
      {false, 4, 5, 5},  // advanced before the switch
      {true, 2, 2, 2},  {false, 2, 2, 2}, {true, 4, 4, 4}, {false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Puts control on the opposite side first, since a switch to the side already in control hands
    // nothing over and `seen` would stay empty. The lists are cleared and the index is set only
    // after this, because this call can itself trigger the listeners.
    switcher_->SetControllable(c.intoTractor ? ControllableType::Player
                                             : ControllableType::Tractor);
    seenByTractor.clear();
    seenByWorker.clear();
    tutorial_->tutorialIndex = c.indexBefore;
    if (c.intoTractor) {
      switcher_->SwithControlToTractor();
    } else {
      switcher_->SwithControlToPlayer(false);
    }
    EXPECT_EQ(tutorial_->tutorialIndex, c.indexAfter) << c.intoTractor << " at " << c.indexBefore;
    const std::vector<int>& seen = c.intoTractor ? seenByTractor : seenByWorker;
    // ASSERT, because the next line reads the first element.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], c.seen) << c.intoTractor << " at " << c.indexBefore;
  }

  // A finished tutorial is never touched.
  tutorial_->SetIsTutorial(false);
  // Makes sure the worker has control, so the switch below is a real entry at index 0, the case
  // that advanced to 1 while the tutorial was on.
  switcher_->SwithControlToPlayer(false);
  tutorial_->tutorialIndex = 0;
  switcher_->SwithControlToTractor();
  EXPECT_EQ(tutorial_->tutorialIndex, 0);
}

TEST_F(ControlSwitcherTest, WithoutTutorialOrToolsTheSwitchesStillWork) {
  world().Destroy(&tutorial_->gameObject());  // takes the switch with it: use a fresh one
  world().BeginBatch();
  // Only `controllables` is filled in; the models, buttons, reset transforms, tutorial and tools
  // keep their defaults, and both switches must still hand control over.
  auto* switcher = world().CreateObject("Switch")->AddComponent<ControlSwitcher>();
  switcher->controllables = {{ControllableType::Player, worker_},
                             {ControllableType::Tractor, tractor_}};
  world().EndBatch();
  Frames(1);
  switcher->SwithControlToTractor();
  // Asks for the tractor snap although this switch was given no reset transform.
  switcher->SwithControlToPlayer(true);
  EXPECT_TRUE(worker_->active);
  EXPECT_FALSE(tractor_->active);
}

TEST_F(ControlSwitcherTest, ToolButtonsHideWhileTheTractorDrives) {
  Frames(1);
  switcher_->SwithControlToTractor();
  ASSERT_TRUE(tractorInput_->enabled());
  // The stick keeps its position until it is set again, and one frame is enough for the buttons to
  // react in either direction.
  Stick({0, 1});
  Frames(1);
  EXPECT_FALSE(buttons_->activeSelf());
  Stick({0, 0});
  Frames(1);
  EXPECT_TRUE(buttons_->activeSelf());

  // On foot nothing here touches the buttons.
  switcher_->SwithControlToPlayer(false);
  // Leaving the tractor hid the buttons, so they are shown by hand; if the per-frame rule still
  // applied on foot, it could change them within the next two frames.
  buttons_->SetActive(true);
  Frames(2);
  EXPECT_TRUE(buttons_->activeSelf());
}

TEST_F(ControlSwitcherTest, UnknownTypeLeavesControlWhereItIs) {
  // Drops the tractor, which is listed second. The lookup table is built from this list in Awake,
  // so Awake is called again to pick up the change.
  switcher_->controllables.pop_back();  // no tractor
  switcher_->Awake();
  Frames(1);
  journal_.clear();
  // The lookup has to fail before the current controllable is deactivated; otherwise the worker
  // would lose control with nobody taking over.
  switcher_->SetControllable(ControllableType::Tractor);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(switcher_->currentControllable.get(), worker_);
  EXPECT_TRUE(worker_->active);
  EXPECT_TRUE(log_.Contains("no controllable of type Tractor is registered"));
}

TEST_F(ControlSwitcherTest, SecondEntryOfATypeIsIgnoredWithALogLine) {
  // Three entries but two types: the first entry for a type wins, so Player still maps to the
  // worker and the table holds two.
  switcher_->controllables.push_back({ControllableType::Player, tractor_});
  switcher_->Awake();
  EXPECT_EQ(switcher_->controllableDictionary.size(), 2u);
  EXPECT_EQ(switcher_->GetControllable(ControllableType::Player), worker_);
  EXPECT_TRUE(log_.Contains("a second controllable of type Player is ignored"));
}

// The real controllers: only the controlled one has its input and rig on.
class ControlSwitcherWithControllersTest : public ControlTest {};

// Uses real controllers in place of the recorders, so the hand-over is judged by its effects:
// which input is enabled, which rig is active and which body moves.
TEST_F(ControlSwitcherWithControllersTest, ExactlyOneInputAndRigAreOn) {
  MakeGround();
  ControlBody worker = MakeBody("Worker", {0, 0, 0});
  ControlBody tractor = MakeBody("Tractor", {6, 0, 0}, ControllableType::Tractor);
  world().BeginBatch();
  auto* switcher = world().CreateObject("Managers")->AddComponent<ControlSwitcher>();
  switcher->controllables = {{ControllableType::Player, worker.controller},
                             {ControllableType::Tractor, tractor.controller}};
  world().EndBatch();
  Frames(1);
  EXPECT_TRUE(worker.input->enabled());
  EXPECT_TRUE(worker.rig->gameObject().activeSelf());
  EXPECT_FALSE(tractor.input->enabled());
  EXPECT_FALSE(tractor.rig->gameObject().activeSelf());

  // A stick held through the switch drives the tractor from its first frame.
  Stick({0, 1});
  Frames(30);
  const Vec3 workerAt = worker.object->transform().position();
  EXPECT_GT(workerAt.z, 0.2f);
  switcher->SwithControlToTractor();
  // Checked before any further frame, so taking control must itself read the held stick without
  // waiting for a new movement.
  EXPECT_TRUE(tractor.input->_movementInputDetected);
  Frames(30);
  // Compared exactly, without a tolerance: once control is gone the worker must not drift, even
  // though it was moving when the switch came.
  EXPECT_EQ(worker.object->transform().position(), workerAt);
  EXPECT_GT(tractor.object->transform().position().z, 0.2f);
  EXPECT_FALSE(worker.input->enabled());
  EXPECT_TRUE(tractor.rig->gameObject().activeSelf());
  EXPECT_FALSE(worker.rig->gameObject().activeSelf());
}

}  // namespace
}  // namespace woodyard::test
