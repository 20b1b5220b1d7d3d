// NavAgent over the NavigationService: the bake rule from scene colliders, walking around an
// obstacle to arrival, when paths are planned, teleports, and agents that are off the mesh.
#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/nav/nav_registration.h"
#include "engine/nav/navigation_service.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Builds small scenes from colliders, lets the NavigationService bake a mesh from them, and steps
// the World to move agents over it. A destination is accepted at once but planned later in the
// frame, so tests check pathPending before a Step and movement after it. Ground is recognised by
// layer, and a scene without it leaves agents off the mesh with their requests refused and logged.
// The final test reaches the same agent through the component registry by field and method names.
constexpr float kDt = 1.0f / 60.0f;

class NavAgentTest : public ::testing::Test {
 protected:
  GameObject* Object(const char* name, Vec3 position, int layer = Layers::kDefault) {
    GameObject* o = world.CreateObject(name);
    // The position is set before callers add a component, so an agent does not start at the
    // origin.
    o->transform().SetPosition(position);
    o->layer = layer;
    return o;
  }
  BoxCollider* Box(const char* name, Vec3 position, Vec3 size, int layer = Layers::kDefault) {
    auto* b = Object(name, position, layer)->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  // The ground box is 1 m thick and centred at -0.5, so its top lies at y = 0, where agents stand.
  // The wall covers x from -0.5 to 0.5, which leaves rows such as z = 8 free for straight walks.
  void Yard() {
    Box("Ground", {0, -0.5f, 0}, {30, 1, 30}, Layers::NameToLayer("Ground"));
    Box("Wall", {0, 1, 0}, {1, 2, 8});  // across the straight line, z from -4 to 4
  }
  NavAgent* Agent(Vec3 position) { return Object("Agent", position)->AddComponent<NavAgent>(); }
  // Remaining distance alone is not enough, since an agent without a path also reports 0. For the
  // same reason this is true before a destination is set, so call it only after SetDestination.
  static bool Arrived(const NavAgent& a) {
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance;
  }

  World world;
};

TEST_F(NavAgentTest, WalksAroundAnObstacleAndReportsArrival) {
  Yard();
  NavAgent* agent = Agent({-5, 0, 0});
  agent->speed = 5;
  agent->stoppingDistance = 0.2f;
  world.Step(kDt);
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent->pathPending());

  float widest = 0;
  int frames = 0;
  // The 600 frames, ten seconds, only stop a stuck agent from looping for ever; the tighter limit
  // is checked below.
  for (; frames < 600 && !Arrived(*agent); ++frames) {
    world.Step(kDt);
    widest = std::max(widest, std::fabs(agent->transform().position().z));
    EXPECT_LT(std::fabs(agent->transform().position().x), 5.5f + 0.01f);
  }
  EXPECT_TRUE(Arrived(*agent)) << "still " << agent->remainingDistance() << " m to go";
  // The shortest way past the wall's end is about 13 m, or 2.6 s at 5 m/s. 300 frames are 5 s,
  // which leaves room for speeding up, turning and keeping clear of the wall.
  EXPECT_LT(frames, 300);
  // Either end of the wall will do, which is why the absolute z was tracked.
  EXPECT_GT(widest, 4.0f) << "the way around the wall's end";
  const Vec3 p = agent->transform().position();
  EXPECT_NEAR(p.x, 5.0f, 0.3f);
  EXPECT_NEAR(p.z, 0.0f, 0.3f);
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  // Half a second more shows that the agent comes to rest and does not drift or circle around its
  // goal.
  for (int i = 0; i < 30; ++i) world.Step(kDt);
  EXPECT_LT(agent->velocity().Magnitude(), 0.01f);
  EXPECT_NEAR(agent->transform().position().x, p.x, 0.05f);
}

