// PhysicsService: trigger and collision messages on components, who receives them, bodies kept in
// step with their transforms and Rigidbody fields.
#include "engine/physics/physics_service.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine {
namespace {

using physics_test::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Drives whole frames of a World and checks what the physics service does between components and
// bodies. A typical test builds objects with the fixture, attaches contact logs with Watch,
// changes transforms or fields, steps, and then takes the logged lines. Later tests read the
// service's PhysicsWorld directly to see whether kind, shape, layer and pose reached the body.
// Changes made between steps show up in the messages of the next step, so the order of change,
// Step and Take matters throughout.
class PhysicsServiceTest : public ::testing::Test, public physics_test::PhysicsFixture {};

// --- Triggers ---

TEST_F(PhysicsServiceTest, TriggerEnterStayExitReachBothObjects) {
  // The pad reaches from -1 to 1 on each axis, and the item has radius 0.5, so on the x axis they
  // touch up to a distance of 1.5.
  BoxCollider* pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider* item = KinematicSphere("Item", {5, 0, 0});
  Watch(pad->gameObject());
  Watch(item->gameObject());

  Step();
  EXPECT_THAT(Take(), IsEmpty());

  item->transform().SetPosition({0.5f, 0, 0});
  Step();
  // The order is part of the check: the trigger's side hears first, then the other object.
  EXPECT_THAT(Take(), ElementsAre("Pad enter Item", "Item enter Pad"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("Pad stay Item", "Item stay Pad"));

  // A jump out in one frame (a teleport) still ends the stay with an exit.
  item->transform().SetPosition({9, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("Pad exit Item", "Item exit Pad"));
  Step();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PhysicsServiceTest, KinematicBodyWalkedThroughATriggerEntersAndLeaves) {
  BoxCollider* pad = Box("Pad", {0, 0, 0}, {1, 1, 1}, true);
  // Contact lasts while the centre is within 0.5 + 0.25 = 0.75 of the origin. At 0.1 a frame from
  // -3 to 3 the walk spends about fifteen frames inside.
  SphereCollider* item = KinematicSphere("Item", {-3, 0, 0}, 0.25f);
  Watch(pad->gameObject());
  std::vector<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    item->transform().Translate({0.1f, 0, 0});
    Step();
    for (const std::string& line : Take()) {
      // Folds only neighbouring repeats, so the many stays become one line while a second enter or
      // exit would still show.
      if (seen.empty() || seen.back() != line) seen.push_back(line);
    }
  }
  EXPECT_THAT(seen, ElementsAre("Pad enter Item", "Pad stay Item", "Pad exit Item"));
}

TEST_F(PhysicsServiceTest, LeavingTheSimulationEndsATriggerStay) {
  struct Case {
    const char* name;
    std::function<void(Collider& item)> leave;
    // The lines must match in order as well as in content; an empty list means neither side hears
    // anything.
    std::vector<std::string> exits;  // what the next step delivers
  };
  const Case cases[] = {
      // The deactivated side still hears of it: its components are disabled, not gone.
      {"deactivate",
       [](Collider& c) { c.gameObject().SetActive(false); },
       {"Pad exit Item", "Item exit Pad"}},
      {"disable the collider",
       [](Collider& c) { c.SetEnabled(false); },
       {"Pad exit Item", "Item exit Pad"}},
      {"lose its Rigidbody",
       [](Collider& c) { c.gameObject().GetComponent<Rigidbody>()->SetEnabled(false); },
       {"Pad exit Item", "Item exit Pad"}},  // a static item cannot trigger a static pad
      // A destroyed collider leaves nothing to hand the other side: nobody hears of it.
      {"destroy the object", [](Collider& c) { Destroy(&c.gameObject()); }, {}},
      {"destroy the collider", [](Collider& c) { Destroy(&c); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new Pad and Item. The first check after this also shows that clearing the
    // previous pair leaves no late messages in the log.
    world.ResetActiveScene();
    BoxCollider* pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider* item = KinematicSphere("Item", {0, 0, 0});
    Watch(pad->gameObject());
    Watch(item->gameObject());
    Step();
    EXPECT_THAT(Take(), ElementsAre("Pad enter Item", "Item enter Pad"));

    c.leave(*item);
    Step();
    EXPECT_EQ(Take(), c.exits);
    // A second step proves that the exit is delivered once and the pair is then forgotten.
    Step();
    EXPECT_THAT(Take(), IsEmpty());
  }
}

TEST_F(PhysicsServiceTest, ReactivatedInsideATriggerEntersAgain) {
  BoxCollider* pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider* item = KinematicSphere("Item", {0, 0, 0});
  Watch(pad->gameObject());
  Step();
  item->gameObject().SetActive(false);
  // The log is not taken between the two steps, so the check below sees both the enter and the
  // exit. There is no stay, because the item was inactive by the second step.
  Step();
  EXPECT_THAT(Take(), ElementsAre("Pad enter Item", "Pad exit Item"));
  item->gameObject().SetActive(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("Pad enter Item"));
}

TEST_F(PhysicsServiceTest, TriggerPadSeesTheCharacterMoverAsTheOtherCollider) {
  BoxCollider* pad = Box("Pad", {0, 1, 0}, {2, 2, 2}, true);
  Ground();
  GameObject* worker = Object("Worker", {-4, 0, 0});
  auto* mover = worker->AddComponent<CharacterMover>();
  // The log keeps only names, so this component stores the collider itself, to show that the
  // mover, not some helper collider, is passed as the other side.
  struct Seen : Component {
    Collider* other = nullptr;
    void OnTriggerEnter(Collider& c) override { other = &c; }
  };
  auto* seen = pad->gameObject().AddComponent<Seen>();
  Watch(pad->gameObject());
  Watch(*worker);

  // Stops at the first message, so no stay follows the enter in the log. Forty moves of 0.1 would
  // carry the worker from x = -4 to the middle of the pad, and the small downward part keeps it on
  // the ground.
  for (int i = 0; i < 40 && log.empty(); ++i) {
    mover->Move({0.1f, -0.05f, 0});
    Step();
  }
  EXPECT_THAT(Take(), ElementsAre("Pad enter Worker", "Worker enter Pad"));
  EXPECT_EQ(seen->other, mover);

  // Setting the transform teleports the capsule out of the pad.
  worker->transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("Pad exit Worker", "Worker exit Pad"));
}

// --- Who receives ---

TEST_F(PhysicsServiceTest, MessagesReachDisabledComponentsAndTheRigidbodyObject) {
  BoxCollider* pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* cart = Object("Cart", {0, 0, 0});
  cart->AddComponent<Rigidbody>()->isKinematic = true;
  // The collider sits on the child and the Rigidbody on the parent, so the contact has two
  // receivers on this side: the collider's object first, then the Rigidbody's.
  GameObject* wheel = world.CreateObject("Wheel", &cart->transform());
  wheel->AddComponent<SphereCollider>();
  Watch(*cart);
  // The tag marks the disabled log in the output, which shows that a disabled component is still
  // called.
  Watch(*wheel, "(off)")->SetEnabled(false);
  Step();
  EXPECT_THAT(Take(), ElementsAre("Wheel(off) enter Pad", "Cart enter Pad"));
  (void)pad;
}

TEST_F(PhysicsServiceTest, NothingReachesWhatAnEarlierCallbackDestroyed) {
  // The pad is the trigger, so its components hear first.
  struct Action : Component {
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override { onEnter(other); }
  };
  struct Case {
    const char* name;
    std::function<void(Action& self, Collider& other)> act;
    std::vector<std::string> heard;
  };
  // In the first case the pad's log is destroyed before its turn, yet the item still hears. In the
  // other two one end of the pair is gone, so neither log gets a line.
  const Case cases[] = {
      {"a later sibling destroyed",
       [](Action& self, Collider&) { Destroy(self.gameObject().GetComponent<ContactLog>()); },
       {"Item enter Pad"}},
      {"the other object destroyed",
       [](Action&, Collider& other) { Destroy(&other.gameObject()); },
       {}},
      {"its own object destroyed",
       [](Action& self, Collider&) { Destroy(&self.gameObject()); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.ResetActiveScene();
    BoxCollider* pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true);
    auto* action = pad->gameObject().AddComponent<Action>();
    // Holds the case by reference, which works because both steps run before the loop moves on.
    action->onEnter = [&c, action](Collider& other) { c.act(*action, other); };
    // Must come after the Action is added: components hear in that order, and the callback has to
    // run before this log would be reached.
    Watch(pad->gameObject());
    SphereCollider* item = KinematicSphere("Item", {0, 0, 0});
    Watch(item->gameObject());
    Step();
    EXPECT_EQ(Take(), c.heard);
    Step();
    // Only exits are ruled out, since in the first case the pair still overlaps and the item may
    // report a stay.
    for (const std::string& line : Take()) {
      EXPECT_EQ(line.find("exit"), std::string::npos) << line;
    }
  }
}

// --- Collisions ---

TEST_F(PhysicsServiceTest, BodyThrownOntoTheGroundHitsItOnce) {
  BoxCollider* ground = Ground();
  SphereCollider* ball = Sphere("Ball", {0, 3, 0}, 0.5f);
  auto* rb = ball->gameObject().AddComponent<Rigidbody>();
  rb->SetVelocity({2, 0, 0});
  ContactLog* ballLog = Watch(ball->gameObject());
  Watch(ground->gameObject());

  // Three seconds cover the fall and the time at rest, so a repeated hit while lying or rolling on
  // the ground would show as an extra line.
  Step(180);
  EXPECT_THAT(Take(), UnorderedElementsAre("Ball hit Ground", "Ground hit Ball"));
  EXPECT_EQ(ballLog->lastCollision.collider, ground);
  EXPECT_EQ(ballLog->lastCollision.gameObject, &ground->gameObject());
  EXPECT_GT(ballLog->lastCollision.normal.y, 0.9f);  // from the ground toward the ball
  EXPECT_NEAR(ballLog->lastCollision.point.y, 0.0f, 0.05f);
  // The body's pose was written back: it lies on the ground, well to the side of where it began.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  EXPECT_GT(ball->transform().position().x, 1.0f);
}

TEST_F(PhysicsServiceTest, DynamicBodyTeleportsWhenItsTransformIsSetAndHoldsWhenKinematic) {
  Ground();
  SphereCollider* ball = Sphere("Ball", {0, 5, 0}, 0.5f);
  auto* rb = ball->gameObject().AddComponent<Rigidbody>();
  Step(10);
  const float fallen = ball->transform().position().y;
  EXPECT_LT(fallen, 5.0f);
  EXPECT_LT(rb->velocity().y, -1.0f);

  ball->transform().SetPosition({3, 10, 0});
  Step();
  // Reads the body instead of the transform, so the check proves that the new position reached the
  // simulation. The height has room for one frame of falling.
  const PhysicsPose pose = PhysicsService::Current()->world().GetPose(ball->bodyId());
  EXPECT_NEAR(pose.position.x, 3.0f, 1e-3f);
  EXPECT_GT(pose.position.y, 9.5f);

  rb->isKinematic = true;
  Step(30);
  EXPECT_GT(ball->transform().position().y, 9.5f);  // held where it was
  rb->isKinematic = false;
  Step(30);
  EXPECT_LT(ball->transform().position().y, 9.0f);
}

TEST_F(PhysicsServiceTest, KindFollowsTheRigidbody) {
  SphereCollider* a = Sphere("A", {0, 0, 0}, 0.5f);
  PhysicsWorld& w = PhysicsService::Current()->world();
  // Checked before any step: adding the collider is enough to create its body.
  EXPECT_EQ(w.GetKind(a->bodyId()), BodyKind::Static);
  auto* rb = a->gameObject().AddComponent<Rigidbody>();
  Step();
  EXPECT_EQ(w.GetKind(a->bodyId()), BodyKind::Dynamic);
  rb->isKinematic = true;
  Step();
  EXPECT_EQ(w.GetKind(a->bodyId()), BodyKind::Kinematic);
  Destroy(rb);
  Step();
  // The kind is read only after a second step, so the test pins where it settles and not what it
  // is in the first frame after Destroy.
  Step();
  EXPECT_EQ(w.GetKind(a->bodyId()), BodyKind::Static);

  // Under a dynamic Rigidbody the main collider is the body; a second one follows as kinematic.
  GameObject* crate = Object("Crate", {5, 5, 0});
  auto* solid = crate->AddComponent<BoxCollider>();
  GameObject* handle = world.CreateObject("Handle", &crate->transform());
  handle->transform().SetLocalPosition({0, 2, 0});  // clear of the box: they would push
  auto* extra = handle->AddComponent<SphereCollider>();
  crate->AddComponent<Rigidbody>();
  Step();
  EXPECT_EQ(w.GetKind(solid->bodyId()), BodyKind::Dynamic);
  EXPECT_EQ(w.GetKind(extra->bodyId()), BodyKind::Kinematic);
  // The Rigidbody has no body of its own here; its id is that of the main collider.
  EXPECT_EQ(crate->GetComponent<Rigidbody>()->bodyId(), solid->bodyId());
}

TEST_F(PhysicsServiceTest, FieldsAndScaleReachTheBody) {
  BoxCollider* box = Box("Box", {0, 0, 0}, {1, 2, 3});
  // Half extents are half the size times the absolute scale: 1·2/2 = 1, 2·1/2 = 1 and 3·1/2 = 1.5,
  // so the mirrored z axis still gives a positive extent.
  box->transform().SetLocalScale({2, 1, -1});
  box->center = {0, 1, 0};
  box->gameObject().layer = 8;
  box->isTrigger = true;
  Step();
  const PhysicsWorld& w = PhysicsService::Current()->world();
  const PhysicsShape s = w.GetShape(box->bodyId());
  EXPECT_EQ(s.halfExtents, (Vec3{1, 1, 1.5f}));
  EXPECT_EQ(s.center, (Vec3{0, 1, 0}));
  EXPECT_EQ(w.GetLayer(box->bodyId()), 8);
  EXPECT_TRUE(w.IsTrigger(box->bodyId()));

  SphereCollider* ball = Sphere("Ball", {0, 0, 5}, 0.5f);
  // A sphere takes its largest axis scale: 0.5 · 3 = 1.5.
  ball->transform().SetLocalScale({1, 3, 2});
  CapsuleCollider* pole = Object("Pole", {0, 0, 9})->AddComponent<CapsuleCollider>();
  // The capsule's radius grows by the larger sideways scale, 2, and its height by the y scale, 3.
  pole->transform().SetLocalScale({2, 3, 1});
  Step();
  EXPECT_FLOAT_EQ(w.GetShape(ball->bodyId()).radius, 1.5f);
  EXPECT_FLOAT_EQ(w.GetShape(pole->bodyId()).radius, 1.0f);
  EXPECT_FLOAT_EQ(w.GetShape(pole->bodyId()).height, 6.0f);
}

TEST_F(PhysicsServiceTest, FrozenTimeStepsNothing) {
  SphereCollider* ball = Sphere("Ball", {0, 5, 0}, 0.5f);
  ball->gameObject().AddComponent<Rigidbody>();
  Time::SetTimeScale(0);
  Step(30);
  EXPECT_FLOAT_EQ(ball->transform().position().y, 5.0f);
  // The scale is set through a static call and so is not tied to this test's World; the fall then
  // has to resume.
  Time::SetTimeScale(1);
  Step(30);
  EXPECT_LT(ball->transform().position().y, 4.0f);
}

}  // namespace
}  // namespace engine
