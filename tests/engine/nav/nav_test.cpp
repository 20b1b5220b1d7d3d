// Tests for the navigation mesh bake and queries and for agents walking it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_agent_sim.h"
#include "engine/nav/nav_mesh.h"

namespace engine {
namespace {

// Bakes small yards of boxes into a NavMesh, checks the mesh and its queries directly, then walks
// NavAgentSim agents over it. Yard gathers the geometry, Build bakes it, and the sim plans and
// moves in Update, so a new destination stays pending until the next tick. RunUntilArrived drives
// that loop and polls Arrived. Points near mesh edges are compared with a tolerance because the
// bake is quantised, while resting positions and repeated runs are compared exactly.
constexpr float kDt = 1.0f / 60.0f;
// The mesh keeps the agent radius (0.5) clear of obstacles, less what cell quantisation and
// contour simplification eat; anything under this is a path cutting into the obstacle.
constexpr float kMinClearance = 0.15f;

// Boxes are centre, half extents and rotation. The ground's top is y = 0 and spans -30 to 30; the
// wall covers x -1 to 1 and z -4 to 4.
const NavBox kGround{{0, -0.5f, 0}, {30, 0.5f, 30}, Quat::Identity()};
const NavBox kWall{{0, 1, 0}, {1, 1, 4}, Quat::Identity()};
// Turned by 45 degrees, the footprint reaches (1 + 4) / sqrt(2), about 3.5 m, along both x and z.
const NavBox kYawedWall{{0, 1, 0}, {1, 1, 4}, Quat::Euler(0, 45, 0)};

// An empty list gives bare ground, the valid base that the bad input cases then damage.
NavMeshGeometry Yard(const std::vector<NavBox>& obstacles) {
  NavMeshGeometry geo;
  geo.AddGround(kGround);
  for (const NavBox& b : obstacles) geo.AddObstacle(b);
  return geo;
}

// Horizontal distance from `p` to a box's footprint; 0 inside. Boxes here turn about y only.
float FootprintClearance(const NavBox& box, Vec3 p) {
  // Undoing the rotation about the centre lets a yawed box be measured as an axis-aligned one. For
  // kWall and p = (3, 0, 6), dx = 3 - 1 = 2 and dz = 6 - 4 = 2, so the clearance is about 2.83.
  Vec3 local = box.rotation.Inverse() * (p - box.center);
  float dx = std::max(std::fabs(local.x) - box.halfExtents.x, 0.0f);
  float dz = std::max(std::fabs(local.z) - box.halfExtents.z, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

// Samples 101 points on each segment, every 0.2 m on a 20 m one. Fewer than two corners give
// infinity, which passes a lower bound, so check the corner count first.
float MinClearanceAlong(const NavBox& box, const std::vector<Vec3>& corners) {
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 1; i < corners.size(); ++i) {
    for (int k = 0; k <= 100; ++k) {
      Vec3 p = Vec3::Lerp(corners[i - 1], corners[i], k / 100.0f);
      best = std::min(best, FootprintClearance(box, p));
    }
  }
  return best;
}

// An agent without a path also counts as arrived, as the warp test shows. The pending check covers
// the time between SetDestination and the Update that plans the path.
bool Arrived(const NavAgentSim& sim, NavAgentId id) {
  NavAgentState s = sim.State(id);
  return !s.pathPending && s.remainingDistance <= sim.Params(id).stoppingDistance;
}

// Ticks until the agent reports arrival or `seconds` run out; `each` sees every tick's state.
bool RunUntilArrived(NavAgentSim& sim, NavAgentId id, float seconds,
                     const std::function<void(const NavAgentState&)>& each = {}) {
  // The tick comes before the check, so a destination set just before the call is planned before
  // arrival is first tested.
  for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
    sim.Update(kDt);
    // Runs before the arrival test so that the arriving tick is observed too.
    if (each) each(sim.State(id));
    if (Arrived(sim, id)) return true;
  }
  return false;
}

NavAgentParams WithStopping(float d) {
  NavAgentParams p;
  p.stoppingDistance = d;
  return p;
}

// ---------------------------------------------------------------------------------------------
// Bake

struct CarveCase {
  const char* name;
  NavBox obstacle;
};

TEST(NavMeshBuild, CarvesObstacleFootprintsWithAgentRadiusClear) {
  const CarveCase cases[] = {
      {"axis aligned", kWall},
      {"yawed 45 degrees", kYawedWall},
      // Lower than the climb limit: still an obstacle, not a step.
      {"shorter than a step", {{0, 0.15f, 0}, {1, 0.15f, 4}, Quat::Identity()}},
      // Taller than the agent: no walkable floor left inside it.
      {"taller than the agent", {{0, 2.5f, 0}, {1, 2.5f, 4}, Quat::Euler(0, 20, 0)}},
  };
  for (const CarveCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Yard({c.obstacle})));
    EXPECT_GT(mesh.PolygonCount(), 0);

