// Gameplay frame cost: the first region (GamePlayEnv1) loaded through the build list on a scratch
// data folder whose save file already holds every stack full, stepped headless at 1/60 s with the
// sawmill cutting and the truck driving its rounds.
//
// What the worker would carry is carried by a feeder before each frame, through the stacks' own
// TryAddItem / TakeLastItem as the floor pads do: a log onto the sawmill's pile for each one it
// takes, the plank pile's top plank onto the waiting truck (else the sell stack), the sell stack
// topped up, and the money pile kept at one full grid. So the chain never runs dry, every stack
// stays about full and the truck fills an order every few seconds.
//
// BM_GameplayFrame: time per frame with the chain running, "allocs_per_frame" (calls of the global
// operator new, counted by bench/support/alloc_counter over the timed frames only; the feeder's
// are included, as the pads' would be) and "mallocs_per_frame" (calls into the C allocator,
// which SQLite uses). Goals: at most 50 us a frame, no allocation.
// "commits_per_frame" is how often the region's save commits (bench/save_bench gives a commit's
// cost). BM_GameSecondsPerWallSecond: one iteration is one game second (60 frames);
// "game_s_per_wall_s" is how many game seconds the headless loop simulates per wall second.
// BM_GameplayFrameStalled: the same region once the feeder stops and nothing is left to move
// (plank pile full, truck waiting at its bay): the frame's own cost, without item traffic.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/bench_process.h"
#include "engine/assets/assets.h"
#include "engine/assets/build_list_scene_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/device_info.h"
#include "engine/engine_components.h"
#include "engine/pool/object_pool.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "game/core/game_manager.h"
#include "game/core/region_save.h"
#include "game/production/converter.h"
#include "game/production/order_demand_handler.h"
#include "game/production/resource.h"
#include "game/production/resource_database.h"
#include "game/production/stacker.h"
#include "game/production/truck.h"
#include "game/register_game.h"

namespace {

using woodyard::Stacker;
using woodyard::StackerSaveData;

constexpr float kFrameDelta = 1.0f / 60.0f;
// Long enough for the truck to have grown to its largest order and every pool to its full size.
constexpr int kWarmUpFrames = 240 * 60;
// A full grid of the unlimited money piles (2 x 2 x 3 slots).
constexpr int kMoneyPileKept = 12;

StackerSaveData Pile(const char* id, const char* product, int value, int count) {
  StackerSaveData data;
  for (int i = 0; i < count; ++i) data.StackerResources.push_back({id, product, value});
  return data;
}

// The save file as a long session leaves it: every stack of the region full (the unlimited money
// piles with a full grid), the truck's load empty.
void FillSavedStacks() {
  struct Saved {
    int stackerId;
    StackerSaveData data;
  };
  const Saved saved[] = {
      {1, Pile("Log", "Plank", 4, 20)},   // Tractor/LoadStack
      {3, Pile("Log", "Plank", 4, 44)},   // Stacks/LogStack
      {4, Pile("Plank", "", 8, 30)},      // Stacks/PlankStack
      {5, Pile("Money", "", 8, 12)},      // Stacks/MoneyStack
      {6, Pile("Log", "Plank", 4, 27)},   // Stacks/MixedStack
      {30, Pile("Log", "Plank", 4, 20)},  // Sawmill/LogPile
      {31, Pile("Plank", "", 8, 30)},     // Sawmill/PlankPile
      {32, Pile("Plank", "", 8, 40)},     // TruckYard/SellStack
      {33, Pile("Money", "", 8, 12)},     // TruckYard/MoneyPile
  };
  for (const Saved& s : saved) {
    engine::SaveFile::Save("R1StackerNum" + std::to_string(s.stackerId), s.data);
  }
}

// One process start on a scratch folder, the region loaded and warmed up; torn down at the end.
class Region {
 public:
  Region() : process_("bench") {
    FillSavedStacks();
    // As the game runs: a frame's saves commit together at its end.
    engine::SaveFile::SetBatching(true);

    world_ = std::make_unique<engine::World>();
    provider_ = std::make_unique<engine::BuildListSceneProvider>();
    world_->SetSceneProvider(provider_.get());
    ok_ = world_->LoadScene("GamePlayEnv1");
    world_->Step(kFrameDelta);
    if (!ok_) return;
    logPile_ = StackerAt("Sawmill/LogPile");
    plankPile_ = StackerAt("Sawmill/PlankPile");
    sellStack_ = StackerAt("TruckYard/SellStack");
    moneyPile_ = StackerAt("TruckYard/MoneyPile");
    engine::GameObject* sawmill = world_->activeScene().FindPath("Sawmill");
    converter_ = sawmill ? sawmill->GetComponent<woodyard::Converter>() : nullptr;
    engine::GameObject* truck = world_->activeScene().FindPath("Truck");
    truck_ = truck ? truck->GetComponent<woodyard::Truck>() : nullptr;
    orders_ = truck_ ? truck_->orderDemandHandler.get() : nullptr;
    truckLoad_ = truck_ ? truck_->truckStack.get() : nullptr;
    if (woodyard::GameManager* manager = woodyard::GameManager::instance.get()) {
      if (const woodyard::ResourceDatabase* db = manager->resourceDatabase.get()) {
        log_ = db->GetById("Log");
        plank_ = db->GetById("Plank");
      }
    }
    ok_ = logPile_ && plankPile_ && sellStack_ && moneyPile_ && converter_ && orders_ &&
          truckLoad_ && log_ && plank_;
    for (int i = 0; ok_ && i < kWarmUpFrames; ++i) Frame();
  }

