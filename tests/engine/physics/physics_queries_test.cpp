// Physics facade: sphere overlaps with layer masks, trigger choices and the caller's buffer limit;
// rays that report the collider they hit.
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_support.h"

namespace engine {
namespace {

// Runs overlap, check and ray queries against small layouts with known answers. The overlap tests
// place one yard of spheres and a trigger, query it into a fixed array and compare the sorted
// names of what came back. The ray test lines up three boxes on the x axis instead. Changes such
// as deactivating or destroying an object are queried before a step runs, so the results have to
// follow the objects at once.
class PhysicsQueriesTest : public ::testing::Test, public physics_test::PhysicsFixture {
 protected:
  static constexpr int kItem = 8;

  // Around the origin: items a1..a4 on the Item layer, d1 d2 on Default, trigger t on Item, and
  // far away item f. No step runs before the queries: fields set just after AddComponent count.
  void Yard() {
    // The centres land at x = -1.5, -0.5, 0.5 and 1.5, so with radius 0.3 the spheres stay 0.4
    // apart and all lie well within the 3.0 queries.
    for (int i = 0; i < 4; ++i) {
      Sphere("a" + std::to_string(i + 1), {float(i) - 1.5f, 0, 0}, 0.3f, kItem);
    }
    Sphere("d1", {0, 0, 1}, 0.3f);
    Sphere("d2", {0, 0, -1}, 0.3f);
    Box("t", {0, 1, 0}, {1, 1, 1}, true, kItem);
    Sphere("f", {20, 0, 0}, 0.3f, kItem);
  }

  // Reads only the first n entries, since the rest may be null or left from an earlier query.
  // Sorting makes the result independent of the order hits are found in, and each name is followed
  // by a space, so no hits give an empty string.
  std::string Names(std::span<Collider*> hits, int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(hits[size_t(i)]->gameObject().name);
    std::sort(names.begin(), names.end());
    std::string s;
    for (const auto& name : names) s += name + " ";
    return s;
  }
};

TEST_F(PhysicsQueriesTest, OverlapSphereFiltersByMaskAndTriggers) {
  Yard();
  struct Case {
    uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;
  };
  const uint32_t item = LayerMask::Of(kItem).value;
  const Case cases[] = {
      {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, "a1 a2 a3 a4 d1 d2 t "},
      {Physics::kAllLayers, QueryTriggerInteraction::Ignore, "a1 a2 a3 a4 d1 d2 "},
      {item, QueryTriggerInteraction::Collide, "a1 a2 a3 a4 t "},
      {item, QueryTriggerInteraction::Ignore, "a1 a2 a3 a4 "},
      {LayerMask::GetMask({"Default"}).value, QueryTriggerInteraction::UseGlobal, "d1 d2 "},
      {LayerMask::GetMask({"Ground"}).value, QueryTriggerInteraction::UseGlobal, ""},
  };
  // Sixteen slots exceed the seven colliders in reach, so the mask and trigger choice alone decide
  // each result.
  std::array<Collider*, 16> hits{};
  for (const Case& c : cases) {
    int n = Physics::OverlapSphere({0, 0, 0}, 3.0f, hits, c.mask, c.triggers);
    EXPECT_EQ(Names(hits, n), c.expected) << "mask " << c.mask;
  }
  EXPECT_TRUE(Physics::CheckSphere({20, 0, 0}, 0.5f, item));
  EXPECT_FALSE(Physics::CheckSphere({20, 0, 0}, 0.5f, LayerMask::GetMask({"Default"})));

  // The next query passes no trigger choice, so it follows this global setting and t drops out
  // although its layer matches.
  Physics::SetQueriesHitTriggers(false);
  int n = Physics::OverlapSphere({0, 0, 0}, 3.0f, hits, item);
  EXPECT_EQ(Names(hits, n), "a1 a2 a3 a4 ");
}

TEST_F(PhysicsQueriesTest, OverlapSphereStopsAtTheCallersBuffer) {
  Yard();
  std::array<Collider*, 3> small{};
  // Seven colliders are in reach but three slots exist: the result is the number written, not the
  // number found.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f, small), 3);
  for (Collider* c : small) EXPECT_NE(c, nullptr);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f, std::span<Collider*>()), 0);
}

TEST_F(PhysicsQueriesTest, GoneCollidersAreNotFound) {
  Yard();
  GameObject::Find("a1")->SetActive(false);
  GameObject::Find("a2")->GetComponent<Collider>()->SetEnabled(false);
  Destroy(GameObject::Find("a3"));  // gone for handles now, freed at the end of the frame
  std::array<Collider*, 16> hits{};
  // No step has run since the three changes. Ignoring triggers keeps t, which shares the layer,
  // out of the answer.
  int n = Physics::OverlapSphere({0, 0, 0}, 3.0f, hits, LayerMask::Of(kItem).value,
                                 QueryTriggerInteraction::Ignore);
  EXPECT_EQ(Names(hits, n), "a4 ");
  Step();
  n = Physics::OverlapSphere({0, 0, 0}, 3.0f, hits, LayerMask::Of(kItem).value,
                             QueryTriggerInteraction::Ignore);
  EXPECT_EQ(Names(hits, n), "a4 ");
}

TEST_F(PhysicsQueriesTest, RaycastReportsTheNearestColliderAndSkipsMaskedAndDestroyedOnes) {
  // The near faces are at x = 4.5 for Wall, 9.5 for Back and 1.9 for Glass, so Glass would win if
  // its layer were not skipped.
  BoxCollider* wall = Box("Wall", {5, 0, 0}, {1, 4, 4});
  BoxCollider* back = Box("Back", {10, 0, 0}, {1, 4, 4}, false, 8);
  Box("Glass", {2, 0, 0}, {0.2f, 4, 4}, false, Layers::kIgnoreRaycast);

  PhysicsRaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit));  // Ignore Raycast is skipped
  EXPECT_EQ(hit.collider, wall);
  EXPECT_EQ(hit.transform, &wall->transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, 100, LayerMask::Of(8)));
  EXPECT_EQ(hit.collider, back);
  // The limit of 4 ends before the face at 4.5, and a caller that wants no details may pass null.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, nullptr, 4.0f));

  Destroy(&wall->gameObject());
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit));
  EXPECT_EQ(hit.collider, back);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-2f);
}

// Uses no fixture, so this test creates no World, and the queries must still answer with nothing
// found.
TEST(PhysicsQueriesNoWorldTest, FindNothing) {
  std::array<Collider*, 4> hits{};
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, hits), 0);
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
}

}  // namespace
}  // namespace engine
