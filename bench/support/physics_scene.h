// What the two physics programs share, so that their figures compare: a 100 m yard of static
// crates, posts and stones (a tenth of them trigger pads, over eight layers), a 10 x 10 grid of
// crates to drop on the ground, query points, and the allocation count they report. Each program
// builds the scene through its own layer (PhysicsWorld bodies, or components on a World).
#pragma once

#include <random>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/math.h"

namespace bench {

constexpr float kYard = 100.0f;  // side of the yard, metres
constexpr float kDt = 1.0f / 60.0f;
constexpr int kCrates = 100;
constexpr int kSettleSteps = 600;  // 10 s: every crate has gone to sleep by then

enum class YardShape { kBox, kSphere, kCapsule };

// One static piece of the yard.
struct YardPiece {
  YardShape shape;
  float size;             // 0.3 to 1.5, for shapes sized from it
  engine::Vec3 position;  // its centre, `size` above the ground
  float yaw;              // degrees
  int layer;
  bool isTrigger;
};

// `count` pieces, the same ones on every call.
inline std::vector<YardPiece> YardPieces(int count) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> at(-kYard * 0.5f, kYard * 0.5f);
  std::uniform_real_distribution<float> size(0.3f, 1.5f);
  std::vector<YardPiece> pieces;
  for (int i = 0; i < count; ++i) {
    YardPiece piece;
    piece.shape = static_cast<YardShape>(i % 3);
    piece.size = size(rng);
    piece.position = {at(rng), piece.size, at(rng)};
    piece.yaw = float(i * 37 % 360);
    piece.layer = i % 8;
    piece.isTrigger = i % 10 == 0;
    pieces.push_back(piece);
  }
  return pieces;
}

// Where crate `i` of the grid starts: 1.5 m apart around the origin, just above the ground.
inline engine::Vec3 CratePosition(int i) {
  return {float(i % 10) * 1.5f - 7.0f, 0.6f, float(i / 10) * 1.5f - 7.0f};
}

// `count` points at `height` over the square from -halfSide to halfSide, the same on every call.
inline std::vector<engine::Vec3> QueryPoints(int count, float halfSide, float height) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-halfSide, halfSide);
  std::vector<engine::Vec3> points;
  for (int i = 0; i < count; ++i) points.push_back({at(rng), height, at(rng)});
  return points;
}

// Bullet allocates through malloc (btAlignedAlloc), past operator new, so the physics programs
// count every C allocator call: "allocs_per_op".
class PhysicsAllocationCounter final : public AllocationCounter {
 public:
  explicit PhysicsAllocationCounter(benchmark::State& state)
      : AllocationCounter(state, "allocs_per_op", AllocationSource::kMalloc) {}
};

}  // namespace bench
