// NavMesh: one-tile Recast bake (rasterise, filter, carve obstacle footprints, erode by the agent
// radius, regions, contours, polygons, detail) into a Detour mesh, and the Detour queries on it.
#include "engine/nav/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Polygons with this flag are walkable for the query filter.
constexpr unsigned short kWalkableFlag = 0x01;
// Largest voxel grid side; a stray far-away vertex would otherwise ask for gigabytes.
constexpr int kMaxGridSide = 4096;
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolys = 512;

template <typename T, void (*Free)(T*)>
struct RecastDeleter {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr =
    std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield,
                                   RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using DtMeshPtr = std::unique_ptr<dtNavMesh, RecastDeleter<dtNavMesh, dtFreeNavMesh>>;
using DtQueryPtr =
    std::unique_ptr<dtNavMeshQuery, RecastDeleter<dtNavMeshQuery, dtFreeNavMeshQuery>>;

// Recast reports its own failures through the context; pass them on to the engine log.
class LogContext : public rcContext {
 public:
  LogContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    std::string line = "NavMesh build: ";
    line.append(msg, static_cast<size_t>(len));
    if (category == RC_LOG_ERROR) {
      LogError(line);
    } else if (category == RC_LOG_WARNING) {
      LogWarning(line);
    }
  }
};

bool IsFinite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 FromDt(const float* p) {
  return {p[0], p[1], p[2]};
}

std::array<float, 3> ToDt(Vec3 v) {
  return {v.x, v.y, v.z};
}

std::array<Vec3, 8> BoxCorners(const NavBox& box) {
  Vec3 h{std::fabs(box.halfExtents.x), std::fabs(box.halfExtents.y), std::fabs(box.halfExtents.z)};
  Quat r = box.rotation.Normalized();
  std::array<Vec3, 8> out;
  for (int i = 0; i < 8; ++i) {
    Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    out[i] = box.center + r * local;
  }
  return out;
}

// Convex hull of points in the x/z plane (monotone chain); returns the hull size.
int HullXZ(std::array<Vec3, 8> pts, std::array<Vec3, 8>* hull) {
  std::sort(pts.begin(), pts.end(),
            [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  auto cross = [](Vec3 o, Vec3 a, Vec3 b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  std::array<Vec3, 16> h;
  int k = 0;
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 1e-6f) --k;
    h[k++] = pts[i];
  }
  for (int i = 6, t = k + 1; i >= 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 1e-6f) --k;
    h[k++] = pts[i];
  }
  int n = std::min(k - 1, 8);
  for (int i = 0; i < n; ++i) (*hull)[i] = h[i];
  return n;
}

}  // namespace

void AppendBoxTriangles(const NavBox& box, std::vector<Vec3>* vertices, std::vector<int>* indices) {
  // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  std::array<Vec3, 8> c = BoxCorners(box);
  int base = static_cast<int>(vertices->size());
  vertices->insert(vertices->end(), c.begin(), c.end());
  for (const auto& f : kFaces) {
    Vec3 faceCenter = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
    for (int t = 0; t < 2; ++t) {
      int a = f[0], b = f[t + 1], d = f[t + 2];
      // Front faces have cross(b - a, d - a) pointing out of the box (Recast's "up" test).
      Vec3 n = Vec3::Cross(c[b] - c[a], c[d] - c[a]);
      if (Vec3::Dot(n, faceCenter - box.center) < 0) std::swap(b, d);
      indices->insert(indices->end(), {base + a, base + b, base + d});
    }
  }
}

void NavMeshGeometry::AddTriangles(const std::vector<Vec3>& verts, const std::vector<int>& tris) {
  // An index outside `verts` stays invalid (Build refuses it) instead of landing on another
  // part of the soup.
  const int base = static_cast<int>(vertices.size());
  const int count = static_cast<int>(verts.size());
  vertices.insert(vertices.end(), verts.begin(), verts.end());
  for (int i : tris) indices.push_back(i >= 0 && i < count ? base + i : -1);
}

