// Assistant frame cost: a yard built in code with two assistants hauling logs from a pile to a
// sawmill's pile, walking the baked mesh with local avoidance among themselves and the worker (a
// NavObstacle standing on their way). A feeder keeps the source pile stocked and empties the
// destination, as the converter would, so both assistants haul without end.
//
// BM_AssistantHaulFrame: time per frame and "allocs_per_frame" (global operator new over the
// timed frames). Goals: at most 50 us a frame, no allocation.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/pool/object_pool.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "game/core/game_manager.h"
#include "game/production/assistant_ai.h"
#include "game/production/assistant_points.h"
#include "game/production/assitant_manager.h"
#include "game/production/inventory.h"
#include "game/production/resource.h"
#include "game/production/stacker.h"

namespace {

using namespace woodyard;

constexpr float kFrame = 1.0f / 60.0f;

class HaulYard {
 public:
  HaulYard() {
    engine::Logger::SetConsoleEnabled(false);
    dir_ = std::filesystem::temp_directory_path() /
           ("woodyard-assistant-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    engine::ProcessReset::RunAll();
    engine::Preferences::Open(dir_);
    engine::SaveFile::Open(dir_);
    world_ = std::make_unique<engine::World>();
    engine::World& w = *world_;

    auto definition = std::make_shared<ResourceDataSO>();
    definition->id = "Log";
    definition->resourcePrefab = engine::TemplateRef("bench/log.json");
    definition->value = 4;
    log_ = ResourceDataRef(definition, "bench", nullptr);
    engine::Pool::RegisterTemplate("bench/log.json",
                                   [&w](engine::Transform* parent, engine::Vec3 at, engine::Quat) {
                                     engine::GameObject* o = w.CreateObject("Log", parent);
                                     o->transform().SetPosition(at);
                                     o->AddComponent<Resource>()->type = ResourceType::Wood;
                                     return o;
                                   });
    auto* gm = w.CreateObject("Managers")->AddComponent<GameManager>();
    gm->saveKeyPrefix = "B";
    w.CreateObject("Assistants")->AddComponent<AssitantManager>();

    engine::GameObject* ground = w.CreateObject("Ground");
    ground->layer = engine::Layers::NameToLayer("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};

    source_ = Pile("Source", {-10, 0, 0}, 1);
    sink_ = Pile("Sink", {10, 0, 0}, 2);
    source_->gameObject().AddComponent<CollectionPoint>()->stacker = source_;
    sink_->gameObject().AddComponent<DropPoint>()->stacker = sink_;

    engine::GameObject* worker = w.CreateObject("Worker");
    worker->transform().SetPosition({0, 0, 0.3f});
    worker->AddComponent<engine::NavObstacle>();

    for (int i = 0; i < 2; ++i) {
      engine::GameObject* o = w.CreateObject("Assistant" + std::to_string(i));
      o->transform().SetPosition({static_cast<float>(-4 + 8 * i), 0, 0});
      auto* agent = o->AddComponent<engine::NavAgent>();
      agent->speed = 4;
      agent->stoppingDistance = 0.5f;
      auto* inventory = o->AddComponent<Inventory>();
      inventory->maxItems = 6;
      inventory->canCollectMoney = false;
      auto* ai = o->AddComponent<AssistantAi>();
      ai->agent = agent;
      ai->inventory = inventory;
      ai->collectionInterval = 0.05f;
      ai->dropInterval = 0.05f;
      AssitantManager::instance->assistants.emplace_back(ai);
    }
  }
  ~HaulYard() {
    world_.reset();
    engine::SaveFile::Close();
    engine::Preferences::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  int64_t delivered = 0;  // items the assistants brought, taken off the sink

  void Frame() {
    // The feeder: the source never runs dry, the sink never fills.
    if (source_->StackedItemCount() < 12)
      source_->TryAddItem(SpawnResource(log_, {-10, 3, 0}, engine::Quat::Identity(), nullptr));
    if (sink_->PlacedItemCount() > 10) {
      if (Resource* item = sink_->TakeLastItem()) {
        engine::Pool::Despawn(item->gameObject());
        ++delivered;
      }
    }
    world_->Step(kFrame);
  }

 private:
  Stacker* Pile(const char* name, engine::Vec3 at, int id) {
    auto* s = world_->CreateObject(name)->AddComponent<Stacker>();
    s->transform().SetPosition(at);
    s->id = id;
    s->resourceType = ResourceType::Wood;
    s->maxItems = 40;
    return s;
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
  ResourceDataRef log_;
  Stacker* source_ = nullptr;
  Stacker* sink_ = nullptr;
};

void BM_AssistantHaulFrame(benchmark::State& state) {
  HaulYard yard;
  for (int i = 0; i < 60 * 60; ++i) yard.Frame();  // a minute: pools, paths and pauses warmed
  const int64_t before = bench::Allocations();
  const int64_t deliveredBefore = yard.delivered;
  int64_t frames = 0;
  for (auto _ : state) {
    yard.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["items_per_minute"] =
      static_cast<double>(yard.delivered - deliveredBefore) * 3600.0 / static_cast<double>(frames);
}
BENCHMARK(BM_AssistantHaulFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
