/*
 * Draws every value from one shared Mersenne Twister, so a seed and the same order of calls repeat
 * the same results. The float and shape functions build on Unit(), while the integer range reduces
 * a raw draw. The generator has no lock.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Engine() {
  static std::mt19937 engine(12345u);
  return engine;
}
float Unit() {
  // 24 random bits -> [0, 1]
  return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1);
}
}  // namespace

void Random::InitState(uint32_t seed) {
  Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the difference can exceed int: the full int range has a span of
  // 4294967295.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Engine()() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Unit();
}

float Random::value() {
  return Unit();
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{Unit() * 2 - 1, Unit() * 2 - 1, Unit() * 2 - 1};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p{Unit() * 2 - 1, Unit() * 2 - 1};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  for (;;) {
    Vec3 p = insideUnitSphere();
    float m = p.Magnitude();
    // Points near the centre are redrawn, as dividing by a tiny length is inaccurate.
    if (m > 1e-3f) return p / m;
  }
}

}  // namespace engine
