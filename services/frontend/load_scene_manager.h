// LoadSceneManager: the splash's hand-over. `delay` seconds of game time after its start step it
// loads the scene named `sceneName` in the background, replacing the splash, and lets it become
// active as soon as it has loaded.
//
// One load at a time: a LoadScene call while its load is still under way starts nothing (a second
// load of the same scene would replace the first one's scene right after it became active).
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_loading.h"

namespace woodyard {

class LoadSceneManager : public engine::Component {
 public:
  float delay = 3.0f;
  std::string sceneName = "MainMenu";

  void Start() override;
  void LoadScene();

  bool isLoading() const { return loading_ && !loading_->isDone(); }

 private:
  std::shared_ptr<engine::AsyncOperation> loading_;
};

}  // namespace woodyard
