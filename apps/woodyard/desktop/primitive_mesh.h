// PrimitiveMesh: triangle meshes of the engine's primitive shapes, in the shapes' local units:
// Cube 1x1x1, Sphere of diameter 1, Capsule and Cylinder of radius 0.5 and height 2 along y,
// Plane 10x10 in x/z facing +y, Quad 1x1 in x/y facing -z; all centred on the origin.
// Plain data, so the shapes can be checked without a GL context.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace woodyard::desktop {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
};

struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  engine::Vec3 boundsMin;
  engine::Vec3 boundsMax;
};

PrimitiveMesh BuildPrimitiveMesh(engine::PrimitiveShape shape);

}  // namespace woodyard::desktop
