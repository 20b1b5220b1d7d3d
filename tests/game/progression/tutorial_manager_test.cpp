// TutorialManager's step triggers: a step completes only while the tutorial is pending and at
// that step, and nothing happens without a manager.
#include "game/progression/tutorial_manager.h"

#include <gtest/gtest.h>

#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

class TutorialManagerTest : public test::GameTest {};

TEST_F(TutorialManagerTest, StepTriggersFireOnlyAtTheirStepWhileTheTutorialIsPending) {
  EXPECT_FALSE(TutorialManager::CompleteStep(0)) << "no manager: a no-op";
  EXPECT_EQ(TutorialManager::AtSteps(0, 9), nullptr);

  TutorialManager* tutorial = world().CreateObject("Tutorial")->AddComponent<TutorialManager>();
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
    tutorial->SetIsTutorial(c.pending);
    tutorial->tutorialIndex = c.index;
    EXPECT_EQ(TutorialManager::CompleteStep(c.step), c.completes) << c.index << " " << c.step;
    EXPECT_EQ(tutorial->tutorialIndex, c.completes ? c.index + 1 : c.index);
  }

  struct Range {
    bool pending;
    int index;
    bool inside;  // steps 1 to 3
  };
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