float NavPath::Length() const {
  float sum = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) sum += Vec3::Distance(corners[i - 1], corners[i]);
  return sum;
}

struct NavMesh::Impl {
  DtMeshPtr mesh;
  DtQueryPtr query;
  dtQueryFilter filter;
  // Search scratch, sized once so that queries do not allocate.
  std::array<dtPolyRef, kMaxPathPolys> polys{};
  std::array<float, kMaxPathCorners * 3> straight{};

  // Nearest polygon to `p` within the box of `halfExtents`; 0 if none.
  dtPolyRef Nearest(Vec3 p, Vec3 halfExtents, Vec3* onMesh) const {
    auto c = ToDt(p);
    auto e = ToDt(halfExtents);
    dtPolyRef ref = 0;
    float pt[3] = {p.x, p.y, p.z};
    if (dtStatusFailed(query->findNearestPoly(c.data(), e.data(), &filter, &ref, pt))) return 0;
    if (ref && onMesh) *onMesh = FromDt(pt);
    return ref;
  }
};

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

bool NavMesh::IsBuilt() const {
  return impl_ != nullptr;
}

void NavMesh::Clear() {
  impl_.reset();
  ++revision_;
}

int NavMesh::PolygonCount() const {
  if (!impl_) return 0;
  const dtNavMesh& m = *impl_->mesh;
  int count = 0;
  for (int i = 0; i < m.getMaxTiles(); ++i) {
    const dtMeshTile* tile = m.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
  Clear();
  settings_ = settings;
  auto fail = [](const std::string& why) {
    LogError("NavMesh build failed: " + why);
    return false;
  };

  const auto& verts = geometry.vertices;
  const auto& tris = geometry.indices;
  if (tris.empty()) return fail("no walkable geometry");
  if (tris.size() % 3 != 0) return fail("index count is not a multiple of 3");
  for (int i : tris) {
    if (i < 0 || i >= static_cast<int>(verts.size())) {
      return fail("triangle index " + std::to_string(i) + " is out of range");
    }
  }
  for (const Vec3& v : verts) {
    if (!IsFinite(v)) return fail("a vertex is not a finite number");
  }
  for (const NavBox& b : geometry.obstacles) {
    if (!IsFinite(b.center) || !IsFinite(b.halfExtents)) {
      return fail("an obstacle box is not finite");
    }
  }
  if (!(settings.cellSize > 0 && settings.cellHeight > 0 && settings.agentHeight > 0 &&
        settings.agentRadius >= 0 && settings.maxClimb >= 0)) {
    return fail("settings need positive cell sizes and agent height");
  }

  // Obstacles go into the soup as blocking triangles after the ground: where their spans merge
  // with the ground's, the later, taller span keeps its unwalkable area.
  std::vector<Vec3> allVerts = verts;
  std::vector<int> allTris = tris;
  for (const NavBox& b : geometry.obstacles) AppendBoxTriangles(b, &allVerts, &allTris);
  const int groundTris = static_cast<int>(tris.size() / 3);
  const int triCount = static_cast<int>(allTris.size() / 3);
  const int vertCount = static_cast<int>(allVerts.size());
  std::vector<float> flat;
  flat.reserve(allVerts.size() * 3);
  for (const Vec3& v : allVerts) flat.insert(flat.end(), {v.x, v.y, v.z});
  const float* vp = flat.data();

  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.maxSlopeDegrees;
  // Settings come from scene files: any float, any cell size, converts without undefined casts.
  cfg.walkableHeight = TruncateToInt(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = TruncateToInt(std::floor(settings.maxClimb / cfg.ch));
  cfg.walkableRadius = TruncateToInt(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = TruncateToInt(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(vp, vertCount, cfg.bmin, cfg.bmax);
  // Rasterising rounds span tops up to whole cells. Starting the grid just under a cell below
  // the lowest vertex puts surfaces at whole cell heights above it (flat yards) a hair under a
  // cell boundary, so they round to within 1% of a cell of their true height rather than being
  // pushed a full cell up by float error.
  cfg.bmin[1] -= 0.99f * cfg.ch;
  // Room above the highest surface for the agent to stand.
  cfg.bmax[1] += settings.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > kMaxGridSide || cfg.height > kMaxGridSide) {
    return fail("geometry spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells, limit " + std::to_string(kMaxGridSide));
  }

  LogContext ctx;
  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return fail("could not allocate the heightfield");
  }
  std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vp, vertCount, allTris.data(), groundTris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, vp, vertCount, allTris.data(), areas.data(), triCount, *solid,
                            cfg.walkableClimb)) {
    return fail("could not rasterise the triangles");
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return fail("could not build the compact heightfield");
  }
  solid.reset();

  // Carve each obstacle's footprint before eroding, so the agent radius is kept clear around it
  // too; floors up to a climb below its bottom count as under it.
  for (const NavBox& b : geometry.obstacles) {
    std::array<Vec3, 8> corners = BoxCorners(b);
    std::array<Vec3, 8> hull;
    int n = HullXZ(corners, &hull);
    if (n < 3) continue;
    float hmin = FLT_MAX, hmax = -FLT_MAX;
    for (const Vec3& c : corners) {
      hmin = std::min(hmin, c.y);
      hmax = std::max(hmax, c.y);
    }
    float poly[8 * 3];
    for (int i = 0; i < n; ++i) {
      poly[i * 3 + 0] = hull[i].x;
      poly[i * 3 + 1] = hull[i].y;
      poly[i * 3 + 2] = hull[i].z;
    }
    // Its own top too, wherever rounding puts it: an obstacle is never walked on.
    rcMarkConvexPolyArea(&ctx, poly, n, hmin - settings.maxClimb, hmax + 2.0f * cfg.ch,
                         RC_NULL_AREA, *chf);
  }

  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    return fail("could not erode the walkable area");
  }
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return fail("could not build regions");
  }
  ContourPtr cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    return fail("could not build contours");
  }
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    return fail("could not build polygons");
  }
  if (pmesh->npolys == 0) return fail("nothing walkable is left after filtering");
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    return fail("could not build the detail mesh");
  }
  // Recast lifts detail vertices by one cell height above the voxel tops; take that back so
  // that sampled heights sit on the polygons and the geometry.
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.maxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    return fail("could not pack the mesh (too many vertices for one tile?)");
  }

  auto impl = std::make_unique<Impl>();
  impl->mesh.reset(dtAllocNavMesh());
  if (!impl->mesh) {
    dtFree(data);
    return fail("could not allocate the Detour mesh");
  }
  // The mesh owns `data` from here on, also when init fails.
  if (dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    return fail("could not initialise the Detour mesh");
  }
  impl->query.reset(dtAllocNavMeshQuery());
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxSearchNodes))) {
    return fail("could not initialise the mesh query");
  }
  impl->filter.setIncludeFlags(kWalkableFlag);
  impl->filter.setExcludeFlags(0);
  impl_ = std::move(impl);
  return true;
}

