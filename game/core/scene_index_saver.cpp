// SceneIndexSaver: last played region scene.
#include "game/core/scene_index_saver.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/storage/save_file.h"

namespace woodyard {
namespace {

int ActiveBuildIndex() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  // With no active scene this is -1, which makes the default in GetSavedSceneIndex 0, the first
  // scene of the build list.
  return scene ? scene->buildIndex() : -1;
}

}  // namespace

void SceneIndexSaver::Start() {
  if (saveOnStart) SaveCurrentSceneIndex();
}

void SceneIndexSaver::SaveCurrentSceneIndex() {
  engine::SaveFile::Save(SceneIndexSaveId, ActiveBuildIndex());
}

int SceneIndexSaver::GetSavedSceneIndex() {
  return engine::SaveFile::Load(SceneIndexSaveId, ActiveBuildIndex() + 1);
}

void SceneIndexSaver::LoadSavedScene() {
  const int index = GetSavedSceneIndex();
  // Catches a saved -1 as well as a default past the end: with nothing saved and scene 4 of 5
  // active, the index is 5, equal to the count.
  if (index < 0 || index >= engine::SceneManager::sceneCountInBuildSettings()) {
    engine::Log(
        "[SceneIndexSaver] Saved scene index is out of range or no scenes in Build Settings.");
    return;
  }
  // Loading the active scene would restart it, so that case does nothing.
  if (index != ActiveBuildIndex()) engine::SceneManager::LoadScene(index);
}

}  // namespace woodyard
