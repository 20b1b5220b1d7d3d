#include "engine/core/world.h"

#include <algorithm>
#include <bit>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/time.h"

namespace engine {
namespace {
World* g_current = nullptr;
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
  routines_.Clear();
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
  DetachFromFrame(c);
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
  DetachFromFrame(c);
}

void World::DetachFromFrame(Component* c) {
  // The update list keeps a hole (compacted after the frame), so a loop walking it stays valid.
  if (c->updateIndex_ >= 0) {
    updateList_[static_cast<size_t>(c->updateIndex_)] = nullptr;
    c->updateIndex_ = -1;
    ++updateHoles_;
  }
  StopRoutinesOf(c);
}

void World::ForgetComponent(Component* c) {
  // Nothing that runs later may reach it: the frame, a pending Start or wake-up, the services.
  DetachFromFrame(c);
  std::erase(pendingStart_, c);
  std::replace(batchPending_.begin(), batchPending_.end(), c, static_cast<Component*>(nullptr));
  for (auto& s : services_) s.service->OnComponentDestroyed(*c);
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
    if (!objects.empty()) SweepFreedObjects();
  }
  graveyard_.clear();
}

void World::SweepFreedObjects() {
  // One pass per flush rather than a search per freed object: a scene of many objects is torn
  // down in linear time. Until the pass, readers skip the freed objects by their flag.
  for (auto& scene : scenes_) {
    std::erase_if(scene->roots_, [](const GameObject* o) { return o->destroyed_; });
  }
  size_t kept = 0;
  for (auto& o : objects_) {
    if (o->destroyed_) {
      // The memory lives on in the graveyard until the flush ends, so queued pointers stay valid.
      graveyard_.push_back(std::move(o));
    } else {
      objects_[kept++] = std::move(o);
    }
  }
  objects_.resize(kept);
}

void World::FreeComponent(Component* c) {
  GameObject* o = c->gameObject_;
  c->destroyed_ = true;
  ForgetComponent(c);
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
  for (auto& c : o->components_) ForgetComponent(c.get());
  for (auto& s : services_) s.service->OnObjectDestroyed(*o);
  o->destroyed_ = true;
  // A root leaves its scene's list, and every object the world's list, in SweepFreedObjects.
  if (o->transform_.parent_) o->transform_.DetachFromParent();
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

  routines_.Run(clock_);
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

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Routine routine, Component* owner) {
  if (owner && !owner->isActiveAndEnabled()) {
    LogWarning("Routine couldn't be started because '" + owner->name() + "' is inactive");
    return {};  // the routine's frame goes with `routine`
  }
  return routines_.Start(std::move(routine), owner);
}

void World::StopRoutine(RoutineHandle handle) {
  routines_.Stop(handle);
}

void World::StopRoutinesOf(const Component* owner) {
  routines_.StopOwnedBy(owner);
}

bool World::IsRoutineRunning(RoutineHandle handle) const {
  return routines_.IsRunning(handle);
}

size_t World::routineCount() const {
  return routines_.count();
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

}  // namespace engine