    std::vector<Vec3> tris;
    mesh.CollectTriangles(&tris);
    ASSERT_FALSE(tris.empty());
    // The list is flat, three vertices per triangle.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      Vec3 centroid = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
      EXPECT_GT(FootprintClearance(c.obstacle, centroid), kMinClearance);
      // Also rejects floor left on top of a low obstacle: the 0.3 m high box would give centroids
      // at y = 0.3.
      EXPECT_NEAR(centroid.y, 0.0f, 0.15f);
    }

    Vec3 snapped;
    // Starting at the obstacle's centre forces the search outwards. The tallest box has its centre
    // 2.5 m up, so with floor about 1.5 m to the side the nearest point is some 2.9 m away, within
    // the 5 m limit.
    ASSERT_TRUE(mesh.SamplePosition(c.obstacle.center, 5.0f, &snapped));
    EXPECT_GT(FootprintClearance(c.obstacle, snapped), kMinClearance);
  }
}

struct BadBuildCase {
  const char* name;
  // A factory, so that most cases can take a good yard and break one thing in it.
  std::function<NavMeshGeometry()> geometry;
  // Text the log must contain, which ties the failure to this case's cause and not to some other
  // refusal.
  const char* logged;
};

TEST(NavMeshBuild, RefusesBadInputAndLeavesMeshEmptyForQueries) {
  const BadBuildCase cases[] = {
      {"no geometry", [] { return NavMeshGeometry{}; }, "no walkable geometry"},
      {"index out of range",
       [] {
         NavMeshGeometry g = Yard({});
         g.indices.back() = 99;
         return g;
       },
       "out of range"},
      {"added triangles point past their vertices",
       [] {
         NavMeshGeometry g = Yard({});
         // Index 3 is one past the three vertices passed in. The yard already holds vertices of
         // its own, so this is refused only if indices count from the added ones.
         g.AddTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 3});
         return g;
       },
       "out of range"},
      {"partial triangle",
       [] {
         NavMeshGeometry g = Yard({});
         g.indices.push_back(0);
         return g;
       },
       "multiple of 3"},
      {"non-finite vertex",
       [] {
         NavMeshGeometry g = Yard({});
         g.vertices[0].x = std::numeric_limits<float>::quiet_NaN();
         return g;
       },
       "finite"},
      {"only a steep slope",
       [] {
         // The rise of 8.66 over a run of 5 is tan 60.
         NavMeshGeometry g;
         // Faces up, but 60 degrees steep.
         g.AddTriangles({{0, 0, 0}, {0, 0, 5}, {5, 8.66f, 5}, {5, 8.66f, 0}}, {0, 1, 3, 1, 2, 3});
         return g;
       },
       "nothing walkable"},
      {"obstacle covering the ground",
       [] {
         // Half extents of 31 overlap the ground's 30 on every side, so no rim stays walkable.
         return Yard({{{0, 1, 0}, {31, 1, 31}, Quat::Identity()}});
       },
       "nothing walkable"},
  };
  for (const BadBuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMesh mesh;
    // A good mesh comes first, so the failed build has something to clear.
    ASSERT_TRUE(mesh.Build(Yard({})));
    const uint32_t revision = mesh.Revision();

    // Capture starts after the good build, so the messages found come from the refused one and the
    // calls after it.
    LogCapture log;
    EXPECT_FALSE(mesh.Build(c.geometry()));
    EXPECT_TRUE(log.Contains("NavMesh build failed"));
    EXPECT_TRUE(log.Contains(c.logged));

    // The old mesh is gone, not silently kept.
    EXPECT_FALSE(mesh.IsBuilt());
    // The revision changes on failure too, so a holder comparing revisions can tell that its old
    // mesh is gone.
    EXPECT_NE(mesh.Revision(), revision);
    EXPECT_EQ(mesh.PolygonCount(), 0);
    NavPath path;
    // A leftover corner proves that a failed FindPath clears its output. SamplePosition does the
    // opposite and leaves its output untouched, hence the sentinel of sevens below.
    path.corners = {{1, 2, 3}};
    EXPECT_FALSE(mesh.FindPath({-5, 0, 0}, {5, 0, 0}, &path));
    EXPECT_TRUE(path.corners.empty());
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    Vec3 out{7, 7, 7};
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 10.0f, &out));
    EXPECT_EQ(out, Vec3(7, 7, 7));
    NavRaycastHit hit;
    // With no mesh a ray counts as blocked at its start, distance 0, not as a free line.
    EXPECT_TRUE(mesh.Raycast({-5, 0, 0}, {5, 0, 0}, &hit));
    EXPECT_EQ(hit.distance, 0.0f);
    std::vector<Vec3> tris{{1, 1, 1}};
    mesh.CollectTriangles(&tris);
    EXPECT_TRUE(tris.empty());

    // Adding an agent without a mesh still yields a usable id; the agent is just off the mesh, and
    // its destinations are refused with a log line.
    NavAgentSim sim(mesh);
    NavAgentId id = sim.AddAgent({0, 0, 0});
    sim.Update(kDt);
    EXPECT_FALSE(sim.State(id).isOnNavMesh);
    EXPECT_FALSE(sim.SetDestination(id, {5, 0, 0}));
    EXPECT_TRUE(log.Contains("not on the navigation mesh"));
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

class NavYardTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running on an empty mesh.
  void SetUp() override { ASSERT_TRUE(mesh_.Build(Yard({kWall}))); }
  NavMesh mesh_;
};

TEST_F(NavYardTest, PathBendsAroundObstacle) {
  const Vec3 start{-10, 0, 0}, end{10, 0, 0};
  NavPath path;
  ASSERT_TRUE(mesh_.FindPath(start, end, &path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // Three corners mean at least one turn between start and end.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(Vec3::Distance(path.corners.front(), start), 0.05f);
  EXPECT_LT(Vec3::Distance(path.corners.back(), end), 0.05f);
  // Around the 8 m long wall: at least via its end plus the radius.
  EXPECT_GT(path.Length(), 2.0f * std::sqrt(10.0f * 10.0f + 4.0f * 4.0f) - 0.1f);
  // The lower bound above is 2 * sqrt(116) - 0.1, about 21.4. Rounding the wall's end with 0.5 m
  // to spare takes about 22.2, so 25 leaves room for bake error but not for a long detour.
  EXPECT_LT(path.Length(), 25.0f);
  EXPECT_GT(MinClearanceAlong(kWall, path.corners), kMinClearance);

  // The vector is reused: a second query replaces the first path.
  ASSERT_TRUE(mesh_.FindPath({-10, 0, 10}, {10, 0, 10}, &path));
  // The line z = 10 clears the wall's end at z = 4, so start and end suffice. Corners appended to
  // the old path would give at least five.
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST(NavMeshQuery, UnreachableEndGivesPartialPathToNearestReachablePoint) {
  NavMeshGeometry geo;
  geo.AddGround({{-11, -0.5f, 0}, {9, 0.5f, 10}, Quat::Identity()});  // x from -20 to -2
  geo.AddGround({{11, -0.5f, 0}, {9, 0.5f, 10}, Quat::Identity()});   // x from 2 to 20
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(geo));
  NavPath path;
  // A partial path still returns true, so callers need the status to know whether the end was
  // reached.
  ASSERT_TRUE(mesh.FindPath({-10, 0, 0}, {10, 0, 0}, &path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  // The near island ends at x = -2, and the agent radius of 0.5 moves the mesh edge back to -2.5.
  EXPECT_NEAR(path.corners.back().x, -2.5f, 0.3f);
  EXPECT_NEAR(path.corners.back().z, 0.0f, 0.3f);
}

struct SampleCase {
  const char* name;
  Vec3 point;
  float maxDistance;
  bool found;
  Vec3 expected;
};

TEST_F(NavYardTest, SamplePositionFindsNearestMeshPointWithinDistance) {
  // The distance counts height too: 1.5 m up is within 2 m, 3 m up is not. From x = -0.5 inside
  // the wall, the edge at -1.5 is 1 m away and the one at 1.5 is 2 m away, so the left side wins.
  // A negative distance finds nothing even on the mesh.
  const SampleCase cases[] = {
      {"above open ground", {3, 1.5f, 6}, 2.0f, true, {3, 0, 6}},
      {"too high above", {3, 3.0f, 6}, 2.0f, false, {}},
      {"just past the edge", {31, 0, 10}, 2.0f, true, {29.5f, 0, 10}},
      {"far past the edge", {40, 0, 10}, 5.0f, false, {}},
      {"inside the wall", {-0.5f, 0, 0}, 3.0f, true, {-1.5f, 0, 0}},
      {"negative distance", {3, 0, 6}, -1.0f, false, {}},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 out;
    ASSERT_EQ(mesh_.SamplePosition(c.point, c.maxDistance, &out), c.found);
    // On a miss there is no point to compare; the expected value is a filler.
    if (!c.found) continue;
    EXPECT_NEAR(out.x, c.expected.x, 0.3f);
    EXPECT_NEAR(out.y, c.expected.y, 0.15f);
    EXPECT_NEAR(out.z, c.expected.z, 0.3f);
  }
}

TEST_F(NavYardTest, RaycastStopsAtObstacleEdge) {
  NavRaycastHit hit;
  // Raycast returns true when something blocks the ray. A clear ray returns false and puts the end
  // point in the hit.
  EXPECT_FALSE(mesh_.Raycast({-10, 0, 8}, {10, 0, 8}, &hit));
  EXPECT_LT(Vec3::Distance(hit.position, {10, 0, 8}), 0.05f);

  ASSERT_TRUE(mesh_.Raycast({-10, 0, 0}, {10, 0, 0}, &hit));
  // The wall's face at x = -1 less the 0.5 radius gives -1.5, which is 8.5 m from the start. The
  // normal points back towards the ray's origin.
  EXPECT_NEAR(hit.position.x, -1.5f, 0.3f);
  EXPECT_NEAR(hit.distance, 8.5f, 0.3f);
  EXPECT_LT(hit.normal.x, -0.9f);
}

// ---------------------------------------------------------------------------------------------
// Agents

struct WalkCase {
  const char* name;
  NavBox obstacle;
  NavAgentParams params;
};

NavAgentParams InstantAcceleration() {
  NavAgentParams p;
  // Zero means no acceleration limit, not standing still: the case that uses it must still come
  // close to 6 m/s and arrive.
  p.acceleration = 0;
  p.speed = 6;
  return p;
}

TEST(NavAgentSim, WalksAroundObstacleAndReportsArrival) {
  const WalkCase cases[] = {
      {"axis aligned wall", kWall, {}},
      {"yawed wall", kYawedWall, {}},
      {"stopping distance", kWall, WithStopping(1.5f)},
      {"instant acceleration", kYawedWall, InstantAcceleration()},
  };
  const Vec3 start{-10, 0, 0}, end{10, 0, 0};
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Yard({c.obstacle})));
    NavAgentSim sim(mesh);
    NavAgentId id = sim.AddAgent(start, c.params);
    ASSERT_TRUE(sim.SetDestination(id, end));

    NavAgentState s = sim.State(id);
    // SetDestination has only accepted the target here. The infinite remaining distance keeps the
    // agent from looking arrived before Update plans the path.
    EXPECT_TRUE(s.pathPending);
    EXPECT_TRUE(std::isinf(s.remainingDistance));
    EXPECT_FALSE(Arrived(sim, id));

    sim.Update(kDt);
    s = sim.State(id);
    EXPECT_FALSE(s.pathPending);
    EXPECT_TRUE(s.hasPath);
    EXPECT_EQ(s.pathStatus, NavPathStatus::Complete);
    // The first Update both plans and moves, so the short step already taken is added back to get
    // the full path length.
    const float pathLength = s.remainingDistance + Vec3::Distance(start, s.position);
    EXPECT_GT(pathLength, 20.5f);  // around the wall, not through it
    if (c.params.acceleration > 0) {
      EXPECT_LE(s.velocity.Magnitude(), c.params.acceleration * kDt + 1e-4f);
    }

    float clearance = std::numeric_limits<float>::infinity();
    float topSpeed = 0;
    // Counts the Update already made above. The time bound below needs the true total: a 24 m path
    // at 6 m/s takes at least 4 s, or 240 ticks, less one tick of slack.
    int ticks = 1;
    Quat lastRotation = s.rotation;
    float maxTurn = 0;
    bool arrived = RunUntilArrived(sim, id, 30.0f, [&](const NavAgentState& st) {
      ++ticks;
      clearance = std::min(clearance, FootprintClearance(c.obstacle, st.position));
      topSpeed = std::max(topSpeed, st.velocity.Magnitude());
      maxTurn = std::max(maxTurn, Quat::Angle(lastRotation, st.rotation));
      lastRotation = st.rotation;
    });
    ASSERT_TRUE(arrived);
    EXPECT_GT(clearance, kMinClearance);
    EXPECT_LE(topSpeed, c.params.speed + 1e-3f);
    // Guards the other side: an agent that crawls along and never nears its set speed would pass
    // the upper bound alone.
    EXPECT_GE(topSpeed, c.params.speed * 0.95f);
    EXPECT_LE(maxTurn, c.params.angularSpeed * kDt + 0.05f);
    // Never faster than its speed along the path.
    EXPECT_GE(ticks * kDt, (pathLength - c.params.stoppingDistance) / c.params.speed - kDt);

    s = sim.State(id);
    // Read on the very tick that reported arrival, so arriving and standing still must coincide.
    EXPECT_LT(s.velocity.Magnitude(), 1e-4f);
    EXPECT_LE(s.remainingDistance, c.params.stoppingDistance);
    // The agent halts short of the end by its stopping distance, 1.5 m in that case, and does not
    // walk on to the point.
    EXPECT_NEAR(Vec3::Distance(s.position, end), c.params.stoppingDistance, 0.05f);

    // Arrived agents stay put.
    const Vec3 rest = s.position;
    for (int i = 0; i < 60; ++i) sim.Update(kDt);
    EXPECT_EQ(sim.State(id).position, rest);
    EXPECT_TRUE(Arrived(sim, id));
  }
}

// Float error along longer paths must not leave an agent forever a hair short of arrival.
TEST_F(NavYardTest, EveryTripOfAChainReportsArrival) {
  const Vec3 stops[] = {{12.3f, 0, -7.7f},  {-21.9f, 0, 17.1f}, {3.3f, 0, 0.1f},
                        {-4.4f, 0, -26.2f}, {25.7f, 0, 24.9f},  {-0.7f, 0, 5.3f},
                        {-13.1f, 0, -2.9f}};
  // A stopping distance of 0 is the hard case: Arrived then needs the remaining distance to be
  // exactly 0, with no rounding residue.
  for (float stopping : {0.0f, 0.7f}) {
    SCOPED_TRACE(stopping);
    NavAgentSim sim(mesh_);
    NavAgentId id = sim.AddAgent({-10, 0, 0}, WithStopping(stopping));
    for (const Vec3& stop : stops) {
      // The agent is not put back between trips, so each one starts where the last stopped and any
      // error could build up.
      ASSERT_TRUE(sim.SetDestination(id, stop));
      ASSERT_TRUE(RunUntilArrived(sim, id, 30.0f)) << stop.x << ", " << stop.z;
      EXPECT_NEAR(Vec3::Distance(sim.State(id).position, stop), stopping, 0.05f);
      EXPECT_EQ(sim.State(id).velocity, Vec3::Zero());
    }
  }
}

TEST_F(NavYardTest, DestinationOffMeshIsSnappedWhenNearAndRefusedWhenFar) {
  NavAgentSim sim(mesh_);
  NavAgentId id = sim.AddAgent({-10, 0, 0});

  // Inside the wall: snapped to the nearest walkable point beside it.
  ASSERT_TRUE(sim.SetDestination(id, {-0.5f, 1, 0}));
  // The snapped target can be read at once, before any Update.
  const Vec3 snapped = sim.State(id).destination;
  EXPECT_GT(FootprintClearance(kWall, snapped), kMinClearance);
  EXPECT_NEAR(snapped.x, -1.5f, 0.3f);
  ASSERT_TRUE(RunUntilArrived(sim, id, 10.0f));
  EXPECT_LT(Vec3::Distance(sim.State(id).position, snapped), 0.05f);

  // Far outside: refused once with a log line, and the current trip goes on.
  ASSERT_TRUE(sim.SetDestination(id, {10, 0, 10}));
  // Half a second of walking puts the agent in mid trip, so the refusals below have a live path
  // they could disturb.
  for (int i = 0; i < 30; ++i) sim.Update(kDt);
  LogCapture log;
  EXPECT_FALSE(sim.SetDestination(id, {60, 0, 0}));
  EXPECT_FALSE(sim.SetDestination(id, {60, 0, 0}));
  // Two refusals of the same point give one line, so a caller that retries every frame does not
  // flood the log.
  EXPECT_EQ(log.Count("SetDestination refused"), 1);
  NavAgentState s = sim.State(id);
  EXPECT_FALSE(s.pathPending);
  EXPECT_TRUE(s.hasPath);
  EXPECT_LT(Vec3::Distance(s.destination, {10, 0, 10}), 0.05f);
  ASSERT_TRUE(RunUntilArrived(sim, id, 20.0f));
  EXPECT_LT(Vec3::Distance(sim.State(id).position, {10, 0, 10}), 0.05f);
}

TEST_F(NavYardTest, StoppedAgentFreezesKeepingItsPathUntilResumed) {
  NavAgentSim sim(mesh_);
  NavAgentId id = sim.AddAgent({-10, 0, 0});
  ASSERT_TRUE(sim.SetDestination(id, {10, 0, 0}));
  for (int i = 0; i < 60; ++i) sim.Update(kDt);
  // Makes sure the agent is really moving, otherwise the freeze below would prove nothing.
  ASSERT_GT(sim.State(id).velocity.Magnitude(), 1.0f);

  sim.SetStopped(id, true);
  sim.Update(kDt);
  const NavAgentState frozen = sim.State(id);
  EXPECT_TRUE(frozen.isStopped);
  EXPECT_EQ(frozen.velocity, Vec3::Zero());
  EXPECT_TRUE(frozen.hasPath);
  for (int i = 0; i < 120; ++i) sim.Update(kDt);
  // Exact equality: a stopped agent may not creep even by rounding.
  EXPECT_EQ(sim.State(id).position, frozen.position);
  EXPECT_EQ(sim.State(id).remainingDistance, frozen.remainingDistance);

  // A new destination is still planned while stopped, but not walked.
  ASSERT_TRUE(sim.SetDestination(id, {10, 0, 10}));
  sim.Update(kDt);
  EXPECT_FALSE(sim.State(id).pathPending);
  EXPECT_EQ(sim.State(id).position, frozen.position);
  // Standing still because of a stop must not be mistaken for arrival.
  EXPECT_FALSE(Arrived(sim, id));

  sim.SetStopped(id, false);
  ASSERT_TRUE(RunUntilArrived(sim, id, 20.0f));
  EXPECT_LT(Vec3::Distance(sim.State(id).position, {10, 0, 10}), 0.05f);
}

TEST_F(NavYardTest, StaleAgentIdsAreIgnored) {
  NavAgentSim sim(mesh_);
  NavAgentId old = sim.AddAgent({-10, 0, 0});
  sim.RemoveAgent(old);
  NavAgentId fresh = sim.AddAgent({5, 0, 5});
  ASSERT_EQ(fresh.index, old.index);  // the slot is reused...
  ASSERT_NE(fresh, old);              // ...under a new generation

  // Three kinds of dead id: one whose slot now belongs to another agent, a default one, and an
  // index that was never handed out.
  for (NavAgentId stale : {old, NavAgentId{}, NavAgentId{7, 1}}) {
    EXPECT_FALSE(sim.IsAlive(stale));
    EXPECT_FALSE(sim.SetDestination(stale, {10, 0, 0}));
    EXPECT_FALSE(sim.Warp(stale, {0, 0, 10}));
    EXPECT_FALSE(sim.SetParams(stale, {}));
    // These three calls return nothing. Since the old id shares its slot with the fresh agent, the
    // checks after the loop show whether one of them got through to it.
    sim.SetStopped(stale, true);
    sim.ResetPath(stale);
    sim.RemoveAgent(stale);
    EXPECT_EQ(sim.State(stale).position, Vec3::Zero());
    EXPECT_TRUE(sim.PathCorners(stale).empty());
  }
  EXPECT_TRUE(sim.IsAlive(fresh));
  EXPECT_EQ(sim.AgentCount(), 1);
  EXPECT_FALSE(sim.State(fresh).isStopped);
  EXPECT_LT(Vec3::Distance(sim.State(fresh).position, {5, 0, 5}), 0.05f);
}

TEST_F(NavYardTest, WarpTeleportsOntoMeshAndDropsPath) {
  NavAgentSim sim(mesh_);
  NavAgentId id = sim.AddAgent({-10, 0, 0});
  ASSERT_TRUE(sim.SetDestination(id, {10, 0, 0}));
  for (int i = 0; i < 30; ++i) sim.Update(kDt);

  // The target is 1 m above the ground, so the warp has to drop it onto the mesh.
  ASSERT_TRUE(sim.Warp(id, {5, 1, -10}));
  NavAgentState s = sim.State(id);
  EXPECT_LT(Vec3::Distance(s.position, {5, 0, -10}), 0.15f);
  EXPECT_FALSE(s.hasPath);
  EXPECT_EQ(s.velocity, Vec3::Zero());
  // With its path dropped the agent has nothing left to walk, which reads as arrived.
  EXPECT_TRUE(Arrived(sim, id));
  sim.Update(kDt);
  EXPECT_EQ(sim.State(id).position, s.position);

  LogCapture log;
  EXPECT_FALSE(sim.Warp(id, {100, 0, 0}));
  EXPECT_TRUE(log.Contains("Warp refused"));
  EXPECT_EQ(sim.State(id).position, s.position);
}

TEST(NavAgentSim, UnreachableDestinationEndsAtNearestReachablePoint) {
  NavMeshGeometry geo;
  geo.AddGround({{-11, -0.5f, 0}, {9, 0.5f, 10}, Quat::Identity()});
  geo.AddGround({{11, -0.5f, 0}, {9, 0.5f, 10}, Quat::Identity()});
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(geo));
  NavAgentSim sim(mesh);
  NavAgentId id = sim.AddAgent({-10, 0, 0});
  // Accepted because the point lies on the mesh; that no path leads there shows only once Update
  // plans.
  ASSERT_TRUE(sim.SetDestination(id, {10, 0, 0}));
  sim.Update(kDt);
  EXPECT_EQ(sim.State(id).pathStatus, NavPathStatus::Partial);
  // Arrival is measured to the end of the partial path, not to the requested point across the gap.
  ASSERT_TRUE(RunUntilArrived(sim, id, 10.0f));
  EXPECT_NEAR(sim.State(id).position.x, -2.5f, 0.3f);
}

