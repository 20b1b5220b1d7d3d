#include "engine/core/world.h"

#include <algorithm>
#include <bit>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/time.h"

namespace engine {
namespace {
World* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;  // fixed deltas do not add up exactly
}  // namespace

World* World::Current() {
  return g_current;
}

World::World() {
  previous_ = g_current;
  g_current = this;
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
  persistent_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
  active_ = scenes_.back().get();
}

World::~World() {
  // Tear down without callbacks into services that may already be gone: scenes first, services
  // last.
  for (auto& scene : scenes_) TearDownScene(*scene);
  FlushDestroyed();
  for (auto& slot : routines_) {
    if (slot.handle) slot.handle.destroy();
  }
  routines_.clear();
  objects_.clear();
  services_.clear();
  if (g_current == this) g_current = previous_;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject().scene() : active_;
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, scene, std::move(name))));
  GameObject* o = objects_.back().get();
  if (parent) {
    parent->children_.push_back(&o->transform_);
    o->transform_.parent_ = parent;
  } else {
    scene->roots_.push_back(o);
  }
  return o;
}

void World::BeginBatch() {
  if (batchDepth_++ == 0) batchStarts_.push_back(batchPending_.size());
}

void World::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  // A hook run below may open and close a batch of its own (a template instantiated in Awake).
  // That one wakes only the components it queued, from where it began, so the rest of this
  // batch still wakes in order after the hook returns.
  const size_t start = batchStarts_.back();
  for (size_t i = start; i < batchPending_.size(); ++i) {
    Component* c = batchPending_[i];
    if (!c || c->destroyed_ || !c->gameObject_->activeInHierarchy()) continue;
    Wake(c);
  }
  batchPending_.resize(start);
  batchStarts_.pop_back();
}

void World::Wake(Component* c) {
  if (batchDepth_ > 0) {
    batchPending_.push_back(c);
    return;
  }
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->onEnableCalled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy()) {
    EnableComponent(c);
  }
}

void World::EnableComponent(Component* c) {
  c->onEnableCalled_ = true;
  if (c->updateIndex_ < 0) {
    c->updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
    updaters_.Resize(updateList_.size());
    lateUpdaters_.Resize(updateList_.size());
    updaters_.Set(updateList_.size() - 1, true);
    lateUpdaters_.Set(updateList_.size() - 1, true);
  }
  if (!c->started_ && !c->pendingStart_) {
    c->pendingStart_ = true;
    pendingStart_.push_back(c);
  }
  c->OnEnable();
}

void World::DisableComponent(Component* c) {
  c->onEnableCalled_ = false;
  if (c->updateIndex_ >= 0) {
    updateList_[static_cast<size_t>(c->updateIndex_)] = nullptr;
    c->updateIndex_ = -1;
    ++updateHoles_;
  }
  StopRoutinesOf(c);
  c->OnDisable();
}

void World::ActivateSubtree(GameObject* o) {
  if (!o->activeSelf_ || o->destroyed_) return;
  // Index loops: hooks may add components or children.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (!o->activeInHierarchy()) return;
    Wake(c);
  }
  auto& kids = o->transform_.children_;
  for (size_t i = 0; i < kids.size(); ++i) ActivateSubtree(&kids[i]->gameObject());
}

void World::DeactivateSubtree(GameObject* o, bool isRoot) {
  if (!isRoot && !o->activeSelf_) return;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->onEnableCalled_) DisableComponent(c);
  }
  auto& kids = o->transform_.children_;
  for (size_t i = 0; i < kids.size(); ++i) DeactivateSubtree(&kids[i]->gameObject(), false);
}

void World::Destroy(GameObject* o) {
  if (!o || o->destroyed_ || o->pendingDestroy_) return;
  MarkDestroyed(o);
  destroyQueue_.push_back(o);
}

void World::MarkDestroyed(GameObject* o) {
  // Handles go at once; callbacks and memory at the end of the frame.
  o->pendingDestroy_ = true;
  o->InvalidateHandle();
  for (auto& c : o->components_) Doom(c.get());
  for (Transform* t : o->transform_.children_) MarkDestroyed(&t->gameObject());
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  Doom(c);
  c->destroyed_ = true;
  destroyComponentQueue_.push_back(c);
}

void World::Doom(Component* c) {
  // No more Update, LateUpdate or routine steps for the rest of the frame.
  c->InvalidateHandle();
  if (c->updateIndex_ >= 0) {
    updateList_[static_cast<size_t>(c->updateIndex_)] = nullptr;
    c->updateIndex_ = -1;
    ++updateHoles_;
  }
  StopRoutinesOf(c);
}

