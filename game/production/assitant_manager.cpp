// AssitantManager: point forwarding and the special assistant's life.
#include "game/production/assitant_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"
#include "engine/pool/object_pool.h"
#include "game/production/assistant_ai.h"
#include "game/production/assistant_points.h"
#include "game/production/inventory.h"
#include "game/production/resource.h"

namespace woodyard {
namespace {

// The static instance outlives any one scene, so a process reset has to clear it. The constant
// exists only to run the registration during static initialization.
[[maybe_unused]] const int kReset =
    engine::ProcessReset::Register("AssitantManager", [] { AssitantManager::instance.reset(); });

// Compares by address, so registering the same point twice keeps one entry and the original order.
// Callers turn null away first; otherwise an emptied reference would count as a match.
template <class Point>
void AppendOnce(std::vector<engine::Ref<Point>>& list, Point* point) {
  for (const engine::Ref<Point>& p : list)
    if (p.get() == point) return;
  list.emplace_back(point);
}

}  // namespace

// With several managers the last one to wake is the one that points find.
void AssitantManager::Awake() {
  instance = this;
}

// A live special assistant is itself in the assistants list, so the loop reaches it; the kept list
// serves copies spawned later.
void AssitantManager::AddCollectionPoint(CollectionPoint* newPoint) {
  if (!newPoint) return;
  for (const engine::Ref<AssistantAi>& ref : assistants)
    if (AssistantAi* a = ref.get()) a->AddCollectionPoint(newPoint);
  AppendOnce(specialCollectionPoints, newPoint);
}

void AssitantManager::AddDropPoint(DropPoint* newPoint) {
  if (!newPoint) return;
  for (const engine::Ref<AssistantAi>& ref : assistants)
    if (AssistantAi* a = ref.get()) a->AddDropPoint(newPoint);
  AppendOnce(specialDropPoints, newPoint);
}

AssistantAi* AssitantManager::SpawnSpecialAssistant(engine::Vec3 pos) {
  if (AssistantAi* live = spawnedSpecialAssistant.get()) {
    engine::LogWarning("AssitantManager: a special assistant is already out");
    return live;
  }
  if (!specialAssistant) {
    engine::LogError("AssitantManager: no special assistant template");
    return nullptr;
  }
  engine::GameObject* object = specialAssistant.Instantiate(nullptr, pos, engine::Quat{});
  AssistantAi* ai = object ? object->GetComponentInChildren<AssistantAi>(true) : nullptr;
  if (!ai) {
    engine::LogError("AssitantManager: template " + specialAssistant.path() +
                     " has no AssistantAi");
    if (object) engine::Destroy(object);
    return nullptr;
  }
  // The copy starts in a later frame, so it knows every point before its first scan.
  for (const engine::Ref<CollectionPoint>& p : specialCollectionPoints)
    ai->AddCollectionPoint(p.get());
  for (const engine::Ref<DropPoint>& p : specialDropPoints) ai->AddDropPoint(p.get());
  // Both the component and the root are remembered, because the AssistantAi may sit on a child and
  // destroying that child alone would leave the rest of the copy behind.
  spawnedSpecialAssistant = ai;
  spawnedObject_ = object;
  assistants.emplace_back(ai);
  return ai;
}

// The pointer is read before its reference is cleared. The list is tidied before the early return,
// so entries of assistants that are already gone are dropped even when no copy is out.
void AssitantManager::DestroySpecialAssistant() {
  AssistantAi* ai = spawnedSpecialAssistant.get();
  spawnedSpecialAssistant.reset();
  std::erase_if(assistants,
                [ai](const engine::Ref<AssistantAi>& a) { return !a || a.get() == ai; });
  if (!ai) return;
  // The carried items belong to the pool: hand them back before their parent goes.
  if (Inventory* inv = ai->inventory.get()) {
    while (Resource* item = inv->TakeLastItem()) engine::Pool::Despawn(item->gameObject());
  }
  engine::GameObject* root = spawnedObject_.get();
  engine::Destroy(root ? root : &ai->gameObject());
  spawnedObject_.reset();
}

}  // namespace woodyard
