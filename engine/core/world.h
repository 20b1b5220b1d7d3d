// World: owns every game object and runs the frame loop.
//
// Lifecycle, in the order the world enforces it:
//  - A component added to an active object gets Awake, then OnEnable when it is enabled. Inside a
//    lifecycle batch (scene and template loading) these wait until the batch ends and then run
//    component by component in creation order, so references between objects are set first.
//  - Start runs once, in the frame phase below, before the component's first Update.
//  - Deactivating an object or disabling a component calls OnDisable and stops its routines.
//  - Destroy makes handles test false at once; OnDisable/OnDestroy and the memory go at the end
//    of the frame.
//
// Frame order (Step): pending scene activation; main-thread queue; Start of new components;
// input; physics and contact callbacks; Update; routines; tweens and delayed calls; LateUpdate;
// render; destruction of objects marked during the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loading.h"

namespace engine {

enum class FramePhase : uint32_t {
  FrameStart = 1u << 0,  // after scene activation and the main-thread queue, before Start
  Input = 1u << 1,
  Physics = 1u << 2,
  Tweens = 1u << 3,
  Render = 1u << 4,
  FrameEnd = 1u << 5,  // after destruction
};
constexpr uint32_t operator|(FramePhase a, FramePhase b) {
  return static_cast<uint32_t>(a) | static_cast<uint32_t>(b);
}
constexpr uint32_t operator|(uint32_t a, FramePhase b) {
  return a | static_cast<uint32_t>(b);
}

// A per-world subsystem (tweens, physics, input, ...) that takes part in frame phases.
class WorldService {
 public:
  virtual ~WorldService() = default;
  virtual uint32_t Phases() const { return 0; }
  virtual void OnPhase(FramePhase /*phase*/) {}
  // An object is about to be freed; drop anything that points at it.
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
  virtual void OnComponentDestroyed(Component& /*component*/) {}
};

struct FrameClock {
  double time = 0;
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  int64_t frameCount = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the static facades (Time, SceneManager, ...) talk to; null when none exists.
  static World* Current();

  // ---- objects ----
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  // Scene and template loading wrap object creation in a batch (see the lifecycle above).
  void BeginBatch();
  void EndBatch();

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
      o->GetComponents<T>(out);
    }
  }
  GameObject* FindObject(std::string_view nameOrPath, bool includeInactive = false) const;
  size_t objectCount() const { return objects_.size(); }

  // ---- frame ----
  void Step(float realDeltaSeconds);
  const FrameClock& clock() const { return clock_; }
  FrameClock& mutableClock() { return clock_; }

  // ---- application ----
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  // OnApplicationQuit to everything, then every scene is torn down.
  void Quit();
  bool hasQuit() const { return quit_; }

  // ---- scenes ----
  void SetSceneProvider(SceneProvider* provider) { provider_ = provider; }
  SceneProvider* sceneProvider() const { return provider_; }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Loads happen at the start of the next frame; the old active scene is torn down then.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  bool LoadSceneFile(const std::string& path);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Replaces the active scene with an empty one of that name now (tests, code-built scenes).
  Scene& ResetActiveScene(std::string name = "Untitled", int buildIndex = -1);
  Event<Scene&> sceneLoaded;
  // Raised before a scene's objects are torn down (a scene change), while they are all alive.
  Event<Scene&> sceneUnloading;

  // ---- routines ----
  RoutineHandle StartRoutine(Routine routine, Component* owner);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component* owner);
  bool IsRoutineRunning(RoutineHandle handle) const;
  size_t routineCount() const;

  // ---- services ----
  template <class T>
  T& Service() {
    if (T* s = FindService<T>()) return *s;
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    services_.push_back({std::type_index(typeid(T)), std::move(owned)});
    return *raw;
  }
  template <class T>
  T* FindService() const {
    for (const auto& s : services_) {
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.service.get());
    }
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;

  struct ServiceEntry {
    std::type_index type;
    std::unique_ptr<WorldService> service;
  };
  struct PendingLoad {
    std::string file;
    std::string name;
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> async;
  };

  void Wake(Component* c);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  // Which per-frame calls a slot of the update list still gets.
  static constexpr uint8_t kCallsUpdate = 1;
  static constexpr uint8_t kCallsLateUpdate = 2;
  void SkipFrameCall(const Component& c, uint8_t call);
  // One bit per slot of the update list.
  struct SlotBits {
    std::vector<uint64_t> words;
    bool Get(size_t i) const { return (words[i / 64] >> (i % 64)) & 1u; }
    void Set(size_t i, bool on);
    void Resize(size_t slots);
  };
  // Calls `call` on every started component whose slot has its bit, in list order; components
  // enabled during the pass wait for the next frame.
  template <class F>
  void VisitSlots(const SlotBits& bits, F&& call);
  void ActivateSubtree(GameObject* o);
  void DeactivateSubtree(GameObject* o, bool isRoot);
  void MarkDestroyed(GameObject* o);
  void Doom(Component* c);
  void DetachFromFrame(Component* c);
  void ForgetComponent(Component* c);
  void FlushDestroyed();
  void FreeObject(GameObject* o);
  void SweepFreedObjects();
  void FreeComponent(Component* c);
  void RunPhase(FramePhase phase);
  void RunStarts();
  void CompactUpdateList();
  void ProcessPendingLoad();
  void TearDownScene(Scene& scene);
  bool QueueLoad(const std::string& file, const std::string& name, int buildIndex,
                 std::shared_ptr<AsyncOperation> async);
  void ActivateLoad(PendingLoad load);
  int RootSiblingIndex(const GameObject* o) const;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // freed objects, deleted after the flush
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  SceneProvider* provider_ = nullptr;
  std::vector<PendingLoad> pendingLoads_;

  std::vector<Component*> updateList_;
  // Beside the slots, which still get Update and LateUpdate: the base versions clear their bit, so
  // the frame loops visit only the components that have their own.
  SlotBits updaters_;
  SlotBits lateUpdaters_;
  size_t updateHoles_ = 0;
  int iteratingUpdate_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;
  int batchDepth_ = 0;
  std::vector<Component*> batchPending_;  // null where a queued component was freed
  std::vector<size_t> batchStarts_;       // where each open outermost batch's entries begin
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;

  RoutineScheduler routines_;

  std::vector<ServiceEntry> services_;
  FrameClock clock_;
  bool quit_ = false;
  World* previous_ = nullptr;
};

// Facades over the current world, for game code.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

class SceneManager {
 public:
  static Scene* GetActiveScene();
  static int sceneCountInBuildSettings();
  static bool LoadScene(int buildIndex);
  static bool LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
};

}  // namespace engine