void World::DontDestroyOnLoad(GameObject* o) {
  if (!o) return;
  if (o->transform_.parent_) {
    LogWarning("DontDestroyOnLoad only works for root objects: " + o->name);
    return;
  }
  if (o->scene_ == persistent_) return;
  std::erase(o->scene_->roots_, o);
  persistent_->roots_.push_back(o);
  std::vector<Transform*> stack{&o->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = persistent_;
    t->gameObject().persistent_ = true;
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

void World::FlushDestroyed() {
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    std::vector<Component*> components;
    components.swap(destroyComponentQueue_);
    for (Component* c : components) {
      if (c->onEnableCalled_) DisableComponent(c);
      if (c->awoken_) c->OnDestroy();
      FreeComponent(c);
    }
    std::vector<GameObject*> objects;
    objects.swap(destroyQueue_);
    for (GameObject* o : objects) {
      if (o->destroyed_) continue;  // freed with a destroyed parent
      if (o->activeInHierarchy()) DeactivateSubtree(o, true);
      FreeObject(o);
    }
  }
  graveyard_.clear();
}

void World::FreeComponent(Component* c) {
  GameObject* o = c->gameObject_;
  c->destroyed_ = true;
  StopRoutinesOf(c);
  if (c->updateIndex_ >= 0) {
    updateList_[static_cast<size_t>(c->updateIndex_)] = nullptr;
    c->updateIndex_ = -1;
    ++updateHoles_;
  }
  std::erase(pendingStart_, c);
  std::replace(batchPending_.begin(), batchPending_.end(), c, static_cast<Component*>(nullptr));
  for (auto& s : services_) s.service->OnComponentDestroyed(*c);
  auto& list = o->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void World::FreeObject(GameObject* o) {
  // Children first, so OnDestroy of a child still sees its parent.
  while (!o->transform_.children_.empty()) {
    FreeObject(&o->transform_.children_.back()->gameObject());
  }
  for (auto& c : o->components_) {
    if (c->awoken_ && !c->destroyed_) c->OnDestroy();
    c->destroyed_ = true;
  }
  for (auto& c : o->components_) {
    StopRoutinesOf(c.get());
    if (c->updateIndex_ >= 0) {
      updateList_[static_cast<size_t>(c->updateIndex_)] = nullptr;
      c->updateIndex_ = -1;
      ++updateHoles_;
    }
    std::erase(pendingStart_, c.get());
    std::replace(batchPending_.begin(), batchPending_.end(), c.get(),
                 static_cast<Component*>(nullptr));
    for (auto& s : services_) s.service->OnComponentDestroyed(*c);
  }
  for (auto& s : services_) s.service->OnObjectDestroyed(*o);
  o->destroyed_ = true;
  if (o->transform_.parent_) {
    o->transform_.DetachFromParent();
  } else if (o->scene_) {
    std::erase(o->scene_->roots_, o);
  }
  auto it =
      std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
  if (it != objects_.end()) {
    // Swap-remove: creation order only matters for FindObjectOfType, which has no order promise.
    // The memory lives on in the graveyard until the flush ends, so queued pointers stay valid.
    std::swap(*it, objects_.back());
    graveyard_.push_back(std::move(objects_.back()));
    objects_.pop_back();
  }
}

GameObject* World::FindObject(std::string_view nameOrPath, bool includeInactive) const {
  bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (const auto& scene : scenes_) {
    if (isPath) {
      GameObject* o = scene->FindPath(nameOrPath);
      if (o && (includeInactive || o->activeInHierarchy())) return o;
      continue;
    }
    std::vector<const Transform*> stack;
    for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) {
      stack.push_back(&(*it)->transform_);
    }
    while (!stack.empty()) {
      const Transform* t = stack.back();
      stack.pop_back();
      const GameObject& o = t->gameObject();
      if (o.destroyed_) continue;
      if (!includeInactive && !o.activeSelf_) continue;
      if (o.name == nameOrPath) return const_cast<GameObject*>(&o);
      for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
  }
  return nullptr;
}

int World::RootSiblingIndex(const GameObject* o) const {
  if (!o->scene_) return 0;
  auto& roots = o->scene_->roots_;
  auto it = std::find(roots.begin(), roots.end(), o);
  return static_cast<int>(it - roots.begin());
}

// ---------------------------------------------------------------- frame

template <class F>
void World::VisitSlots(const SlotBits& bits, F&& call) {
  const size_t n = updateList_.size();
  for (size_t word = 0; word * 64 < n; ++word) {
    // A slot emptied during the pass is null; one whose base hook just ran clears only its own bit.
    uint64_t set = bits.words[word];
    while (set != 0) {
      const size_t i = word * 64 + static_cast<size_t>(std::countr_zero(set));
      set &= set - 1;
      if (i >= n) return;
      Component* comp = updateList_[i];
      if (comp && comp->started_) call(*comp);
    }
  }
}

void World::Step(float realDelta) {
  if (realDelta < 0) realDelta = 0;
  FrameClock& c = clock_;
  ++c.frameCount;
  c.unscaledDeltaTime = realDelta;
  c.unscaledTime += realDelta;
  c.deltaTime = std::min(realDelta, c.maximumDeltaTime) * c.timeScale;
  c.time += c.deltaTime;
  WallClock::Advance(realDelta);

  ProcessPendingLoad();
  MainThreadQueue::Drain();
  RunPhase(FramePhase::FrameStart);
  RunStarts();
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::Physics);

  ++iteratingUpdate_;
  VisitSlots(updaters_, [](Component& comp) { comp.Update(); });
  --iteratingUpdate_;

  RunRoutines();
  RunPhase(FramePhase::Tweens);

  ++iteratingUpdate_;
  VisitSlots(lateUpdaters_, [](Component& comp) { comp.LateUpdate(); });
  --iteratingUpdate_;

  RunPhase(FramePhase::Render);
  FlushDestroyed();
  CompactUpdateList();
  RunPhase(FramePhase::FrameEnd);
}

void World::RunPhase(FramePhase phase) {
  const uint32_t bit = static_cast<uint32_t>(phase);
  for (size_t i = 0; i < services_.size(); ++i) {
    WorldService* s = services_[i].service.get();
    if (s->Phases() & bit) s->OnPhase(phase);
  }
}

void World::RunStarts() {
  startScratch_.clear();
  startScratch_.swap(pendingStart_);
  for (Component* c : startScratch_) {
    c->pendingStart_ = false;
    if (c->destroyed_ || c->started_) continue;
    if (!c->onEnableCalled_) continue;  // disabled before its Start: runs when enabled again
    c->started_ = true;
    c->Start();
  }
  startScratch_.clear();
}

void World::SkipFrameCall(const Component& c, uint8_t call) {
  const auto slot = static_cast<size_t>(c.updateIndex_);
  (call == kCallsUpdate ? updaters_ : lateUpdaters_).Set(slot, false);
}

void World::SlotBits::Set(size_t i, bool on) {
  const uint64_t bit = uint64_t{1} << (i % 64);
  words[i / 64] = on ? words[i / 64] | bit : words[i / 64] & ~bit;
}

void World::SlotBits::Resize(size_t slots) {
  words.resize((slots + 63) / 64);
  if (slots % 64) words.back() &= (uint64_t{1} << (slots % 64)) - 1;  // no bits past the end
}

void World::CompactUpdateList() {
  if (updateHoles_ == 0 || iteratingUpdate_ > 0) return;
  // Holes cost the loops a skipped slot; pooled objects going in and out would otherwise have the
  // whole list rewritten nearly every frame.
  if (updateHoles_ * 4 < updateList_.size()) return;
  size_t w = 0;
  for (size_t r = 0; r < updateList_.size(); ++r) {
    Component* c = updateList_[r];
    if (!c) continue;
    c->updateIndex_ = static_cast<int>(w);
    // In place: slot w is never ahead of slot r, which is read first.
    updaters_.Set(w, updaters_.Get(r));
    lateUpdaters_.Set(w, lateUpdaters_.Get(r));
    updateList_[w++] = c;
  }
  updateList_.resize(w);
  updaters_.Resize(w);
  lateUpdaters_.Resize(w);
  updateHoles_ = 0;
}

// ---------------------------------------------------------------- application

void World::SendApplicationPause(bool paused) {
  for (size_t i = 0; i < updateList_.size(); ++i) {
    if (Component* c = updateList_[i]) c->OnApplicationPause(paused);
  }
}

void World::SendApplicationFocus(bool focused) {
  for (size_t i = 0; i < updateList_.size(); ++i) {
    if (Component* c = updateList_[i]) c->OnApplicationFocus(focused);
  }
}

void World::Quit() {
  if (quit_) return;
  quit_ = true;
  for (size_t i = 0; i < updateList_.size(); ++i) {
    if (Component* c = updateList_[i]) c->OnApplicationQuit();
  }
  for (auto& scene : scenes_) TearDownScene(*scene);
  FlushDestroyed();
  CompactUpdateList();
}

// ---------------------------------------------------------------- scenes

void World::TearDownScene(Scene& scene) {
  std::vector<GameObject*> roots = scene.roots_;
  for (GameObject* o : roots) Destroy(o);
  FlushDestroyed();
}

Scene& World::ResetActiveScene(std::string name, int buildIndex) {
  Scene* old = active_;
  TearDownScene(*old);
  std::erase_if(scenes_, [old](const auto& s) { return s.get() == old; });
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  active_ = scenes_.back().get();
  return *active_;
}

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
  return QueueLoad(path, "", -1, nullptr);
}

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
      op.progress_ = 0.9f * static_cast<float>(op.framesLoading_) / kLoadFrames;
      return;
    }
    if (!op.allowSceneActivation) return;
  }
  PendingLoad load = std::move(front);
  pendingLoads_.erase(pendingLoads_.begin());
  ActivateLoad(std::move(load));
}

