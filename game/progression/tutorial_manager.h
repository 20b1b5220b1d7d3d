// TutorialManager: the scene's guided first session. This holds what the step triggers elsewhere
// use (the instance, the pending flag, the step index, NextTutorial); the steps, their start
// actions and the guide line are filled in with the tutorial itself.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class Resource;

class TutorialManager : public engine::Component {
 public:
  static constexpr const char* kIsTutorialKey = "isTutorial";

  // Set at creation; the last manager created wins.
  static inline engine::Ref<TutorialManager> instance;

  // The current step; never saved.
  int tutorialIndex = 0;
  // Items dropped by trees during steps 1 to 3; only grows during the scene.
  std::vector<engine::Ref<Resource>> tutorialResources;

  // Pending while the preferences int "isTutorial" (default 1) is 1.
  bool isTutorial() const;
  void SetIsTutorial(bool value);

  // Leaves the current step and goes on to the next.
  void NextTutorial();

  // The step triggers: the current manager while its tutorial is pending and at a step from
  // `first` to `last`; null otherwise (no manager, tutorial done, another step).
  static TutorialManager* AtSteps(int first, int last);
  static TutorialManager* AtStep(int step) { return AtSteps(step, step); }
  // Goes on to the next step when the tutorial is at `step`; true when it did.
  static bool CompleteStep(int step);

  void Awake() override;
};

}  // namespace woodyard
