// Teardown cost: a scene of N flat objects (each with one trivial component) freed at quit.
// Reports the time per freed object ("per_object", in seconds); freeing must stay linear, so
// the figure holds from 1,000 to 200,000 objects. Goal: at most 1 µs an object.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"

namespace {

class Plain final : public engine::Component {};

void BM_TeardownFlatScene(benchmark::State& state) {
  const auto objects = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    for (int i = 0; i < objects; ++i) world->CreateObject("Object")->AddComponent<Plain>();
    world->Step(1.0f / 60.0f);
    state.ResumeTiming();
    world->Quit();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(objects),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TeardownFlatScene)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