  ~Region() {
    world_.reset();
    provider_.reset();
  }

  bool ok() const { return ok_; }
  // The sawmill still has a run going (cutting, or waiting for room on its plank pile).
  bool converting() const { return converter_->converting; }
  // Stops the worker's part: from then on the chain runs until nothing can move.
  void StopFeeding() { feeding_ = false; }
  // Sales the truck has completed (its order counter).
  int ordersCompleted() const { return orders_->orderNumber(); }

  void Frame() {
    if (feeding_) Feed();
    world_->Step(kFrameDelta);
  }

 private:
  Stacker* StackerAt(const char* path) {
    engine::GameObject* o = world_->activeScene().FindPath(path);
    return o ? o->GetComponent<Stacker>() : nullptr;
  }

  // The worker's part of the chain, one item of each kind at most per frame.
  void Feed() {
    if (logPile_->StackedItemCount() < logPile_->maxItems) {
      const engine::Vec3 at = logPile_->transform().position() + engine::Vec3{0, 2, 0};
      if (woodyard::Resource* item =
              woodyard::SpawnResource(log_, at, engine::Quat::Identity(), nullptr)) {
        logPile_->TryAddItem(item);
      }
    }
    if (plankPile_->PlacedItemCount() >= plankPile_->maxItems - 1) {
      if (woodyard::Resource* plank = plankPile_->TakeLastItem()) {
        // As the sell pad drops: onto the waiting truck first, else onto the sell stack.
        if (truckLoad_->CanAddItem(plank)) {
          truckLoad_->TryAddItem(plank);
        } else if (sellStack_->CanAddItem(plank)) {
          sellStack_->TryAddItem(plank);
        } else {
          engine::Pool::Despawn(plank->gameObject());
        }
      }
    }
    if (sellStack_->StackedItemCount() < sellStack_->maxItems) {
      const engine::Vec3 at = sellStack_->transform().position() + engine::Vec3{0, 2, 0};
      if (woodyard::Resource* item =
              woodyard::SpawnResource(plank_, at, engine::Quat::Identity(), nullptr)) {
        sellStack_->TryAddItem(item);
      }
    }
    if (moneyPile_->PlacedItemCount() > kMoneyPileKept) {
      if (woodyard::Resource* bundle = moneyPile_->TakeLastItem())
        engine::Pool::Despawn(bundle->gameObject());
    }
  }

  bench::BenchProcess process_;  // first in, last out: the stores outlive the world
  std::unique_ptr<engine::BuildListSceneProvider> provider_;
  std::unique_ptr<engine::World> world_;
  bool ok_ = false;
  bool feeding_ = true;
  Stacker* logPile_ = nullptr;
  Stacker* plankPile_ = nullptr;
  Stacker* sellStack_ = nullptr;
  Stacker* moneyPile_ = nullptr;
  Stacker* truckLoad_ = nullptr;
  woodyard::Converter* converter_ = nullptr;
  woodyard::Truck* truck_ = nullptr;
  woodyard::OrderDemandHandler* orders_ = nullptr;
  woodyard::ResourceDataRef log_;
  woodyard::ResourceDataRef plank_;
};

// One region for all benchmarks: Google Benchmark calls each function several times while it
// settles on an iteration count, and the warm-up should run once.
std::unique_ptr<Region> g_region;

Region* SharedRegion(benchmark::State& state) {
  if (!g_region) g_region = std::make_unique<Region>();
  if (!g_region->ok()) {
    state.SkipWithError("GamePlayEnv1 did not load with its sawmill, truck and stacks");
    return nullptr;
  }
  return g_region.get();
}

void BM_GameplayFrame(benchmark::State& state) {
  Region* region = SharedRegion(state);
  if (!region) return;
  const int ordersBefore = region->ordersCompleted();
  const uint64_t commitsBefore = woodyard::RegionSave::CommitCount();
  const bench::AllocationsSince before;
  for (auto _ : state) region->Frame();
  bench::CountAllocations(state, before);
  state.counters["commits_per_frame"] =
      benchmark::Counter(static_cast<double>(woodyard::RegionSave::CommitCount() - commitsBefore),
                         benchmark::Counter::kAvgIterations);
  const int orders = region->ordersCompleted() - ordersBefore;
  if (!region->converting() || (state.iterations() > 60 * 60 && orders == 0))
    state.SkipWithError("the chain stopped: the sawmill or the truck is idle");
  state.counters["truck_orders"] = orders;
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

void BM_GameSecondsPerWallSecond(benchmark::State& state) {
  Region* region = SharedRegion(state);
  if (!region) return;
  constexpr int kFramesPerGameSecond = 60;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerGameSecond; ++i) region->Frame();
  }
  if (!region->converting()) state.SkipWithError("the chain stopped: the sawmill is idle");
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameSecondsPerWallSecond)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameStalled(benchmark::State& state) {
  Region* region = SharedRegion(state);
  if (!region) return;
  static bool stalled = false;
  if (!stalled) {
    // Long enough for the truck to take the sell stack's last order and come back to wait, and
    // for the sawmill to fill its plank pile.
    region->StopFeeding();
    for (int i = 0; i < 120 * 60; ++i) region->Frame();
    stalled = true;
  }
  const int ordersBefore = region->ordersCompleted();
  const bench::AllocationsSince before;
  for (auto _ : state) region->Frame();
  bench::CountAllocations(state, before);
  if (region->ordersCompleted() != ordersBefore) state.SkipWithError("the truck still sells");
}
BENCHMARK(BM_GameplayFrameStalled)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv, [] { g_region.reset(); });
}
