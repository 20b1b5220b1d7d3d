// Shared by the tween tests: a world stepped at a fixed 1/60 s and a few vector checks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace engine::testing {

// Gives the tween tests a world that moves in equal steps, and comparisons that print both values
// or the angle when they fail. Tests create objects in the world, start tweens on them, then step
// by frames or seconds and look at the result.
inline ::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

inline ::testing::AssertionResult Near(Quat a, Quat b, float degrees = 0.05f) {
  float angle = Quat::Angle(a, b);
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Rounds to the nearest frame: a quotient such as 0.25 / kFrame could fall just under 15, and
  // cutting it off would lose a frame.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  Transform& NewTransform(const std::string& name = "obj", Vec3 position = {},
                          Transform* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    // Local, so with a parent the position is relative to it.
    o->transform().SetLocalPosition(position);
    // The world owns the object; the reference is good until that object is destroyed.
    return o->transform();
  }

  World world;
};

}  // namespace engine::testing
