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

void TutorialManager::Awake() {
  instance = this;
}

}  // namespace woodyard
