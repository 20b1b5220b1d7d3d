// LoadSceneManager: the timed load of the scene after the splash.
#include "services/frontend/load_scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace woodyard {

void LoadSceneManager::Start() {
  engine::Ref<LoadSceneManager> self(this);
  // The call is linked to this component and also checks the reference when it fires, so a manager
  // destroyed during the delay starts no load.
  engine::Tweens::DelayedCall(delay, [self] {
    if (LoadSceneManager* manager = self.get()) manager->LoadScene();
  }).SetLink(*this);
}

void LoadSceneManager::LoadScene() {
  if (isLoading()) {
    engine::Log("LoadSceneManager: '" + sceneName + "' is already loading");
    return;
  }
  // Keeping the operation is what lets isLoading refuse a repeat; once it is done, a further call
  // loads the scene again.
  loading_ = engine::SceneManager::LoadSceneAsync(sceneName);
}

}  // namespace woodyard
