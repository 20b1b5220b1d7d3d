// Random: the engine's seedable generator (deterministic for a given seed).
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static Vec3 insideUnitSphere();
  static Vec2 insideUnitCircle();
  static Vec3 onUnitSphere();
};

}  // namespace engine
