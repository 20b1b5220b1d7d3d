// The saturating float-to-int conversion and the float narrowing every out-of-range number goes
// through: the edges of each range, infinities and NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberConversionTest, TruncateToIntSaturatesAtEachTypesRange) {
  const struct {
    double in;
    int asInt;
    int64_t asInt64;
  } cases[] = {
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {2147483647.0, INT32_MAX, 2147483647},
      {2147483648.0, INT32_MAX, 2147483648},
      {-2147483648.0, INT32_MIN, -2147483648LL},
      {-2147483649.0, INT32_MIN, -2147483649LL},
      {1e10, INT32_MAX, 10000000000},
      {9.3e18, INT32_MAX, INT64_MAX},
      {-9.3e18, INT32_MIN, INT64_MIN},
      {1e300, INT32_MAX, INT64_MAX},
      {kInf, INT32_MAX, INT64_MAX},
      {-kInf, INT32_MIN, INT64_MIN},
      {kNaN, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncateToInt(c.in), c.asInt) << c.in;
    EXPECT_EQ(TruncateToInt<int64_t>(c.in), c.asInt64) << c.in;
  }
  EXPECT_EQ(TruncateToInt<uint8_t>(-3.0), 0);
  EXPECT_EQ(TruncateToInt<uint8_t>(300.0), 255);
  EXPECT_EQ(TruncateToInt(std::numeric_limits<float>::max()), INT32_MAX);
}

TEST(NumberConversionTest, NarrowToFloatRoundsToTheLargestFloatThenOverflowsToInfinity) {
  const double fmax = std::numeric_limits<float>::max();
  EXPECT_EQ(NarrowToFloat(0.1), 0.1f);
  EXPECT_EQ(NarrowToFloat(fmax), std::numeric_limits<float>::max());
  // The shortest decimal of the largest float is a little above it: still that float.
  EXPECT_EQ(NarrowToFloat(3.4028235e38), std::numeric_limits<float>::max());
  EXPECT_EQ(NarrowToFloat(1e39), std::numeric_limits<float>::infinity());
  EXPECT_EQ(NarrowToFloat(-1e300), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(NarrowToFloat(kNaN)));
}

}  // namespace
}  // namespace engine
