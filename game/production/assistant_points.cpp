// Assistant points: the stack queries and the registration.
#include "game/production/assistant_points.h"

#include "engine/core/log.h"
#include "game/production/assitant_manager.h"
#include "game/production/resource.h"
#include "game/production/stacker.h"

namespace woodyard {
namespace {

// Logs a warning naming the point's path each time no manager is found and returns null, so both
// Start methods can look up and register in one condition.
AssitantManager* ManagerFor(const engine::Component& point) {
  AssitantManager* manager = AssitantManager::instance.get();
  if (!manager) {
    engine::LogWarning(point.gameObject().Path() +
                       ": no AssitantManager in the scene; the point is not registered");
  }
  return manager;
}

}  // namespace

bool CollectionPoint::HasItems() const {
  const Stacker* s = stacker.get();
  return s && s->StackedItemCount() > 0;
}

ResourceType CollectionPoint::GetResourceType() const {
  const Stacker* s = stacker.get();
  return s ? s->GetResourceType() : ResourceType::None;
}

Resource* CollectionPoint::TakeLastItem() {
  Stacker* s = stacker.get();
  return s ? s->TakeLastItem() : nullptr;
}

// AssitantManager sets its instance in Awake, so the lookup belongs in the later start step. The
// manager passes the point on to its listed assistants within this same call.
void CollectionPoint::Start() {
  if (AssitantManager* manager = ManagerFor(*this)) manager->AddCollectionPoint(this);
}

// A refusal by the priority stacker is not final: when it is full but the main one has room, the
// answer is still true.
bool DropPoint::CanAcceptItems(const Resource* item) const {
  if (const Stacker* p = priorityStacker.get(); p && p->CanAddItem(item)) return true;
  const Stacker* s = stacker.get();
  return s && s->CanAddItem(item);
}

bool DropPoint::CanAcceptItems(ResourceType type) const {
  if (const Stacker* p = priorityStacker.get(); p && p->CanAddItem(type)) return true;
  const Stacker* s = stacker.get();
  return s && s->CanAddItem(type);
}

// Asks each stacker again, because CanAcceptItems does not say which of the two would take the
// item. Each branch returns, so an item goes to one stacker at most.
void DropPoint::AddItem(Resource* item) {
  if (Stacker* p = priorityStacker.get(); p && p->CanAddItem(item)) {
    p->TryAddItem(item);
    return;
  }
  if (Stacker* s = stacker.get(); s && s->CanAddItem(item)) {
    s->TryAddItem(item);
    return;
  }
  engine::Log(kNoStackerLog);
}

void DropPoint::Start() {
  if (AssitantManager* manager = ManagerFor(*this)) manager->AddDropPoint(this);
}

}  // namespace woodyard
