/*
 * Tracks pooled objects as numbered slots: a slot's record says which template it came from, which
 * life it is in and whether it is out, and a map leads from an object back to its slot. Spawn
 * takes a waiting slot or runs the factory, and both ways pass through MarkSpawned; Despawn and
 * Prewarm put the slot on the template's waiting list and meet in Park. When an object is
 * destroyed, OnObjectDestroyed takes it out of these records and frees the slot. Slots and
 * template indices are stored instead of pointers because the vectors can grow. The static
 * functions at the end forward to the current world's pool.
 */
#include "engine/pool/object_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

uint64_t Key(ObjectId id) {
  // Index in the high half, generation in the low: index 3, generation 2 gives 0x0000000300000002.
  // The cast comes first so the shift by 32 happens in 64 bits. With the generation in the key, a
  // later object that reuses the index is not taken for the old one.
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

ObjectPool* ObjectPool::Current() {
  World* w = World::Current();
  return w ? w->FindService<ObjectPool>() : nullptr;
}

ObjectPool* ObjectPool::Require() {
  World* w = World::Current();
  if (!w) {
    LogError("The object pool needs a world");
    return nullptr;
  }
  // Service makes the pool when missing, unlike FindService in Current.
  return &w->Service<ObjectPool>();
}

void ObjectPool::RegisterTemplate(const std::string& key, Factory factory) {
  if (!factory) {
    LogError("Pool: template '" + key + "' has no factory");
    return;
  }
  int index = FindTemplate(key);
  if (index < 0) {
    templates_.push_back({key, {}, {}, 0});
    index = static_cast<int>(templates_.size()) - 1;
  }
  // Instances already made stay with the template, so parked ones from the earlier factory are
  // still handed out before the new one runs.
  templates_[static_cast<size_t>(index)].factory = std::move(factory);
}

void ObjectPool::RegisterTemplate(const std::string& key, ParentFactory factory) {
  if (!factory) {
    LogError("Pool: template '" + key + "' has no factory");
    return;
  }
  // The adapter drops the pose, which loses nothing: Spawn sets position and rotation itself after
  // the factory returns.
  RegisterTemplate(
      key, [make = std::move(factory)](Transform* parent, Vec3, Quat) { return make(parent); });
}

int ObjectPool::FindTemplate(std::string_view key) const {
  // Templates are never removed, so the index found here stays valid for good and instances can
  // store it.
  for (size_t i = 0; i < templates_.size(); ++i) {
    if (templates_[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

int ObjectPool::SlotOf(const GameObject& object) const {
  auto it = slotByObject_.find(Key(object.objectId()));
  return it == slotByObject_.end() ? -1 : static_cast<int>(it->second);
}

uint32_t ObjectPool::AddInstance(GameObject& object, int templateIndex) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(instances_.size());
    instances_.emplace_back();
  }
  // Taken only after emplace_back, which may move the whole vector. The record is then reset, so a
  // reused slot starts again at life 0 and not spawned.
  Instance& in = instances_[slot];
  in = Instance{};
  in.object = Ref<GameObject>(&object);
  in.templateIndex = templateIndex;
  in.scale = object.transform().localScale();
  slotByObject_[Key(object.objectId())] = slot;
  return slot;
}

Transform* ObjectPool::root() const {
  return root_ ? &root_->transform() : nullptr;
}

Transform& ObjectPool::EnsureRoot() {
  // Lives in the active scene, so a scene change takes the parked instances with it (they are
  // then forgotten through OnObjectDestroyed) and the next scene gets a fresh root.
  if (!root_) root_ = Ref<GameObject>(World::Current()->CreateObject("PoolRoot"));
  return root_->transform();
}

GameObject* ObjectPool::Spawn(std::string_view key, Vec3 position, Quat rotation,
                              Transform* parent) {
  const int t = FindTemplate(key);
  if (t < 0) {
    LogError("Pool: no template registered as '" + std::string(key) + "'");
    return nullptr;
  }
  Template& tpl = templates_[static_cast<size_t>(t)];
  GameObject* object = nullptr;
  uint32_t slot = 0;
  // Takes the most recently despawned instance first and drops dead entries on the way: with slots
  // 4, 7, 9 waiting and 9 destroyed, 9 is discarded and 7 is used.
  while (!object && !tpl.available.empty()) {
    slot = tpl.available.back();
    tpl.available.pop_back();
    object = instances_[slot].object.get();  // null if destroyed behind the pool's back
  }
  if (object) {
    Transform& tr = object->transform();
    tr.SetParent(parent, false);
    tr.SetLocalScale(instances_[slot].scale);
    tr.SetPositionAndRotation(position, rotation);
    // Before SetActive, so that an OnEnable asking for LifeOf or making a PooledRef already gets
    // the new life.
    MarkSpawned(slot);
    object->SetActive(true);
    return object;
  }
  // A batch holds Awake and OnEnable back until the pose is set and the life has begun.
  World& world = *World::Current();
  world.BeginBatch();
  Factory factory = tpl.factory;  // the factory may register templates: `tpl` can move
  object = factory(parent, position, rotation);
  if (object) {
    Transform& tr = object->transform();
    // The factory was given the parent and may have attached the object already.
    if (tr.parent() != parent) tr.SetParent(parent, false);
    tr.SetPositionAndRotation(position, rotation);
    MarkSpawned(AddInstance(*object, t));
    object->SetActive(true);
  }
  // Reached also when the factory made nothing, so each BeginBatch has its EndBatch.
  world.EndBatch();
  if (!object) LogError("Pool: template '" + std::string(key) + "' made no object");
  return object;
}

void ObjectPool::MarkSpawned(uint32_t slot) {
  Instance& in = instances_[slot];
  in.spawned = true;
  // The life grows on spawn and not on despawn: the first spawn gives 1, parking leaves it at 1,
  // the next spawn gives 2. A handle from life 1 therefore still matches while the instance is
  // parked.
  ++in.life;
  ++templates_[static_cast<size_t>(in.templateIndex)].spawned;
}

void ObjectPool::Despawn(GameObject& object) {
  if (!object.IsAlive()) return;
  const int slot = SlotOf(object);
  if (slot < 0) {
    LogWarning("Pool: '" + object.name + "' was not spawned by the pool; deactivating it");
    object.SetActive(false);
    return;
  }
  Instance& in = instances_[static_cast<size_t>(slot)];
  // A second despawn would list the slot twice, and two later spawns would then share one object.
  if (!in.spawned) {
    LogWarning("Pool: '" + object.name + "' is already despawned");
    return;
  }
  // The bookkeeping is finished before Park runs OnDisable, so a nested Despawn of the same object
  // from there ends at the check above.
  in.spawned = false;
  Template& tpl = templates_[static_cast<size_t>(in.templateIndex)];
  --tpl.spawned;
  tpl.available.push_back(static_cast<uint32_t>(slot));
  Park(object);
}

void ObjectPool::Park(GameObject& object) {
  object.SetActive(false);
  // After OnDisable, which may still complete its own tweens; what is left belongs to this life.
  if (TweenManager* tweens = TweenManager::Current()) tweens->KillOwnedBy(object);
  // Disabling or killing tweens can run game code that destroys the object, and then there is
  // nothing left to park.
  if (!object.IsAlive()) return;
  object.transform().SetParent(&EnsureRoot(), false);
}

void ObjectPool::Despawn(GameObject& object, float delaySeconds, bool realTime) {
  if (!object.IsAlive()) return;
  if (delaySeconds <= 0) {
    Despawn(object);
    return;
  }
  const int slot = SlotOf(object);
  if (slot < 0 || !instances_[static_cast<size_t>(slot)].spawned) {
    // An object that is not from the pool is deactivated at once here, without waiting for the
    // delay.
    Despawn(object);  // says what is wrong
    return;
  }
  // Say the life is 3 and the delay 2 seconds. If the instance is despawned after 1 second and
  // spawned again, it is in life 4, so a timer still carrying 3 does nothing.
  const uint32_t life = instances_[static_cast<size_t>(slot)].life;
  // Linked to the instance, so despawning it earlier ends the timer; the life check covers
  // anything that gets past that.
  Tweens::DelayedCall(
      delaySeconds,
      [ref = Ref<GameObject>(&object), life] {
        // Pool and object are looked up when the timer fires, since either may be gone by then.
        ObjectPool* pool = ObjectPool::Current();
        GameObject* o = ref.get();
        if (pool && o && pool->IsSpawned(*o) && pool->LifeOf(*o) == life) pool->Despawn(*o);
      },
      realTime)
      .SetLink(object);
}

void ObjectPool::Prewarm(std::string_view key, int count) {
  const int t = FindTemplate(key);
  if (t < 0) {
    LogError("Pool: no template registered as '" + std::string(key) + "'");
    return;
  }
  World& world = *World::Current();
  Transform* parent = &EnsureRoot();
  // Adds `count` instances to those already waiting: 2 available and a count of 5 give 7. Zero or
  // less makes none.
  for (int i = 0; i < count; ++i) {
    // Parked inside the batch, so the instance wakes only when first spawned.
    world.BeginBatch();
    // The template is indexed afresh each time and the factory copied, because a factory that
    // registers templates can move the vector.
    Factory factory = templates_[static_cast<size_t>(t)].factory;
    GameObject* object = factory(parent, Vec3{}, Quat{});
    if (object) {
      const uint32_t slot = AddInstance(*object, t);
      // No MarkSpawned here: the instance waits at life 0, and its first Spawn makes that 1.
      templates_[static_cast<size_t>(t)].available.push_back(slot);
      Park(*object);
    }
    world.EndBatch();
    if (!object) {
      LogError("Pool: template '" + std::string(key) + "' made no object");
      // Stops at the first failure; instances made before it stay available.
      return;
    }
  }
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
  const int slot = SlotOf(object);
  return slot >= 0 && instances_[static_cast<size_t>(slot)].spawned;
}

uint32_t ObjectPool::LifeOf(const GameObject& object) const {
  const int slot = SlotOf(object);
  // A parked instance still reports its last life; use IsSpawned to tell whether it is out.
  return slot >= 0 ? instances_[static_cast<size_t>(slot)].life : 0;
}

int ObjectPool::SpawnedCount(std::string_view key) const {
  const int t = FindTemplate(key);
  return t < 0 ? 0 : templates_[static_cast<size_t>(t)].spawned;
}

int ObjectPool::AvailableCount(std::string_view key) const {
  const int t = FindTemplate(key);
  return t < 0 ? 0 : static_cast<int>(templates_[static_cast<size_t>(t)].available.size());
}

int ObjectPool::TotalCount(std::string_view key) const {
  return SpawnedCount(key) + AvailableCount(key);
}

void ObjectPool::OnObjectDestroyed(GameObject& object) {
  auto it = slotByObject_.find(Key(object.objectId()));
  if (it == slotByObject_.end()) return;
  const uint32_t slot = it->second;
  slotByObject_.erase(it);
  Instance& in = instances_[slot];
  Template& tpl = templates_[static_cast<size_t>(in.templateIndex)];
  if (in.spawned) {
    --tpl.spawned;
  } else {
    // The slot is about to be reused, perhaps for another template. Left in this list, it would
    // make Spawn return an object of the wrong template.
    std::erase(tpl.available, slot);
  }
  in = Instance{};
  freeSlots_.push_back(slot);
}

// ---------------------------------------------------------------- facade

void Pool::RegisterTemplate(const std::string& key, ObjectPool::Factory factory) {
  // Calls that change something go through Require, so the first one makes the pool.
  if (ObjectPool* p = ObjectPool::Require()) p->RegisterTemplate(key, std::move(factory));
}
void Pool::RegisterTemplate(const std::string& key, ObjectPool::ParentFactory factory) {
  if (ObjectPool* p = ObjectPool::Require()) p->RegisterTemplate(key, std::move(factory));
}
GameObject* Pool::Spawn(std::string_view key, Vec3 position, Quat rotation, Transform* parent) {
  ObjectPool* p = ObjectPool::Require();
  return p ? p->Spawn(key, position, rotation, parent) : nullptr;
}
void Pool::Despawn(GameObject& object) {
  if (ObjectPool* p = ObjectPool::Require()) p->Despawn(object);
}
void Pool::Despawn(GameObject& object, float delaySeconds, bool realTime) {
  if (ObjectPool* p = ObjectPool::Require()) p->Despawn(object, delaySeconds, realTime);
}
bool Pool::IsSpawned(const GameObject& object) {
  // Queries use Current, so asking never makes a pool.
  ObjectPool* p = ObjectPool::Current();
  return p && p->IsSpawned(object);
}
uint32_t Pool::LifeOf(const GameObject& object) {
  ObjectPool* p = ObjectPool::Current();
  // 0 is also what an object from outside the pool gets, so a PooledRef to one keeps matching with
  // or without a pool.
  return p ? p->LifeOf(object) : 0;
}

}  // namespace engine
