// Random: a seed gives the same sequence; ranges and shapes hold their bounds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"

namespace engine {
namespace {

// Seeds the static Random generator with InitState, then checks that its draws repeat and keep
// their bounds. The calls share one generator state, so each test seeds first and does not depend
// on what was drawn before it.
TEST(RandomTest, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0.0f, 10.0f) + Random::Range(0, 7));
    return v;
  };
  Random::InitState(42);
  auto a = draw();
  Random::InitState(42);
  EXPECT_EQ(a, draw());
}

TEST(RandomTest, RangesAndShapesStayInBounds) {
  Random::InitState(7);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    int n = Random::Range(3, 6);
    ASSERT_GE(n, 3);
    ASSERT_LT(n, 6) << "the int maximum is exclusive";
    // With only 3, 4 and 5 possible, 2000 draws are practically certain to hit the minimum.
    sawMin |= n == 3;
    float f = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
    ASSERT_LE(Random::insideUnitSphere().SqrMagnitude(), 1.0f);
    ASSERT_LE(Random::insideUnitCircle().SqrMagnitude(), 1.0f);
    ASSERT_NEAR(Random::onUnitSphere().Magnitude(), 1.0f, 1e-4f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
}

}  // namespace
}  // namespace engine
