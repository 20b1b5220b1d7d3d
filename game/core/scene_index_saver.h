// SceneIndexSaver: remembers which region scene was played last, under "SceneIndex" in the typed
// save file, and can load it again.
#pragma once

#include "engine/core/component.h"

namespace woodyard {

class SceneIndexSaver : public engine::Component {
 public:
  static constexpr const char* SceneIndexSaveId = "SceneIndex";

  bool saveOnStart = false;

  // Saves the active scene's build index.
  static void SaveCurrentSceneIndex();
  // The saved index; without one, the scene after the active one.
  static int GetSavedSceneIndex();
  // Loads the saved scene unless it is the active one; an index outside the build list is logged.
  static void LoadSavedScene();

  void Start() override;
};

}  // namespace woodyard
