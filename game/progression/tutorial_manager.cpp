// TutorialManager: the step flow, the start actions and the guide line.
#include "game/progression/tutorial_manager.h"

#include "engine/core/process_reset.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tweens.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {
namespace {

// Plays the tutorial steps in order. Start begins the first step, a delayed call runs its start
// actions, and NextTutorial ends it and advances tutorialIndex until the list runs out. The
// delayed start compares its captured index with tutorialIndex, so it acts only on the current
// step. A saved preference decides whether Start plays anything and is turned off at the end,
// while Update keeps the guide line on the current step's transforms. The registration below
// clears the static instance on a process reset.
[[maybe_unused]] const int kReset =
    engine::ProcessReset::Register("TutorialManager", [] { TutorialManager::instance.reset(); });

}  // namespace

bool TutorialManager::isTutorial() const {
  // The default of 1 means a player with no saved value gets the tutorial.
  return engine::Preferences::GetInt(kIsTutorialKey, 1) == 1;
}

void TutorialManager::SetIsTutorial(bool value) {
  engine::Preferences::SetInt(kIsTutorialKey, value ? 1 : 0);
}

TutorialData* TutorialManager::currentTutorial() {
  // An index equal to the size means finished: with 3 steps, index 3 yields null, which
  // NextTutorial takes as the end.
  if (tutorialIndex < 0 || tutorialIndex >= static_cast<int>(tutorialData.size())) return nullptr;
  return &tutorialData[static_cast<size_t>(tutorialIndex)];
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

void TutorialManager::Start() {
  if (!isTutorial()) return;
  TovaAnalysisManager::CustomEvent(kStartEvent);
  if (tutorialData.empty()) {
    // Nothing to play: the tutorial is over before it began.
    SetIsTutorial(false);
    EndTutorial();
    return;
  }
  StartTutorial();
}

void TutorialManager::StartTutorial() {
  TutorialData* step = currentTutorial();
  if (!step) return;
  // Killing the earlier call leaves at most one step start pending.
  startCall_.Kill();
  startCall_ = engine::Tweens::DelayedCall(
                   step->startDelay,
                   [self = engine::Ref<TutorialManager>(this), index = tutorialIndex] {
                     if (TutorialManager* manager = self.get()) manager->RunStartActions(index);
                   },
                   /*realTime=*/true)
                   .SetLink(*this);
}

void TutorialManager::RunStartActions(int step) {
  if (step != tutorialIndex) return;  // left meanwhile (NextTutorial kills the call too)
  TutorialData* data = currentTutorial();
  if (!data) return;
  if (data->cameraPanOnStart) Pan(*data);
  // This only raises the flag; Update places the line's points and enables it.
  if (data->hasLine) enableLineRenderer = true;
  data->onTutorialStepStart.Invoke();
}

void TutorialManager::Pan(TutorialData& step) {
  engine::VirtualCamera* camera = step.virtualCamera.get();
  if (camera) camera->gameObject().SetActive(true);
  // The pan's end acts on the step it started with, even once that step is left.
  const size_t index = static_cast<size_t>(&step - tutorialData.data());
  // This call is not kept in startCall_, so NextTutorial does not cancel it and the camera is
  // still switched off when the step is left early.
  engine::Tweens::DelayedCall(
      step.cameraPanDuration,
      [self = engine::Ref<TutorialManager>(this), index,
       cam = engine::Ref<engine::VirtualCamera>(camera)] {
        if (engine::VirtualCamera* c = cam.get()) c->gameObject().SetActive(false);
        TutorialManager* manager = self.get();
        if (manager && index < manager->tutorialData.size())
          manager->tutorialData[index].onCamPanEnd.Invoke();
      },
      /*realTime=*/true)
      .SetLink(*this);
}

void TutorialManager::NextTutorial() {
  TutorialData* step = currentTutorial();
  if (!step) return;  // already past the last step
  // A step left during its start delay never runs its start actions.
  startCall_.Kill();
  step->onTutorialStepEnd.Invoke();
  // The index moves after the end event, so its handlers still see the step being left.
  ++tutorialIndex;
  if (currentTutorial()) {
    StartTutorial();
    return;
  }
  SetIsTutorial(false);
  EndTutorial();
}

void TutorialManager::CheckTutorial(int index) {
  // An index other than the current one is ignored: at step 2, CheckTutorial(1) does nothing.
  if (isTutorial() && index == tutorialIndex) NextTutorial();
}

void TutorialManager::EndTutorial() {
  TovaAnalysisManager::CustomEvent(kCompleteEvent);
}

void TutorialManager::Update() {
  if (!enableLineRenderer) return;
  engine::LineRenderer* line = lineRenderer.get();
  const TutorialData* step = currentTutorial();
  if (!step || !step->hasLine) {
    // Lowering the flag makes later frames return at once until a step with a line raises it
    // again.
    enableLineRenderer = false;
    if (line) line->SetEnabled(false);
    return;
  }
  if (!line) return;
  if (line->positionCount() != 2) line->SetPositionCount(2);
  // Each end is set separately, so one without a transform keeps its last position.
  if (const engine::Transform* start = step->lineStart.get())
    line->SetPosition(0, start->position());
  if (const engine::Transform* end = step->lineEnd.get()) line->SetPosition(1, end->position());
  line->SetEnabled(true);
}

}  // namespace woodyard
