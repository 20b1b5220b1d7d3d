// Shared fixture of the tree, stone and tractor-tool tests: the production fixture's world and
// items, with item templates that carry a collider and a body (on the Item layer), a task list
// stand-in that records every report, and builders for units and their data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_effect.h"
#include "game/production/choppable.h"
#include "game/production/choppable_data_so.h"
#include "game/production/choppable_manager.h"
#include "game/production/chopping_registration.h"
#include "game/production/production_registration.h"
#include "game/progression/task_manager.h"
#include "production_fixture.h"

namespace woodyard::production_test {

// Records every task report as "Hook:count", in call order.
class RecordingTaskManager : public TaskManager {
 public:
  // The overrides record and do not forward to TaskManager, so OnChopTree(3) just adds the text
  // OnChopTree:3. Nothing here empties the list; a test interested in one step clears it first.
  std::vector<std::string> calls;
  void OnChopTree(int n) override { calls.push_back("OnChopTree:" + std::to_string(n)); }
  void OnBreakStone(int n) override { calls.push_back("OnBreakStone:" + std::to_string(n)); }
  void OnChopGreenTree(int n) override { calls.push_back("OnChopGreenTree:" + std::to_string(n)); }
  void OnChopPinkTree(int n) override { calls.push_back("OnChopPinkTree:" + std::to_string(n)); }
  void OnChopYellowTree(int n) override {
    calls.push_back("OnChopYellowTree:" + std::to_string(n));
  }
  void OnChopWhiteTree(int n) override { calls.push_back("OnChopWhiteTree:" + std::to_string(n)); }
  void OnVacuumWood(int n) override { calls.push_back("OnVacuumWood:" + std::to_string(n)); }
};

// The constructor leaves templates and managers in place; a test then passes MakeData's result to
// MakeUnit and steps frames before checking Shown, Spawned and tasks->calls. The template builders
// capture this, so they must not run once the fixture is gone.
class ChoppingTest : public ProductionTest {
 protected:
  static constexpr const char* kSawDust = "templates/test_sawdust.json";

  ChoppingTest() {
    RegisterProductionComponents();
    RegisterChoppingComponents();
    itemLayer = engine::Layers::NameToLayer("Item");
    treeLayer = engine::Layers::NameToLayer("Tree");
    // The template argument picks the component, the enum just fills its type field, so the two
    // have to be kept in agreement by hand.
    RegisterBodyItem<ChoppableResource>("templates/log.json", ResourceType::Wood);
    RegisterBodyItem<Resource>("templates/stone.json", ResourceType::Stone);
    RegisterBodyItem<MoneyResource>("templates/money.json", ResourceType::Money);
    engine::Pool::RegisterTemplate(
        kSawDust, [this](engine::Transform* parent, engine::Vec3 position, engine::Quat rotation) {
          engine::GameObject* o = world.CreateObject("SawDust", parent);
          o->transform().SetPositionAndRotation(position, rotation);
          auto* effect = o->AddComponent<engine::ParticleEffect>();
          effect->playOnAwake = false;
          // Clearing playOnAwake after AddComponent may come too late to keep the effect from
          // starting, so it is also stopped and its particles cleared.
          effect->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
          return o;
        });
    managers = manager->gameObject().AddComponent<ChoppableManager>();
    tasks = manager->gameObject().AddComponent<RecordingTaskManager>();
  }

