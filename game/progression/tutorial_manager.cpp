// TutorialManager: the pending flag and the step advance. The step flow (start actions, camera
// pans, the end of the tutorial) belongs in NextTutorial once the tutorial steps exist; for now it
// only moves the step index on.
#include "game/progression/tutorial_manager.h"

#include "engine/core/process_reset.h"
#include "engine/storage/preferences.h"

namespace woodyard {
namespace {

[[maybe_unused]] const int kReset =
    engine::ProcessReset::Register("TutorialManager", [] { TutorialManager::instance.reset(); });

}  // namespace

bool TutorialManager::isTutorial() const {
  return engine::Preferences::GetInt(kIsTutorialKey, 1) == 1;
}

void TutorialManager::SetIsTutorial(bool value) {
  engine::Preferences::SetInt(kIsTutorialKey, value ? 1 : 0);
}

void TutorialManager::NextTutorial() {
  ++tutorialIndex;
}

TutorialManager* TutorialManager::AtSteps(int first, int last) {
  TutorialManager* tutorial = instance.get();
  // The index first: isTutorial reads the preferences.
  if (!tutorial || tutorial->tutorialIndex < first || tutorial->tutorialIndex > last)
    return nullptr;
  return tutorial->isTutorial() ? tutorial : nullptr;
}

bool TutorialManager::CompleteStep(int step) {
  TutorialManager* tutorial = AtStep(step);
  if (tutorial) tutorial->NextTutorial();
  return tutorial != nullptr;
}

void TutorialManager::Awake() {
  instance = this;
}

}  // namespace woodyard
