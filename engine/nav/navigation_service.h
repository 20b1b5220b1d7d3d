// NavigationService: the world's navigation mesh and the agents walking it.
//
// The mesh is baked from the scene's static colliders (no Rigidbody on the object or above it,
// enabled, active, not triggers), by this rule:
//   - a BoxCollider on the "Ground" layer is walkable ground (its top face is walked on);
//   - any other BoxCollider is an obstacle, cut out of the ground with the agent radius around it;
//   - a SphereCollider or CapsuleCollider is an obstacle the size of the box around it.
// Character movers, kinematic and dynamic bodies never take part. The bake happens lazily, the
// first time anything needs the mesh after the service was made or a scene was loaded
// (World::sceneLoaded), so a scene's objects are all in place before it runs.
//
// Agents move in the Tweens frame phase: after Update and the routines, before LateUpdate, as
// the original engine moves its agents between the two. A destination set in Update is planned
// the same frame, so pathPending reads false again by LateUpdate. Each frame the service first
// teleports (warps) an agent whose transform was set since it last wrote it, keeping its
// destination, then steps every agent by the frame's game delta and writes their transforms.
// Enabled NavObstacles are handed to the agents' avoidance as circles at their transforms.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent_sim.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavAgent;
class NavObstacle;

class NavigationService final : public WorldService {
 public:
  static constexpr const char* kGroundLayerName = "Ground";

  // The current world's service, made on first use; null when no world exists.
  static NavigationService* Current();

  NavigationService();
  ~NavigationService() override;

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Tweens); }
  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;

  // Agent size and voxel resolution of the next bake.
  NavMeshSettings meshSettings;

  // Bakes again at the next use (after moving static colliders, say).
  void MarkDirty() { dirty_ = true; }
  // Bakes now when the mesh is out of date; true when a mesh is built.
  bool EnsureBuilt();
  const NavMesh& mesh() const { return mesh_; }
  NavAgentSim& sim() { return sim_; }

  // A path over the current mesh (baked first when needed).
  bool FindPath(Vec3 from, Vec3 to, NavPath* path);

  // The bake input by the rule above, from the active objects of every loaded scene.
  static void CollectGeometry(World& world, NavMeshGeometry& geometry);
  // True when some collider would be walkable ground, without baking anything.
  static bool HasWalkableGround(World& world);

  // ---- for NavAgent ----
  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  // ---- for NavObstacle ----
  void AddObstacle(NavObstacle& obstacle);
  void RemoveObstacle(NavObstacle& obstacle);

 private:
  void SyncParams(NavAgent& agent);

  World* world_ = nullptr;
  ListenerId sceneLoadedListener_ = 0;
  NavMesh mesh_;
  NavAgentSim sim_{mesh_};
  bool dirty_ = true;
  std::vector<NavAgent*> agents_;
  std::vector<NavObstacle*> obstacles_;
  std::vector<NavObstacleCircle> circles_;  // reused every frame
};

}  // namespace engine
