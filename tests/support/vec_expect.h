// Component-wise comparison of vectors for tests, naming what was compared.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/math.h"

namespace woodyard::test {

inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const std::string& what,
                       float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace woodyard::test
