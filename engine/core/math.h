// Math: vectors, quaternions, colours and 4x4 matrices. Axes: x right, y up, z forward
// (left-handed, as the game's world); angles in degrees at the API, Euler order Z then X then Y.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Most checks compare this with a length, but ProjectOnPlane compares it with a squared length, so
// a normal shorter than about 0.003 counts as zero there.
constexpr float kEpsilon = 1e-5f;

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
// Clamping t keeps the result between a and b: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped
// gives 25.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// Returns the target itself once it is within maxDelta, so repeated steps end exactly on it
// instead of oscillating around it. From 0 to -10 with a step of 3 the result is -3, the sign
// coming from copysign.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}
// Truncates toward zero and holds the result within Int's range; NaN gives 0. Every conversion of
// a float or double that may be out of range goes through here: a plain cast is undefined then.
template <class Int = int>
requires std::is_integral_v<Int> Int TruncateToInt(double v) {
  // Must come first: NaN fails both range comparisons below and would reach the cast.
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  // One past the largest value is a power of two, exact as a double.
  if (t >= std::ldexp(1.0, std::numeric_limits<Int>::digits))
    return std::numeric_limits<Int>::max();
  // The minimum is zero or a negative power of two, so it converts to double exactly. For unsigned
  // types this branch turns negative input into 0: -3.7 truncates to -3 and returns 0.
  if (t <= static_cast<double>(std::numeric_limits<Int>::min())) {
    return std::numeric_limits<Int>::min();
  }
  return static_cast<Int>(t);
}
// The nearest float; beyond the float range an infinity of the same sign (a plain cast is
// undefined there). NaN stays NaN.
inline float NarrowToFloat(double v) {
  // Halfway between the largest float and the next power of two: from there on it rounds away.
  const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
  // The comparison includes the limit because the tie itself rounds to infinity. NaN fails both
  // tests and passes through the cast unchanged.
  if (v >= limit) return std::numeric_limits<float>::infinity();
  if (v <= -limit) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}
// Wraps an angle difference into (-180, 180].
inline float DeltaAngle(float current, float target) {
  // fmod keeps the sign of the dividend and leaves d strictly between -360 and 360, so one
  // correction is enough. From 350 to 10, d is -340 and becomes 20; from 190 to 10, -180 becomes
  // 180.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  // Exact comparison without tolerance: two computed vectors that differ only by rounding are
  // unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // A vector no longer than kEpsilon gives zero rather than a noisy direction, so callers can't
  // assume the result has length 1.
  Vec2 Normalized() const {
    float m = Magnitude();
    return m > kEpsilon ? *this / m : Vec2{};
  }
  Vec2 ClampMagnitude(float maxLength) const {
    float m = Magnitude();
    // With a negative maxLength even a zero vector exceeds the limit; the second test then
    // prevents a division by zero.
    return m > maxLength && m > 0 ? *this * (maxLength / m) : *this;
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    t = Clamp01(t);
    return a + (b - a) * t;
  }
};
constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float m = Magnitude();
    return m > kEpsilon ? *this / m : Vec3{};
  }
  Vec3 ClampMagnitude(float maxLength) const {
    float m = Magnitude();
    return m > maxLength && m > 0 ? *this * (maxLength / m) : *this;
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Swapping the arguments negates the result. Cross(Right(), Up()) is Forward().
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float m = d.Magnitude();
    // The zero test matters when maxDelta is negative: the first test then fails even at the
    // target, and d / m would divide zero by zero. Otherwise a negative maxDelta moves away from
    // the target.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  // Dividing by the squared length lets the normal have a length other than 1. For v = (1, 2, 3)
  // and normal (0, 2, 0), the dot product and sq are both 4, so the result is (1, 0, 3). A
  // near-zero normal defines no plane and leaves v as it is.
  static Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    float sq = normal.SqrMagnitude();
    if (sq < kEpsilon) return v;
    return v - normal * (Dot(v, normal) / sq);
  }
  // Unsigned angle in degrees.
  static float Angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    return std::acos(std::clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
  }
  // Positive when `to` lies clockwise of `from` seen from the tip of `axis` looking down.
  static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0 ? -a : a;
  }
};
constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

struct Color {
  // A default colour is opaque white, not transparent black; use Clear() for the latter.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Alpha is blended like the other channels and doesn't weight them: halfway from White() to
  // Clear() is 0.5 in all four.
  static Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Compares components, not rotations: q and its negation turn vectors alike but are unequal.
  // Angle-like checks must allow for both signs.
  constexpr bool operator==(const Quat&) const = default;
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  // The product applies the right operand first: (a * b) * v equals a * (b * v) for unit
  // quaternions.
  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Gives the same result as q * v * q.Inverse() with two cross products, and needs a unit
  // quaternion. For 90 degrees about Up() and v = Forward(), t is (1.414, 0, 0), t * w adds (1, 0,
  // 0) and the last term cancels v, leaving Right().
  constexpr Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  // This is the conjugate, which equals the inverse only at unit length; normalize first if the
  // quaternion may have drifted.
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < kEpsilon) return Identity();
    return {x / m, y / m, z / m, w / m};
  }
  static constexpr float Dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The axis may have another length than 1, since it is normalized here. The quaternion stores
  // half the angle: 90 degrees about Up() gives (0, 0.707, 0, 0.707).
  static Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Rotation about z, then x, then y (degrees).
  static Quat Euler(float xDeg, float yDeg, float zDeg) {
    // Factors act from right to left, so z is written last to be applied first. Euler(90, 0, 90)
    // takes Right() to Up() by z and then to Forward() by x; the reverse order would end at Up().
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
           AngleAxis(zDeg, Vec3::Forward());
  }
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  // Euler angles in [0, 360), inverse of Euler().
  Vec3 EulerAngles() const;
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat FromToRotation(Vec3 from, Vec3 to);
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat SlerpUnclamped(Quat a, Quat b, float t);
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  static float Angle(Quat a, Quat b);
};

// Column-major 4x4 matrix (m[column][row]) for transforms and cameras.
struct Mat4 {
  // Each inner brace is a column, so m[3][0] is the first row of the fourth column. These initial
  // values are what makes the empty braces in Identity() an identity matrix.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec4 MultiplyVec4(Vec4 v) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
};

}  // namespace engine
