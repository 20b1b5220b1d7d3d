// NavMesh: a walkable navigation mesh baked from static geometry (over Recast/Detour), with path,
// nearest-point and walkability-ray queries. Geometry is a triangle soup of walkable ground plus
// obstacle boxes carved out of it:
//
//   engine::NavMeshGeometry geo;
//   geo.AddGround({{0, -0.5f, 0}, {30, 0.5f, 30}});
//   geo.AddObstacle({{4, 1, 0}, {1, 1, 3}, engine::Quat::Euler(0, 30, 0)});
//   engine::NavMesh mesh;
//   if (mesh.Build(geo)) mesh.FindPath(from, to, &path);
//
// One tile covers the whole geometry, which suits yards of a few hundred metres. Queries are not
// thread-safe (they share one search pool) and allocate nothing once a path's vector has grown.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// An oriented box: centre, half extents along its own axes, rotation.
struct NavBox {
  Vec3 center;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
  Quat rotation;
};

// Appends a box's 12 triangles to a soup, each wound clockwise seen from outside the box (front
// faces in the left-handed world).
void AppendBoxTriangles(const NavBox& box, std::vector<Vec3>* vertices, std::vector<int>* indices);

// Static geometry to bake. Ground triangles are walkable where their front faces (clockwise
// seen from above) look up within the slope limit; the rest of the soup only blocks. Walkable
// heights come out within a cell height of the geometry, exact for surfaces a whole number of
// cell heights above the lowest vertex.
// Obstacles are solid and their whole footprint, from their bottom to their top, is cut out of
// the walkable surface, with the agent radius kept clear around it.
struct NavMeshGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle, into `vertices`
  std::vector<NavBox> obstacles;

  void AddGround(const NavBox& box) { AppendBoxTriangles(box, &vertices, &indices); }
  void AddTriangles(const std::vector<Vec3>& verts, const std::vector<int>& tris);
  void AddObstacle(const NavBox& box) { obstacles.push_back(box); }
};

// Agent shape and voxel resolution the mesh is baked for.
struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlopeDegrees = 45.0f;
  // 0.25 m cells bake a 60 x 60 m yard in a few milliseconds; smaller cells follow obstacle
  // outlines more closely at a quadratic cost.
  float cellSize = 0.25f;
  float cellHeight = 0.1f;
};

enum class NavPathStatus { Invalid, Partial, Complete };

// A straight path: corners from the start to the end (both included). A partial path ends at the
// reachable point nearest the requested end.
struct NavPath {
  std::vector<Vec3> corners;
  NavPathStatus status = NavPathStatus::Invalid;

  float Length() const;
  void Clear() {
    corners.clear();
    status = NavPathStatus::Invalid;
  }
};

struct NavRaycastHit {
  Vec3 position;  // where the ray stopped (its end when nothing blocked it)
  Vec3 normal;    // of the mesh edge that stopped it; zero when nothing did
  float distance = 0.0f;
};

class NavMesh {
 public:
  // Most corners a path keeps; longer paths end early and read as partial.
  static constexpr int kMaxPathCorners = 256;
  // Start and end points of FindPath may lie this far from the mesh (x/z, and twice that in y);
  // snap farther points with SamplePosition first.
  static constexpr float kPathEndSearchRadius = 2.0f;

  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Bakes the mesh, replacing the current one. On failure (no walkable geometry, bad indices,
  // non-finite vertices, nothing walkable left) logs an error and leaves the mesh empty.
  bool Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings = {});
  void Clear();
  bool IsBuilt() const;
  const NavMeshSettings& Settings() const { return settings_; }
  // Changes on every Build or Clear, so that users holding positions on the mesh can re-check
  // them.
  uint32_t Revision() const { return revision_; }
  int PolygonCount() const;

  // Finds a path over the mesh. True when a complete or partial path was found; an empty mesh or
  // ends off the mesh give false and an invalid, empty path.
  bool FindPath(Vec3 start, Vec3 end, NavPath* path) const;

  // Nearest point on the mesh within `maxDistance` of `point`.
  bool SamplePosition(Vec3 point, float maxDistance, Vec3* out) const;

  // Walks a ray over the mesh surface from `start` toward `end`, x/z only. True when a mesh edge
  // stops it before `end`. A start off the mesh, or an empty mesh, counts as blocked at once.
  bool Raycast(Vec3 start, Vec3 end, NavRaycastHit* hit) const;

  // The walkable surface as triangles (three vertices each), for debug drawing and tests.
  void CollectTriangles(std::vector<Vec3>* out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  NavMeshSettings settings_;
  uint32_t revision_ = 0;
};

}  // namespace engine
