/*
 * Prepares the engine's and game's process-wide state on an empty scratch folder for as long as a
 * BenchProcess lives, and runs a benchmark program's main sequence. The constructor resets the
 * process statics before it opens the two stores; the destructor closes both before resetting
 * again and deleting the folder. Whatever uses the stores must therefore be destroyed first.
 */
#include "bench/support/bench_process.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <system_error>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/device/device_info.h"
#include "engine/engine_components.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "game/register_game.h"

namespace bench {

BenchProcess::BenchProcess(const std::string& name) {
  // The process id separates programs, the counter separates instances within one.
  static std::atomic<int> counter{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("woodyard-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  engine::Logger::SetConsoleEnabled(false);
  engine::Assets::Init(WOODYARD_ASSETS_DIR);
  engine::DeviceInfo::LoadDefaultProfile();
  engine::RegisterEngineComponents();
  woodyard::RegisterGameComponents();
  engine::ProcessReset::RunAll();
  engine::Preferences::Open(dir_);
  engine::SaveFile::Open(dir_);
  engine::Random::InitState(1);
}

BenchProcess::~BenchProcess() {
  // Batching is a process-wide setting that a benchmark may have switched on.
  engine::SaveFile::SetBatching(false);
  engine::SaveFile::Close();
  engine::Preferences::Close();
  engine::ProcessReset::RunAll();
  // The error_code overload keeps a failed delete from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

int RunBenchmarks(int argc, char** argv, const std::function<void()>& teardown) {
  benchmark::Initialize(&argc, argv);
  // Leaves without teardown, as no benchmark has run yet.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  teardown();
  return 0;
}

}  // namespace bench
