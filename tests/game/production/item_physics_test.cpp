// Items' physics hold: a converted product, a placed item and a reloaded one are kinematic with
// their collider off; a settled item turns kinematic.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "production_fixture.h"

namespace woodyard::production_test {
namespace {

// Follows one log and two planks through conversion, stacking, saving, reloading and ground
// contact, and reads collider and body state along the way. The constructor registers the log and
// plank templates again after ProductionTest has done so, so the inherited Spawn hands out items
// whose col and rb are set. The single test depends on time passing in the right order: the first
// stacker's save must be written before the second stacker starts.
class ItemPhysicsTest : public ProductionTest {
 protected:
  ItemPhysicsTest() {
    // The same templates with a collider and a body, as the shipped ones have.
    RegisterSolid<ChoppableResource>("templates/log.json", ResourceType::Wood);
    RegisterSolid<Resource>("templates/plank.json", ResourceType::Plank);
  }
  template <class T>
  void RegisterSolid(const std::string& key, ResourceType type) {
    engine::Pool::RegisterTemplate(
        key, [this, type](engine::Transform* parent, engine::Vec3 position, engine::Quat) {
          engine::GameObject* o = world.CreateObject("Solid", parent);
          o->transform().SetPosition(position);
          auto* item = o->AddComponent<T>();
          item->type = type;
          item->rend = o->AddComponent<engine::MeshRenderer>();
          item->col = o->AddComponent<engine::BoxCollider>();
          item->rb = o->AddComponent<engine::Rigidbody>();
          return o;
        });
  }
  // Reads col and rb without a null test, so it needs items built by the templates registered
  // here.
  static bool Held(const Resource& r) { return !r.col->enabled() && r.rb->isKinematic; }
};

TEST_F(ItemPhysicsTest, ConvertedPlacedAndReloadedItemsAreHeldAndSettledOnesKinematic) {
  auto* wood = static_cast<ChoppableResource*>(Spawn(logDef, {0, 3, 0}));
  EXPECT_FALSE(wood->rb->isKinematic);
  wood->conversionResourceDataSO = plankDef;
  Resource* plank = wood->Convert();
  ASSERT_NE(plank, nullptr);
  EXPECT_TRUE(Held(*plank));

  Stacker* s = MakeStacker(3, ResourceType::All);
  Resource* loose = Spawn(plankDef, {2, 0, 0});
  ASSERT_TRUE(loose->col->enabled());
  s->TryAddItem(loose);
  EXPECT_FALSE(loose->col->enabled());
  Seconds(1);  // saved

  // The same id gives the same save key, so the start step of this stacker loads the plank saved
  // by the first one.
  Stacker* again = MakeStacker(3, ResourceType::All);
  ASSERT_EQ(again->PlacedItemCount(), 1);
  EXPECT_TRUE(Held(*again->stackedItems[0]));

  engine::GameObject* ground = world.CreateObject("Ground");
  ground->layer = engine::Layers::NameToLayer("Ground");
  engine::Collision touch;
  touch.gameObject = ground;
  wood->OnCollisionEnter(touch);
  // 66 frames, just past the one second between ground contact and settling.
  Seconds(1.1f);
  EXPECT_TRUE(wood->rb->isKinematic);
}

}  // namespace
}  // namespace woodyard::production_test
