// LineRenderer: point editing and the world-space points the client draws.
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Edits a polyline's points by index with range checks, and converts them to world space for
// BuildRenderFrame.
void LineRenderer::SetPositionCount(int count) {
  // A negative count becomes 0; cast straight to size_t, -1 would request an enormous vector.
  positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    LogWarning("LineRenderer on '" + name() + "': position index " + std::to_string(index) +
               " is out of range (count " + std::to_string(positionCount()) + ")");
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  // World-space points are returned as a copy unchanged; otherwise each one goes through the
  // object's transform, so the line moves with its object.
  if (useWorldSpace) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  const Transform& t = transform();
  for (const Vec3& p : positions) out.push_back(t.TransformPoint(p));
  return out;
}

}  // namespace engine
