// RegionKey: the key follows the region's prefix and the id, and outlives the region's manager.
#include "game/core/region_key.h"

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

// One RegionKey is asked for keys while its region's manager is absent, present, renamed and
// destroyed, which shows when a key is built, kept or refused.
class RegionKeyTest : public test::GameTest {};

TEST_F(RegionKeyTest, FollowsThePrefixAndTheIdAndOutlivesTheManager) {
  const RegionKey key("StackerNum");
  EXPECT_EQ(key.Get(3), "") << "no region yet: nothing can be keyed";

  engine::GameObject* managers = world().CreateObject("Managers");
  GameManager* manager = managers->AddComponent<GameManager>();
  manager->saveKeyPrefix = "R1";
  const std::string* first = &key.Get(3);
  EXPECT_EQ(*first, "R1StackerNum3");
  // The addresses are compared, not the text: a repeated id must return the same string object.
  EXPECT_EQ(&key.Get(3), first) << "kept, not rebuilt";
  EXPECT_EQ(key.Get(-12), "R1StackerNum-12");
  manager->saveKeyPrefix = "R2";
  EXPECT_EQ(key.Get(-12), "R2StackerNum-12");
  EXPECT_EQ(key.Get("Truck"), "R2StackerNumTruck");

  world().Destroy(managers);
  Frames(1);
  EXPECT_EQ(key.Get("Truck"), "R2StackerNumTruck") << "torn down after its manager: the last key";
  // Id 3 was last asked for under R1, and the change to R2 left no key for it.
  EXPECT_EQ(key.Get(3), "") << "a key it never gave";
}

}  // namespace
}  // namespace woodyard
