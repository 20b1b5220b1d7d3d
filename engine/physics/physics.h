// Physics: the static query facade over the current world's PhysicsService, for game code.
//
//   std::array<engine::Collider*, 16> hits;  // preallocated once, as the non-allocating form wants
//   int n = engine::Physics::OverlapSphere(pos, 2.0f, hits,
//   engine::LayerMask::GetMask({"Item"}).value); for (int i = 0; i < n; ++i) ... hits[i] ...
//
// Queries see the bodies as of the last physics step, plus colliders enabled or disabled since.
// Colliders destroyed this frame are never returned. Without a world every query finds nothing.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction : uint8_t {
  UseGlobal,  // as PhysicsService::queriesHitTriggers says
  Ignore,
  Collide,
};

// What Physics::Raycast reports. (engine::RaycastHit is the low-level world's, by body id.)
struct PhysicsRaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's
  Rigidbody* rigidbody = nullptr;  // the collider's attached one, if any
};

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  // Rays skip the "Ignore Raycast" layer unless asked for it.
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << Layers::kIgnoreRaycast);

  // Writes at most results.size() colliders touching the sphere and returns how many it wrote.
  static int OverlapSphere(Vec3 centre, float radius, std::span<Collider*> results,
                           uint32_t layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphere(Vec3 centre, float radius, std::span<Collider*> results,
                           LayerMask layerMask,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return OverlapSphere(centre, radius, results, layerMask.value, triggers);
  }
  static bool CheckSphere(Vec3 centre, float radius, uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vec3 centre, float radius, LayerMask layerMask,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return CheckSphere(centre, radius, layerMask.value, triggers);
  }
  // The nearest collider along `direction` within maxDistance; `hit` may be null.
  static bool Raycast(Vec3 origin, Vec3 direction, PhysicsRaycastHit* hit = nullptr,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vec3 origin, Vec3 direction, PhysicsRaycastHit* hit, float maxDistance,
                      LayerMask layerMask,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Raycast(origin, direction, hit, maxDistance, layerMask.value, triggers);
  }

  static Vec3 gravity();
  static void SetGravity(Vec3 gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Layers collide with every layer until told otherwise.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
