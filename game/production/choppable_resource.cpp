// ChoppableResource: settling with the tree's save request, and conversion into the product.
#include "game/production/choppable_resource.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/production/choppable_manager.h"

namespace woodyard {

// A dropped item that comes to rest runs the base settling, then queues its tree for saving, and
// an item without a tree or a scene without a manager skips the request. The settling must stay
// first, because an idle queue writes the tree's record inside this very call.
void ChoppableResource::OnGround() {
  Resource::OnGround();
  if (Choppable* choppable = parentChoppable.get()) {
    if (ChoppableManager* manager = ChoppableManager::instance.get()) {
      manager->AddChoppableToSaveQueue(choppable);
    }
  }
}

// Leaves this item alive: Converter despawns it after the call, even when null came back, so the
// pose and parent can still be read here.
Resource* ChoppableResource::Convert() {
  if (!conversionResourceDataSO) {
    engine::LogError("'" + gameObject().name + "' has no product to convert into");
    return nullptr;
  }
  engine::Transform& self = transform();
  Resource* product =
      SpawnResource(conversionResourceDataSO, self.position(), self.rotation(), self.parent());
  if (!product) return nullptr;
  product->value = conversionResourceDataSO->value;
  product->SetPhysicsHeld(/*colliderEnabled=*/false, /*kinematic=*/true);
  product->resourceDataSO = conversionResourceDataSO;
  if (conversionResourceDataSO->setColorOnSpawn) {
    _mbp = product->Tint(conversionResourceDataSO->color);
  }
  return product;
}

}  // namespace woodyard
