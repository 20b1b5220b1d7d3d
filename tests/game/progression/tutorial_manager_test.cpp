// Tutorial: the step flow (start actions bound to their step, the end after the last step, the
// restart at every scene start while pending), the scene-bound check, the guide line, the two
// markers and the hand pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "game/production/choppable.h"
#include "game/production/resource.h"
#include "game/progression/tutorial_manager.h"
#include "game/progression/tutorial_markers.h"
#include "tests/game/core/core_test_support.h"
#include "tests/support/vec_expect.h"

namespace woodyard {
namespace {

// The tests build a TutorialManager with numbered steps and move it on through NextTutorial,
// CheckTutorial and CompleteStep, or set its index directly to begin at a later step. Time passes
// only through Frames and Seconds, so start delays, camera pans and the markers' checks run at
// known moments. The preference behind kIsTutorialKey is the state that outlives a scene change,
// while the step index starts again from zero. The marker tests share the same manager and check
// that a marker ends just the step it belongs to.
class TutorialTest : public test::GameTest {
 protected:
  // A manager with `steps` steps, each counting its start and end events.
  TutorialManager* MakeTutorial(int steps, float startDelay = 0.5f) {
    tutorial = world().CreateObject("Tutorial")->AddComponent<TutorialManager>();
    // The counters are cleared on each call, so a test that makes a second tutorial after
    // NextWorld counts that scene's events alone.
    starts.assign(static_cast<size_t>(steps), 0);
    ends.assign(static_cast<size_t>(steps), 0);
    // The list gets its full size before listeners are added, so the step references taken in the
    // loop stay valid.
    tutorial->tutorialData.resize(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
      TutorialData& step = tutorial->tutorialData[static_cast<size_t>(i)];
      step.startDelay = startDelay;
      // The listeners keep the step number and not a reference to a counter, because assign may
      // move the counters when the method is called again.
      step.onTutorialStepStart.AddListener([this, i] { ++starts[static_cast<size_t>(i)]; });
      step.onTutorialStepEnd.AddListener([this, i] { ++ends[static_cast<size_t>(i)]; });
    }
    return tutorial;
  }
  // The default of -1 tells a preference that was never written from the 0 that marks a finished
  // tutorial.
  int Pref() const { return engine::Preferences::GetInt(TutorialManager::kIsTutorialKey, -1); }

