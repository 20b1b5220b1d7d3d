// PhysicsService costs through the component layer: the Physics frame phase (sync every collider
// from its transform and fields, step, write back, dispatch) for 100 settled rigid bodies on the
// ground with and without a yard of 400 static colliders, the same with the bodies kept awake,
// and OverlapSphere through the Physics facade. Each reports heap allocations per operation,
// which must stay at zero once warmed up.
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/physics_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace {

using bench::kDt;
using bench::kYard;
using engine::Vec3;

constexpr int kItemLayer = 8;

engine::GameObject* Object(engine::World& world, Vec3 position, int layer = 0) {
  engine::GameObject* o = world.CreateObject("o");
  o->transform().SetPosition(position);
  o->layer = layer;
  return o;
}

// A ground box, then `statics` pieces of the shared yard as colliders of their default sizes under
// a few parents, then the crate grid with rigid bodies, settled.
std::vector<engine::Rigidbody*> Build(engine::World& world, int statics) {
  Object(world, {0, -0.5f, 0}, engine::Layers::NameToLayer("Ground"))
      ->AddComponent<engine::BoxCollider>()
      ->size = {2 * kYard, 1, 2 * kYard};
  engine::GameObject* parents[4];
  for (auto*& p : parents) p = Object(world, {0, 0, 0});
  const std::vector<bench::YardPiece> pieces = bench::YardPieces(statics);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const bench::YardPiece& piece = pieces[i];
    engine::GameObject* o = world.CreateObject("static", &parents[i % 4]->transform());
    // Clear of the crate grid in the middle.
    Vec3 p = piece.position;
    if (std::abs(p.x) < 12 && std::abs(p.z) < 12) p.x += 25;
    o->transform().SetPosition(p);
    o->transform().SetEulerAngles({0, piece.yaw, 0});
    o->layer = piece.layer;
    engine::Collider* c = nullptr;
    switch (piece.shape) {
      case bench::YardShape::kBox:
        c = o->AddComponent<engine::BoxCollider>();
        break;
      case bench::YardShape::kSphere:
        c = o->AddComponent<engine::SphereCollider>();
        break;
      case bench::YardShape::kCapsule:
        c = o->AddComponent<engine::CapsuleCollider>();
        break;
    }
    c->isTrigger = piece.isTrigger;
  }
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < bench::kCrates; ++i) {
    engine::GameObject* o = Object(world, bench::CratePosition(i), kItemLayer);
    o->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
    bodies.push_back(o->AddComponent<engine::Rigidbody>());
  }
  for (int i = 0; i < bench::kSettleSteps; ++i) world.Step(kDt);
  return bodies;
}

// Arg 0: static colliders besides the ground; arg 1: keep the crates awake.
void BM_PhysicsPhase100Bodies(benchmark::State& state) {
  engine::World world;
  std::vector<engine::Rigidbody*> bodies = Build(world, int(state.range(0)));
  const bool keepAwake = state.range(1) != 0;
  engine::PhysicsService& physics = world.Service<engine::PhysicsService>();
  int sleeping = 0;
  for (engine::Rigidbody* rb : bodies) sleeping += rb->IsSleeping() ? 1 : 0;
  // Warm the buffers in the measured mode: awake crates need larger solver and contact lists.
  for (int i = 0; i < 60; ++i) {
    if (keepAwake) {
      for (engine::Rigidbody* rb : bodies) rb->WakeUp();
    }
    physics.OnPhase(engine::FramePhase::Physics);
  }
  {
    bench::PhysicsAllocationCounter allocations(state);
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
  bench::PhysicsAllocationCounter allocations(state);
  for (auto _ : state) world.Step(kDt);
}
BENCHMARK(BM_WorldFrame100Bodies)->Unit(benchmark::kMicrosecond);

// Arg: query radius. Mask on the crates' layer or everything; a 16-slot buffer, as game code
// keeps one.
void BM_OverlapSphereFacade(benchmark::State& state) {
  engine::World world;
  Build(world, 400);
  // Among the crates.
  const std::vector<Vec3> points = bench::QueryPoints(256, 9, 0.5f);
  std::array<engine::Collider*, 16> hits{};
  const float radius = float(state.range(0));
  const uint32_t mask =
      state.range(1) ? engine::LayerMask::Of(kItemLayer).value : engine::Physics::kAllLayers;
  engine::Physics::OverlapSphere({0, 0, 0}, radius, hits, mask);  // grows the scratch
  size_t i = 0;
  int64_t found = 0;
  {
    bench::PhysicsAllocationCounter allocations(state);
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