void World::ActivateLoad(PendingLoad load) {
  std::string name = load.name;
  if (name.empty()) {
    std::string stem = load.file;
    size_t slash = stem.find_last_of('/');
    if (slash != std::string::npos) stem = stem.substr(slash + 1);
    size_t dot = stem.find_last_of('.');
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

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Routine routine, Component* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (owner && !owner->isActiveAndEnabled()) {
    LogWarning("Routine couldn't be started because '" + owner->name() + "' is inactive");
    h.destroy();
    return {};
  }
  RoutineSlot slot;
  slot.id = ++nextRoutineId_;
  slot.handle = h;
  slot.owner = owner;
  routines_.push_back(slot);
  RoutineHandle handle{slot.id};
  ResumeRoutine(routines_.size() - 1);
  return handle;
}

void World::ResumeRoutine(size_t index) {
  // The routine may start or stop routines (its own too), so the slot is found again by index.
  Routine::Handle h = routines_[index].handle;
  routines_[index].running = true;
  h.promise().wait = {};
  ++iteratingRoutines_;
  h.resume();
  --iteratingRoutines_;
  RoutineSlot& slot = routines_[index];
  slot.running = false;
  if (slot.stopRequested || h.done()) {
    h.destroy();
    slot.handle = {};
    slot.id = 0;
    ++deadRoutines_;
  }
  if (iteratingRoutines_ == 0) CompactRoutines();
}

void World::RunRoutines() {
  const double now = clock_.time;
  const double realNow = clock_.unscaledTime;
  ++iteratingRoutines_;
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot& slot = routines_[i];
    if (!slot.handle || slot.running) continue;
    const RoutineWait& w = slot.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame:
        ready = clock_.frameCount > w.frame;
        break;
      case RoutineWait::Kind::GameTime:
        ready = now + kTimeEpsilon >= w.due;
        break;
      case RoutineWait::Kind::RealTime:
        ready = realNow + kTimeEpsilon >= w.due;
        break;
      case RoutineWait::Kind::Until:
        ready = w.test(w.context);
        break;
    }
    if (ready) ResumeRoutine(i);
  }
  --iteratingRoutines_;
  CompactRoutines();
}

