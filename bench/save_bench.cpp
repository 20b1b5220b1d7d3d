// The region's save commit: what one commit of the typed save file costs in a frame and how many
// it can make per second, with the allocations it makes (SQLite's own included).
//
// BM_RegionCommit: one iteration is one commit as the game makes it when a stack's countdown
// runs out: the stack's record (a full pile of 44 logs), the worker's carried record, the cash,
// and a unit's record written in one transaction. "mallocs_per_commit" counts calls into the C
// allocator (SQLite allocates there); items_per_second is commits per second. Goal: no
// allocation once the file and its page cache are warm.
// BM_IdleFrameEnd: the frame end of a frame with nothing to save (the check that there is none).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/storage/json_writer.h"
#include "engine/storage/save_file.h"

namespace {

class ScratchSave {
 public:
  ScratchSave() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("woodyard-save-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    engine::Logger::SetConsoleEnabled(false);
    engine::SaveFile::Open(dir_);
    engine::SaveFile::SetBatching(true);
  }
  ~ScratchSave() {
    engine::SaveFile::SetBatching(false);
    engine::SaveFile::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
};

void WritePile(engine::JsonWriter& out, int items, int value) {
  out.Clear();
  out.BeginObject();
  out.Key("StackerResources");
  out.BeginArray();
  for (int i = 0; i < items; ++i) {
    out.BeginObject();
    out.Key("convertibleResourceId");
    out.String("Plank");
    out.Key("resourceId");
    out.String("Log");
    out.Key("value");
    out.Int(value);
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

void BM_RegionCommit(benchmark::State& state) {
  ScratchSave save;
  engine::JsonWriter pile;
  engine::JsonWriter carried;
  engine::JsonWriter unit;
  int n = 0;
  auto commit = [&] {
    ++n;
    WritePile(pile, 44 - n % 3, 4);
    WritePile(carried, n % 10, 4);
    unit.Clear();
    unit.BeginObject();
    unit.Key("currentVisualLevel");
    unit.Int(n % 4);
    unit.Key("health");
    unit.Int(100 - n % 100);
    unit.Key("spawnedResourcesSaveData");
    unit.BeginArray();
    unit.EndArray();
    unit.EndObject();
    engine::SaveFile::SaveRecordJson("R1StackerNum30", "StackerSaveData", pile);
    engine::SaveFile::SaveRecordJson("R1CarriedWorker", "StackerSaveData", carried);
    engine::SaveFile::SaveRecordJson("R1UnitNum0", "ChoppableSaveData", unit);
    engine::SaveFile::Save("R1Cash", 60 + n);
    engine::SaveFile::Commit();
  };
  // Warm: the file at its size, the page cache full, the journal through a few checkpoints.
  for (int i = 0; i < 5000; ++i) commit();
  {
    bench::AllocationCounter mallocs(state, "mallocs_per_commit", bench::AllocationSource::kMalloc);
    for (auto _ : state) commit();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegionCommit);

void BM_IdleFrameEnd(benchmark::State& state) {
  ScratchSave save;
  for (auto _ : state) {
    if (engine::SaveFile::HasUncommitted()) engine::SaveFile::Commit();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_IdleFrameEnd);

}  // namespace

BENCHMARK_MAIN();
