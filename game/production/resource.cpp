// Resource: ground settling, physics hold and tinting shared by every item kind.
#include "game/production/resource.h"

#include <string>

#include "engine/assets/template_ref.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/while_alive.h"
#include "engine/pool/object_pool.h"
#include "engine/pool/pooled_ref.h"
#include "engine/tween/tweens.h"

namespace woodyard {

void Resource::OnGround() {
  if (rb) rb->isKinematic = true;
}

void Resource::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  const int groundLayer = engine::Layers::NameToLayer(GroundTag);
  if (groundLayer < 0 || collision.gameObject->layer != groundLayer) return;
  // Every contact gets its own call, and picking the item up does not cancel it. It belongs to
  // this life of the item only: a despawn ends it, and the pooled handle covers a respawn.
  engine::Tweens::DelayedCall(kGroundSettleSeconds,
                              engine::WhileAlive(engine::PooledRef<Resource>(this),
                                                 [](Resource& item) { item.OnGround(); }),
                              /*realTime=*/true)
      .SetLink(*this);
}

void Resource::SetPhysicsHeld(bool colliderEnabled, bool kinematic) {
  if (col) col->SetEnabled(colliderEnabled);
  if (rb) rb->isKinematic = kinematic;
}

const engine::MaterialPropertyBlock& Resource::Tint(engine::Color color) {
  tint_.Clear();
  tint_.SetColor(engine::MeshRenderer::kBaseColor, color);
  if (rend) rend->SetPropertyBlock(tint_);
  return tint_;
}

engine::GameObject* SpawnPooled(const engine::TemplateRef& templateRef, engine::Vec3 position,
                                engine::Quat rotation, engine::Transform* parent) {
  if (!templateRef) {
    engine::LogError("Cannot spawn: no template set");
    return nullptr;
  }
  engine::ObjectPool* pool = engine::ObjectPool::Require();
  if (!pool) return nullptr;
  if (!pool->HasTemplate(templateRef.path())) {
    pool->RegisterTemplate(templateRef.path(),
                           [templateRef](engine::Transform* p, engine::Vec3 pos, engine::Quat rot) {
                             return templateRef.Instantiate(p, pos, rot);
                           });
  }
  return pool->Spawn(templateRef.path(), position, rotation, parent);
}

Resource* SpawnResource(const ResourceDataRef& definition, engine::Vec3 position,
                        engine::Quat rotation, engine::Transform* parent) {
  if (!definition) {
    engine::LogError("Cannot spawn an item: no definition");
    return nullptr;
  }
  engine::GameObject* object = SpawnPooled(definition->resourcePrefab, position, rotation, parent);
  if (!object) return nullptr;
  auto* item = object->GetComponent<Resource>();
  if (!item) {
    engine::LogError("Template " + definition->resourcePrefab.path() + " of '" + definition->id +
                     "' has no Resource component");
    engine::Pool::Despawn(*object);
    return nullptr;
  }
  // Pooled instances are reused, so every spawn writes these again.
  item->resourceDataSO = definition;
  item->value = definition->value;
  return item;
}

}  // namespace woodyard
