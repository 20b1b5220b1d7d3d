// The world's scene methods: the active scene's reset, loads queued for the start of the next
// frame (plain ones at once, asynchronous ones after a few frames and allowSceneActivation), and
// the SceneManager facade.
#include "engine/core/scene_loading.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// ---------------------------------------------------------------- scenes

void World::TearDownScene(Scene& scene) {
  // The loop walks a copy, so changes to the scene's own root list during destruction cannot
  // invalidate it.
  std::vector<GameObject*> roots = scene.roots_;
  for (GameObject* o : roots) Destroy(o);
  FlushDestroyed();
}

// The order matters: sceneUnloading listeners run while the old scene's objects still exist, then
// the objects go, then the Scene itself. Pointers to the old Scene dangle after this call. The new
// one is held by unique_ptr, so its address stays the same when scenes_ grows.
Scene& World::ResetActiveScene(std::string name, int buildIndex) {
  Scene* old = active_;
  if (old) sceneUnloading.Invoke(*old);
  TearDownScene(*old);
  std::erase_if(scenes_, [old](const auto& s) { return s.get() == old; });
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  active_ = scenes_.back().get();
  return *active_;
}

// True means only that the load was queued. A file that cannot be populated shows up later, as an
// error logged by ActivateLoad.
bool World::QueueLoad(const std::string& file, const std::string& name, int buildIndex,
                      std::shared_ptr<AsyncOperation> async) {
  pendingLoads_.push_back({file, name, buildIndex, std::move(async)});
  return true;
}

bool World::LoadScene(int buildIndex) {
  if (!provider_ || buildIndex < 0 || buildIndex >= provider_->SceneCount()) {
    LogError("Scene with build index " + std::to_string(buildIndex) +
             " couldn't be loaded because it is not in the build list");
    return false;
  }
  return QueueLoad(provider_->SceneFileAt(buildIndex), provider_->SceneNameAt(buildIndex),
                   buildIndex, nullptr);
}

// Without a provider the index is -1, so that case takes the same error path as an unknown name.
bool World::LoadScene(std::string_view name) {
  int index = provider_ ? provider_->BuildIndexOf(name) : -1;
  if (index < 0) {
    LogError("Scene '" + std::string(name) +
             "' couldn't be loaded because it is not in the build list");
    return false;
  }
  return LoadScene(index);
}

bool World::LoadSceneFile(const std::string& path) {
  if (!provider_) {
    LogError("No scene provider to load " + path);
    return false;
  }
  // The empty name makes ActivateLoad derive one from the path, and -1 marks a scene that has no
  // place in the build list.
  return QueueLoad(path, "", -1, nullptr);
}

// The result is never null. For a bad index it comes back with done_ already set, so a loop
// waiting on isDone() ends at once, but progress stays 0 and completed is not invoked. For a good
// one the queue shares ownership, so the load goes on even if the caller drops the handle.
std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (!provider_ || buildIndex < 0 || buildIndex >= provider_->SceneCount()) {
    LogError("Scene with build index " + std::to_string(buildIndex) +
             " couldn't be loaded because it is not in the build list");
    op->done_ = true;
    return op;
  }
  op->file = provider_->SceneFileAt(buildIndex);
  op->name = provider_->SceneNameAt(buildIndex);
  op->buildIndex = buildIndex;
  QueueLoad(op->file, op->name, buildIndex, op);
  return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
  int index = provider_ ? provider_->BuildIndexOf(name) : -1;
  if (index < 0) {
    LogError("Scene '" + std::string(name) +
             "' couldn't be loaded because it is not in the build list");
    auto op = std::make_shared<AsyncOperation>();
    op->done_ = true;
    return op;
  }
  return LoadSceneAsync(index);
}

// Handles at most the front entry per call. An asynchronous load reports 0.3, 0.6 and 0.9 on its
// first three calls and can activate on the fourth at the earliest. While it waits for
// allowSceneActivation, each load queued behind it waits too, plain ones included.
void World::ProcessPendingLoad() {
  if (pendingLoads_.empty()) return;
  // Plain loads activate at once; an asynchronous one first climbs to 0.9 over a few frames and
  // then waits for allowSceneActivation. Loads activate in the order they were asked for.
  PendingLoad& front = pendingLoads_.front();
  if (front.async) {
    AsyncOperation& op = *front.async;
    constexpr int kLoadFrames = 3;
    if (op.framesLoading_ < kLoadFrames) {
      ++op.framesLoading_;
      // Exactly 0.9 once loaded: loaders wait for progress >= 0.9, which a rounded product misses.
      op.progress_ = op.framesLoading_ == kLoadFrames
                         ? 0.9f
                         : 0.9f * static_cast<float>(op.framesLoading_) / kLoadFrames;
      return;
    }
    if (!op.allowSceneActivation) return;
  }
  // Taken off the queue before activation, because listeners called from ActivateLoad may queue
  // further loads, which would invalidate front. Those loads wait for a later call.
  PendingLoad load = std::move(front);
  pendingLoads_.erase(pendingLoads_.begin());
  ActivateLoad(std::move(load));
}

// Replaces the active scene and then fills the new one, so the old scene is already gone if
// Populate fails. The failure is logged, and completed and sceneLoaded still fire, in that order.
// By the time completed runs, isDone() is true and progress is 1.
void World::ActivateLoad(PendingLoad load) {
  std::string name = load.name;
  if (name.empty()) {
    std::string stem = load.file;
    size_t slash = stem.find_last_of('/');
    if (slash != std::string::npos) stem = stem.substr(slash + 1);
    size_t dot = stem.find_last_of('.');
    // Only the last extension is cut: "levels/Intro.scene.json" gives "Intro.scene".
    name = dot == std::string::npos ? stem : stem.substr(0, dot);
  }
  Scene& scene = ResetActiveScene(name, load.buildIndex);
  BeginBatch();
  bool ok = provider_->Populate(load.file, scene);
  EndBatch();
  if (!ok) LogError("Scene '" + name + "' failed to load from " + load.file);
  if (load.async) {
    load.async->progress_ = 1.0f;
    load.async->done_ = true;
    load.async->completed.Invoke();
  }
  sceneLoaded.Invoke(scene);
}

// ---------------------------------------------------------------- facade

Scene* SceneManager::GetActiveScene() {
  World* w = World::Current();
  return w ? &w->activeScene() : nullptr;
}
// Gives 0 when there is no current world or it has no provider, so a loop over build indices
// simply does not run.
int SceneManager::sceneCountInBuildSettings() {
  World* w = World::Current();
  return w && w->sceneProvider() ? w->sceneProvider()->SceneCount() : 0;
}
bool SceneManager::LoadScene(int buildIndex) {
  World* w = World::Current();
  return w && w->LoadScene(buildIndex);
}
bool SceneManager::LoadScene(std::string_view name) {
  World* w = World::Current();
  return w && w->LoadScene(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  World* w = World::Current();
  return w ? w->LoadSceneAsync(buildIndex) : std::make_shared<AsyncOperation>();
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  World* w = World::Current();
  return w ? w->LoadSceneAsync(name) : std::make_shared<AsyncOperation>();
}

}  // namespace engine
