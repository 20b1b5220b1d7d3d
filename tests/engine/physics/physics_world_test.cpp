// PhysicsWorld: trigger and collision events across steps, sphere overlaps, rays, explosions,
// the character mover, and what stale ids do.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Tests the lower physics layer on its own, with bodies and characters addressed by ids rather
// than components. Each body carries a letter as user data, and small helpers turn events and
// query results into short strings such as "enter Pm" for comparison. Events are read after a
// Step, while queries and character moves work on the current state without one. Many tests are
// tables of cases; some build a new world for each case and others carry one world through a
// sequence.
constexpr float kDt = 1.0f / 60.0f;

// User data doubles as a one-letter name so event lists read as text.
PhysicsBodyId AddBox(PhysicsWorld& w, char name, Vec3 position, Vec3 halfExtents,
                     BodyKind kind = BodyKind::Static, bool trigger = false, int layer = 0) {
  // Extents here are halves: {1, 1, 1} makes a box two units wide.
  PhysicsBodyDef def;
  def.shape = PhysicsShape::Box(halfExtents);
  def.kind = kind;
  def.position = position;
  def.isTrigger = trigger;
  def.layer = layer;
  def.userData = uint64_t(name);
  return w.CreateBody(def);
}

PhysicsBodyId AddSphere(PhysicsWorld& w, char name, Vec3 position, float radius,
                        BodyKind kind = BodyKind::Static, bool trigger = false, int layer = 0) {
  PhysicsBodyDef def;
  def.shape = PhysicsShape::Sphere(radius);
  def.kind = kind;
  def.position = position;
  def.isTrigger = trigger;
  def.layer = layer;
  def.userData = uint64_t(name);
  return w.CreateBody(def);
}

// The top surface lies at y = 0, so a resting shape's centre height equals its half height.
PhysicsBodyId AddGround(PhysicsWorld& w) {
  return AddBox(w, 'G', {0, -0.5f, 0}, {50, 0.5f, 50});
}

// The trigger's letter comes first whichever body was created first, so "enter Pm" means that m
// entered P.
std::string Describe(const TriggerEvent& e) {
  const char* phase = e.phase == TriggerPhase::Enter  ? "enter"
                      : e.phase == TriggerPhase::Stay ? "stay"
                                                      : "exit";
  return std::string(phase) + " " + char(e.triggerUserData) + char(e.otherUserData);
}

std::vector<std::string> TriggerLog(const PhysicsWorld& w) {
  std::vector<std::string> out;
  for (const TriggerEvent& e : w.TriggerEvents()) out.push_back(Describe(e));
  return out;
}

std::string Names(const PhysicsWorld& w, std::span<const PhysicsBodyId> ids) {
  std::string s;
  for (PhysicsBodyId id : ids) s += char(w.GetUserData(id));
  // The order in which bodies are found is not part of what the tests check.
  std::sort(s.begin(), s.end());
  return s;
}

// Compares each axis separately; a tolerance of 0 demands equal values.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// --- Triggers ---

