// Shared fixture of the inventory and floor pad tests: the production fixture plus a sound
// manager, a task manager that records the cash reports, and a worker built as the scene builds
// him (tag "Player", a capsule, an Inventory with its carry point and an animator with a "Carry"
// layer, a MovementInput).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/device/vibration.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_effect.h"
#include "game/control/movement_input.h"
#include "game/core/sound_manager.h"
#include "game/production/inventory.h"
#include "game/progression/currency_manager.h"
#include "game/progression/task_manager.h"
#include "production_fixture.h"

namespace woodyard::production_test::carry {

// Sets up what carrying needs around a worker: sound, a task manager that records instead of
// acting, pooled effects, and helpers for stocked stackers and a loaded inventory. The constructor
// prepares the shared services, and a test then calls MakeWorker, which runs the worker's start
// step before returning. Items come from the production fixture's Spawn and pass through the same
// TryAddItem and AddItem calls that the tests examine. The helpers step time themselves, so a test
// begins with the items landed.
class CashReportTaskManager : public TaskManager {
 public:
  void OnEarnCash(int amount) override {
    earned.push_back(amount);
    earnedAtFrame.push_back(engine::Time::frameCount());
  }
  std::vector<int> earned;
  // Runs parallel to the amounts: entry i is the frame in which report i arrived, which lets a
  // test check when cash was reported as well as how much.
  std::vector<int64_t> earnedAtFrame;
};

// Plain pointers to objects the world owns; they are valid as long as the world keeps the worker.
// The input stays null when MakeWorker is told to leave it out.
struct Worker {
  engine::GameObject* object = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  Inventory* inventory = nullptr;
  engine::Animator* animator = nullptr;
  MovementInput* input = nullptr;
  engine::GameObject* stackPoint = nullptr;
  engine::GameObject* collectPoint = nullptr;
};

class CarryTest : public ProductionTest {
 protected:
  static constexpr const char* kEffectTemplate = "templates/test_effect.json";
  static constexpr const char* kMoneyEffectTemplate = "templates/test_money_effect.json";

  CarryTest() {
    // The audio log and the vibration record are static, so traces of an earlier test would
    // otherwise count here.
    engine::AudioLog::Clear();
    engine::Vibration::Reset();
    engine::GameObject* sound = world.CreateObject("Sound");
    auto* source = sound->AddComponent<engine::AudioSource>();
    sound->AddComponent<SoundManager>()->sfxAudioSource = source;
    tasks = world.CreateObject("Tasks")->AddComponent<CashReportTaskManager>();
    RegisterEffect(kEffectTemplate, 0.5f);
    RegisterEffect(kMoneyEffectTemplate, 1.0f);
  }

  void RegisterEffect(const std::string& key, float duration) {
    engine::Pool::RegisterTemplate(
        key, [this, key, duration](engine::Transform* parent, engine::Vec3 position, engine::Quat) {
          // Counts objects built, not effects played: an instance reused from the pool does not
          // pass through here again.
          ++made[key];
          engine::GameObject* o = world.CreateObject(key, parent);
          o->transform().SetPosition(position);
          auto* particles = o->AddComponent<engine::ParticleEffect>();
          particles->mainDuration = duration;
          // Without looping, the effect has an end, set by the duration above.
          particles->loop = false;
          particles->playOnAwake = false;
          return o;
        });
  }

  // Counts the instances currently out of the pool under this key, and gives 0 when there is no
  // pool at all.
  int EffectsPlaying(const std::string& key) const {
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    return pool ? pool->SpawnedCount(key) : 0;
  }

  Worker MakeWorker(engine::Vec3 at = {}, bool withInput = true) {
    Worker w;
    world.BeginBatch();
    w.object = world.CreateObject("Player");
    w.object->tag = "Player";
    w.object->transform().SetPosition(at);
    w.capsule = w.object->AddComponent<engine::CapsuleCollider>();
    w.animator = w.object->AddComponent<engine::Animator>();
    // The layer must be present under this name before the start step at the end, which looks it
    // up.
    w.animator->layers = {{"Base Layer", 1}, {"Carry", 0}};
    if (withInput) w.input = w.object->AddComponent<MovementInput>();
    w.stackPoint = world.CreateObject("StackPoint", &w.object->transform());
    // Relative to the worker: 1.5 up and 0.4 behind, so the stack travels on his back as he moves
    // and turns.
    w.stackPoint->transform().SetLocalPosition({0, 1.5f, -0.4f});
    w.collectPoint = world.CreateObject("CollectPoint", &w.object->transform());
    w.collectPoint->transform().SetLocalPosition({0, 1, 0});
    w.inventory = w.object->AddComponent<Inventory>();
    w.inventory->stackPoint = w.stackPoint;
    w.inventory->characterAnimator = w.animator;
    w.inventory->moneyCollectPoint = w.collectPoint;
    w.inventory->itemPlaceParticleEffect = engine::TemplateRef(kEffectTemplate);
    w.inventory->moneyCollectEffect = engine::TemplateRef(kMoneyEffectTemplate);
    w.inventory->itemCollectAudio = engine::AudioClipRef("pickup");
    w.inventory->moneyCollectAudio = engine::AudioClipRef("coins");
    world.EndBatch();
    Frames(1);  // start step: the carry layer is looked up
    return w;
  }

  // A stacker with `count` placed items of `definition`, landed.
  Stacker* FilledStacker(int id, ResourceType mask, const ResourceDataRef& definition, int count,
                         engine::Vec3 at = {}) {
    Stacker* s = MakeStacker(id, mask);
    s->transform().SetPosition(at);
    // Only ever raises the limit: with room for 10, a count of 30 makes it 30 and a count of 4
    // leaves it at 10.
    s->maxItems = std::max(s->maxItems, count);
    for (int i = 0; i < count; ++i) s->TryAddItem(Spawn(definition));
    Frames(count + 1);
    return s;
  }

  // Carried items of the given definitions, bottom first, already landed on the back.
  void Carry(Worker& w, const std::vector<const ResourceDataRef*>& definitions) {
    for (const ResourceDataRef* d : definitions) w.inventory->AddItem(Spawn(*d));
    // Waits 0.1 s beyond the jump, so that the items have settled when the test goes on.
    Seconds(w.inventory->jumpDuration + 0.1f);
  }

  std::vector<ResourceType> CarriedTypes(const Inventory& inventory) const {
    std::vector<ResourceType> types;
    // A reference whose item is gone is listed as None, not skipped, so positions in the result
    // still match positions in the stack.
    for (const auto& ref : inventory.items) types.push_back(ref ? ref->type : ResourceType::None);
    return types;
  }

  CashReportTaskManager* tasks = nullptr;
};

}  // namespace woodyard::production_test::carry
