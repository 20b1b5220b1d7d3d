// Frame loop cost: a world of objects that each carry one trivial component (its Update adds to
// a counter), stepped in steady state. Reports the time per component per frame
// ("per_component", in seconds) and the heap allocations per frame ("allocs_per_frame", counted
// by the global operator new below). Goals: at most 20 ns a component and no allocation.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/world.h"

namespace {

std::atomic<int64_t> g_allocations{0};

void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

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

  const int64_t allocationsBefore = g_allocations.load();
  for (auto _ : state) {
    world.Step(kFrameDelta);
  }
  const int64_t allocations = g_allocations.load() - allocationsBefore;

  const int64_t frames = kWarmUpFrames + static_cast<int64_t>(state.iterations());
  if (updates != frames * objects) state.SkipWithError("not every component updated every frame");
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["per_component"] = benchmark::Counter(
      static_cast<double>(objects),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
