// LineRenderer: a polyline with a width that runs from startWidth to endWidth, in world space or
// in the object's local space.
#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class LineRenderer : public Component {
 public:
  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color color = Color::White();
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point to the first

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin; shrinking drops the tail.
  void SetPositionCount(int count);
  // Out-of-range indices are logged and ignored (reads give the origin).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::span<const Vec3> points) {
    positions.assign(points.begin(), points.end());
  }
  void SetWidth(float width) { startWidth = endWidth = width; }

  // The points where the client draws them.
  std::vector<Vec3> WorldPositions() const;
};

}  // namespace engine
