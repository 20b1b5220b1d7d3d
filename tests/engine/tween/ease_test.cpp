// Eases: values at the ends and in between, smooth approach to the ends, names.
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// Compares ease curves with a table of expected values and checks their names in both directions.
// Both tests walk the same table, so a new ease needs a row there to be covered by either. A row
// holds the eased progress at a quarter, half and three quarters of the time.
struct EaseCase {
  Ease ease;
  float quarter;
  float half;
  float threeQuarters;
};

// Reference values worked out from each curve's formula.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::InOutBack, -0.0996818f, 0.5f, 1.0996818f},
};

TEST(EaseTest, CurvesMatchTheirFormulasAndMeetTheEndsSmoothly) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(EaseName(c.ease));
    // The ends are compared exactly, without tolerance, so a finished tween can land on its end
    // value.
    EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
    // For instance InOutCubic at a quarter gives 4 * 0.25^3 = 0.0625.
    EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.75f), c.threeQuarters, 1e-5f);
    // The exact ends are pinned; the formula itself must get there too.
    EXPECT_NEAR(EvaluateEase(c.ease, 1e-4f), 0.0f, 1e-3f);
    EXPECT_NEAR(EvaluateEase(c.ease, 1.0f - 1e-4f), 1.0f, 1e-3f);
    // Progress outside 0 to 1 is clamped, even for the Back curves that overshoot inside that
    // range.
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
  }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
  for (const EaseCase& c : kCases) {
    auto parsed = ParseEase(EaseName(c.ease));
    // Stops here on failure, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value()) << EaseName(c.ease);
    EXPECT_EQ(*parsed, c.ease);
  }
  EXPECT_FALSE(ParseEase("OutBounce").has_value());
  EXPECT_FALSE(ParseEase("outquad").has_value());
}

}  // namespace
}  // namespace engine
