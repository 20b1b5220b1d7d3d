// AssitantManager (spelled so): the scene's registry of assistants. Every collection and drop
// point registers here in its start step and is forwarded to every listed assistant and kept
// for the special assistant, the template the super-assistant booster spawns a copy of. A copy
// spawned later is handed every point registered before; while it lives it is listed, so it
// also receives the points registered meanwhile.
//
// The points are kept for the template even while no assistant is listed, so a region whose
// regular assistants are still locked still hands its points to a booster's assistant.
#pragma once

#include <vector>

#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace woodyard {

class AssistantAi;
class CollectionPoint;
class DropPoint;

class AssitantManager : public engine::Component {
 public:
  static inline engine::Ref<AssitantManager> instance;

  std::vector<engine::Ref<AssistantAi>> assistants;
  engine::TemplateRef specialAssistant;
  engine::Ref<AssistantAi> spawnedSpecialAssistant;
  // The points the template has been given, in registration order.
  std::vector<engine::Ref<CollectionPoint>> specialCollectionPoints;
  std::vector<engine::Ref<DropPoint>> specialDropPoints;

  void AddCollectionPoint(CollectionPoint* newPoint);
  void AddDropPoint(DropPoint* newPoint);
  // Null, with a log line, when the template is missing or carries no AssistantAi. A second
  // spawn while a copy lives returns the live copy.
  AssistantAi* SpawnSpecialAssistant(engine::Vec3 pos);
  // Returns the items the copy carries to their pool, then destroys it. Nothing without a copy.
  void DestroySpecialAssistant();

  void Awake() override;

 private:
  engine::Ref<engine::GameObject> spawnedObject_;  // the copy's root
};

}  // namespace woodyard
