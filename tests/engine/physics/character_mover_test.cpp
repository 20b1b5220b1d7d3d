// CharacterMover: moves that stop at walls and stand on ground, transform teleports, and the
// mover's capsule as a body others see.
#include "engine/physics/character_mover.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine {
namespace {

class CharacterMoverTest : public ::testing::Test, public physics_test::PhysicsFixture {
 protected:
  CharacterMover* Worker(Vec3 position) {
    return Object("Worker", position)->AddComponent<CharacterMover>();
  }
};

TEST_F(CharacterMoverTest, StopsAtAWallAndStandsOnTheGround) {
  Ground();
  Box("Wall", {3, 1.5f, 0}, {1, 3, 10});
  CharacterMover* mover = Worker({0, 0.2f, 0});
  EXPECT_FALSE(mover->isGrounded());

  uint8_t flags = mover->Move({0, -0.5f, 0});
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_TRUE(flags & kCollidedBelow);
  EXPECT_NEAR(mover->transform().position().y, 0.0f, 0.05f);

  for (int i = 0; i < 60; ++i) {
    flags = mover->Move({0.1f, -0.05f, 0});
    Step();
  }
  // The wall's face is at x = 2.5 and the capsule's radius 0.5.
  EXPECT_NEAR(mover->transform().position().x, 2.0f, 0.05f);
  EXPECT_TRUE(flags & kCollidedSides);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_NEAR(mover->velocity().x, 0.0f, 0.1f);  // pressing into the wall gets nowhere
}

TEST_F(CharacterMoverTest, SettingTheTransformTeleportsTheCapsule) {
  Ground();
  CharacterMover* mover = Worker({0, 0, 0});
  mover->Move({1, 0, 0});
  mover->transform().SetPosition({-5, 0, 7});
  mover->Move({0.5f, -0.1f, 0});
  EXPECT_NEAR(mover->transform().position().x, -4.5f, 1e-3f);
  EXPECT_NEAR(mover->transform().position().z, 7.0f, 1e-3f);

  // Queries see the capsule where the transform now is, and answer with the mover.
  std::array<Collider*, 4> hits{};
  int n = Physics::OverlapSphere({-4.5f, 1, 7}, 0.1f, hits);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(hits[0], mover);
}

TEST_F(CharacterMoverTest, DisabledMoverDoesNotMove) {
  Ground();
  CharacterMover* mover = Worker({0, 0, 0});
  mover->SetEnabled(false);
  EXPECT_EQ(mover->Move({1, 0, 0}), kCollidedNone);
  EXPECT_EQ(mover->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(mover->isGrounded());
  std::array<Collider*, 4> hits{};
  EXPECT_EQ(Physics::OverlapSphere({0, 1, 0}, 0.1f, hits), 0);
  mover->SetEnabled(true);
  mover->Move({1, -0.1f, 0});
  EXPECT_NEAR(mover->transform().position().x, 1.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, StepOffsetChangedAtRunTimeReachesTheCharacter) {
  Ground();
  Box("Ledge", {2.5f, 0.2f, 0}, {1, 0.4f, 4});  // 0.4 m high
  CharacterMover* mover = Worker({0, 0, 0});
  mover->stepOffset = 0.1f;
  for (int i = 0; i < 30; ++i) mover->Move({0.1f, -0.1f, 0});
  EXPECT_LT(mover->transform().position().x, 2.0f);  // too high a step
  mover->stepOffset = 0.5f;
  for (int i = 0; i < 8; ++i) mover->Move({0.1f, -0.1f, 0});
  EXPECT_GT(mover->transform().position().x, 2.2f);  // on the ledge, which ends at x = 3
  EXPECT_NEAR(mover->transform().position().y, 0.4f, 0.05f);
}

}  // namespace
}  // namespace engine
