// Registers the assistants, their points and AssitantManager under their class and field names.
#include "game/production/assistant_registration.h"

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/enum_registry.h"
#include "engine/nav/nav_agent.h"
#include "game/production/assistant_ai.h"
#include "game/production/assistant_points.h"
#include "game/production/assitant_manager.h"
#include "game/production/inventory.h"
#include "game/production/stacker.h"

namespace woodyard {

// The strings are the names that data uses: template files name a component by such a "type"
// string, and TemplateItemType in choppable.cpp looks one up through the same registry. A C++
// member can be renamed freely, but changing its string cuts off the files that use the old one.
void RegisterAssistantComponents() {
  using State = AssistantAi::AssistantState;
  // The pairs are written by hand, so an enumerator added to AssistantState needs a line here too.
  engine::RegisterEnum<State>("AssistantState", {{"Idle", State::Idle},
                                                 {"MovingToIdle", State::MovingToIdle},
                                                 {"MovingToCollect", State::MovingToCollect},
                                                 {"Collecting", State::Collecting},
                                                 {"MovingToDrop", State::MovingToDrop},
                                                 {"Dropping", State::Dropping}});
  // Both pick strategies of AssistantAi, for collection and for drop points, share this one enum
  // and so these names.
  engine::RegisterEnum<PointPickStrategy>("PointPickStrategy",
                                          {{"Nearest", PointPickStrategy::Nearest},
                                           {"Random", PointPickStrategy::Random},
                                           {"FirstAvailable", PointPickStrategy::FirstAvailable}});

  auto& registry = engine::ComponentRegistry::Get();
  // Fields are bound by member pointer, while a derived value is computed by a function from a
  // const object. That is why currentState goes through a lambda although it is a plain member: it
  // can be read here but not written. The two counts convert the vector's size to int.
  registry.Register<AssistantAi>("AssistantAi")
      .Field("animator", &AssistantAi::animator)
      .Field("agent", &AssistantAi::agent)
      .Field("inventory", &AssistantAi::inventory)
      .Field("collectionPoints", &AssistantAi::collectionPoints)
      .Field("dropPoints", &AssistantAi::dropPoints)
      .Field("speedParameterName", &AssistantAi::speedParameterName)
      .Field("dropPointPickStrategy", &AssistantAi::dropPointPickStrategy)
      .Field("collectionPointPickStrategy", &AssistantAi::collectionPointPickStrategy)
      .Field("idleStandPoint", &AssistantAi::idleStandPoint)
      .Field("idleCheckInterval", &AssistantAi::idleCheckInterval)
      .Field("collectionInterval", &AssistantAi::collectionInterval)
      .Field("dropInterval", &AssistantAi::dropInterval)
      .Field("postCollectionInterval", &AssistantAi::postCollectionInterval)
      .Field("postDropInterval", &AssistantAi::postDropInterval)
      .Derived("currentState", [](const AssistantAi& a) { return a.currentState; })
      .Derived("CollectionPointCount",
               [](const AssistantAi& a) { return static_cast<int>(a.collectionPoints.size()); })
      .Derived("DropPointCount",
               [](const AssistantAi& a) { return static_cast<int>(a.dropPoints.size()); })
      .Method("SetSpeed", &AssistantAi::SetSpeed)
      .Method("StartWorking", &AssistantAi::StartWorking);

  // Both derived values cope with an empty stacker reference: HasItems then gives false and
  // ResourceType gives None.
  registry.Register<CollectionPoint>("CollectionPoint")
      .Field("stacker", &CollectionPoint::stacker)
      .Derived("HasItems", &CollectionPoint::HasItems)
      .Derived("ResourceType", &CollectionPoint::GetResourceType);
  // Either reference may stay empty, since DropPoint tests each one before using it.
  registry.Register<DropPoint>("DropPoint")
      .Field("stacker", &DropPoint::stacker)
      .Field("priorityStacker", &DropPoint::priorityStacker);

  // SpawnSpecialAssistant needs a lambda to drop the pointer it returns; DestroySpecialAssistant
  // returns nothing and is bound directly. The two kept point lists are not registered, as they
  // fill at run time when points register themselves.
  registry.Register<AssitantManager>("AssitantManager")
      .Field("assistants", &AssitantManager::assistants)
      .Field("specialAssistant", &AssitantManager::specialAssistant)
      .Derived("AssistantCount",
               [](const AssitantManager& m) { return static_cast<int>(m.assistants.size()); })
      .Derived(
          "HasSpecialAssistant",
          [](const AssitantManager& m) { return static_cast<bool>(m.spawnedSpecialAssistant); })
      .Method("SpawnSpecialAssistant",
              [](AssitantManager& m, engine::Vec3 pos) { m.SpawnSpecialAssistant(pos); })
      .Method("DestroySpecialAssistant", &AssitantManager::DestroySpecialAssistant);
}

}  // namespace woodyard
