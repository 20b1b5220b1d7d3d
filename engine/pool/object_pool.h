// ObjectPool: keeps despawned copies of templates for reuse instead of destroying them.
// Spawn takes a despawned instance of the template when there is one (re-parents it, sets its
// pose, activates it: its components get OnEnable) or makes one with the template's factory.
// Despawn deactivates at once (OnDisable), ends the tweens and delayed calls aimed at or linked
// to the instance, and parks it under the pool's root; the pool never destroys an instance.
//
// Every spawn starts a new life of the instance. Work scheduled for one life must not reach the
// next: a delayed despawn checks the life it was asked in, and game code guards its own delayed
// work the same way with LifeOf.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class ObjectPool final : public WorldService {
 public:
  // Makes a new instance under `parent` (null: a root of the active scene).
  using Factory = std::function<GameObject*(Transform* parent, Vec3 position, Quat rotation)>;
  using ParentFactory = std::function<GameObject*(Transform* parent)>;

  // The current world's pool, if it has one yet.
  static ObjectPool* Current();
  // The current world's pool, made on first use; null (with a log line) without a world.
  static ObjectPool* Require();

  // A second registration under the same key replaces the factory.
  void RegisterTemplate(const std::string& key, Factory factory);
  void RegisterTemplate(const std::string& key, ParentFactory factory);
  bool HasTemplate(std::string_view key) const { return FindTemplate(key) >= 0; }

  // Null, with a log line, for an unknown key or a factory that made nothing.
  GameObject* Spawn(std::string_view key, Vec3 position, Quat rotation,
                    Transform* parent = nullptr);
  void Despawn(GameObject& object);
  // Despawns after the delay unless the instance was despawned (or respawned) meanwhile.
  void Despawn(GameObject& object, float delaySeconds, bool realTime = false);
  // Makes instances up front so the first spawns do not build objects.
  void Prewarm(std::string_view key, int count);

  bool IsPooled(const GameObject& object) const { return SlotOf(object) >= 0; }
  bool IsSpawned(const GameObject& object) const;
  // The instance's current life, counting from 1 at its first spawn; 0 when not from the pool.
  uint32_t LifeOf(const GameObject& object) const;

  int SpawnedCount(std::string_view key) const;
  int AvailableCount(std::string_view key) const;  // despawned, waiting for reuse
  int TotalCount(std::string_view key) const;      // both; instances destroyed by others leave
  // Where despawned instances wait; made on first use in the active scene.
  Transform* root() const;

  void OnObjectDestroyed(GameObject& object) override;

 private:
  struct Template {
    std::string key;
    Factory factory;
    std::vector<uint32_t> available;  // instance slots, last despawned last
    int spawned = 0;
  };
  struct Instance {
    Ref<GameObject> object;
    int templateIndex = -1;  // -1: free slot
    uint32_t life = 0;
    bool spawned = false;
    Vec3 scale{1, 1, 1};  // the template's scale, given back on reuse
  };

  int FindTemplate(std::string_view key) const;
  int SlotOf(const GameObject& object) const;
  uint32_t AddInstance(GameObject& object, int templateIndex);
  void MarkSpawned(uint32_t slot);  // a new life begins
  Transform& EnsureRoot();
  void Park(GameObject& object);

  std::vector<Template> templates_;
  std::vector<Instance> instances_;
  std::vector<uint32_t> freeSlots_;
  std::unordered_map<uint64_t, uint32_t> slotByObject_;
  Ref<GameObject> root_;
};

// Facade over the current world's pool, for game code.
class Pool {
 public:
  static void RegisterTemplate(const std::string& key, ObjectPool::Factory factory);
  static void RegisterTemplate(const std::string& key, ObjectPool::ParentFactory factory);
  static GameObject* Spawn(std::string_view key, Vec3 position, Quat rotation,
                           Transform* parent = nullptr);
  static void Despawn(GameObject& object);
  static void Despawn(GameObject& object, float delaySeconds, bool realTime = false);
  static bool IsSpawned(const GameObject& object);
  static uint32_t LifeOf(const GameObject& object);
};

}  // namespace engine
