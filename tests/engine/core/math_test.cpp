// Math: the scalar helpers at their edges, rotations built from directions (including the
// degenerate ones), and the matrices the renderer and the UI project with.
#include "engine/core/math.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Runs tables of labelled cases through the scalar, vector, rotation and matrix helpers and
// compares the results within a tolerance. Vectors are compared component by component, and the
// label passed along names the failing row. The matrix test takes its expected points from the
// quaternion and vector functions, so a fault in those can show up there too.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(MathScalarTest, HelpersAtTheirEdges) {
  struct Case {
    const char* what;
    float actual;
    float expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The helpers run while the table is built and the loop only compares. DeltaAngle takes out
  // whole turns, 725 - 720 = 5, and gives a half turn as +180 from either side.
  const Case cases[] = {
      {"MoveTowards short of the target", MoveTowards(0, 10, 3), 3},
      {"MoveTowards down", MoveTowards(10, 0, 3), 7},
      {"MoveTowards lands exactly", MoveTowards(0, 2.5f, 3), 2.5f},
      {"DeltaAngle wraps forward", DeltaAngle(350, 10), 20},
      {"DeltaAngle wraps back", DeltaAngle(10, 350), -20},
      {"DeltaAngle half turn is +180", DeltaAngle(0, 180), 180},
      {"DeltaAngle -180 reads +180", DeltaAngle(180, 0), 180},
      {"DeltaAngle many turns", DeltaAngle(0, 725), 5},
      {"Lerp clamps t", Lerp(2, 4, 1.5f), 4},
      {"Lerp clamps negative t", Lerp(2, 4, -1), 2},
      {"LerpUnclamped", LerpUnclamped(2, 4, 1.5f), 5},
      {"TruncateToInt toward zero", float(TruncateToInt(-2.7f)), -2},
      {"TruncateToInt NaN", float(TruncateToInt(nan)), 0},
      {"TruncateToInt above range", float(TruncateToInt(1e12f)), 2147483647.0f},
      {"TruncateToInt below range", float(TruncateToInt(-1e12f)), -2147483648.0f},
  };
  // Both sides are floats, and 2147483647 rounds to 2147483648 as a float, so the row above the
  // range checks saturation only to that precision.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
}

