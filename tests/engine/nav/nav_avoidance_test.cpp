// Local avoidance of NavAgentSim: agents passing head on keep apart, an obstacle circle is walked
// around, the more important agent keeps its line while the other yields, and agents sent to one
// point all settle instead of pushing for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/nav/nav_agent_sim.h"
#include "engine/nav/nav_mesh.h"

namespace engine {
namespace {

// Steps a NavAgentSim at a fixed 60 Hz over flat ground 40 m square and records how the agents
// move. Each test adds agents, gives them destinations, then calls Update until they arrive or the
// time budget ends. The first three tests fold the closest distance of every frame into one float,
// so a brief overlap fails even when the final positions are fine.
constexpr float kDt = 1.0f / 60.0f;

float Flat(Vec3 a, Vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

class NavAvoidanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NavMeshGeometry geo;
    // Centre -0.5 plus half height 0.5 puts the walkable top at y = 0.
    geo.AddGround({{0, -0.5f, 0}, {20, 0.5f, 20}, Quat::Identity()});
    ASSERT_TRUE(mesh.Build(geo));
  }
  NavAgentParams Params(int priority = 50) const {
    NavAgentParams p;
    p.speed = 3;
    p.acceleration = 8;
    p.stoppingDistance = 0.2f;
    p.radius = 0.5f;
    // A lower number is more important: 10 holds its line against 60 below.
    p.avoidancePriority = priority;
    return p;
  }
  // A destination still waiting for its path must not count as reached, whatever distance is
  // reported.
  bool Arrived(NavAgentSim& sim, NavAgentId id) const {
    const NavAgentState s = sim.State(id);
    return !s.pathPending && s.remainingDistance <= sim.Params(id).stoppingDistance;
  }

  NavMesh mesh;
};

TEST_F(NavAvoidanceTest, AgentsPassingHeadOnKeepApartAndBothArrive) {
  NavAgentSim sim(mesh);
  const NavAgentId a = sim.AddAgent({-8, 0, 0}, Params());
  const NavAgentId b = sim.AddAgent({8, 0, 0}, Params());
  // The 0.2 m offsets make the straight lines pass only 0.2 m apart at x = 0, so the spacing
  // checked below has to come from avoidance.
  sim.SetDestination(a, {8, 0, 0.2f});
  sim.SetDestination(b, {-8, 0, -0.2f});
  float closest = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 20 * 60 && !(Arrived(sim, a) && Arrived(sim, b)); ++i) {
    sim.Update(kDt);
    closest = std::min(closest, Flat(sim.State(a).position, sim.State(b).position));
  }
  EXPECT_TRUE(Arrived(sim, a));
  EXPECT_TRUE(Arrived(sim, b));
  EXPECT_GT(closest, 0.8f) << "two radii of 0.5 m: they must not walk through each other";
  EXPECT_LT(Flat(sim.State(a).position, {8, 0, 0.2f}), 0.5f);
}

TEST_F(NavAvoidanceTest, AnObstacleCircleOnThePathIsWalkedAround) {
  NavAgentSim sim(mesh);
  const NavAgentId a = sim.AddAgent({-6, 0, 0}, Params());
  // The mesh is baked from the ground alone and knows nothing of this circle, so the planned path
  // runs straight through the origin.
  const NavObstacleCircle worker{{0, 0, 0}, {0, 0, 0}, 0.5f};
  sim.SetObstacles({&worker, 1});
  sim.SetDestination(a, {6, 0, 0});
  float closest = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 15 * 60 && !Arrived(sim, a); ++i) {
    sim.Update(kDt);
    closest = std::min(closest, Flat(sim.State(a).position, worker.position));
  }
  EXPECT_TRUE(Arrived(sim, a));
  EXPECT_GT(closest, 0.8f);
}

TEST_F(NavAvoidanceTest, TheLessImportantAgentGivesWay) {
  NavAgentSim sim(mesh);
  const NavAgentId boss = sim.AddAgent({-8, 0, 0}, Params(/*priority=*/10));
  const NavAgentId helper = sim.AddAgent({8, 0, 0}, Params(/*priority=*/60));
  sim.SetDestination(boss, {8, 0, 0});
  sim.SetDestination(helper, {-8, 0, 0});
  float bossOff = 0, helperOff = 0, closest = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 20 * 60 && !(Arrived(sim, boss) && Arrived(sim, helper)); ++i) {
    sim.Update(kDt);
    // Both agents start and end on z = 0, so |z| is the sideways deviation.
    bossOff = std::max(bossOff, std::fabs(sim.State(boss).position.z));
    helperOff = std::max(helperOff, std::fabs(sim.State(helper).position.z));
    closest = std::min(closest, Flat(sim.State(boss).position, sim.State(helper).position));
  }
  EXPECT_TRUE(Arrived(sim, boss));
  EXPECT_TRUE(Arrived(sim, helper));
  EXPECT_LT(bossOff, 0.05f) << "the important agent keeps its line";
  // With the boss held within 0.05 m of the line, the helper has to supply nearly all of the 0.8 m
  // gap.
  EXPECT_GT(helperOff, 0.5f);
  EXPECT_GT(closest, 0.8f);
}

TEST_F(NavAvoidanceTest, AgentsSentToOnePointAllSettle) {
  NavAgentSim sim(mesh);
  std::vector<NavAgentId> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(sim.AddAgent({-6, 0, -2.0f + 2.0f * i}, Params()));
  for (NavAgentId id : ids) sim.SetDestination(id, {5, 0, 0});
  auto all = [&] {
    return std::all_of(ids.begin(), ids.end(), [&](NavAgentId id) { return Arrived(sim, id); });
  };
  int frames = 0;
  for (; frames < 30 * 60 && !all(); ++frames) sim.Update(kDt);
  // Two agents within 0.2 m of one point would be at most 0.4 m apart, which the spacing check
  // below forbids. Arrival therefore cannot mean that all three reached the point itself.
  EXPECT_TRUE(all()) << "a blocked agent near its taken end arrives where it stands";
  for (size_t i = 0; i < ids.size(); ++i)
    for (size_t j = i + 1; j < ids.size(); ++j)
      EXPECT_GT(Flat(sim.State(ids[i]).position, sim.State(ids[j]).position), 0.7f);
  // One more second shows that they stay at rest, not merely that they arrived in the same frame.
  for (int i = 0; i < 60; ++i) sim.Update(kDt);
  for (NavAgentId id : ids) EXPECT_LT(sim.State(id).velocity.Magnitude(), 0.01f);
}

TEST_F(NavAvoidanceTest, ARadiusOfZeroSwitchesAvoidanceOff) {
  NavAgentSim sim(mesh);
  NavAgentParams ghost = Params();
  // Start, end and circle match the obstacle test above; only the radius differs, and the agent
  // now walks straight through.
  ghost.radius = 0;
  const NavAgentId a = sim.AddAgent({-6, 0, 0}, ghost);
  const NavObstacleCircle worker{{0, 0, 0}, {0, 0, 0}, 0.5f};
  sim.SetObstacles({&worker, 1});
  sim.SetDestination(a, {6, 0, 0});
  float off = 0;
  for (int i = 0; i < 10 * 60 && !Arrived(sim, a); ++i) {
    sim.Update(kDt);
    off = std::max(off, std::fabs(sim.State(a).position.z));
  }
  EXPECT_TRUE(Arrived(sim, a));
  EXPECT_LT(off, 1e-4f);
}

}  // namespace
}  // namespace engine
