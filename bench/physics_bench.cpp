// PhysicsWorld costs: sphere overlaps and rays against a yard of ~500 static colliders, a Step
// with 100 dynamic bodies resting on the ground (asleep, and kept awake), and a character Move.
// Each also reports heap allocations per operation, which must stay at zero once warmed up.
#include <cmath>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace {

using bench::kDt;
using bench::kYard;
using engine::BodyKind;
using engine::PhysicsBodyDef;
using engine::PhysicsBodyId;
using engine::PhysicsShape;
using engine::PhysicsWorld;
using engine::Vec3;

void AddGround(PhysicsWorld& w) {
  PhysicsBodyDef ground;
  ground.shape = PhysicsShape::Box({kYard, 0.5f, kYard});
  ground.position = {0, -0.5f, 0};
  w.CreateBody(ground);
}

// The shared yard as static bodies, each shape sized from its piece.
void FillYard(PhysicsWorld& w, int count) {
  for (const bench::YardPiece& piece : bench::YardPieces(count)) {
    PhysicsBodyDef def;
    const float s = piece.size;
    switch (piece.shape) {
      case bench::YardShape::kBox:
        def.shape = PhysicsShape::Box({s, s, s * 0.5f});
        break;
      case bench::YardShape::kSphere:
        def.shape = PhysicsShape::Sphere(s);
        break;
      case bench::YardShape::kCapsule:
        def.shape = PhysicsShape::Capsule(s * 0.4f, s * 2.5f);
        break;
    }
    def.position = piece.position;
    def.rotation = engine::Quat::Euler(0, piece.yaw, 0);
    def.layer = piece.layer;
    def.isTrigger = piece.isTrigger;
    w.CreateBody(def);
  }
}

std::vector<Vec3> QueryPoints(int count) {
  return bench::QueryPoints(count, kYard * 0.5f, 1.0f);
}

void BM_OverlapSphere500(benchmark::State& state) {
  PhysicsWorld w;
  AddGround(w);
  FillYard(w, 500);
  w.Step(kDt);
  std::vector<Vec3> points = QueryPoints(256);
  std::vector<PhysicsBodyId> out(32);
  const float radius = float(state.range(0));
  size_t i = 0;
  int64_t found = 0;
  {
    bench::PhysicsAllocationCounter allocations(state);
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
  bench::PhysicsAllocationCounter allocations(state);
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
  bench::PhysicsAllocationCounter allocations(state);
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
  for (int i = 0; i < bench::kCrates; ++i) {
    PhysicsBodyDef def;
    def.shape = PhysicsShape::Box({0.4f, 0.4f, 0.4f});
    def.kind = BodyKind::Dynamic;
    def.position = bench::CratePosition(i);
    crates.push_back(w.CreateBody(def));
  }
  for (int i = 0; i < bench::kSettleSteps; ++i) w.Step(kDt);
  return crates;
}

void BM_Step100Settled(benchmark::State& state) {
  PhysicsWorld w;
  std::vector<PhysicsBodyId> crates = SettledCrates(w);
  const bool keepAwake = state.range(0) != 0;
  // A second of steps in the measured mode first: the world's lists grow to what that mode needs
  // (Bullet's solver and island arrays, the contact pairs) before the counting starts.
  for (int i = 0; i < 60; ++i) {
    if (keepAwake) {
      for (PhysicsBodyId c : crates) w.WakeUp(c);
    }
    w.Step(kDt);
  }
  {
    bench::PhysicsAllocationCounter allocations(state);
    for (auto _ : state) {
      if (keepAwake) {
        for (PhysicsBodyId c : crates) w.WakeUp(c);
      }
      w.Step(kDt);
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
  bench::PhysicsAllocationCounter allocations(state);
  for (auto _ : state) {
    // Walk in a slow circle with gravity, as the stick does.
    float a = float(frame++) * 0.01f;
    benchmark::DoNotOptimize(w.Move(worker, {std::cos(a) * 0.08f, -0.16f, std::sin(a) * 0.08f}));
  }
}
BENCHMARK(BM_CharacterMove);

}  // namespace

BENCHMARK_MAIN();
