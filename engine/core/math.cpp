/*
 * Converts between quaternions, Euler angles and direction vectors, and builds, multiplies and
 * inverts 4x4 matrices. Matrices are stored as m[column][row] with translation in column 3 and act
 * on column vectors, so in a product the right-hand matrix applies first. Space is left-handed
 * with +z forward. The slerp methods use their quaternions as given, so callers pass unit ones.
 */
#include "engine/core/math.h"

namespace engine {

Vec3 Quat::EulerAngles() const {
  // Inverse of Y * X * Z: read the rotation matrix's entries.
  Quat q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float xr;
  float yr;
  float zr;
  // Looking straight up or down, yaw and roll turn about the same axis, so roll is set to 0 and
  // yaw takes the whole turn. The branch also keeps a value rounded just past 1 away from asin,
  // which would return NaN.
  if (std::fabs(sinX) >= 0.99999f) {
    xr = std::copysign(kPi / 2, sinX);
    yr = 2.0f * std::atan2(q.y, q.w);
    zr = 0.0f;
  } else {
    xr = std::asin(sinX);
    yr = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    zr = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -90 becomes 270. Results from 359.9999 up become 0, so rounding
    // noise just below zero does not read as a full turn.
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9999f) d = 0.0f;
    return d;
  };
  return {wrap(xr * kRad2Deg), wrap(yr * kRad2Deg), wrap(zr * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() < kEpsilon) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() < kEpsilon) {
    // forward parallel to up: pick any right axis
    r = Vec3::Cross(Vec3::Forward(), f).Normalized();
    // Reached when up and forward both lie along z, where the second cross product vanishes too.
    if (r.SqrMagnitude() < kEpsilon) r = Vec3::Right();
  }
  Vec3 u = Vec3::Cross(f, r);
  // Matrix columns r, u, f -> quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // In each branch s is four times the component solved for directly, and the conditions pick one
  // that is not small, so the divisions hold up. For the identity matrix the trace is 3, s is 4, w
  // is 0.25 * 4 = 1 and the rest are 0.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized();
  Vec3 b = to.Normalized();
  float d = Vec3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite vectors fix no single axis, and the formula at the end would normalise a near-zero
    // quaternion. Any axis at right angles to `a` will do; Up() steps in when `a` lies along
    // Right().
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.SqrMagnitude() < kEpsilon) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::Cross(a, b);
  // The parts are axis * sin(angle) and 1 + cos(angle), which normalise to the half-angle form. At
  // 90 degrees both are 1 and scale to 0.7071, the sine and cosine of 45.
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  // A quaternion and its negative are the same rotation; flipping b makes the blend take the
  // shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // With inputs this close sin(theta) is too small to divide by, so a normalised straight blend
  // stands in.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  // At t = 0 the weights are 1 and 0, at t = 1 they are 0 and 1; a t outside that range carries on
  // along the same arc.
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

float Quat::Angle(Quat a, Quat b) {
  // fabs treats q and -q as one rotation, and min keeps rounding from pushing acos out of its
  // domain. The dot product is the cosine of half the angle: 0.7071 gives 45 * 2 = 90 degrees.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  // Angle returns exactly 0 for nearly equal rotations, so this test also guards the division
  // below.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; min stops the turn at the target. A
  // negative limit turns away from it.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Mat4 out;
  // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
  // moved by column 3.
  Vec3 cx = r * Vec3{s.x, 0, 0};
  Vec3 cy = r * Vec3{0, s.y, 0};
  Vec3 cz = r * Vec3{0, 0, s.z};
  out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z, out.m[0][3] = 0;
  out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z, out.m[1][3] = 0;
  out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z, out.m[2][3] = 0;
  out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z, out.m[3][3] = 1;
  return out;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  // Left-handed view space (+z forward) mapped to OpenGL clip space.
  Mat4 out;
  float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  for (auto& col : out.m)
    for (float& v : col) v = 0;
  out.m[0][0] = f / aspect;
  out.m[1][1] = f;
  // Depth maps to -1 at zNear and 1 at zFar once divided by w, which is the view-space z. With
  // planes 1 and 3 the terms are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3. The planes must
  // differ.
  out.m[2][2] = (zFar + zNear) / (zFar - zNear);
  out.m[2][3] = 1.0f;
  out.m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
  return out;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  // World-to-view for a left-handed camera looking down +z.
  Vec3 f = (target - eye).Normalized();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  Vec3 u = Vec3::Cross(f, r);
  Mat4 out;
  // The axes fill the rows, which inverts the camera's rotation, and the dot products bring the
  // eye to the origin. `up` must not be parallel to the view direction, as r comes from their
  // cross product.
  out.m[0][0] = r.x, out.m[1][0] = r.y, out.m[2][0] = r.z, out.m[3][0] = -Vec3::Dot(r, eye);
  out.m[0][1] = u.x, out.m[1][1] = u.y, out.m[2][1] = u.z, out.m[3][1] = -Vec3::Dot(u, eye);
  out.m[0][2] = f.x, out.m[1][2] = f.y, out.m[2][2] = f.z, out.m[3][2] = -Vec3::Dot(f, eye);
  out.m[0][3] = 0, out.m[1][3] = 0, out.m[2][3] = 0, out.m[3][3] = 1;
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][r] * o.m[c][k];
      out.m[c][r] = s;
    }
  return out;
}

Vec4 Mat4::MultiplyVec4(Vec4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  Vec4 r = MultiplyVec4({p.x, p.y, p.z, 1});
  // Affine matrices give w = 1 and skip the division; a w near zero leaves the point undivided.
  if (std::fabs(r.w) > 1e-12f && r.w != 1.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return {r.x, r.y, r.z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  // With w = 0 the translation column drops out, so directions are turned and scaled but not
  // moved.
  Vec4 r = MultiplyVec4({v.x, v.y, v.z, 0});
  return {r.x, r.y, r.z};
}

Mat4 Mat4::Inverse() const {
  // General 4x4 inverse by cofactors.
  const float* a = &m[0][0];
  float inv[16];
  // a and inv are flat views indexed 4 * column + row. inv receives the cofactors already
  // transposed, so only the division by the determinant remains.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along column 0, reusing cofactors computed above.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 out;
  // Near-singular input yields a default-built Mat4. The limit is absolute: a uniform scale of
  // 1e-7 has determinant 1e-21 and falls under it.
  if (std::fabs(det) < 1e-20f) return out;
  float invDet = 1.0f / det;
  float* o = &out.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] * invDet;
  return out;
}

}  // namespace engine