TEST(NavAgentSim, FollowsMeshBuiltAndRebuiltUnderIt) {
  NavMesh mesh;
  // The sim is created before the mesh is built and sees later builds through the same object, so
  // the mesh must outlive it.
  NavAgentSim sim(mesh);
  NavAgentId id = sim.AddAgent({-10, 0, 0});
  EXPECT_FALSE(sim.State(id).isOnNavMesh);

  ASSERT_TRUE(mesh.Build(Yard({})));
  // The agent gets onto the new mesh during Update; the destination is set only after that, since
  // an agent off the mesh is refused one.
  sim.Update(kDt);
  ASSERT_TRUE(sim.State(id).isOnNavMesh);
  ASSERT_TRUE(sim.SetDestination(id, {10, 0, 0}));
  for (int i = 0; i < 30; ++i) sim.Update(kDt);

  // A wall appears across the straight line mid-walk: the agent re-plans around it.
  ASSERT_TRUE(mesh.Build(Yard({kWall})));
  float clearance = std::numeric_limits<float>::infinity();
  // The destination is not given again after the rebuild: the sim has to keep it and plan anew by
  // itself.
  ASSERT_TRUE(RunUntilArrived(sim, id, 20.0f, [&](const NavAgentState& s) {
    clearance = std::min(clearance, FootprintClearance(kWall, s.position));
  }));
  EXPECT_GT(clearance, kMinClearance);
  EXPECT_LT(Vec3::Distance(sim.State(id).position, {10, 0, 0}), 0.05f);
}