TEST_F(NavAgentTest, DestinationSetInUpdateIsPlannedBeforeLateUpdate) {
  Yard();
  struct Driver : Component {
    NavAgent* agent = nullptr;
    // Both flags start at the opposite of the expected value, so the test fails if frame 3 does
    // not run the driver.
    bool pendingInUpdate = false;
    bool pendingInLateUpdate = true;
    void Update() override {
      if (Time::frameCount() != 3) return;
      agent->SetDestination({5, 0, 5});
      pendingInUpdate = agent->pathPending();
    }
    void LateUpdate() override {
      if (Time::frameCount() == 3) pendingInLateUpdate = agent->pathPending();
    }
  };
  NavAgent* agent = Agent({-5, 0, 5});
  auto* driver = agent->gameObject().AddComponent<Driver>();
  driver->agent = agent;
  for (int i = 0; i < 4; ++i) world.Step(kDt);
  EXPECT_TRUE(driver->pendingInUpdate);
  EXPECT_FALSE(driver->pendingInLateUpdate);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_GT(agent->transform().position().x, -5.0f);
}

TEST_F(NavAgentTest, SettingTheTransformWarpsAndKeepsTheDestination) {
  Yard();
  NavAgent* agent = Agent({-5, 0, 8});
  world.Step(kDt);
  ASSERT_TRUE(agent->SetDestination({5, 0, 8}));
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  // This writes the transform directly, without Warp. After ten frames the agent is still far left
  // of x = 3, so ending beyond 3 means it walked on from the new place and was not pulled back.
  agent->transform().SetPosition({3, 0, 8});
  world.Step(kDt);
  EXPECT_GT(agent->transform().position().x, 3.0f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->destination().x, 5.0f, 0.3f);

  // Warp differs from moving the transform: it drops the path.
  ASSERT_TRUE(agent->Warp({-8, 0, -8}));
  EXPECT_NEAR(agent->transform().position().x, -8.0f, 0.3f);
  EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavAgentTest, StoppedAgentKeepsItsPathAndStands) {
  Yard();
  NavAgent* agent = Agent({-5, 0, 8});
  world.Step(kDt);
  agent->SetDestination({5, 0, 8});
  world.Step(kDt);
  agent->SetIsStopped(true);
  // The agent needs some frames to slow down, so its standstill is measured over one further
  // frame.
  for (int i = 0; i < 30; ++i) world.Step(kDt);
  const float x = agent->transform().position().x;
  world.Step(kDt);
  EXPECT_NEAR(agent->transform().position().x, x, 0.02f);
  EXPECT_TRUE(agent->hasPath());
  // No new destination is given: the kept path is enough to walk on.
  agent->SetIsStopped(false);
  for (int i = 0; i < 30; ++i) world.Step(kDt);
  EXPECT_GT(agent->transform().position().x, x + 0.5f);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavAgentTest, BakeTakesStaticBoxesOnTheGroundLayerAsGround) {
  Yard();
  auto* crate = Box("Crate", {6, 0.5f, 6}, {1, 1, 1});
  crate->gameObject().AddComponent<Rigidbody>();  // a moving body is no obstacle
  auto* pad = Box("Pad", {-6, 0.5f, 6}, {2, 1, 2});
  pad->isTrigger = true;
  auto* tree = Object("Tree", {6, 1, -6})->AddComponent<CapsuleCollider>();
  tree->radius = 0.4f;
  auto* hidden = Box("Hidden", {-6, 1, -6}, {1, 1, 1});
  hidden->gameObject().SetActive(false);

  NavMeshGeometry geometry;
  // The crate, the pad and the hidden box must all be left out: a moving body, a trigger and an
  // inactive object.
  NavigationService::CollectGeometry(world, geometry);
  // A box has 6 faces of 2 triangles with 3 indices each: 6 * 2 * 3 = 36.
  EXPECT_EQ(geometry.indices.size(), 36u);   // the ground's 12 triangles
  ASSERT_EQ(geometry.obstacles.size(), 2u);  // the wall and the tree
  // The capsule is baked as an upright box: its radius of 0.4 gives x and z, and y is half of a
  // height the test leaves at its default. Index 1 relies on the wall being collected before the
  // tree.
  EXPECT_EQ(geometry.obstacles[1].halfExtents, (Vec3{0.4f, 1.0f, 0.4f}));
  EXPECT_TRUE(NavigationService::HasWalkableGround(world));

  world.ResetActiveScene();
  Box("Floor", {0, -0.5f, 0}, {30, 1, 30});  // Default layer: not ground
  EXPECT_FALSE(NavigationService::HasWalkableGround(world));
}

