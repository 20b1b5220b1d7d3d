// PrimitiveMesh: generated shapes. Curved surfaces carry smooth normals, flat faces flat ones.
#include "apps/woodyard/desktop/primitive_mesh.h"

#include <cmath>

namespace woodyard::desktop {
namespace {

using engine::kPi;
using engine::Vec3;

// Builds vertex and index lists for each primitive shape from three generators: Face for flat
// rectangles, Revolve for surfaces around the y axis and Disc for round caps. BuildPrimitiveMesh
// picks the generators for a shape and sets its bounds by hand. The generators append to the mesh
// and offset their indices by the vertices already there, so they can be combined in any order.
constexpr int kSegments = 32;  // around the y axis
// Must stay even, because Hemisphere takes half of it: 16 gives 8 bands and 9 rings per half.
constexpr int kRings = 16;     // pole to pole on a sphere

uint32_t Add(PrimitiveMesh& m, Vec3 p, Vec3 n) {
  m.vertices.push_back({p, n});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// The corners must follow the outline, because the split runs along the diagonal from a to c.
void Quad(PrimitiveMesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// One flat face: centre, the two half-extent axes, the normal.
void Face(PrimitiveMesh& m, Vec3 centre, Vec3 u, Vec3 v, Vec3 n) {
  // Opposite cube faces pass the same two axes, so their triangles wind the same way in space.
  // Facing is told by the normal alone, not by the winding.
  uint32_t a = Add(m, centre - u - v, n);
  uint32_t b = Add(m, centre + u - v, n);
  uint32_t c = Add(m, centre + u + v, n);
  uint32_t d = Add(m, centre - u + v, n);
  Quad(m, a, b, c, d);
}

// Rings of (y, radius, normal y, normal radial) joined into a surface of revolution.
struct Ring {
  float y;
  float radius;
  float ny;
  float nr;
};

void Revolve(PrimitiveMesh& m, const std::vector<Ring>& rings) {
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (const Ring& r : rings) {
    // The seam is stored twice, at s = 0 and s = 32, so each ring has 33 vertices and no quad
    // needs to wrap its index.
    for (int s = 0; s <= kSegments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
      float c = std::cos(a);
      float sn = std::sin(a);
      Add(m, {r.radius * c, r.y, r.radius * sn}, Vec3{r.nr * c, r.ny, r.nr * sn}.Normalized());
    }
  }
  const uint32_t stride = kSegments + 1;
  // Writing i + 1 < size avoids unsigned wrap-around for an empty list. With first = 0, ring 1 and
  // segment 2 give a = 35 and b = 68.
  for (uint32_t i = 0; i + 1 < rings.size(); ++i) {
    for (uint32_t s = 0; s < kSegments; ++s) {
      uint32_t a = first + i * stride + s;
      uint32_t b = first + (i + 1) * stride + s;
      Quad(m, a, b, b + 1, a + 1);
    }
  }
}

// Half a sphere of radius 0.5 centred at `y`, from the pole down (top) or up (bottom) to the
// equator.
void Hemisphere(std::vector<Ring>& rings, float y, bool top) {
  for (int i = 0; i <= kRings / 2; ++i) {
    // phi is the angle from the pole. For the top half i = 0 gives the pole (normal y 1, radius 0)
    // and i = 8 the equator (normal y 0, radius 0.5); the bottom half runs the other way, so rings
    // always go downwards.
    float phi = kPi * 0.5f * static_cast<float>(top ? i : kRings / 2 - i) / (kRings / 2);
    float ny = top ? std::cos(phi) : -std::cos(phi);
    float nr = std::sin(phi);
    rings.push_back({y + 0.5f * ny, 0.5f * nr, ny, nr});
  }
}

void Disc(PrimitiveMesh& m, float y, float ny) {
  // The cap has its own rim vertices with a vertical normal; sharing those of the side would round
  // off the shading at the edge.
  uint32_t centre = Add(m, {0, y, 0}, {0, ny, 0});
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int s = 0; s <= kSegments; ++s) {
    float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
    Add(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, ny, 0});
  }
  for (uint32_t s = 0; s < kSegments; ++s) {
    m.indices.insert(m.indices.end(), {centre, first + s, first + s + 1});
  }
}

}  // namespace

PrimitiveMesh BuildPrimitiveMesh(engine::PrimitiveShape shape) {
  using engine::PrimitiveShape;
  PrimitiveMesh m;
  switch (shape) {
    case PrimitiveShape::Cube: {
      const float h = 0.5f;
      Face(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
      Face(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
      Face(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
      Face(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
      Face(m, {0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
      Face(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
      // The bounds must enclose the vertices, since the renderer fits the shadow box from them.
      m.boundsMin = {-h, -h, -h};
      m.boundsMax = {h, h, h};
      break;
    }
    case PrimitiveShape::Sphere: {
      std::vector<Ring> rings;
      Hemisphere(rings, 0, true);
      std::vector<Ring> lower;
      Hemisphere(lower, 0, false);
      // 9 + 8 = 17 rings make 16 bands.
      rings.insert(rings.end(), lower.begin() + 1, lower.end());  // one shared equator
      Revolve(m, rings);
      m.boundsMin = {-0.5f, -0.5f, -0.5f};
      m.boundsMax = {0.5f, 0.5f, 0.5f};
      break;
    }
    case PrimitiveShape::Capsule: {
      std::vector<Ring> rings;
      Hemisphere(rings, 0.5f, true);
      Hemisphere(rings, -0.5f, false);  // the two equators make the straight side
      Revolve(m, rings);
      m.boundsMin = {-0.5f, -1, -0.5f};
      m.boundsMax = {0.5f, 1, 0.5f};
      break;
    }
    case PrimitiveShape::Cylinder: {
      Revolve(m, {{1, 0.5f, 0, 1}, {-1, 0.5f, 0, 1}});
      Disc(m, 1, 1);
      Disc(m, -1, -1);
      m.boundsMin = {-0.5f, -1, -0.5f};
      m.boundsMax = {0.5f, 1, 0.5f};
      break;
    }
    case PrimitiveShape::Plane:
      Face(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
      m.boundsMin = {-5, 0, -5};
      m.boundsMax = {5, 0, 5};
      break;
    case PrimitiveShape::Quad:
      Face(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
      m.boundsMin = {-0.5f, -0.5f, 0};
      m.boundsMax = {0.5f, 0.5f, 0};
      break;
  }
  return m;
}

}  // namespace woodyard::desktop