void World::CompactRoutines() {
  if (deadRoutines_ == 0 || iteratingRoutines_ > 0) return;
  std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
  deadRoutines_ = 0;
}

void World::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (auto& slot : routines_) {
    if (slot.id != handle.id || !slot.handle) continue;
    if (slot.running) {
      slot.stopRequested = true;  // it is on the stack: destroyed when it next suspends
    } else {
      Routine::Handle h = slot.handle;
      slot.handle = {};
      slot.id = 0;
      ++deadRoutines_;
      h.destroy();
    }
    break;
  }
  CompactRoutines();
}

void World::StopRoutinesOf(const Component* owner) {
  if (!owner) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineSlot& slot = routines_[i];
    if (slot.owner != owner || !slot.handle) continue;
    if (slot.running) {
      slot.stopRequested = true;
    } else {
      Routine::Handle h = slot.handle;
      slot.handle = {};
      slot.id = 0;
      ++deadRoutines_;
      h.destroy();
    }
  }
  CompactRoutines();
}

bool World::IsRoutineRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const auto& slot : routines_) {
    if (slot.id == handle.id && slot.handle) return !slot.stopRequested;
  }
  return false;
}

size_t World::routineCount() const {
  size_t n = 0;
  for (const auto& slot : routines_) n += slot.handle && !slot.stopRequested ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- facades

void Destroy(GameObject* object) {
  if (World* w = World::Current()) w->Destroy(object);
}
void Destroy(Component* component) {
  if (World* w = World::Current()) w->Destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
  if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}

Scene* SceneManager::GetActiveScene() {
  World* w = World::Current();
  return w ? &w->activeScene() : nullptr;
}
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