TEST_F(NavAgentTest, SceneLoadRebakesTheMesh) {
  Yard();
  NavAgent* agent = Agent({-5, 0, 0});
  NavigationService& nav = world.Service<NavigationService>();
  ASSERT_TRUE(nav.EnsureBuilt());
  const uint32_t before = nav.mesh().Revision();
  // A second call must find the mesh up to date; the revision changes with each bake and so
  // reveals a needless one.
  EXPECT_TRUE(nav.EnsureBuilt());
  EXPECT_EQ(nav.mesh().Revision(), before) << "nothing changed: no second bake";
  // The event is raised by hand for the scene already active, so the colliders stay the same and
  // only the load signal can cause the new bake.
  world.sceneLoaded.Invoke(world.activeScene());
  world.Step(kDt);
  EXPECT_NE(nav.mesh().Revision(), before);
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavAgentTest, OffTheMeshAgentsRefuseWithALogLine) {
  LogCapture capture;
  Box("Floor", {0, -0.5f, 0}, {30, 1, 30});  // no Ground layer anywhere
  NavAgent* agent = Agent({0, 0, 0});
  world.Step(kDt);
  EXPECT_FALSE(agent->SetDestination({3, 0, 0}));
  EXPECT_TRUE(capture.Contains("no static BoxCollider on the 'Ground' layer"));
  EXPECT_FALSE(agent->isOnNavMesh());

  // A disabled agent is refused for another reason than the unlayered floor, with its own log
  // line.
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->SetDestination({3, 0, 0}));
  EXPECT_FALSE(agent->Warp({3, 0, 0}));
  EXPECT_TRUE(capture.Contains("SetDestination needs an active agent"));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavAgentTest, RegisteredFieldsReachTheSimulation) {
  // Registration must come before the lookup below, which would otherwise find no type.
  RegisterNavComponents();
  Yard();
  const ComponentTypeInfo* info = ComponentRegistry::Get().Find("NavAgent");
  ASSERT_NE(info, nullptr);
  NavAgent* agent = Agent({-5, 0, 8});
  std::string error;
  // Naming the type of the first pair settles it for the others, which are bare braces.
  for (const auto& [field, value] : {std::pair{"speed", Json(7.5)},
                                     {"stoppingDistance", Json(1.0)},
                                     {"angularSpeed", Json(360.0)},
                                     {"acceleration", Json(20.0)}}) {
    ASSERT_TRUE(info->WriteField(*agent, field, value, error)) << error;
  }
  // Written fields sit on the component until a frame copies them to the simulation, which is read
  // next.
  world.Step(kDt);
  const NavAgentParams p = world.Service<NavigationService>().sim().Params(agent->agentId());
  EXPECT_FLOAT_EQ(p.speed, 7.5f);
  EXPECT_FLOAT_EQ(p.stoppingDistance, 1.0f);
  EXPECT_FLOAT_EQ(p.angularSpeed, 360.0f);
  EXPECT_FLOAT_EQ(p.acceleration, 20.0f);
  ASSERT_TRUE(
      info->InvokeMethod(*agent, "SetDestination", Json::array({Json::array({5, 0, 8})}), error))
      << error;
  // No frame has run since the call, so the path cannot have been planned yet.
  EXPECT_TRUE(agent->pathPending());
  ASSERT_TRUE(info->WriteField(*agent, "isStopped", true, error)) << error;
  EXPECT_TRUE(agent->isStopped());
  // Stopping the agent does not cancel the request that is still waiting.
  EXPECT_EQ(info->ReadField(*agent, "pathPending"), Json(true));
}

}  // namespace
}  // namespace engine