bool NavMesh::FindPath(Vec3 start, Vec3 end, NavPath* path) const {
  path->Clear();
  if (!impl_) return false;
  Impl& m = *impl_;
  const Vec3 extents{kPathEndSearchRadius, kPathEndSearchRadius * 2, kPathEndSearchRadius};
  Vec3 s, e;
  dtPolyRef startRef = m.Nearest(start, extents, &s);
  dtPolyRef endRef = m.Nearest(end, extents, &e);
  if (!startRef || !endRef) return false;

  int polyCount = 0;
  auto sp = ToDt(s);
  auto ep = ToDt(e);
  dtStatus st = m.query->findPath(startRef, endRef, sp.data(), ep.data(), &m.filter, m.polys.data(),
                                  &polyCount, kMaxPathPolys);
  if (dtStatusFailed(st) || polyCount == 0) return false;
  bool complete = m.polys[static_cast<size_t>(polyCount - 1)] == endRef;
  if (!complete) {
    // Aim at the point of the last reachable polygon nearest the goal.
    float clamped[3];
    if (dtStatusFailed(m.query->closestPointOnPoly(m.polys[static_cast<size_t>(polyCount - 1)],
                                                   ep.data(), clamped, nullptr))) {
      return false;
    }
    ep = {clamped[0], clamped[1], clamped[2]};
  }
  int cornerCount = 0;
  st = m.query->findStraightPath(sp.data(), ep.data(), m.polys.data(), polyCount, m.straight.data(),
                                 nullptr, nullptr, &cornerCount, kMaxPathCorners);
  if (dtStatusFailed(st) || cornerCount == 0) return false;
  if (st & DT_BUFFER_TOO_SMALL) complete = false;

  path->corners.reserve(kMaxPathCorners);
  for (int i = 0; i < cornerCount; ++i) path->corners.push_back(FromDt(&m.straight[i * 3]));
  path->status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
  return true;
}

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, Vec3* out) const {
  if (!impl_ || !(maxDistance >= 0) || !IsFinite(point)) return false;
  Vec3 nearest;
  if (!impl_->Nearest(point, {maxDistance, maxDistance, maxDistance}, &nearest)) return false;
  if (Vec3::Distance(point, nearest) > maxDistance) return false;
  if (out) *out = nearest;
  return true;
}