TEST(NavAgentSim, SameInputsGiveSameMotion) {
  const Vec3 starts[] = {{-10, 0, 0}, {0, 0, -12}, {8, 0, 8}};
  const Vec3 ends[] = {{10, 0, 1}, {0.5f, 0, 12}, {-9, 0, -3}};
  // Two separately baked meshes, so the bake has to be repeatable as well as the motion.
  NavMesh meshA, meshB;
  ASSERT_TRUE(meshA.Build(Yard({kWall, kYawedWall})));
  ASSERT_TRUE(meshB.Build(Yard({kWall, kYawedWall})));
  NavAgentSim a(meshA), b(meshB);
  std::vector<NavAgentId> idsA, idsB;
  for (int i = 0; i < 3; ++i) {
    idsA.push_back(a.AddAgent(starts[i]));
    idsB.push_back(b.AddAgent(starts[i]));
    ASSERT_TRUE(a.SetDestination(idsA[i], ends[i]));
    ASSERT_TRUE(b.SetDestination(idsB[i], ends[i]));
  }
  for (int t = 0; t < 240; ++t) {
    a.Update(kDt);
    b.Update(kDt);
    for (int i = 0; i < 3; ++i) {
      // Compared exactly on every tick, so the first divergence is reported with its tick instead
      // of showing up only at the end.
      ASSERT_EQ(a.State(idsA[i]).position, b.State(idsB[i]).position) << "tick " << t;
    }
  }
}

}  // namespace
}  // namespace engine