TEST(PhysicsWorldTriggers, EnterStayExitAcrossSteps) {
  PhysicsWorld w;
  PhysicsBodyId pad = AddBox(w, 'P', {0, 0, 0}, {1, 1, 1}, BodyKind::Static, true);
  PhysicsBodyId mover = AddSphere(w, 'm', {10, 0, 0}, 0.5f, BodyKind::Kinematic);
  (void)pad;
  const Vec3 inside{0.5f, 0, 0};
  const Vec3 outside{10, 0, 0};

  struct Case {
    const char* what;
    std::function<void()> before;
    std::vector<std::string> expected;
  };
  // The cases form one story in a single world. Each starts from the state the previous one left,
  // so moving or removing a case changes what the later ones should see.
  const std::vector<Case> cases = {
      {"apart", [] {}, {}},
      {"teleported in", [&] { w.SetPose(mover, inside, {}); }, {"enter Pm"}},
      {"still inside", [] {}, {"stay Pm"}},
      {"moved within",
       [&] {
         w.SetPose(mover, {-0.5f, 0.2f, 0}, {});
       },
       {"stay Pm"}},
      {"teleported out", [&] { w.SetPose(mover, outside, {}); }, {"exit Pm"}},
      {"gone", [] {}, {}},
      {"back in", [&] { w.SetPose(mover, inside, {}); }, {"enter Pm"}},
      {"disabled", [&] { w.SetEnabled(mover, false); }, {"exit Pm"}},
      {"disabled, still", [] {}, {}},
      {"enabled", [&] { w.SetEnabled(mover, true); }, {"enter Pm"}},
      {"disabled and enabled in one frame",
       [&] {
         // Both switches fall between two steps. Events compare the state at one step with the
         // state at the last, so the pair counts as unbroken and reports a stay instead of an exit
         // and an enter.
         w.SetEnabled(mover, false);
         w.SetEnabled(mover, true);
       },
       {"stay Pm"}},
      {"made static", [&] { w.SetKind(mover, BodyKind::Static); }, {"exit Pm"}},
      {"kinematic again", [&] { w.SetKind(mover, BodyKind::Kinematic); }, {"enter Pm"}},
      {"pad made solid", [&] { w.SetTrigger(pad, false); }, {"exit Pm"}},
      {"pad a trigger again", [&] { w.SetTrigger(pad, true); }, {"enter Pm"}},
      {"zero step", [] {}, {}},  // Step(0) below: nothing simulated, no events
      {"destroyed", [&] { w.DestroyBody(mover); }, {"exit Pm"}},
      {"after destroy", [] {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    // A step of zero length clears the event list but does not forget the pair: the case after it
    // still gets its exit.
    w.Step(std::string(c.what) == "zero step" ? 0.0f : kDt);
    EXPECT_EQ(TriggerLog(w), c.expected);
  }
}

TEST(PhysicsWorldTriggers, OneStepListsExitsThenEntersThenStays) {
  PhysicsWorld w;
  AddBox(w, 'P', {0, 0, 0}, {2, 1, 2}, BodyKind::Static, true);
  PhysicsBodyId a = AddSphere(w, 'a', {10, 0, 0}, 0.3f, BodyKind::Kinematic);
  PhysicsBodyId b = AddSphere(w, 'b', {0, 0, 0}, 0.3f, BodyKind::Kinematic);
  PhysicsBodyId c = AddSphere(w, 'c', {1, 0, 1}, 0.3f, BodyKind::Kinematic);
  w.Step(kDt);
  w.SetPose(a, {-1, 0, -1}, {});
  w.SetPose(c, {10, 0, 10}, {});
  w.Step(kDt);
  // The order is by phase, not by body: c left, a arrived and b stayed throughout.
  EXPECT_EQ(TriggerLog(w), (std::vector<std::string>{"exit Pc", "enter Pa", "stay Pb"}));
  (void)b;
}

TEST(PhysicsWorldTriggers, WhichPairsReport) {
  struct Case {
    const char* what;
    BodyKind firstKind;
    bool firstTrigger;
    BodyKind secondKind;
    bool secondTrigger;
    bool reported;
  };
  // A pair reports when exactly one side is a trigger and at least one side is not static.
  const Case cases[] = {
      {"static trigger, kinematic body", BodyKind::Static, true, BodyKind::Kinematic, false, true},
      {"static trigger, dynamic body", BodyKind::Static, true, BodyKind::Dynamic, false, true},
      {"kinematic trigger, static body", BodyKind::Kinematic, true, BodyKind::Static, false, true},
      {"static trigger, static body", BodyKind::Static, true, BodyKind::Static, false, false},
      {"two triggers", BodyKind::Kinematic, true, BodyKind::Dynamic, true, false},
      {"two solids", BodyKind::Kinematic, false, BodyKind::Static, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without gravity the dynamic bodies stay in the overlap during the step.
    PhysicsWorld w({.gravity = {0, 0, 0}});
    AddBox(w, 'A', {0, 0, 0}, {1, 1, 1}, c.firstKind, c.firstTrigger);
    AddSphere(w, 'B', {0.5f, 0, 0}, 0.5f, c.secondKind, c.secondTrigger);
    w.Step(kDt);
    EXPECT_EQ(w.TriggerEvents().size(), c.reported ? 1u : 0u);
    // The size check above does not stop the test on failure, so the list is tested again before
    // its first element is read.
    if (c.reported && !w.TriggerEvents().empty()) {
      const TriggerEvent& e = w.TriggerEvents()[0];
      EXPECT_EQ(e.phase, TriggerPhase::Enter);
      EXPECT_EQ(char(e.triggerUserData), c.firstTrigger ? 'A' : 'B');
    }
    // This also covers the two overlapping solids: a kinematic and a static body raise no
    // collision event.
    EXPECT_TRUE(w.CollisionEvents().empty());
  }
}

// --- Collisions ---

TEST(PhysicsWorldCollisions, DroppedSphereRaisesOneEnterAndComesToRest) {
  struct Case {
    const char* what;
    float frameDt;
    PhysicsShape shape;
    float restingHeight;  // of the shape's centre
  };
  // The frame times make the same fall run with different step patterns. In the off-origin case
  // the sphere's centre sits 0.5 above the body's position, so the body itself comes to rest at y
  // = 0.
  const Case cases[] = {
      {"60 fps", 1.0f / 60.0f, PhysicsShape::Sphere(0.5f), 0.5f},
      {"30 fps, two substeps a frame", 1.0f / 30.0f, PhysicsShape::Sphere(0.5f), 0.5f},
      {"144 fps", 1.0f / 144.0f, PhysicsShape::Sphere(0.5f), 0.5f},
      {"shape off the body's origin", 1.0f / 60.0f, PhysicsShape::Sphere(0.5f, {0, 0.5f, 0}), 0.5f},
      {"box", 1.0f / 60.0f, PhysicsShape::Box({0.5f, 0.3f, 0.4f}), 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsWorld w;
    PhysicsBodyId ground = AddGround(w);
    PhysicsBodyDef def;
    def.shape = c.shape;
    def.kind = BodyKind::Dynamic;
    def.position = {0, 3, 0};
    def.userData = 's';
    PhysicsBodyId ball = w.CreateBody(def);

    std::vector<CollisionEvent> enters;
    // Covers three simulated seconds. Events are gathered after every step, so a second enter from
    // a bounce or from lying still would raise the count above one.
    for (float t = 0; t < 3.0f; t += c.frameDt) {
      w.Step(c.frameDt);
      enters.insert(enters.end(), w.CollisionEvents().begin(), w.CollisionEvents().end());
    }
    ASSERT_EQ(enters.size(), 1u);
    const CollisionEvent& e = enters[0];
    // Which body is a is left open, so the normal's expected sign below depends on it.
    EXPECT_TRUE((e.a == ball && e.b == ground) || (e.a == ground && e.b == ball));
    // Up to one substep of fall (7 m/s at 1/60 s) deep: the midpoint lies within half of it.
    EXPECT_NEAR(e.point.y, 0.0f, 0.065f);
    // The normal lies on b and points toward a.
    ExpectNear(e.normal, e.a == ball ? Vec3{0, 1, 0} : Vec3{0, -1, 0}, 0.05f);
    PhysicsPose pose = w.GetPose(ball);
    EXPECT_NEAR(pose.position.y + c.shape.center.y, c.restingHeight, 0.02f);
    EXPECT_TRUE(w.TriggerEvents().empty());
  }
}

TEST(PhysicsWorldCollisions, BodiesChangedAtRuntimeBehaveAsTheirNewKind) {
  PhysicsWorld w;
  AddGround(w);
  PhysicsBodyId box = AddBox(w, 'b', {0, 2, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
  for (int i = 0; i < 30; ++i) w.Step(kDt);
  ExpectNear(w.GetPose(box).position, {0, 2, 0}, 1e-4f);  // kinematic: stays where put

  w.SetKind(box, BodyKind::Dynamic);
  // Ninety frames are 1.5 seconds, enough to drop 1.5 units and settle with the centre at half the
  // box's height.
  for (int i = 0; i < 90; ++i) w.Step(kDt);
  EXPECT_NEAR(w.GetPose(box).position.y, 0.5f, 0.02f);  // fell and landed

  w.SetTrigger(box, true);
  for (int i = 0; i < 30; ++i) w.Step(kDt);
  EXPECT_LT(w.GetPose(box).position.y, 0.0f);  // a dynamic trigger falls through the ground
}

TEST(PhysicsWorldCollisions, SleepingBodiesWakeWhenMovedOrLeftUnsupported) {
  PhysicsWorld w;
  PhysicsBodyId ground = AddGround(w);
  PhysicsBodyId crate = AddBox(w, 'c', {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic);
  // Five seconds of rest let the crate fall asleep. That is asserted because the checks below mean
  // nothing for a body that is still awake.
  for (int i = 0; i < 300; ++i) w.Step(kDt);
  ASSERT_TRUE(w.IsSleeping(crate));

  // Writing back the pose it has, as a transform sync does, must not wake it.
  PhysicsPose rest = w.GetPose(crate);
  // Compares as unchanged only if the pose read back is written exactly, which is what a sync of a
  // resting body does.
  w.SetPose(crate, rest.position, rest.rotation);
  EXPECT_TRUE(w.IsSleeping(crate));

  // Disabling what it rests on lets it fall instead of sleeping in the air.
  w.SetEnabled(ground, false);
  for (int i = 0; i < 30; ++i) w.Step(kDt);
  EXPECT_LT(w.GetPose(crate).position.y, rest.position.y - 1.0f);
}

// --- Queries ---

TEST(PhysicsWorldQueries, OverlapSphereFiltersByLayerTriggerAndShape) {
  PhysicsWorld w;
  AddBox(w, 'A', {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  AddSphere(w, 'B', {2, 0, 0}, 0.5f, BodyKind::Static, false, 1);
  AddBox(w, 'C', {0, 0, 2}, {0.5f, 0.5f, 0.5f}, BodyKind::Static, true);
  PhysicsBodyId off = AddBox(w, 'D', {0, 0, -2}, {0.5f, 0.5f, 0.5f});
  // D stays in the world but must not appear in a query, even one centred on it.
  w.SetEnabled(off, false);
  // A thin plate turned 45 degrees: its bounds are much larger than the plate.
  PhysicsBodyDef plate;
  // Turned 45 degrees, the plate's bounds reach (1 + 0.05) · 0.707 = 0.74 along x and z. The
  // off-plate case is offset by 0.6 on both axes, inside those bounds but 0.85 from the plate's
  // plane, so a test of bounds alone would wrongly find it.
  plate.shape = PhysicsShape::Box({1, 1, 0.05f});
  plate.position = {-4, 0, 0};
  plate.rotation = Quat::Euler(0, 45, 0);
  plate.userData = 'E';
  w.CreateBody(plate);
  PhysicsBodyDef capsule;
  // The height of 2 includes the caps, so the upper cap's centre is at y = 5.5. The point (0.55,
  // 5.95) is 0.71 from it, beyond 0.5 + 0.1, while the point at y = 5 is only 0.55 from the axis
  // and touches.
  capsule.shape = PhysicsShape::Capsule(0.5f, 2.0f);
  capsule.kind = BodyKind::Kinematic;
  capsule.position = {0, 5, 0};
  capsule.userData = 'F';
  w.CreateBody(capsule);

  struct Case {
    const char* what;
    Vec3 centre;
    float radius;
    uint32_t mask;
    bool triggers;
    const char* expected;
  };
  // The touching case has a gap of 0.9 - 0.5 = 0.4, equal to the radius, and must count; with 0.39
  // it must not.
  const Case cases[] = {
      {"all near the origin", {1, 0, 1}, 1.2f, PhysicsWorld::kAllLayers, true, "ABC"},
      {"triggers left out", {1, 0, 1}, 1.2f, PhysicsWorld::kAllLayers, false, "AB"},
      {"layer 1 only", {1, 0, 1}, 1.2f, 1u << 1, true, "B"},
      {"layer 0 only", {1, 0, 1}, 1.2f, 1u << 0, true, "AC"},
      {"touching a face counts", {0, 0, 0.9f}, 0.4f, PhysicsWorld::kAllLayers, false, "A"},
      {"just short of a face", {0.0f, 0, 0.9f}, 0.39f, PhysicsWorld::kAllLayers, false, ""},
      {"disabled body", {0, 0, -2}, 0.5f, PhysicsWorld::kAllLayers, true, ""},
      {"inside the plate's bounds, off the plate",
       {-3.4f, 0, 0.6f},
       0.2f,
       PhysicsWorld::kAllLayers,
       true,
       ""},
      {"on the plate", {-3.6f, 0, -0.4f}, 0.2f, PhysicsWorld::kAllLayers, true, "E"},
      {"beside the capsule's cap", {0.55f, 5.95f, 0}, 0.1f, PhysicsWorld::kAllLayers, true, ""},
      {"on the capsule's side", {0.55f, 5.0f, 0}, 0.1f, PhysicsWorld::kAllLayers, true, "F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<PhysicsBodyId, 8> out{};
    int n = w.OverlapSphere(c.centre, c.radius, c.mask, c.triggers, out);
    EXPECT_EQ(Names(w, std::span(out.data(), size_t(n))), c.expected);
    // The yes-or-no query has to agree with the list for the same arguments.
    EXPECT_EQ(w.CheckSphere(c.centre, c.radius, c.mask, c.triggers), n > 0);
  }
}

TEST(PhysicsWorldQueries, OverlapSphereNeverWritesPastTheBuffer) {
  PhysicsWorld w;
  // Ten spheres lie between x = 0 and 0.9, all in reach of the query, so there are more hits than
  // the four slots offered.
  for (int i = 0; i < 10; ++i) AddSphere(w, char('a' + i), {float(i) * 0.1f, 0, 0}, 0.3f);
  const PhysicsBodyId sentinel{9999, 9999};
  std::array<PhysicsBodyId, 6> buffer;
  buffer.fill(sentinel);

  // Only the first four of six entries are handed over. The last two keep the marker value unless
  // the query writes past the span.
  int n = w.OverlapSphere({0.5f, 0, 0}, 1.0f, PhysicsWorld::kAllLayers, true,
                          std::span(buffer.data(), 4));
  EXPECT_EQ(n, 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(w.IsAlive(buffer[size_t(i)]));
  EXPECT_EQ(buffer[4], sentinel);
  EXPECT_EQ(buffer[5], sentinel);
  // An empty buffer gives 0 even though bodies overlap, so this result alone does not mean that
  // the place is free.
  EXPECT_EQ(w.OverlapSphere({0.5f, 0, 0}, 1.0f, PhysicsWorld::kAllLayers, true, {}), 0);
}

TEST(PhysicsWorldQueries, RaycastReportsNearestHit) {
  PhysicsWorld w;
  AddGround(w);
  AddBox(w, 'W', {0, 1, 5}, {2, 1, 0.5f}, BodyKind::Static, false, 1);
  // The trigger's near face is at z = 1.5, ahead of the wall's at 4.5, so the trigger flag decides
  // which one a forward ray reports.
  AddBox(w, 'T', {0, 1, 2}, {2, 1, 0.5f}, BodyKind::Static, true);

  struct Case {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    uint32_t mask;
    bool triggers;
    char expectedBody;  // 0: no hit
    float distance;
    Vec3 point;
    Vec3 normal;
  };
  const uint32_t all = PhysicsWorld::kAllLayers;
  // The first direction has length 2, yet the distance is 4.5 and not 2.25: distances are in world
  // units whatever the direction's length. A ray that starts inside a box does not hit it, and a
  // zero direction hits nothing.
  const Case cases[] = {
      {"forward to the wall",
       {0, 1, 0},
       {0, 0, 2},
       100,
       all,
       false,
       'W',
       4.5f,
       {0, 1, 4.5f},
       {0, 0, -1}},
      {"the trigger when asked",
       {0, 1, 0},
       {0, 0, 1},
       100,
       all,
       true,
       'T',
       1.5f,
       {0, 1, 1.5f},
       {0, 0, -1}},
      {"down to the ground",
       {1, 5, 0},
       {0, -1, 0},
       100,
       all,
       false,
       'G',
       5.0f,
       {1, 0, 0},
       {0, 1, 0}},
      {"too short", {0, 1, 0}, {0, 0, 1}, 4.0f, all, false, 0, 0, {}, {}},
      {"wall's layer masked out", {0, 1, 0}, {0, 0, 1}, 100, 1u << 0, false, 0, 0, {}, {}},
      {"from inside the wall", {0, 1, 5}, {0, 0, 1}, 100, all, false, 0, 0, {}, {}},
      {"no direction", {0, 1, 0}, {0, 0, 0}, 100, all, false, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool any = w.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers, &hit);
    ASSERT_EQ(any, c.expectedBody != 0);
    // The remaining fields are compared only on a hit, as a miss has nothing to compare.
    if (!any) continue;
    EXPECT_EQ(char(hit.userData), c.expectedBody);
    EXPECT_EQ(char(w.GetUserData(hit.body)), c.expectedBody);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    ExpectNear(hit.point, c.point, 1e-3f);
    ExpectNear(hit.normal, c.normal, 1e-3f);
  }
}

// A ray lands exactly on the flat of a box face, however long it is, and the box's rounded edges
// (its margin) still catch it where Bullet's shape has them.
TEST(PhysicsWorldQueries, RaycastOnABoxIsExactOnItsFacesAndRoundsItsEdges) {
  PhysicsWorld w;
  AddBox(w, 'B', {0, 0, 0}, {1, 1, 1});
  PhysicsBodyDef tilted;
  tilted.shape = PhysicsShape::Box({1, 1, 1});
  tilted.position = {10, 0, 0};
  // Tilting about z leaves the box's cross-section constant along z, so the ray at z = 0.5 meets
  // the same face height as one at z = 0.
  tilted.rotation = Quat::Euler(0, 0, 30);
  tilted.userData = uint64_t('R');
  w.CreateBody(tilted);

  struct Case {
    const char* what;
    Vec3 origin;
    float maxDistance;
    char expectedBody;  // 0: no hit
    float distance;
    float tolerance;
  };
  // An endless ray must be accepted and must lose no precision against a bounded one.
  const float kFar = std::numeric_limits<float>::infinity();
  // With Bullet's margin of 0.04 the edge is an arc around x = 0.96, y = 0.96. At x = 0.98 it is
  // 0.02 off that centre, so its height is 0.96 + sqrt(0.04² - 0.02²) = 0.9946 and the distance
  // about 4.005. The tilted face is met at 5 - 1.1547 = 3.845.
  const Case cases[] = {
      {"onto the top face", {0.3f, 5, -0.2f}, kFar, 'B', 4.0f, 0},
      {"onto the top face, a bounded ray", {0.3f, 5, -0.2f}, 4.5f, 'B', 4.0f, 0},
      {"ending short of the face", {0.3f, 5, -0.2f}, 3.9f, 0, 0, 0},
      {"onto a rounded edge", {0.98f, 5, 0}, kFar, 'B', 5 - (0.96f + std::sqrt(0.0012f)), 1e-2f},
      {"beside the box", {1.2f, 5, 0}, kFar, 0, 0, 0},
      // The tilted top face rises 1/cos(30) above the centre on the axis.
      {"onto a tilted face", {10, 5, 0.5f}, kFar, 'R', 5 - 1 / std::cos(30 * kDeg2Rad), 1e-5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool any =
        w.Raycast(c.origin, {0, -1, 0}, c.maxDistance, PhysicsWorld::kAllLayers, false, &hit);
    ASSERT_EQ(any, c.expectedBody != 0);
    if (!any) continue;
    EXPECT_EQ(char(hit.userData), c.expectedBody);
    EXPECT_NEAR(hit.distance, c.distance, c.tolerance);
    EXPECT_NEAR(hit.point.y, c.origin.y - c.distance, c.tolerance);
    // Flat faces must give the exact normal; for the edge and the tilted face only distance and
    // height are compared.
    if (c.tolerance == 0) ExpectNear(hit.normal, {0, 1, 0}, 0);
  }
}

// --- Forces ---

TEST(PhysicsWorldForces, ExplosionPushesAwayWithinItsRadiusOnly) {
  // With no gravity, the velocities read below come from the explosion alone.
  PhysicsWorld w({.gravity = {0, 0, 0}});
  auto ball = [&](char name, Vec3 at) { return AddSphere(w, name, at, 0.5f, BodyKind::Dynamic); };
  PhysicsBodyId near = ball('n', {2, 0, 0});
  PhysicsBodyId mid = ball('m', {0, 0, 4});
  PhysicsBodyId far = ball('f', {10, 0, 0});
  PhysicsBodyId lifted = ball('l', {0, 0, -2});
  // The push falls off linearly with distance: near gets 12 · (1 - 1.5/6) = 9 and mid 12 · (1 -
  // 3.5/6) = 5. The nearest point of far is 9.5 away, beyond the radius, so it gets nothing.
  const float force = 12, radius = 6;
  w.AddExplosionForce(near, force, {}, radius, 0, ForceMode::Impulse);
  w.AddExplosionForce(mid, force, {}, radius, 0, ForceMode::Impulse);
  w.AddExplosionForce(far, force, {}, radius, 0, ForceMode::Impulse);
  w.AddExplosionForce(lifted, force, {}, radius, 2, ForceMode::Impulse);

  // Distances run to the nearest point of each sphere: 1.5 and 3.5.
  ExpectNear(w.GetVelocity(near), {force * (1 - 1.5f / radius), 0, 0}, 1e-3f);
  ExpectNear(w.GetVelocity(mid), {0, 0, force * (1 - 3.5f / radius)}, 1e-3f);
  ExpectNear(w.GetVelocity(far), {}, 1e-6f);
  // Lowering the centre by 2 tilts the push 45 degrees upward.
  Vec3 v = w.GetVelocity(lifted);
  // The strength still uses the distance to the real centre; the lowered centre changes only the
  // direction, from (0, -2, 0) to (0, 0, -2).
  float speed = force * (1 - 1.5f / radius);
  ExpectNear(v, Vec3{0, 1, -1}.Normalized() * speed, 1e-3f);

  Vec3 before = w.GetPose(near).position;
  // The velocity was readable before any step, but the body moves only when the world steps.
  w.Step(kDt);
  EXPECT_GT(w.GetPose(near).position.x, before.x);
}

// --- Character mover ---

class PhysicsCharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGround(world);
    AddBox(world, 'W', {3, 2, 0}, {0.5f, 2, 20});  // face at x = 2.5
  }
  // A 2 m capsule whose position is its centre, just above the ground.
  CharacterId Spawn(Vec3 position = {0, 1.02f, 0}) {
    // The capsule's half height is 1, so it would stand with its centre at y = 1; the extra 0.02
    // keeps it from starting in contact with the ground.
    return world.CreateCharacter(0.5f, 2.0f, position, 0, 'c');
  }
  void MoveFor(CharacterId c, Vec3 perFrame, int frames) {
    // No Step is needed in between: each Move sweeps the character and updates its position at
    // once.
    for (int i = 0; i < frames; ++i) world.Move(c, perFrame);
  }
  PhysicsWorld world;
};

TEST_F(PhysicsCharacterTest, StopsAtAWallAndSlidesAlongIt) {
  CharacterId head = Spawn();
  // Sixty moves ask for 6 units along x, but the wall's face at 2.5 less the radius of 0.5 stops
  // the centre at 2.0.
  MoveFor(head, {0.1f, -0.05f, 0}, 60);
  Vec3 p = world.GetPosition(head);
  EXPECT_LE(p.x, 2.0f);
  EXPECT_GT(p.x, 1.9f);
  EXPECT_NEAR(p.y, 1.0f, 0.05f);
  EXPECT_TRUE(world.IsGrounded(head));
  EXPECT_TRUE(world.Move(head, {0.1f, -0.05f, 0}) & kCollidedSides);

  // Starts at z = -8 so that the 6 units of sliding end near -2, clear of the first character,
  // which stands at z = 0.
  CharacterId slant = Spawn({0, 1.02f, -8});
  MoveFor(slant, {0.1f, -0.05f, 0.1f}, 60);
  p = world.GetPosition(slant);
  EXPECT_LE(p.x, 2.0f);
  EXPECT_GT(p.x, 1.9f);
  EXPECT_GT(p.z, -8 + 5.5f);  // kept most of its motion along the wall
  EXPECT_NEAR(p.y, 1.0f, 0.05f);
}

TEST_F(PhysicsCharacterTest, GroundedOnlyWithGroundBelow) {
  CharacterId walker = Spawn();
  CharacterId flyer = Spawn({0, 10, 5});
  struct Case {
    const char* what;
    Vec3 move;
    bool walkerGrounded;
    bool flyerGrounded;
  };
  const Case cases[] = {
      {"falling", {0, -0.1f, 0}, true, false},
      {"standing still", {0, 0, 0}, true, false},
      {"walking", {0.05f, -0.1f, 0}, true, false},
      {"rising", {0, 0.5f, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the walker back on the same spot before every case, so one case's motion does not reach
    // the next. The flyer is not reset, but its moves add up to far less than its height.
    world.SetPosition(walker, {0, 1.02f, 0});
    world.Move(walker, {0, -0.1f, 0});  // settle
    world.Move(walker, c.move);
    world.Move(flyer, c.move);
    EXPECT_EQ(world.IsGrounded(walker), c.walkerGrounded);
    EXPECT_EQ(world.IsGrounded(flyer), c.flyerGrounded);
  }
  EXPECT_GE(world.GetPosition(walker).y, 1.0f);  // never sank into the ground
}

TEST_F(PhysicsCharacterTest, StepsUpLowLedgesOnly) {
  struct Case {
    float ledgeHeight;
    bool climbs;
  };
  // Brackets the default step limit between 0.25 and 0.5 without naming its value.
  const Case cases[] = {{0.15f, true}, {0.25f, true}, {0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ledgeHeight);
    // A new world for each case keeps the ledges from piling up, and leaves out the fixture's
    // wall.
    PhysicsWorld w;
    AddGround(w);
    AddBox(w, 'L', {0, c.ledgeHeight * 0.5f, 3}, {2, c.ledgeHeight * 0.5f, 1});
    CharacterId ch = w.CreateCharacter(0.4f, 1.8f, {0, 0.92f, 0}, 0, 'c');
    // The moves ask for 3 units along z, which ends on the middle of the ledge if it can be
    // climbed. The downward part brings the capsule onto the surface under it.
    for (int i = 0; i < 60; ++i) w.Move(ch, {0, -0.1f, 0.05f});
    Vec3 p = w.GetPosition(ch);
    if (c.climbs) {
      EXPECT_NEAR(p.z, 3.0f, 0.05f);
      EXPECT_NEAR(p.y, 0.9f + c.ledgeHeight, 0.05f);
    } else {
      // The ledge's face is at z = 2, so a blocked capsule of radius 0.4 stops at 1.6; the rest is
      // tolerance.
      EXPECT_LT(p.z, 2.0f - 0.4f + 0.01f);
      EXPECT_NEAR(p.y, 0.9f, 0.05f);
    }
    EXPECT_TRUE(w.IsGrounded(ch));
  }
}

TEST_F(PhysicsCharacterTest, TriggerPadSeesTheCapsule) {
  AddBox(world, 'P', {0, 0.1f, 5}, {1, 0.1f, 1}, BodyKind::Static, true);
  CharacterId c = Spawn();
  PhysicsBodyId body = world.CharacterBody(c);
  ASSERT_TRUE(world.IsAlive(body));
  EXPECT_EQ(world.GetKind(body), BodyKind::Kinematic);

  world.Step(kDt);
  EXPECT_TRUE(TriggerLog(world).empty());
  // Fifty moves carry the capsule from z = 0 to the pad's centre at 5 with no step between, so the
  // single step after them sees only the final overlap and reports an enter.
  MoveFor(c, {0, -0.05f, 0.1f}, 50);
  world.Step(kDt);
  EXPECT_EQ(TriggerLog(world), std::vector<std::string>{"enter Pc"});

  std::array<PhysicsBodyId, 4> out{};
  // Finds the character through the ordinary body query and returns the same id that CharacterBody
  // gave.
  int n = world.OverlapSphere(world.GetPosition(c), 0.1f, PhysicsWorld::kAllLayers, false, out);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(out[0], body);

  world.DestroyCharacter(c);
  // The exit still names the character by its letter although it was destroyed before this step.
  world.Step(kDt);
  EXPECT_EQ(TriggerLog(world), std::vector<std::string>{"exit Pc"});
}

TEST_F(PhysicsCharacterTest, DynamicBodiesDoNotBlockButKinematicOnesDo) {
  PhysicsBodyId crate = AddBox(world, 'k', {0, 1, 2}, {0.5f, 1, 0.5f}, BodyKind::Kinematic);
  PhysicsBodyDef ball;
  ball.shape = PhysicsShape::Sphere(0.3f);
  ball.kind = BodyKind::Dynamic;
  ball.position = {-1.5f, 0.3f, 2};
  // No step runs in this test, so the ball stays exactly in the path of the second walk.
  world.CreateBody(ball);

  CharacterId c = Spawn();
  // Asks for 3 units, but the crate's face at z = 1.5 less the radius of 0.5 holds the centre at
  // 1.0.
  MoveFor(c, {0, -0.05f, 0.1f}, 30);
  EXPECT_LE(world.GetPosition(c).z, 1.0f);  // stopped by the kinematic crate at z = 1.5

  world.SetEnabled(crate, false);
  world.SetPosition(c, {-1.5f, 1.02f, 0});
  MoveFor(c, {0, -0.05f, 0.1f}, 30);
  EXPECT_GT(world.GetPosition(c).z, 2.5f);  // walked through where the ball was
}

// --- Ids ---

TEST(PhysicsWorldIds, StaleIdsAreLoggedNoOpsAndSlotsComeBackWithNewGenerations) {
  // The destructor turns the console back on however the test ends, since the switch is static and
  // outlives this test.
  struct QuietConsole {
    QuietConsole() { Logger::SetConsoleEnabled(false); }
    ~QuietConsole() { Logger::SetConsoleEnabled(true); }
  } quiet;
  LogCapture log;
  PhysicsWorld w;
  PhysicsBodyId old = AddSphere(w, 'o', {0, 0, 0}, 0.5f, BodyKind::Kinematic);
  w.DestroyBody(old);
  EXPECT_FALSE(w.IsAlive(old));
  w.SetPose(old, {5, 5, 5}, {});
  w.AddForce(old, {1, 0, 0});
  w.DestroyBody(old);
  // A stale id reads as zero user data, the same as a body that was never given any.
  EXPECT_EQ(w.GetUserData(old), 0u);
  EXPECT_TRUE(log.Contains("PhysicsWorld::SetPose: no body"));
  EXPECT_EQ(w.BodyCount(), 0);

  // The slot waits for a Step, so its exit events cannot name a newcomer.
  PhysicsBodyId early = AddSphere(w, 'e', {0, 0, 0}, 0.5f);
  // The destroyed body's index is still held back here, so the new body has to take another one.
  EXPECT_NE(early.index, old.index);
  // This step ends the wait, and the next body may take the old index under a new generation.
  w.Step(kDt);
  PhysicsBodyId reused = AddSphere(w, 'r', {1, 0, 0}, 0.5f);
  EXPECT_EQ(reused.index, old.index);
  EXPECT_NE(reused.generation, old.generation);
  // Index and slot match the living body, so only the generation keeps this call from moving it.
  w.SetPose(old, {9, 9, 9}, {});
  ExpectNear(w.GetPose(reused).position, {1, 0, 0}, 1e-6f);

  EXPECT_FALSE(w.IsAlive(PhysicsBodyId{}));
  EXPECT_FALSE(w.IsAlive(CharacterId{}));
  // A character id built from a body's numbers matches no character, so the move does nothing and
  // reports no contact.
  EXPECT_EQ(w.Move(CharacterId{old.index, old.generation}, {1, 0, 0}), kCollidedNone);
}

}  // namespace
}  // namespace engine
