// Physics components built from a scene file through the registry, and refs to them by the
// abstract Collider name.
#include "engine/physics/physics_registration.h"

#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/world.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Checks that physics components can be built and filled from data by their registered names. This
// component exists to hold references, one typed by the abstract Collider, so the tests can see
// such a reference resolve to a concrete collider. The first test loads a whole scene, runs one
// frame and follows the values from the JSON to the component fields and on to the physics bodies.
// The second skips the scene and writes and reads single fields through the registry's type
// information.
struct ColliderHolder : Component {
  Ref<Collider> col;
  Ref<Rigidbody> rb;
};

class PhysicsRegistrationTest : public ::testing::Test {
 protected:
  // Runs before each test while the registry is reached through a static Get, so the same names
  // are registered again when both tests share a process.
  void SetUp() override {
    RegisterPhysicsComponents();
    ComponentRegistry::Get()
        .Register<ColliderHolder>("PhysicsTestColliderHolder")
        .Field("col", &ColliderHolder::col)
        .Field("rb", &ColliderHolder::rb);
  }
  // A missing object and a missing component both give null. Pad is checked for that first; most
  // later lookups are dereferenced directly.
  template <class T>
  T* Find(const char* path) {
    GameObject* o = world_.FindObject(path, true);
    return o ? o->GetComponent<T>() : nullptr;
  }
  World world_;
};

TEST_F(PhysicsRegistrationTest, SceneFieldsReachTheComponentsAndTheirBodies) {
  // Asserted because the checks below dereference what the scene should have created. Holder names
  // Log's collider by the abstract type, though the object carries a CapsuleCollider.
  ASSERT_TRUE(SceneLoader::LoadJson(world_, world_.activeScene(), Json::parse(R"({
    "name": "Physics", "objects": [
      { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
          { "type": "BoxCollider", "size": [30, 1, 30] } ] },
      { "name": "Pad", "components": [
          { "type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [2, 1, 2] } ] },
      { "name": "Log", "position": [0, 4, 0], "components": [
          { "type": "CapsuleCollider", "radius": 0.2, "height": 1.5 },
          { "type": "Rigidbody", "mass": 3, "drag": 0.5, "useGravity": false, "freezeRotation": true } ] },
      { "name": "Stone", "components": [
          { "type": "SphereCollider", "radius": 0.25, "enabled": false },
          { "type": "Rigidbody", "isKinematic": true } ] },
      { "name": "Worker", "components": [
          { "type": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0],
            "stepOffset": 0.2, "slopeLimit": 30 } ] },
      { "name": "Holder", "components": [
          { "type": "PhysicsTestColliderHolder", "col": { "ref": "Log", "component": "Collider" },
            "rb": { "ref": "Log", "component": "Rigidbody" } } ] }
    ]})"),
                                    "physics.json"));
  world_.Step(1.0f / 60);

  auto* pad = Find<BoxCollider>("Pad");
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->isTrigger);
  EXPECT_EQ(pad->center, (Vec3{0, 0.5f, 0}));
  EXPECT_EQ(pad->size, (Vec3{2, 1, 2}));

  auto* log = Find<CapsuleCollider>("Log");
  auto* rb = Find<Rigidbody>("Log");
  EXPECT_FLOAT_EQ(log->radius, 0.2f);
  EXPECT_FLOAT_EQ(log->height, 1.5f);
  EXPECT_FLOAT_EQ(rb->mass, 3.0f);
  EXPECT_FLOAT_EQ(rb->drag, 0.5f);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_TRUE(rb->freezeRotation);
  EXPECT_FALSE(Find<SphereCollider>("Stone")->enabled());
  EXPECT_TRUE(Find<Rigidbody>("Stone")->isKinematic);

  auto* worker = Find<CharacterMover>("Worker");
  EXPECT_FLOAT_EQ(worker->radius, 0.4f);
  EXPECT_FLOAT_EQ(worker->height, 1.8f);
  EXPECT_EQ(worker->center, (Vec3{0, 0.9f, 0}));
  EXPECT_FLOAT_EQ(worker->stepOffset, 0.2f);
  EXPECT_FLOAT_EQ(worker->slopeLimit, 30.0f);

  auto* holder = Find<ColliderHolder>("Holder");
  // Compares addresses: the reference must lead to the very component that the lookup by concrete
  // type found, not to an equal one.
  EXPECT_EQ(holder->col.get(), log);
  EXPECT_EQ(holder->rb.get(), rb);

  PhysicsWorld& w = world_.Service<PhysicsService>().world();
  // The scene gives the layer as a name, while the body stores a number, so the name is looked up
  // for the comparison.
  EXPECT_EQ(w.GetLayer(Find<BoxCollider>("Ground")->bodyId()), Layers::NameToLayer("Ground"));
  EXPECT_EQ(w.GetKind(log->bodyId()), BodyKind::Dynamic);
  EXPECT_FLOAT_EQ(w.GetMass(log->bodyId()), 3.0f);
  EXPECT_FALSE(w.GetUseGravity(log->bodyId()));
  EXPECT_FALSE(Find<SphereCollider>("Stone")->bodyId().IsValid());  // never enabled
  // The mover is checked through a character id, where the colliders above use a body id.
  EXPECT_TRUE(w.IsAlive(worker->characterId()));
}

TEST_F(PhysicsRegistrationTest, FieldsReadBackUnderTheirSceneNames) {
  struct Case {
    const char* type;
    const char* field;
    Json value;
  };
  // The numbers are exact in binary, so they survive storage as float and compare equal when read
  // back. A value such as 0.2 would return as about 0.200000003 and differ from the double in the
  // Json.
  const Case cases[] = {
      {"BoxCollider", "size", Json::array({2, 3, 4})},
      {"BoxCollider", "isTrigger", true},
      {"SphereCollider", "center", Json::array({0, 1, 0})},
      {"SphereCollider", "radius", 1.5},
      {"CapsuleCollider", "height", 3.0},
      {"Rigidbody", "isKinematic", true},
      {"Rigidbody", "angularDrag", 0.25},
      {"CharacterMover", "slopeLimit", 50.0},
      {"CharacterMover", "enabled", false},
  };
  GameObject* o = world_.CreateObject("Scratch");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    const ComponentTypeInfo* info = ComponentRegistry::Get().Find(c.type);
    ASSERT_NE(info, nullptr);
    // The object gathers a component for each case, some of the same type, so the returned pointer
    // is used rather than a lookup that could find an earlier one.
    Component* component = o->AttachComponent(info->create());
    std::string error;
    ASSERT_TRUE(info->WriteField(*component, c.field, c.value, error)) << error;
    EXPECT_EQ(info->ReadField(*component, c.field), c.value);
  }
  // The name is registered, so references can use it, but without a create function nothing can be
  // built from it.
  EXPECT_EQ(ComponentRegistry::Get().Find("Collider")->create, nullptr);  // abstract
  EXPECT_TRUE(ComponentRegistry::Get().Find("CharacterMover")->FindField("isGrounded")->derived);
}

}  // namespace
}  // namespace engine
