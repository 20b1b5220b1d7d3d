// RegionButton: its start state, the click and the held region load.
#include "game/ui/region_button.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/progression/locked_object.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {
namespace {

// Sets up a map region's lock and marker, then turns a click into a nudge or a held scene load. A
// click is tested in order for a load under way, the current region and a locked region; what is
// left reaches LoadRegion. That method records its button in the static loadingButton, which all
// region buttons share and test before anything else.
constexpr float kPunchDuration = 0.5f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;

}  // namespace

bool RegionButton::IsLoading() {
  return static_cast<bool>(loadingButton);
}

int RegionButton::ActiveBuildIndex() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->buildIndex() : -1;
}

void RegionButton::Start() {
  if (engine::GameObject* lock = lockParent.get()) {
    const PricedLockedObject* region = lockedObject.get();
    // A region with no lock assigned counts as open, so its lock parent is hidden.
    lock->SetActive(region && region->Locked());
  }
  // Comes after the lock test so that the current region hides its lock parent even while its lock
  // is still closed.
  if (sceneIndex == ActiveBuildIndex()) {
    if (engine::GameObject* marker = arrow.get()) marker->SetActive(true);
    if (engine::GameObject* lock = lockParent.get()) lock->SetActive(false);
  }
}

void RegionButton::Punch(engine::GameObject* target) {
  if (!target) return;
  engine::Tweens::PunchScale(target->transform(), {1.1f, 1.1f, 1.1f}, kPunchDuration, kPunchVibrato,
                             kPunchElasticity);
}

void RegionButton::OnClick() {
  if (IsLoading()) return;
  if (sceneIndex == ActiveBuildIndex()) {
    Punch(arrow.get());
    return;
  }
  SoundManager::PlayButtonSound();
  HapticFeedbackManager::TapPeekVibrate();
  const PricedLockedObject* region = lockedObject.get();
  if (!region || !region->Locked()) {
    LoadRegion();
  } else {
    Punch(lockIcon.get());
  }
}

void RegionButton::LoadRegion() {
  const int sceneCount = engine::SceneManager::sceneCountInBuildSettings();
  // Valid indices run from 0 to sceneCount - 1: with 5 scenes, 4 loads and 5 is refused. Returning
  // before loadingButton is set keeps the other buttons usable.
  if (sceneIndex < 0 || sceneIndex >= sceneCount) {
    engine::LogError("RegionButton " + gameObject().Path() + ": scene index " +
                     std::to_string(sceneIndex) + " is outside the build list (" +
                     std::to_string(sceneCount) + " scenes); not loading");
    return;
  }
  if (engine::GameObject* panel = loadingPanel.get()) panel->SetActive(true);
  AdsManager::ShowMrec(kLoadingPlacement);
  sceneLoadOperation = engine::SceneManager::LoadSceneAsync(sceneIndex);
  // Without this the new scene could take over as soon as it is loaded, cutting the hold short.
  sceneLoadOperation->allowSceneActivation = false;
  loadingButton = this;
  // Not linked to this button: closing the map hides it, and the load must still go on.
  std::shared_ptr<engine::AsyncOperation> operation = sceneLoadOperation;
  std::string event = analyticEvent;
  engine::Tweens::DelayedCall(
      kActivationHold,
      [operation, event] {
        if (!event.empty()) TovaAnalysisManager::CustomEvent(event);
        AdsManager::HideMrec();
        operation->allowSceneActivation = true;
      },
      /*realTime=*/true);
}

}  // namespace woodyard
