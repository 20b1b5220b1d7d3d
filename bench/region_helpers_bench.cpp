// Region frame cost with both hired helpers at work: GamePlayEnv1 on a scratch data folder with
// the tutorial done and both helpers bought. A feeder keeps the tractor's load stocked with logs
// and clears the money pile, so the helpers haul logs to the sawmill and planks to the truck
// without end while the sawmill cuts and the truck comes and goes. The worker stands still; the
// helpers steer round him and round each other.
//
// BM_RegionFrameHelpersHauling: time per frame, "allocs_per_frame" (operator new) and
// "mallocs_per_frame" (the C allocator, SQLite's included), "delivered" planks the truck took.
// Goals: at most 50 us a frame, no allocation in steady state.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/bench_process.h"
#include "engine/assets/assets.h"
#include "engine/assets/build_list_scene_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/device/device_info.h"
#include "engine/engine_components.h"
#include "engine/pool/object_pool.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "game/core/game_manager.h"
#include "game/production/assistant_ai.h"
#include "game/production/resource.h"
#include "game/production/resource_database.h"
#include "game/production/stacker.h"
#include "game/register_game.h"

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 180 * 60;

class HaulingRegion {
 public:
  HaulingRegion() : process_("helpers-bench") {
    engine::Preferences::SetInt("isTutorial", 0);
    engine::SaveFile::Save("R1Assistant1", false);
    engine::SaveFile::Save("R1Assistant2", false);

    why_ = Setup();
    ok_ = why_ == nullptr;
  }

  // Null when the region runs as described above, else what is wrong.
  const char* Setup() {
    world_ = std::make_unique<engine::World>();
    provider_ = std::make_unique<engine::BuildListSceneProvider>();
    world_->SetSceneProvider(provider_.get());
    if (!world_->LoadScene("GamePlayEnv1")) return "the scene did not load";
    world_->Step(kFrameDelta);
    engine::Scene& scene = world_->activeScene();
    engine::GameObject* load = scene.FindPath("Tractor/LoadStack");
    engine::GameObject* money = scene.FindPath("TruckYard/MoneyPile");
    engine::GameObject* truck = scene.FindPath("Truck/Load");
    engine::GameObject* helper1 = scene.FindPath("Assistants/Assistant1");
    engine::GameObject* helper2 = scene.FindPath("Assistants/Assistant2");
    if (!load || !money || !truck || !helper1 || !helper2 || !woodyard::GameManager::instance)
      return "an object is missing";
    if (!helper1->activeInHierarchy() || !helper2->activeInHierarchy())
      return "the helpers are not hired";
    load_ = load->GetComponent<woodyard::Stacker>();
    money_ = money->GetComponent<woodyard::Stacker>();
    truck_ = truck->GetComponent<woodyard::Stacker>();
    helpers_[0] = helper1->GetComponent<woodyard::AssistantAi>();
    helpers_[1] = helper2->GetComponent<woodyard::AssistantAi>();
    if (auto db = woodyard::GameManager::instance->resourceDatabase) log_ = db->GetById("Log");
    if (!load_ || !money_ || !truck_ || !log_)
      return "a component or the log definition is missing";
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    if (delivered == 0) return "nothing reached the truck";
    return nullptr;
  }

  ~HaulingRegion() {
    world_.reset();
    provider_.reset();
  }

  bool ok() const { return ok_; }
  const char* why() const { return why_; }
  bool Hauling() const {
    for (const woodyard::AssistantAi* h : helpers_) {
      if (h->currentState != woodyard::AssistantAi::AssistantState::Idle) return true;
    }
    return false;
  }

  int64_t delivered = 0;  // plank places the truck's load gained

  void Frame() {
    // The feeder: the tractor never runs dry of logs, the money pile never grows.
    if (load_->StackedItemCount() < 10) {
      engine::Vec3 at = load_->transform().position();
      load_->TryAddItem(woodyard::SpawnResource(log_, at, engine::Quat::Identity(), nullptr));
    }
    if (money_->PlacedItemCount() > 0) {
      if (woodyard::Resource* item = money_->TakeLastItem())
        engine::Pool::Despawn(item->gameObject());
    }
    const int before = truck_->StackedItemCount();
    world_->Step(kFrameDelta);
    if (truck_->StackedItemCount() > before) delivered += truck_->StackedItemCount() - before;
  }

 private:
  bench::BenchProcess process_;  // first in, last out: the stores outlive the world
  std::unique_ptr<engine::BuildListSceneProvider> provider_;
  std::unique_ptr<engine::World> world_;
  woodyard::Stacker* load_ = nullptr;
  woodyard::Stacker* money_ = nullptr;
  woodyard::Stacker* truck_ = nullptr;
  woodyard::AssistantAi* helpers_[2] = {nullptr, nullptr};
  woodyard::ResourceDataRef log_;
  bool ok_ = false;
  const char* why_ = nullptr;
};

std::unique_ptr<HaulingRegion> g_region;

void BM_RegionFrameHelpersHauling(benchmark::State& state) {
  if (!g_region) g_region = std::make_unique<HaulingRegion>();
  if (!g_region->ok()) {
    const std::string why = std::string("no helpers hauling in GamePlayEnv1: ") + g_region->why();
    state.SkipWithError(why.c_str());
    return;
  }
  const int64_t deliveredBefore = g_region->delivered;
  const bench::AllocationsSince before;
  for (auto _ : state) g_region->Frame();
  bench::CountAllocations(state, before);
  state.counters["delivered"] =
      benchmark::Counter(static_cast<double>(g_region->delivered - deliveredBefore));
  if (!g_region->Hauling()) state.SkipWithError("the helpers stopped hauling");
}
BENCHMARK(BM_RegionFrameHelpersHauling)->Unit(benchmark::kMicrosecond)->Iterations(20 * 60 * 60);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv, [] { g_region.reset(); });
}
