// SceneLoader: a loading screen. Each time it is enabled it waits one frame, then loads the scene
// its `sceneName` names in the background with activation held back, and releases activation once
// the load has reached 0.9 and:
//  - a gameplay loader (`isGamePlay`): at least `Duration` seconds of game time have passed since
//    the load began; meanwhile it counts its percentage text ("000%" to "099%", then "100%") and
//    its slider from 0 to 100 over `Duration`;
//  - a menu loader: `ActivateScene` was called (a button); it shows no progress.
//
// One load per loader: enabled again while its load is still under way (it was hidden and shown),
// it goes on watching that load instead of starting a second one of the same scene.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_loading.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace woodyard {

class SceneLoader : public engine::Component {
 public:
  // The scene loaded is the one named exactly like the member.
  enum class SceneName { Menu = 0, GamePlayEnv1 = 1 };
  static const char* NameOf(SceneName scene);

  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Slider> loadingSlider;
  float Duration = 3.0f;
  float current = 0.0f;
  float total = 100.0f;
  bool startLoading = false;
  bool isGamePlay = false;
  SceneName sceneName = SceneName::Menu;
  float loadingStartTime = 0.0f;
  bool isLoading = false;

  void ActivateScene();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine LoadRoutine();
  // A gameplay loader after Duration seconds of game time, a menu loader after ActivateScene.
  bool ActivationReleased() const;
  void ShowProgress(float value, int shownPercent);

  std::shared_ptr<engine::AsyncOperation> operation_;
  int shownPercent_ = -1;  // what the text says, so it is rewritten only when it changes
};

}  // namespace woodyard
