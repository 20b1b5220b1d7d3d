// AssistantAi: a computer-driven worker hauling items between stacks. It walks a NavAgent from a
// collection point (items taken into its own Inventory) to a drop point (items delivered) and
// back, through a six-state machine stepped every frame. Its collect and drop loops wait in game
// time; the pauses that follow a run are delayed calls on real time, linked to the component so
// that they die with it.
//
//   Idle --scan finds a point--> MovingToCollect --arrival--> Collecting --pause--> MovingToDrop
//     ^                                                                               |
//     +-- MovingToIdle <-- nothing to do <-- Dropping (pause) <--------- arrival -----+
//
// A collection point that vanishes or empties while the assistant walks to it is re-picked in the
// next frame; a drop point that vanishes is re-picked too, and with none left the assistant goes
// idle, still carrying its items.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace woodyard {

class CollectionPoint;
class DropPoint;
class Inventory;

enum class PointPickStrategy { Nearest = 0, Random = 1, FirstAvailable = 2 };

class AssistantAi : public engine::Component {
 public:
  enum class AssistantState {
    Idle = 0,
    MovingToIdle = 1,
    MovingToCollect = 2,
    Collecting = 3,
    MovingToDrop = 4,
    Dropping = 5,
  };

  // ---- designer values ----
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<Inventory> inventory;
  std::vector<engine::Ref<CollectionPoint>> collectionPoints;
  std::vector<engine::Ref<DropPoint>> dropPoints;
  std::string speedParameterName = "Speed";
  PointPickStrategy dropPointPickStrategy = PointPickStrategy::Nearest;
  PointPickStrategy collectionPointPickStrategy = PointPickStrategy::Nearest;
  engine::TransformRef idleStandPoint;
  float idleCheckInterval = 1.0f;
  float collectionInterval = 0.2f;
  float dropInterval = 0.2f;
  engine::Vec2 postCollectionInterval{0, 0};  // (min, max) seconds of real time
  engine::Vec2 postDropInterval{0, 0};

  // ---- state ----
  AssistantState currentState = AssistantState::Idle;
  engine::Ref<CollectionPoint> currentCollectionPoint;
  engine::Ref<DropPoint> currentDropPoint;
  engine::RoutineHandle idleScanRoutine;
  int speedParameterHash = 0;

  void AddCollectionPoint(CollectionPoint* newPoint);
  void AddDropPoint(DropPoint* newPoint);
  void SetSpeed(float newValue);
  void StartWorking();

  // The picks by strategy; null when no candidate.
  CollectionPoint* PickCollectionPoint() const;
  DropPoint* PickDropPoint() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetState(AssistantState state);
  void PickAndMoveToNextCollectionPoint();
  // Clears the drop target, picks one for the top item and walks there; else goes idle.
  void PickAndMoveToDropPointOrIdle();
  void GoIdle();
  void MoveTo(engine::Vec3 destination, AssistantState targetState);
  bool ReachedDestination() const;
  void Pause(engine::Vec2 range, bool afterDrop);
  void AfterCollect();
  void AfterDrop();

  engine::Routine IdleScanRoutine();
  engine::Routine CollectRoutine();
  engine::Routine DropRoutine();

  // The three waits, fixed in the start step.
  float idleCheckWait_ = 1.0f;
  float collectionWait_ = 0.2f;
  float dropWait_ = 0.2f;
  engine::Tween pause_;  // the real-time pause after a run
};

}  // namespace woodyard
