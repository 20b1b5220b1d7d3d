// TutorialManager: the guided first session of a region. The steps are authored in the scene; the
// step index lives only in memory and starts at 0 at every scene start, while the preferences
// flag "isTutorial" says whether the tutorial is still pending (cleared after the last step).
// Gameplay code elsewhere tests the flag and the index when the awaited action happens and calls
// NextTutorial. A step's start actions (camera pan, guide line, start event) run `startDelay`
// seconds of real time after it becomes current; they belong to that step and are dropped when
// it is left first, so a step never runs another's start actions and nothing reads past the last
// step.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class LineRenderer;
class VirtualCamera;
}  // namespace engine

namespace woodyard {

class Resource;

struct TutorialData {
  // Move-only: the events hold listeners, and the loader must not try to stage a copy.
  TutorialData() = default;
  TutorialData(TutorialData&&) noexcept = default;
  TutorialData& operator=(TutorialData&&) noexcept = default;
  TutorialData(const TutorialData&) = delete;
  TutorialData& operator=(const TutorialData&) = delete;

  float startDelay = 0;  // seconds of real time
  bool hasLine = false;
  engine::TransformRef lineStart;
  engine::TransformRef lineEnd;
  bool cameraPanOnStart = false;
  engine::Ref<engine::VirtualCamera> virtualCamera;
  float cameraPanDuration = 0;  // seconds of real time
  engine::WiredEvent<> onCamPanEnd;
  engine::WiredEvent<> onTutorialStepStart;
  engine::WiredEvent<> onTutorialStepEnd;
};

class TutorialManager : public engine::Component {
 public:
  static constexpr const char* kIsTutorialKey = "isTutorial";
  static constexpr const char* kStartEvent = "Tutorial_Start";
  static constexpr const char* kCompleteEvent = "Tutorial_Complete";

  // Set at creation; the last manager created wins.
  static inline engine::Ref<TutorialManager> instance;

  // The current step; never saved.
  int tutorialIndex = 0;
  std::vector<TutorialData> tutorialData;
  engine::Ref<engine::LineRenderer> lineRenderer;
  bool enableLineRenderer = false;
  // Items dropped by trees during steps 1 to 3; only grows during the scene.
  std::vector<engine::Ref<Resource>> tutorialResources;

  // Pending while the preferences int "isTutorial" (default 1) is 1.
  bool isTutorial() const;
  void SetIsTutorial(bool value);
  // Null once the tutorial is past its last step.
  TutorialData* currentTutorial();

  // Leaves the current step and starts the next, or ends the tutorial after the last one.
  void NextTutorial();
  // NextTutorial when the tutorial is pending and `index` is the current step.
  void CheckTutorial(int index);
  void StartTutorial();
  void EndTutorial();

  // The step triggers: the current manager while its tutorial is pending and at a step from
  // `first` to `last`; null otherwise (no manager, tutorial done, another step).
  static TutorialManager* AtSteps(int first, int last);
  static TutorialManager* AtStep(int step) { return AtSteps(step, step); }
  // Goes on to the next step when the tutorial is at `step`; true when it did.
  static bool CompleteStep(int step);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void RunStartActions(int step);
  void Pan(TutorialData& step);

  engine::Tween startCall_;  // the current step's pending start actions
};

}  // namespace woodyard
