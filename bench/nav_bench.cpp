// Navigation benchmarks: baking a yard-sized mesh (goal: well under a second), path queries, and
// agent updates, which must not allocate once running (checked with a counting operator new).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/nav/nav_agent_sim.h"
#include "engine/nav/nav_mesh.h"

namespace {

using engine::NavAgentId;
using engine::NavAgentSim;
using engine::NavBox;
using engine::NavMesh;
using engine::NavMeshGeometry;
using engine::Quat;
using engine::Vec3;

// A 60 x 60 m ground with 20 boxes of assorted sizes and turns.
NavMeshGeometry YardGeometry() {
  NavMeshGeometry geo;
  geo.AddGround({{0, -0.5f, 0}, {30, 0.5f, 30}, Quat::Identity()});
  for (int i = 0; i < 20; ++i) {
    float x = -24.0f + static_cast<float>(i % 5) * 12.0f;
    float z = -24.0f + static_cast<float>(i / 5) * 12.0f + 6.0f;
    float depth = 1.0f + static_cast<float>(i % 3);
    geo.AddObstacle({{x, 1, z}, {1.5f, 1, depth}, Quat::Euler(0, static_cast<float>(i) * 17, 0)});
  }
  return geo;
}

// Deterministic points on the yard's open ground.
struct PointStream {
  uint32_t state = 12345;
  Vec3 Next() {
    auto step = [this] {
      state = state * 1664525u + 1013904223u;
      return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    float x = -27.0f + step() * 54.0f;
    float z = -27.0f + step() * 54.0f;
    return {x, 0, z};
  }
};

void BM_NavMeshBuildYard(benchmark::State& state) {
  const NavMeshGeometry geo = YardGeometry();
  NavMesh mesh;
  for (auto _ : state) {
    bool ok = mesh.Build(geo);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_NavMeshBuildYard)->Unit(benchmark::kMillisecond);

void BM_NavMeshFindPath(benchmark::State& state) {
  NavMesh mesh;
  if (!mesh.Build(YardGeometry())) {
    state.SkipWithError("build failed");
    return;
  }
  PointStream points;
  engine::NavPath path;
  for (auto _ : state) {
    bool ok = mesh.FindPath(points.Next(), points.Next(), &path);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_NavMeshFindPath)->Unit(benchmark::kMicrosecond);

// Agents walk to random points and pick a new one on arrival, so updates include planning. The
// second argument is the agents' radius in centimetres: 0 without local avoidance, 50 with it.
void BM_NavAgentSimUpdate(benchmark::State& state) {
  NavMesh mesh;
  if (!mesh.Build(YardGeometry())) {
    state.SkipWithError("build failed");
    return;
  }
  NavAgentSim sim(mesh);
  PointStream points;
  std::vector<NavAgentId> ids;
  for (int i = 0; i < state.range(0); ++i) {
    Vec3 start = points.Next();
    while (!mesh.SamplePosition(start, 0.1f, nullptr)) start = points.Next();
    engine::NavAgentParams params;
    params.radius = static_cast<float>(state.range(1)) / 100.0f;
    ids.push_back(sim.AddAgent(start, params));
    sim.SetDestination(ids.back(), points.Next());
  }
  auto tick = [&] {
    sim.Update(1.0f / 60.0f);
    for (NavAgentId id : ids) {
      engine::NavAgentState s = sim.State(id);
      if (!s.pathPending && s.remainingDistance <= 0.0f) sim.SetDestination(id, points.Next());
    }
  };
  for (int i = 0; i < 600; ++i) tick();  // warm up: every agent has planned at least once

  const int64_t before = bench::Allocations();
  for (auto _ : state) tick();
  const int64_t allocations = bench::Allocations() - before;
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("agent updates allocated");
}
BENCHMARK(BM_NavAgentSimUpdate)
    ->Args({100, 0})
    ->Args({100, 50})
    ->Args({3, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