TEST(MathVectorTest, LengthsAnglesAndProjections) {
  struct Case {
    const char* what;
    float actual;
    float expected;
  };
  // Each row reduces a result to one number. ClampMagnitude scales (0, 3, 4) from length 5 to 1,
  // and the rows with a zero vector expect 0 where a plain division by its length would give NaN.
  const Case cases[] = {
      {"ClampMagnitude keeps a short vector", Vec3{1, 0, 0}.ClampMagnitude(2).x, 1},
      {"ClampMagnitude shortens a long one", Vec3{0, 3, 4}.ClampMagnitude(1).Magnitude(), 1},
      {"Normalized zero stays zero", Vec3{}.Normalized().Magnitude(), 0},
      {"Angle right angle", Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90},
      {"Angle opposite", Vec3::Angle(Vec3::Forward(), Vec3::Back()), 180},
      {"Angle to zero", Vec3::Angle(Vec3::Forward(), Vec3{}), 0},
      {"SignedAngle clockwise from above",
       Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90},
      {"SignedAngle counter-clockwise",
       Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90},
      {"ProjectOnPlane drops the normal part", Vec3::ProjectOnPlane({1, 5, 2}, Vec3::Up()).y, 0},
      {"ProjectOnPlane keeps the rest", Vec3::ProjectOnPlane({1, 5, 2}, Vec3::Up()).z, 2},
      {"MoveTowards stops at the target", Vec3::MoveTowards({}, {0, 0, 1}, 5).z, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
}

TEST(MathRotationTest, LookRotationTurnsForwardOntoTheDirection) {
  struct Case {
    const char* what;
    Vec3 direction;
    Vec3 forward;  // expected rotation * Forward
    Vec3 up;       // expected rotation * Up
  };
  // The directions have lengths such as 5, 2 and 3, so callers need not normalize. For "up and
  // ahead" each part is 1 / sqrt(2) = 0.70711, and up tilts backwards by the same amount.
  const Case cases[] = {
      {"ahead", {0, 0, 5}, {0, 0, 1}, {0, 1, 0}},
      {"right", {2, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"behind", {0, 0, -1}, {0, 0, -1}, {0, 1, 0}},
      {"up and ahead", {0, 1, 1}, {0, 0.70711f, 0.70711f}, {0, 0.70711f, -0.70711f}},
      // Parallel to up: any right axis will do, but forward must still land on the direction.
      {"straight down", {0, -3, 0}, {0, -1, 0}, {0, 0, 1}},
      // No direction at all: no turn.
      {"zero", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    Quat q = Quat::LookRotation(c.direction);
    ExpectNear(q * Vec3::Forward(), c.forward, 1e-4f, c.what);
    // Forward alone would leave the roll around it unchecked; up pins that down.
    ExpectNear(q * Vec3::Up(), c.up, 1e-4f, c.what);
  }
}

TEST(MathRotationTest, FromToAndRotateTowards) {
  struct FromTo {
    const char* what;
    Vec3 from;
    Vec3 to;
  };
  // The opposite pairs have a zero cross product, so the turning axis cannot come from it and has
  // to be picked another way.
  const FromTo fromTo[] = {
      {"same", {0, 0, 1}, {0, 0, 2}},
      {"quarter", {0, 0, 1}, {1, 0, 0}},
      {"opposite along z", {0, 0, 1}, {0, 0, -1}},
      {"opposite along x", {1, 0, 0}, {-1, 0, 0}},  // the first fallback axis is parallel
      {"oblique", {1, 2, 3}, {-3, 0.5f, 1}},
  };
  for (const FromTo& c : fromTo) {
    // A rotation keeps length, so both sides are normalized: the oblique pair has lengths of about
    // 3.74 and 3.20 and could not match otherwise.
    ExpectNear(Quat::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized(), 1e-4f,
               c.what);
  }

  struct Towards {
    float maxDegrees;
    float turned;  // expected angle from the start
  };
  const Quat start = Quat::Identity();
  const Quat target = Quat::Euler(0, 90, 0);
  // The limit is a cap on the turn: 30 leaves 60 degrees to go, while 400 stops at the target's 90
  // and does not pass it.
  const Towards towards[] = {{0, 0}, {30, 30}, {89, 89}, {90, 90}, {400, 90}};
  for (const Towards& c : towards) {
    Quat q = Quat::RotateTowards(start, target, c.maxDegrees);
    EXPECT_NEAR(Quat::Angle(start, q), c.turned, 1e-2f) << c.maxDegrees;
    EXPECT_NEAR(Quat::Angle(q, target), 90 - c.turned, 1e-2f) << c.maxDegrees;
  }
}

TEST(MathMatrixTest, TrsInverseAndProjection) {
  struct Pose {
    Vec3 t;
    Vec3 euler;
    Vec3 s;
  };
  const Pose poses[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{3, -2, 7}, {10, 200, 30}, {1, 1, 1}},
      {{1, 2, 3}, {0, 90, 0}, {2, 0.5f, 4}},
  };
  for (const Pose& p : poses) {
    Mat4 m = Mat4::TRS(p.t, Quat::Euler(p.euler), p.s);
    const Vec3 point{0.5f, -1, 2};
    // The order is scale, rotate, translate. In the last pose the point becomes (1, -0.5, 8), then
    // (8, -0.5, -1), then (9, 1.5, 2); uneven scale makes a swapped order show.
    Vec3 expected = p.t + Quat::Euler(p.euler) * Vec3::Scale(p.s, point);
    ExpectNear(m.MultiplyPoint(point), expected, 1e-4f, "TRS point");
    // In the last pose forward is scaled to (0, 0, 4) and turned to (4, 0, 0), with no position
    // added.
    ExpectNear(m.MultiplyVector(Vec3::Forward()), Quat::Euler(p.euler) * Vec3{0, 0, p.s.z}, 1e-4f,
               "TRS vector ignores t");
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(point)), point, 1e-4f, "inverse");
  }
  // A singular matrix has no inverse: identity, not NaN.
  Mat4 flat = Mat4::TRS({1, 2, 3}, Quat::Identity(), {1, 0, 1});
  // The y scale of 0 flattens the matrix; the tolerance of 0 asks for the point back exactly.
  ExpectNear(flat.Inverse().MultiplyPoint({4, 5, 6}), {4, 5, 6}, 0, "singular");

  // The view looks down +z from the eye; the projection maps near to -1 and far to +1.
  Mat4 view = Mat4::LookAt({0, 0, -10}, {0, 0, 0}, Vec3::Up());
  ExpectNear(view.MultiplyPoint({0, 0, -10}), {0, 0, 0}, 1e-4f, "eye at the origin");
  // The eye is at z -10, so a point at z 0 is 10 ahead of it, and x and y carry over unchanged.
  ExpectNear(view.MultiplyPoint({1, 2, 0}), {1, 2, 10}, 1e-4f, "target ahead");
  // A 90 degree view is as high above its axis as it is deep, so at depth 1 the top edge is y = 1
  // and aspect 2 puts the right edge at x = 2.
  Mat4 proj = Mat4::Perspective(90, 2, 1, 100);
  struct Depth {
    Vec3 viewPoint;
    Vec3 ndc;
  };
  const Depth depths[] = {
      {{0, 0, 1}, {0, 0, -1}},
      {{0, 0, 100}, {0, 0, 1}},
      {{2, 1, 1}, {1, 1, -1}},  // the frustum's corner at the near plane, aspect 2
  };
  // MultiplyPoint has to divide by w here: the far point comes out of the matrix as z = 100 with w
  // = 100, and only the division makes it 1.
  for (const Depth& d : depths) ExpectNear(proj.MultiplyPoint(d.viewPoint), d.ndc, 1e-4f, "ndc");
}

}  // namespace
}  // namespace engine
