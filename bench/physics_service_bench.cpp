// PhysicsService costs through the component layer: the Physics frame phase (sync every collider
// from its transform and fields, step, write back, dispatch) for 100 settled rigid bodies on the
// ground with and without a yard of 400 static colliders, the same with the bodies kept awake,
// and OverlapSphere through the Physics facade. Each reports heap allocations per operation,
// which must stay at zero once warmed up.
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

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

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kYard = 100.0f;
constexpr int kItemLayer = 8;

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

engine::GameObject* Object(engine::World& world, Vec3 position, int layer = 0) {
  engine::GameObject* o = world.CreateObject("o");
  o->transform().SetPosition(position);
  o->layer = layer;
  return o;
}

// A ground box, then a yard of `statics` crates, posts and stones (a tenth of them trigger pads)
// under a few parents, then 100 crates with rigid bodies in a grid, settled for 10 s.
std::vector<engine::Rigidbody*> Build(engine::World& world, int statics) {
  Object(world, {0, -0.5f, 0}, engine::Layers::NameToLayer("Ground"))
      ->AddComponent<engine::BoxCollider>()
      ->size = {2 * kYard, 1, 2 * kYard};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> at(-kYard * 0.5f, kYard * 0.5f);
  std::uniform_real_distribution<float> size(0.3f, 1.5f);
  engine::GameObject* parents[4];
  for (auto*& p : parents) p = Object(world, {0, 0, 0});
  for (int i = 0; i < statics; ++i) {
    engine::GameObject* o = world.CreateObject("static", &parents[i % 4]->transform());
    float s = size(rng);
    // Clear of the crate grid in the middle.
    Vec3 p{at(rng), s, at(rng)};
    if (std::abs(p.x) < 12 && std::abs(p.z) < 12) p.x += 25;
    o->transform().SetPosition(p);
    o->transform().SetEulerAngles({0, float(i * 37 % 360), 0});
    o->layer = i % 8;
    engine::Collider* c = nullptr;
    switch (i % 3) {
      case 0:
        c = o->AddComponent<engine::BoxCollider>();
        break;
      case 1:
        c = o->AddComponent<engine::SphereCollider>();
        break;
      default:
        c = o->AddComponent<engine::CapsuleCollider>();
        break;
    }
    c->isTrigger = i % 10 == 0;
  }
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* o =
        Object(world, {float(i % 10) * 1.5f - 7.0f, 0.6f, float(i / 10) * 1.5f - 7.0f}, kItemLayer);
    o->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
    bodies.push_back(o->AddComponent<engine::Rigidbody>());
  }
  for (int i = 0; i < 600; ++i) world.Step(kDt);
  return bodies;
}

// Arg 0: static colliders besides the ground; arg 1: keep the crates awake.
void BM_PhysicsPhase100Bodies(benchmark::State& state) {
  engine::World world;
  std::vector<engine::Rigidbody*> bodies = Build(world, int(state.range(0)));
  const bool keepAwake = state.range(1) != 0;
  engine::PhysicsService& physics = world.Service<engine::PhysicsService>();
  for (int i = 0; i < 60; ++i) physics.OnPhase(engine::FramePhase::Physics);  // warm buffers
  int sleeping = 0;
  for (engine::Rigidbody* rb : bodies) sleeping += rb->IsSleeping() ? 1 : 0;
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      if (keepAwake) {
        for (engine::Rigidbody* rb : bodies) rb->WakeUp();
      }
      physics.OnPhase(engine::FramePhase::Physics);
    }
  }
  state.counters["asleep_at_start"] = double(sleeping);
}
BENCHMARK(BM_PhysicsPhase100Bodies)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({400, 0})
    ->Args({400, 1})
    ->Unit(benchmark::kMicrosecond);

// The whole frame of such a world (its other phases have nothing to do).
void BM_WorldFrame100Bodies(benchmark::State& state) {
  engine::World world;
  Build(world, 400);
  for (int i = 0; i < 60; ++i) world.Step(kDt);
  AllocationCounter allocations(state);
  for (auto _ : state) world.Step(kDt);
}
BENCHMARK(BM_WorldFrame100Bodies)->Unit(benchmark::kMicrosecond);

// Arg: query radius. Mask on the crates' layer or everything; a 16-slot buffer, as game code
// keeps one.
void BM_OverlapSphereFacade(benchmark::State& state) {
  engine::World world;
  Build(world, 400);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-9, 9);
  std::vector<Vec3> points;
  for (int i = 0; i < 256; ++i) points.push_back({at(rng), 0.5f, at(rng)});
  std::array<engine::Collider*, 16> hits{};
  const float radius = float(state.range(0));
  const uint32_t mask =
      state.range(1) ? engine::LayerMask::Of(kItemLayer).value : engine::Physics::kAllLayers;
  engine::Physics::OverlapSphere({0, 0, 0}, radius, hits, mask);  // grows the scratch
  size_t i = 0;
  int64_t found = 0;
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      int n = engine::Physics::OverlapSphere(points[i++ & 255], radius, hits, mask);
      found += n;
      benchmark::DoNotOptimize(n);
    }
  }
  state.counters["hits_per_op"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_OverlapSphereFacade)->Args({1, 1})->Args({3, 1})->Args({3, 0});

}  // namespace

BENCHMARK_MAIN();