  TutorialManager* tutorial = nullptr;
  std::vector<int> starts, ends;
};

TEST_F(TutorialTest, AStepStartsAfterItsDelayAndEachStepIsLeftInTurn) {
  MakeTutorial(3);
  Frames(1);
  EXPECT_EQ(tutorial->tutorialIndex, 0);
  EXPECT_EQ(starts[0], 0) << "the start waits for the delay";
  // 0.6 seconds is just past the step's delay of 0.5.
  Seconds(0.6f);
  EXPECT_EQ(starts[0], 1);

  tutorial->NextTutorial();
  EXPECT_EQ(ends[0], 1);
  EXPECT_EQ(tutorial->tutorialIndex, 1);
  Seconds(0.6f);
  // Step 1 waits for its own delay after step 0 is left, and step 2 has not been reached.
  EXPECT_EQ(starts, (std::vector<int>{1, 1, 0}));
}

TEST_F(TutorialTest, AStepLeftBeforeItsDelayDropsItsStartActions) {
  MakeTutorial(3, /*startDelay=*/1.0f);
  // Only step 0 has a line, so a line enabled at the end could come from nothing but its dropped
  // start.
  tutorial->tutorialData[0].hasLine = true;
  Frames(1);
  tutorial->NextTutorial();  // step 0 left at once
  Seconds(0.5f);
  tutorial->NextTutorial();  // step 1 left before its start too
  // Step 0 would have started at about 1.0 seconds and step 1 at about 1.5. The wait runs to 2.5,
  // so a start that was still pending for either would have fired by now.
  Seconds(2.0f);
  EXPECT_EQ(starts, (std::vector<int>{0, 0, 1})) << "only the step still current starts, once";
  EXPECT_FALSE(tutorial->enableLineRenderer) << "step 0's line is not drawn for step 2";
}

TEST_F(TutorialTest, TheLastStepClearsTheFlagAndNothingReadsPastIt) {
  MakeTutorial(2, 0.0f);
  Frames(1);
  tutorial->NextTutorial();
  EXPECT_TRUE(tutorial->isTutorial());
  tutorial->NextTutorial();
  EXPECT_EQ(Pref(), 0);
  // The index ends at the number of steps, one past the last. There is no current step from here
  // on, so code that reads currentTutorial has to accept null.
  EXPECT_EQ(tutorial->tutorialIndex, 2);
  EXPECT_EQ(tutorial->currentTutorial(), nullptr);
  tutorial->NextTutorial();
  // The number matches the index, which would normally end the step. It must do nothing here,
  // because no step 2 exists.
  tutorial->CheckTutorial(2);
  EXPECT_EQ(tutorial->tutorialIndex, 2);
  EXPECT_EQ(ends, (std::vector<int>{1, 1}));
}

TEST_F(TutorialTest, EverySceneStartReplaysFromStepZeroWhileThePrefIsOne) {
  MakeTutorial(3, 0.0f);
  Frames(1);
  tutorial->NextTutorial();
  tutorial->NextTutorial();
  ASSERT_EQ(tutorial->tutorialIndex, 2);

  NextWorld();  // the region loaded again, the tutorial still pending
  MakeTutorial(3, 0.0f);
  Frames(2);
  // The step index is not carried over: the last scene had reached step 2, and this one begins at
  // 0 again.
  EXPECT_EQ(tutorial->tutorialIndex, 0);
  // The counters were reset with the new tutorial, so this 1 is step 0 starting again in the new
  // scene.
  EXPECT_EQ(starts[0], 1);

  engine::Preferences::SetInt(TutorialManager::kIsTutorialKey, 0);
  NextWorld();
  MakeTutorial(3, 0.0f);
  Frames(2);
  EXPECT_EQ(starts[0], 0) << "a finished tutorial stays idle";
}

TEST_F(TutorialTest, EmptyTutorialDataEndsTheTutorialAtOnce) {
  MakeTutorial(0);
  Frames(1);
  // With no steps there is nothing that could clear the flag later, so it is cleared at the start.
  // Otherwise the tutorial would stay pending for good.
  EXPECT_EQ(Pref(), 0);
  tutorial->NextTutorial();
  EXPECT_EQ(tutorial->tutorialIndex, 0);
}

TEST_F(TutorialTest, ACheckOnlyEndsTheStepItNames) {
  MakeTutorial(5, 0.0f);
  Frames(1);
  // Set by hand to begin at step 3 without ending the steps before it, so the counters show just
  // what the checks do.
  tutorial->tutorialIndex = 3;
  tutorial->CheckTutorial(2);
  EXPECT_EQ(tutorial->tutorialIndex, 3);
  tutorial->CheckTutorial(3);
  EXPECT_EQ(tutorial->tutorialIndex, 4);
  EXPECT_EQ(ends[3], 1);
}

TEST_F(TutorialTest, APanShowsItsCameraForItsDurationThenRaisesItsEnd) {
  MakeTutorial(2, 0.0f);
  engine::GameObject* cam = world().CreateObject("PanCam");
  // The camera starts inactive, so its becoming active can only come from the pan.
  cam->SetActive(false);
  TutorialData& step = tutorial->tutorialData[0];
  step.cameraPanOnStart = true;
  step.cameraPanDuration = 1.0f;
  step.virtualCamera = cam->AddComponent<engine::VirtualCamera>();
  int panEnds = 0;
  step.onCamPanEnd.AddListener([&] { ++panEnds; });
  Frames(2);
  EXPECT_TRUE(cam->activeSelf());
  tutorial->NextTutorial();  // leaving the step does not cut its pan short
  // 0.5 and then 0.6 seconds stay just below and just above the pan's duration of 1 second. Step 1
  // is current by then, so the pan must keep its own step's data.
  Seconds(0.5f);
  EXPECT_TRUE(cam->activeSelf());
  Seconds(0.6f);
  EXPECT_FALSE(cam->activeSelf());
  EXPECT_EQ(panEnds, 1);
}

TEST_F(TutorialTest, TheGuideLineFollowsTheCurrentStepsEndPoints) {
  // The long delay of 5 seconds holds for step 1, which lets the test see its line long before its
  // start. Step 0 gets no delay further down.
  MakeTutorial(3, 5.0f);
  auto* line = world().CreateObject("Line")->AddComponent<engine::LineRenderer>();
  line->SetEnabled(false);
  tutorial->lineRenderer = line;
  auto point = [&](const char* name, engine::Vec3 at) {
    engine::GameObject* o = world().CreateObject(name);
    o->transform().SetPosition(at);
    return engine::TransformRef(o);
  };
  // Step 2 is left without a line, so that the test can also see the line switched off.
  for (int i = 0; i < 2; ++i) {
    TutorialData& s = tutorial->tutorialData[static_cast<size_t>(i)];
    s.hasLine = true;
    s.lineStart = point("Start", {float(i), 0, 0});
    s.lineEnd = point("End", {float(i), 0, 10});
  }
  tutorial->tutorialData[0].startDelay = 0;
  Frames(2);
  ASSERT_TRUE(line->enabled());
  test::ExpectNear(line->GetPosition(0), {0, 0, 0}, "line point");
  test::ExpectNear(line->GetPosition(1), {0, 0, 10}, "line point");

  // The end point is moved after the line is shown. The line has to read its points again each
  // frame, or it would stay behind a moving target.
  tutorial->tutorialData[0].lineEnd->SetPosition({3, 0, 3});
  Frames(1);
  test::ExpectNear(line->GetPosition(1), {3, 0, 3}, "line point");

  tutorial->NextTutorial();  // step 1 has a line too: followed before its delay ends
  Frames(1);
  test::ExpectNear(line->GetPosition(0), {1, 0, 0}, "line point");
  tutorial->NextTutorial();  // step 2 has none
  Frames(1);
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(tutorial->enableLineRenderer);
}

TEST_F(TutorialTest, TheTreeMarkerEndsStepOneAtTheSecondFelledTree) {
  MakeTutorial(3, 0.0f);
  engine::GameObject* tractor = world().CreateObject("Tractor");
  std::vector<Choppable*> trees;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* t = world().CreateObject("Tree" + std::to_string(i));
    t->transform().SetPosition({float(5 + 5 * i), 0, 0});
    trees.push_back(t->AddComponent<Choppable>());
  }
  engine::GameObject* markerObject = world().CreateObject("TreeMarker");
  markerObject->SetActive(false);
  auto* marker = markerObject->AddComponent<TreeChopTutorial>();
  marker->tractor = tractor;
  for (Choppable* t : trees) marker->tutorialTrees.emplace_back(t);
  Frames(1);
  for (Choppable* t : trees) t->health = 10;
  // The marker is enabled only once step 1 is current, since it is this step that it has to end.
  tutorial->NextTutorial();
  markerObject->SetActive(true);

