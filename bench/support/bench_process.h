// BenchProcess: a fresh game process on a scratch data folder, as the game starts one — assets,
// the device profile, every component registered, process statics reset, both stores open and the
// seed at 1 — and closed again in reverse. The region benchmarks build their scene on it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace bench {

class BenchProcess {
 public:
  // `name` keeps the scratch folders of concurrent benchmark programs apart.
  explicit BenchProcess(const std::string& name);
  ~BenchProcess();
  BenchProcess(const BenchProcess&) = delete;
  BenchProcess& operator=(const BenchProcess&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// The benchmark program's main: runs the benchmarks the command line selects, then `teardown`,
// which must drop the region built on the process before the stores' statics go.
int RunBenchmarks(int argc, char** argv, const std::function<void()>& teardown);

}  // namespace bench
