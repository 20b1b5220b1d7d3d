// Region frame cost with the progression content in play: GamePlayEnv1 on a scratch data folder
// with every area bought but the second saw line, the task list shown, and the worker standing
// still on the saw line's pay pad while it pays (its price and duration raised so the payment
// never ends). The production chain is idle; the pad's per-frame payment, the lock's saved
// "paid" value, the task rows and the HUD's level bar are what this adds to an idle frame.
//
// The save file batches as in the game: a paying frame's payment and cash land in the region's
// commit at the frame's end.
//
// BM_RegionFramePaying: time per frame, "allocs_per_frame" (operator new), "mallocs_per_frame"
// (the C allocator, SQLite's included) and "commits_per_frame". Goals: at most 50 us a frame, no
// allocation.
// BM_RegionFrameNotPaying: the same region once the worker has stepped off the pad, for the
// pad's share.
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
#include "engine/core/world.h"
#include "engine/device/device_info.h"
#include "engine/engine_components.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "game/core/region_save.h"
#include "game/progression/currency_manager.h"
#include "game/progression/locked_object.h"
#include "game/progression/task_manager.h"
#include "game/progression/unlock_progress_trigger_pad.h"
#include "game/register_game.h"

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 10 * 60;
constexpr int kHugePrice = 1'000'000'000;

class PayingRegion {
 public:
  PayingRegion() : process_("region-bench") {
    // As the game runs: a frame's saves commit together at its end.
    engine::SaveFile::SetBatching(true);
    engine::SaveFile::Save("R1NorthGrove", false);
    engine::SaveFile::Save("R1StoneField", false);

    world_ = std::make_unique<engine::World>();
    provider_ = std::make_unique<engine::BuildListSceneProvider>();
    world_->SetSceneProvider(provider_.get());
    if (!world_->LoadScene("GamePlayEnv1")) return;
    world_->Step(kFrameDelta);
    engine::Scene& scene = world_->activeScene();
    engine::GameObject* area = scene.FindPath("Areas/SawLine2");
    engine::GameObject* padObject = scene.FindPath("Areas/SawLine2/PayPad");
    engine::GameObject* worker = scene.FindPath("Worker");
    if (!area || !padObject || !worker) return;
    lock_ = area->GetComponent<woodyard::PricedLockedObject>();
    pad_ = padObject->GetComponent<woodyard::UnlockProgressTriggerPad>();
    if (!lock_ || !pad_ || !woodyard::TaskManager::instance) return;
    lock_->price = kHugePrice;
    pad_->unlockDuration = 1'000'000.0f;
    woodyard::CurrencyManager::SetCash(2'000'000'000);
    worker->transform().SetPosition(padObject->transform().position());
    for (int i = 0; i < kWarmUpFrames; ++i) world_->Step(kFrameDelta);
    ok_ = pad_->IsPaying() && lock_->Locked() && lock_->Paid() > 0 &&
          !woodyard::TaskManager::instance->taskItemsInProgress.empty();
  }

  ~PayingRegion() {
    world_.reset();
    provider_.reset();
  }

  bool ok() const { return ok_; }
  int paid() const { return lock_->Paid(); }
  void Frame() { world_->Step(kFrameDelta); }
  // The worker steps off the pad to his seat: the same region with nothing paying.
  void LeavePad() {
    if (engine::GameObject* seat = world_->activeScene().FindPath("WorkerSeat")) {
      world_->activeScene().FindPath("Worker")->transform().SetPosition(
          seat->transform().position());
    }
    for (int i = 0; i < 60; ++i) Frame();
  }
  bool paying() const { return pad_->IsPaying(); }

 private:
  bench::BenchProcess process_;  // first in, last out: the stores outlive the world
  std::unique_ptr<engine::BuildListSceneProvider> provider_;
  std::unique_ptr<engine::World> world_;
  woodyard::PricedLockedObject* lock_ = nullptr;
  woodyard::UnlockProgressTriggerPad* pad_ = nullptr;
  bool ok_ = false;
};

std::unique_ptr<PayingRegion> g_region;

void BM_RegionFramePaying(benchmark::State& state) {
  if (!g_region) g_region = std::make_unique<PayingRegion>();
  if (!g_region->ok()) {
    state.SkipWithError("GamePlayEnv1 did not load with its areas, task rows and a paying pad");
    return;
  }
  const int paidBefore = g_region->paid();
  const bench::AllocationsSince before;
  const uint64_t commits = woodyard::RegionSave::CommitCount();
  for (auto _ : state) g_region->Frame();
  bench::CountAllocations(state, before);
  state.counters["commits_per_frame"] =
      benchmark::Counter(static_cast<double>(woodyard::RegionSave::CommitCount() - commits),
                         benchmark::Counter::kAvgIterations);
  if (g_region->paid() <= paidBefore) state.SkipWithError("the pad stopped paying");
}
BENCHMARK(BM_RegionFramePaying)->Unit(benchmark::kMicrosecond);

void BM_RegionFrameNotPaying(benchmark::State& state) {
  if (!g_region || !g_region->ok()) {
    state.SkipWithError("runs after BM_RegionFramePaying, on its region");
    return;
  }
  static bool left = false;
  if (!left) {
    g_region->LeavePad();
    left = true;
  }
  const int paidBefore = g_region->paid();
  const bench::AllocationsSince before;
  const uint64_t commits = woodyard::RegionSave::CommitCount();
  for (auto _ : state) g_region->Frame();
  bench::CountAllocations(state, before);
  state.counters["commits_per_frame"] =
      benchmark::Counter(static_cast<double>(woodyard::RegionSave::CommitCount() - commits),
                         benchmark::Counter::kAvgIterations);
  if (g_region->paying() || g_region->paid() != paidBefore)
    state.SkipWithError("the pad still pays");
}
BENCHMARK(BM_RegionFrameNotPaying)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv, [] { g_region.reset(); });
}