  // Items that stay where they are put: kinematic bodies without gravity.
  template <class T>
  void RegisterBodyItem(const std::string& key, ResourceType type) {
    // T needs the fields type, rend, col and rb. The builder runs after this call has returned,
    // hence key and type are captured by value. Its rotation parameter is unnamed: the rotation a
    // spawn asks for is ignored.
    engine::Pool::RegisterTemplate(
        key, [this, key, type](engine::Transform* parent, engine::Vec3 position, engine::Quat) {
          // Counts runs of this builder, that is, objects constructed; Spawned asks the pool
          // instead, so the two numbers can differ.
          ++made[key];
          engine::GameObject* o = world.CreateObject(key, parent);
          o->layer = itemLayer;
          o->transform().SetPosition(position);
          auto* item = o->AddComponent<T>();
          item->type = type;
          item->rend = o->AddComponent<engine::MeshRenderer>();
          auto* box = o->AddComponent<engine::BoxCollider>();
          box->size = {0.3f, 0.3f, 0.3f};
          item->col = box;
          auto* body = o->AddComponent<engine::Rigidbody>();
          body->useGravity = false;
          body->isKinematic = true;
          item->rb = body;
          return o;
        });
  }

  std::shared_ptr<ChoppableDataSO> MakeData(UnitType type, float maxHealth,
                                            const ResourceDataRef& drop, int perBatch = 2) {
    auto data = std::make_shared<ChoppableDataSO>();
    data->unitType = type;
    data->maxHealth = maxHealth;
    data->sawDustParticle = engine::TemplateRef(kSawDust);
    // The definition is copied before its batch size changes, because drop may be shared with
    // other units; it must not be null. With perBatch 2 the copy holds 2 and the original keeps
    // its own count. The copy is a new object, so comparing its pointer with drop fails.
    auto definition = std::make_shared<ResourceDataSO>(*drop);
    definition->resourceCountPerSeg = perBatch;
    data->resourceData = ResourceDataRef(definition, "test", nullptr);
    data->convertibleResourceData = plankDef;
    return data;
  }

  // A unit with `stages` stage objects (stage 0 shown), a box collider on the Tree layer, a
  // sawdust point and a drop point. It has not started yet: call Frames(1) or let a test change
  // it first.
  Choppable* MakeUnit(const std::string& name, std::shared_ptr<ChoppableDataSO> data, int stages,
                      engine::Vec3 at = {}, int id = 0) {
    engine::GameObject* o = world.CreateObject(name);
    o->layer = treeLayer;
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = {1, 2, 1};
    auto* unit = o->AddComponent<Choppable>();
    unit->Id = id;
    unit->unitData = UnitDataRef(std::move(data));
    for (int i = 0; i < stages; ++i) {
      engine::GameObject* stage = world.CreateObject("Stage" + std::to_string(i), &o->transform());
      // With four stages Shown gives 1000 after this loop; with none the list stays empty and
      // Shown returns an empty string.
      stage->SetActive(i == 0);
      unit->visualLevels.emplace_back(stage);
    }
    // Both points are children with local offsets, so they follow the unit: for at = {3, 0, 0} the
    // sawdust point is at (3, 1, 0) and the drop point at (3, 2, 0).
    engine::GameObject* dust = world.CreateObject("SawDustPoint", &o->transform());
    dust->transform().SetLocalPosition({0, 1, 0});
    unit->sawDustPosition = dust;
    engine::GameObject* drop = world.CreateObject("DropPoint", &o->transform());
    drop->transform().SetLocalPosition({0, 2, 0});
    unit->resourceDropPosition = drop;
    return unit;
  }

  int Spawned(const std::string& key) const {
    // Without a current pool the count is 0, so callers need no check of their own.
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    return pool ? pool->SpawnedCount(key) : 0;
  }

  // Which stage objects are shown, as "0100".
  static std::string Shown(const Choppable& unit) {
    std::string s;
    // activeSelf reads the stage's own switch, so hiding the whole unit does not change the
    // string.
    for (const auto& stage : unit.visualLevels) s += stage->activeSelf() ? '1' : '0';
    return s;
  }

  // Looked up by name in the constructor; the item builder reads itemLayer when it runs, not when
  // it is registered.
  int itemLayer = 0;
  int treeLayer = 0;
  ChoppableManager* managers = nullptr;
  RecordingTaskManager* tasks = nullptr;
};

}  // namespace woodyard::production_test
