// PhysicsWorld costs: sphere overlaps and rays against a yard of ~500 static colliders, a Step
// with 100 dynamic bodies resting on the ground (asleep, and kept awake), and a character Move.
// Each also reports heap allocations per operation, which must stay at zero once warmed up.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics/physics_world.h"

std::atomic<long long> gAllocations{0};

// Every allocation goes through malloc: operator new does, and so does Bullet's aligned allocator.
// These wrap glibc's own entry points to count them.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  return memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  *out = memalign(alignment, size);
  return *out ? 0 : ENOMEM;
}
void free(void* p) {
  __libc_free(p);
}
}

namespace {

using engine::BodyKind;
using engine::PhysicsBodyDef;
using engine::PhysicsBodyId;
using engine::PhysicsShape;
using engine::PhysicsWorld;
using engine::Vec3;

constexpr float kYard = 100.0f;

// Counts allocations made while it lives and reports them per iteration.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state)
      : state_(state), start_(gAllocations.load()) {}
  ~AllocationCounter() {
    double made = double(gAllocations.load() - start_);
    state_.counters["allocs_per_op"] =
        benchmark::Counter(made / double(std::max<int64_t>(1, state_.iterations())));
  }

 private:
  benchmark::State& state_;
  long long start_;
};

void AddGround(PhysicsWorld& w) {
  PhysicsBodyDef ground;
  ground.shape = PhysicsShape::Box({kYard, 0.5f, kYard});
  ground.position = {0, -0.5f, 0};
  w.CreateBody(ground);
}

// A yard of crates, posts and stones, a tenth of them trigger pads, over eight layers.
void FillYard(PhysicsWorld& w, int count) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> at(-kYard * 0.5f, kYard * 0.5f);
  std::uniform_real_distribution<float> size(0.3f, 1.5f);
  for (int i = 0; i < count; ++i) {
    PhysicsBodyDef def;
    float s = size(rng);
    switch (i % 3) {
      case 0:
        def.shape = PhysicsShape::Box({s, s, s * 0.5f});
        break;
      case 1:
        def.shape = PhysicsShape::Sphere(s);
        break;
      default:
        def.shape = PhysicsShape::Capsule(s * 0.4f, s * 2.5f);
        break;
    }
    def.position = {at(rng), s, at(rng)};
    def.rotation = engine::Quat::Euler(0, float(i * 37 % 360), 0);
    def.layer = i % 8;
    def.isTrigger = i % 10 == 0;
    w.CreateBody(def);
  }
}

std::vector<Vec3> QueryPoints(int count) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-kYard * 0.5f, kYard * 0.5f);
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) points.push_back({at(rng), 1.0f, at(rng)});
  return points;
}

void BM_OverlapSphere500(benchmark::State& state) {
  PhysicsWorld w;
  AddGround(w);
  FillYard(w, 500);
  w.Step(1.0f / 60.0f);
  std::vector<Vec3> points = QueryPoints(256);
  std::vector<PhysicsBodyId> out(32);
  const float radius = float(state.range(0));
  size_t i = 0;
  int64_t found = 0;
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      int n = w.OverlapSphere(points[i++ & 255], radius, PhysicsWorld::kAllLayers, true, out);
      found += n;
      benchmark::DoNotOptimize(n);
    }
  }
  state.counters["hits_per_op"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_OverlapSphere500)->Arg(1)->Arg(3);

void BM_CheckSphere500(benchmark::State& state) {
  PhysicsWorld w;
  AddGround(w);
  FillYard(w, 500);
  std::vector<Vec3> points = QueryPoints(256);
  size_t i = 0;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    // Above the ground so that the floor does not answer every query.
    Vec3 p = points[i++ & 255] + Vec3{0, 1.5f, 0};
    benchmark::DoNotOptimize(w.CheckSphere(p, 1.0f, PhysicsWorld::kAllLayers, false));
  }
}
BENCHMARK(BM_CheckSphere500);

void BM_Raycast500(benchmark::State& state) {
  PhysicsWorld w;
  AddGround(w);
  FillYard(w, 500);
  std::vector<Vec3> points = QueryPoints(256);
  size_t i = 0;
  engine::RaycastHit hit;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    Vec3 from = points[i++ & 255];
    Vec3 to = points[(i * 7) & 255];
    benchmark::DoNotOptimize(
        w.Raycast(from, to - from, 30.0f, PhysicsWorld::kAllLayers, false, &hit));
  }
}
BENCHMARK(BM_Raycast500);

// 100 crates dropped in a grid and left to settle for 10 s.
std::vector<PhysicsBodyId> SettledCrates(PhysicsWorld& w) {
  AddGround(w);
  std::vector<PhysicsBodyId> crates;
  for (int i = 0; i < 100; ++i) {
    PhysicsBodyDef def;
    def.shape = PhysicsShape::Box({0.4f, 0.4f, 0.4f});
    def.kind = BodyKind::Dynamic;
    def.position = {float(i % 10) * 1.5f - 7.0f, 0.6f, float(i / 10) * 1.5f - 7.0f};
    crates.push_back(w.CreateBody(def));
  }
  for (int i = 0; i < 600; ++i) w.Step(1.0f / 60.0f);
  return crates;
}

void BM_Step100Settled(benchmark::State& state) {
  PhysicsWorld w;
  std::vector<PhysicsBodyId> crates = SettledCrates(w);
  const bool keepAwake = state.range(0) != 0;
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      if (keepAwake) {
        for (PhysicsBodyId c : crates) w.WakeUp(c);
      }
      w.Step(1.0f / 60.0f);
      benchmark::DoNotOptimize(w.CollisionEvents().data());
    }
  }
  int asleep = 0;
  for (PhysicsBodyId c : crates) asleep += w.IsSleeping(c) ? 1 : 0;
  state.counters["asleep"] = asleep;
  state.SetLabel(keepAwake ? "kept awake" : "asleep");
}
BENCHMARK(BM_Step100Settled)->Arg(0)->Arg(1);

void BM_CharacterMove(benchmark::State& state) {
  PhysicsWorld w;
  AddGround(w);
  FillYard(w, 500);
  engine::CharacterId worker = w.CreateCharacter(0.4f, 1.8f, {0, 0.92f, 0}, 0, 1);
  int frame = 0;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    // Walk in a slow circle with gravity, as the stick does.
    float a = float(frame++) * 0.01f;
    benchmark::DoNotOptimize(w.Move(worker, {std::cos(a) * 0.08f, -0.16f, std::sin(a) * 0.08f}));
  }
}
BENCHMARK(BM_CharacterMove);

}  // namespace

BENCHMARK_MAIN();
