// Tween playback cost: 1000 running move tweens per frame (time per tween update), the same
// through a whole world frame, jump sequences with callbacks, and churn (tweens made and ended
// every frame). Heap allocations are calls of the global operator new, counted by
// bench/support/alloc_counter; steady state should allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
  explicit Scene(int count) {
    for (int i = 0; i < count; ++i) {
      GameObject* o = world.CreateObject("item");
      o->transform().SetPosition({static_cast<float>(i), 0, 0});
      items.push_back(&o->transform());
    }
  }
  World world;
  std::vector<Transform*> items;
};

void Report(benchmark::State& state, int tweens, int64_t allocationsBefore) {
  const double frames = static_cast<double>(state.iterations());
  // Read the count first: adding a counter allocates a map node.
  const double allocations = static_cast<double>(bench::Allocations() - allocationsBefore);
  // Seconds of CPU per tween per frame (printed with an SI prefix: "20n" is 20 ns).
  state.counters["per_tween"] = benchmark::Counter(
      frames * tweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = allocations / frames;
}

// The update loop alone: every tween is a running move (endless yoyo, so none ends).
void BM_MoveTweensUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene scene(n);
  for (Transform* t : scene.items) {
    Tweens::Move(*t, t->position() + Vec3{0, 0, 5}, 1.0f).SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager& tweens = scene.world.Service<TweenManager>();
  for (int i = 0; i < 10; ++i) tweens.Update(kFrame, kFrame);
  const int64_t before = bench::Allocations();
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  Report(state, n, before);
}
BENCHMARK(BM_MoveTweensUpdate)->Arg(1000);

// A whole world frame with those tweens (the other phases are empty).
void BM_MoveTweensWorldStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene scene(n);
  for (Transform* t : scene.items) {
    Tweens::Move(*t, t->position() + Vec3{0, 0, 5}, 1.0f).SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 10; ++i) scene.world.Step(kFrame);
  const int64_t before = bench::Allocations();
  for (auto _ : state) scene.world.Step(kFrame);
  Report(state, n, before);
}
BENCHMARK(BM_MoveTweensWorldStep)->Arg(1000);

// The game's common shape: an endless sequence of a jump and a callback per item.
void BM_JumpSequencesUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene scene(n);
  int landed = 0;
  for (Transform* t : scene.items) {
    Tweens::NewSequence()
        .Append(Tweens::Jump(*t, t->position() + Vec3{0, 0, 3}, 1.5f, 1, 0.5f))
        .AppendCallback([&landed] { ++landed; })
        .SetLoops(-1);
  }
  TweenManager& tweens = scene.world.Service<TweenManager>();
  for (int i = 0; i < 10; ++i) tweens.Update(kFrame, kFrame);
  const int64_t before = bench::Allocations();
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  Report(state, n, before);
  benchmark::DoNotOptimize(landed);
}
BENCHMARK(BM_JumpSequencesUpdate)->Arg(1000);

// Every frame 50 tweens are killed and 50 made: records come back from the free list.
void BM_TweenChurn(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr int kPerFrame = 50;
  Scene scene(n);
  std::vector<Tween> live(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    live[static_cast<size_t>(i)] = Tweens::Move(*scene.items[static_cast<size_t>(i)], {}, 1.0f);
  }
  TweenManager& tweens = scene.world.Service<TweenManager>();
  size_t next = 0;
  auto frame = [&] {
    for (int k = 0; k < kPerFrame; ++k) {
      live[next].Kill();
      live[next] = Tweens::Move(*scene.items[next], {1, 2, 3}, 1.0f).SetLoops(-1);
      next = (next + 1) % live.size();
    }
    tweens.Update(kFrame, kFrame);
  };
  for (int i = 0; i < 10; ++i) frame();
  const int64_t before = bench::Allocations();
  for (auto _ : state) frame();
  Report(state, n, before);
}
BENCHMARK(BM_TweenChurn)->Arg(1000);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
