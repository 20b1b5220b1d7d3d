// Frame loop cost: a world of objects that each carry one trivial component (its Update adds to
// a counter), stepped in steady state. Reports the time per component per frame
// ("per_component", in seconds) and the heap allocations per frame ("allocs_per_frame", calls of
// the global operator new). Goals: at most 20 ns a component and no allocation.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;

class Tally final : public engine::Component {
 public:
  explicit Tally(int64_t& sum) : sum_(sum) {}
  void Update() override { ++sum_; }

 private:
  int64_t& sum_;
};

void BM_FrameStep(benchmark::State& state) {
  const auto objects = static_cast<int>(state.range(0));
  engine::World world;
  int64_t updates = 0;
  for (int i = 0; i < objects; ++i) world.CreateObject("Object")->AddComponent<Tally>(updates);
  // Warm-up: Start runs, and every list the loop uses has reached its size.
  constexpr int kWarmUpFrames = 3;
  for (int i = 0; i < kWarmUpFrames; ++i) world.Step(kFrameDelta);

  {
    bench::AllocationCounter allocations(state, "allocs_per_frame");
    for (auto _ : state) {
      world.Step(kFrameDelta);
    }
  }

  const int64_t frames = kWarmUpFrames + static_cast<int64_t>(state.iterations());
  if (updates != frames * objects) state.SkipWithError("not every component updated every frame");
  state.counters["per_component"] = benchmark::Counter(
      static_cast<double>(objects),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
