// Resource: a pooled item of the production chain (a log, a stone, a plank, a money bundle) with
// its kind, the definition it was spawned from and its cash worth. Stores only hold references and
// re-parent the item to themselves; the pool owns it. A loose item settles (its body turns
// kinematic) one second of real time after it touches the ground layer.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "game/production/resource_database.h"
#include "game/production/resource_type.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace woodyard {

class Resource : public engine::Component {
 public:
  static constexpr const char* GroundTag = "Ground";
  static constexpr float kGroundSettleSeconds = 1.0f;

  ResourceType type = ResourceType::None;  // set on the template
  ResourceDataRef resourceDataSO;          // written by whoever spawns the item
  int value = 0;                           // written by whoever spawns the item
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::MeshRenderer> rend;

  // Makes the body kinematic.
  virtual void OnGround();

  void OnCollisionEnter(const engine::Collision& collision) override;

  // Switches the collider on or off and sets the body kinematic; both references may be missing.
  void SetPhysicsHeld(bool colliderEnabled, bool kinematic);
  // Tints the renderer with a fresh block whose "_BaseColor" is `color`; the block is returned
  // so callers that keep the last one (`_mbp`) can. The block is reused from tint to tint, so a
  // pooled item's tints allocate nothing after the first.
  const engine::MaterialPropertyBlock& Tint(engine::Color color);

 private:
  engine::MaterialPropertyBlock tint_;
};

// Spawns a definition's item template from the pool and writes what every spawn must write on a
// reused instance: the definition and its value. Null, with a log line, when the definition has
// no template or the template carries no Resource.
Resource* SpawnResource(const ResourceDataRef& definition, engine::Vec3 position,
                        engine::Quat rotation, engine::Transform* parent);

// Spawns a template through the pool, registering it under its path on first use.
engine::GameObject* SpawnPooled(const engine::TemplateRef& templateRef, engine::Vec3 position,
                                engine::Quat rotation, engine::Transform* parent);

}  // namespace woodyard