bool NavMesh::Raycast(Vec3 start, Vec3 end, NavRaycastHit* hit) const {
  NavRaycastHit result{start, Vec3::Zero(), 0.0f};
  dtPolyRef startRef = 0;
  Vec3 s = start;
  if (impl_ && IsFinite(start) && IsFinite(end)) {
    const Vec3 extents{kPathEndSearchRadius, kPathEndSearchRadius * 2, kPathEndSearchRadius};
    startRef = impl_->Nearest(start, extents, &s);
  }
  if (!startRef) {
    if (hit) *hit = result;
    return true;
  }
  Impl& m = *impl_;
  auto sp = ToDt(s);
  auto ep = ToDt(end);
  float t = FLT_MAX;
  float normal[3] = {0, 0, 0};
  int visited = 0;
  m.query->raycast(startRef, sp.data(), ep.data(), &m.filter, &t, normal, m.polys.data(), &visited,
                   kMaxPathPolys);
  bool blocked = t <= 1.0f;
  result.position = blocked ? Vec3::LerpUnclamped(s, end, t) : end;
  result.normal = blocked ? FromDt(normal) : Vec3::Zero();
  result.distance = Vec3::Distance(s, result.position);
  if (hit) *hit = result;
  return blocked;
}

void NavMesh::CollectTriangles(std::vector<Vec3>* out) const {
  out->clear();
  if (!impl_) return;
  const dtNavMesh& nm = *impl_->mesh;
  for (int ti = 0; ti < nm.getMaxTiles(); ++ti) {
    const dtMeshTile* tile = nm.getTile(ti);
    if (!tile || !tile->header) continue;
    for (int pi = 0; pi < tile->header->polyCount; ++pi) {
      const dtPoly& poly = tile->polys[pi];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      const dtPolyDetail& detail = tile->detailMeshes[pi];
      for (int j = 0; j < detail.triCount; ++j) {
        const unsigned char* t = &tile->detailTris[(detail.triBase + j) * 4];
        for (int k = 0; k < 3; ++k) {
          const float* v = t[k] < poly.vertCount
                               ? &tile->verts[poly.verts[t[k]] * 3]
                               : &tile->detailVerts[(detail.vertBase + t[k] - poly.vertCount) * 3];
          out->push_back(FromDt(v));
        }
      }
    }
  }
}

}  // namespace engine