  trees[0]->health = 0;
  Seconds(3.1f);
  EXPECT_EQ(tutorial->tutorialIndex, 1) << "one felled tree is not enough";
  Seconds(0.6f);
  // The trees stand at x = 5, 10 and 15. With the first one felled, the nearest living tree to the
  // tractor is the second, at x = 10.
  test::ExpectNear(markerObject->transform().position(), {10, 0, 0},
                   "the marker moves to the nearest living tree", 1e-3f);
  trees[1]->health = 0;
  Seconds(3.0f);
  EXPECT_EQ(tutorial->tutorialIndex, 2);
}

// The marker is created inactive, so a test can add its logs first and start the checks by
// enabling it. The index is set to 3, the step this marker ends.
class LogMarkerTest : public TutorialTest {
 protected:
  LogMarkerTest() {
    MakeTutorial(5, 0.0f);
    markerObject = world().CreateObject("LogMarker");
    markerObject->SetActive(false);
    marker = markerObject->AddComponent<VacuumLogsTutorial>();
    marker->tractor = world().CreateObject("Tractor");
    Frames(1);
    tutorial->tutorialIndex = 3;
  }
  // A tutorial log; `stacked` switches its collider off as a stack does.
  void AddLog(bool stacked, engine::Vec3 at = {}) {
    engine::GameObject* o = world().CreateObject("Log");
    o->transform().SetPosition(at);
    auto* item = o->AddComponent<Resource>();
    item->col = o->AddComponent<engine::BoxCollider>();
    // The marker tells stacked logs from loose ones by the collider, so a disabled collider is all
    // a test needs to make a log count as stacked.
    item->col->SetEnabled(!stacked);
    tutorial->tutorialResources.emplace_back(item);
  }
  engine::GameObject* markerObject = nullptr;
  VacuumLogsTutorial* marker = nullptr;
};

TEST_F(LogMarkerTest, ItemsStayingInAStackCountOnce) {
  AddLog(true);
  AddLog(true);
  AddLog(false, {4, 0, 0});
  markerObject->SetActive(true);
  // Long enough for five checks three seconds apart. Adding the two stacked logs at each check
  // would give 10 and end the step.
  Seconds(3.0f * 5 + 0.5f);
  EXPECT_EQ(marker->startCount, 2);
  EXPECT_EQ(tutorial->tutorialIndex, 3) << "two logs seen five times are still two logs";
  EXPECT_TRUE(log_.Contains(VacuumLogsTutorial::kClosestLog));
}

TEST_F(LogMarkerTest, SixStackedLogsEndStepThree) {
  for (int i = 0; i < 6; ++i) AddLog(true);
  AddLog(false);
  markerObject->SetActive(true);
  // Just past the first check at three seconds, so a count that needed a second check would fail
  // here.
  Seconds(3.1f);
  EXPECT_EQ(tutorial->tutorialIndex, 4) << "ended at the item after the sixth, in the first check";
}

TEST_F(LogMarkerTest, AMarkerEnabledAtAnotherStepDoesNotCheck) {
  tutorial->tutorialIndex = 2;
  for (int i = 0; i < 7; ++i) AddLog(true);
  markerObject->SetActive(true);
  // The index is back at the marker's step and seven logs are stacked, so any check would end it.
  // None may run, because the step is looked at when the marker is enabled.
  tutorial->tutorialIndex = 3;
  Seconds(10.0f);
  EXPECT_EQ(tutorial->tutorialIndex, 3);
}

TEST_F(TutorialTest, TheHandSwapsItsSpritesWhileEnabled) {
  engine::GameObject* o = world().CreateObject("Hand");
  o->SetActive(false);
  auto* image = o->AddComponent<engine::Image>();
  auto* hand = o->AddComponent<TutHand>();
  hand->handSprite = "hand_up";
  hand->handSprite2 = "hand_down";
  // Enabled only after both sprites are set, so the first one is there when the swapping begins.
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(image->sprite, "hand_up");
  Seconds(0.25f);
  EXPECT_EQ(image->sprite, "hand_down");
  Seconds(0.25f);
  EXPECT_EQ(image->sprite, "hand_up");
  o->SetActive(false);
  // Two swap times pass while the object is inactive. The sprite must stay as it was.
  Seconds(0.5f);
  EXPECT_EQ(image->sprite, "hand_up");
}

class TutorialStepTriggerTest : public test::GameTest {};

// A step completes only while the tutorial is pending and at that step; no manager is a no-op.
TEST_F(TutorialStepTriggerTest, StepTriggersFireOnlyAtTheirStepWhileTheTutorialIsPending) {
  // Callers may report a step in a scene without a tutorial, so the missing manager gives false
  // and null instead of an error.
  EXPECT_FALSE(TutorialManager::CompleteStep(0)) << "no manager: a no-op";
  EXPECT_EQ(TutorialManager::AtSteps(0, 9), nullptr);

  TutorialManager* tutorial = world().CreateObject("Tutorial")->AddComponent<TutorialManager>();
  tutorial->tutorialData.resize(7);  // the seven steps, without start actions
  struct Case {
    bool pending;
    int index;
    int step;  // asked to complete
    bool completes;
  };
  const Case cases[] = {
      {true, 2, 2, true},
      {true, 2, 3, false},
      {true, 3, 2, false},
      {false, 2, 2, false},  // a finished tutorial is never touched
  };
  for (const Case& c : cases) {
    // Each case sets both the flag and the index, so a step completed by one case has no effect on
    // the next.
    tutorial->SetIsTutorial(c.pending);
    tutorial->tutorialIndex = c.index;
    EXPECT_EQ(TutorialManager::CompleteStep(c.step), c.completes) << c.index << " " << c.step;
    // A completed step moves the index on by exactly one, from 2 to 3 in the first case. A refused
    // one leaves it alone.
    EXPECT_EQ(tutorial->tutorialIndex, c.completes ? c.index + 1 : c.index);
  }

  struct Range {
    bool pending;
    int index;
    bool inside;  // steps 1 to 3
  };
  // Both ends of the range belong to it: 1 and 3 are inside, 0 and 4 are not. Index 2 fails in the
  // last entry because the tutorial is no longer pending.
  const Range ranges[] = {
      {true, 0, false}, {true, 1, true}, {true, 3, true}, {true, 4, false}, {false, 2, false},
  };
  for (const Range& r : ranges) {
    tutorial->SetIsTutorial(r.pending);
    tutorial->tutorialIndex = r.index;
    EXPECT_EQ(TutorialManager::AtSteps(1, 3), r.inside ? tutorial : nullptr) << r.index;
  }
}

}  // namespace
}  // namespace woodyard
