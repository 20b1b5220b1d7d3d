// Scene loading: what the world needs from the assets layer to build a scene from its file
// (SceneProvider), and the handle of an asynchronous load (AsyncOperation). The world's scene
// methods (LoadScene, LoadSceneAsync, ResetActiveScene) are defined in scene_loading.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

class Scene;

// Builds scenes from files; the assets layer provides it.
class SceneProvider {
 public:
  virtual ~SceneProvider() = default;
  virtual int SceneCount() const = 0;
  virtual std::string SceneNameAt(int buildIndex) const = 0;
  virtual int BuildIndexOf(std::string_view name) const = 0;  // -1 when not in the build list
  // Fills `scene` (inside a lifecycle batch); false when the file could not be loaded.
  virtual bool Populate(const std::string& sceneFile, Scene& scene) = 0;
  virtual std::string SceneFileAt(int buildIndex) const = 0;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  Event<> completed;

 private:
  friend class World;
  float progress_ = 0;
  bool done_ = false;
  int framesLoading_ = 0;
  std::string file;
  std::string name;
  int buildIndex = -1;
};

}  // namespace engine
