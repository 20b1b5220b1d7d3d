// AssistantAi: the state machine, its runs and the point picks.
#include "game/production/assistant_ai.h"

#include <limits>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/tween/tweens.h"
#include "game/production/assistant_points.h"
#include "game/production/inventory.h"
#include "game/production/resource.h"

namespace woodyard {
namespace {

// Adds a point at the end of the list, ignoring null and points already there. A duplicate would
// be counted twice by RandomPick and so be chosen more often, and the order kept here is the
// priority used by FirstAvailable.
template <class Point>
void AppendOnce(std::vector<engine::Ref<Point>>& list, Point* point) {
  if (!point) return;
  for (const engine::Ref<Point>& p : list)
    if (p.get() == point) return;
  list.emplace_back(point);
}

// Least straight-line distance; a later candidate wins only when strictly nearer.
template <class Point, class Accept>
Point* Nearest(const std::vector<engine::Ref<Point>>& list, engine::Vec3 from, Accept accept) {
  Point* best = nullptr;
  // Starting at infinity lets the first accepted point win at any finite distance.
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const engine::Ref<Point>& ref : list) {
    Point* p = ref.get();
    if (!p || !accept(*p)) continue;
    const float d = engine::Vec3::Distance(from, p->transform().position());
    if (d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

template <class Point, class Accept>
Point* FirstAvailable(const std::vector<engine::Ref<Point>>& list, Accept accept) {
  for (const engine::Ref<Point>& ref : list)
    if (Point* p = ref.get(); p && accept(*p)) return p;
  return nullptr;
}

// Uniform over the candidates in list order, without building a list of them.
template <class Point, class Accept>
Point* RandomPick(const std::vector<engine::Ref<Point>>& list, Accept accept) {
  int count = 0;
  for (const engine::Ref<Point>& ref : list)
    if (Point* p = ref.get(); p && accept(*p)) ++count;
  if (count == 0) return nullptr;
  // The number counts accepted points, not list positions. If A, C and D of A, B, C, D are
  // accepted and 1 is drawn, A lowers it to 0, B is skipped and C is returned. The accept test
  // must answer alike in both passes for this to hold.
  int chosen = engine::Random::Range(0, count);
  for (const engine::Ref<Point>& ref : list) {
    Point* p = ref.get();
    if (!p || !accept(*p)) continue;
    if (chosen-- == 0) return p;
  }
  return nullptr;
}

template <class Point, class Accept>
Point* Pick(PointPickStrategy strategy, const std::vector<engine::Ref<Point>>& list,
            engine::Vec3 from, Accept accept) {
  switch (strategy) {
    case PointPickStrategy::Nearest:
      return Nearest(list, from, accept);
    case PointPickStrategy::Random:
      return RandomPick(list, accept);
    case PointPickStrategy::FirstAvailable:
      return FirstAvailable(list, accept);
  }
  // A strategy value that matches no case picks nothing, which callers treat like having no
  // candidate.
  return nullptr;
}

}  // namespace

void AssistantAi::AddCollectionPoint(CollectionPoint* newPoint) {
  AppendOnce(collectionPoints, newPoint);
}

void AssistantAi::AddDropPoint(DropPoint* newPoint) {
  AppendOnce(dropPoints, newPoint);
}

void AssistantAi::SetSpeed(float newValue) {
  if (engine::NavAgent* a = agent.get()) a->speed = newValue;
}

void AssistantAi::StartWorking() {
  // Calls in any other state are ignored, so a run in progress, including the walk to the idle
  // stand, is not interrupted.
  if (currentState == AssistantState::Idle) PickAndMoveToNextCollectionPoint();
}

CollectionPoint* AssistantAi::PickCollectionPoint() const {
  const engine::Vec3 from = transform().position();
  auto hasItems = [](const CollectionPoint& p) { return p.HasItems(); };
  if (collectionPointPickStrategy != PointPickStrategy::Random)
    return Pick(collectionPointPickStrategy, collectionPoints, from, hasItems);
  // Only the random pick asks whether some drop point takes the point's items.
  return RandomPick(collectionPoints, [this](const CollectionPoint& p) {
    // The cheap test comes first; the drop points are searched only for a point that has something
    // to take.
    if (!p.HasItems()) return false;
    const ResourceType type = p.GetResourceType();
    for (const engine::Ref<DropPoint>& d : dropPoints)
      if (const DropPoint* drop = d.get(); drop && drop->CanAcceptItems(type)) return true;
    return false;
  });
}

DropPoint* AssistantAi::PickDropPoint() const {
  // The last carried item alone decides where to go. With a plank below a log, only points that
  // take the log qualify, though DropRoutine then offers the plank there as well. Null means there
  // is no inventory or no item to place.
  const Inventory* inv = inventory.get();
  const Resource* top = inv ? inv->PeekLastItem() : nullptr;
  if (!top) return nullptr;
  return Pick(dropPointPickStrategy, dropPoints, transform().position(),
              [top](const DropPoint& d) { return d.CanAcceptItems(top); });
}

void AssistantAi::Start() {
  speedParameterHash = engine::Animator::StringToHash(speedParameterName);
  // The waits are built once here, so changing an interval after the start step has no effect on
  // the routines.
  idleCheckWait_ = idleCheckInterval;
  collectionWait_ = collectionInterval;
  dropWait_ = dropInterval;
  SetState(AssistantState::Idle);
  // If the scan started by SetState has already chosen a point, the state is no longer Idle and
  // this second pick is skipped. Otherwise the pick here can also send the assistant to its stand
  // point, which the scan does not do.
  if (currentState == AssistantState::Idle) PickAndMoveToNextCollectionPoint();
}

void AssistantAi::Update() {
  engine::NavAgent* a = agent.get();
  if (engine::Animator* anim = animator.get())
    anim->SetFloat(speedParameterHash, a ? a->velocity().Magnitude() : 0.0f);
  switch (currentState) {
    case AssistantState::MovingToIdle:
      if (ReachedDestination()) SetState(AssistantState::Idle);
      break;
    case AssistantState::MovingToDrop:
      // The drop point may have been destroyed during the walk, so another is picked for the same
      // load.
      if (!currentDropPoint) {
        PickAndMoveToDropPointOrIdle();
      } else if (ReachedDestination()) {
        // The routine's first step sets Dropping, which keeps later frames from starting a second
        // one.
        StartRoutine(DropRoutine());
      }
      break;
    case AssistantState::MovingToCollect: {
      CollectionPoint* point = currentCollectionPoint.get();
      // The point can be emptied or destroyed while the assistant walks to it. The new pick may
      // end in an idle state, so the state is tested again before collecting starts.
      if (!point || !point->HasItems()) PickAndMoveToNextCollectionPoint();
      if (currentState == AssistantState::MovingToCollect && ReachedDestination())
        StartRoutine(CollectRoutine());
      break;
    }
    // Idle, Collecting and Dropping need no frame step: the idle scan, the two routines and the
    // pause callback move them on.
    default:
      break;
  }
}

void AssistantAi::OnDestroy() {
  pause_.Kill();
}

// Ties the idle scan to the state: it runs while the state is Idle and is stopped on leaving it.
// All state changes must go through here to keep the two in step.
void AssistantAi::SetState(AssistantState state) {
  currentState = state;
  if (state != AssistantState::Idle) {
    if (idleScanRoutine) StopRoutine(idleScanRoutine);
    idleScanRoutine = {};
    return;
  }
  // Entering Idle again while a scan is running keeps that scan instead of starting a second.
  if (!IsRoutineRunning(idleScanRoutine)) idleScanRoutine = StartRoutine(IdleScanRoutine());
}

engine::Routine AssistantAi::IdleScanRoutine() {
  // Looks at once, then again after each wait. It seeks collection points only, so an assistant
  // idling with a load gets its next drop pick from AfterCollect, after another collection run.
  while (currentState == AssistantState::Idle) {
    CollectionPoint* point = PickCollectionPoint();
    if (!point) {
      co_await engine::WaitSeconds(idleCheckWait_);
      continue;
    }
    currentCollectionPoint = point;
    // The scan ends here; the move's state change must not stop the routine it runs in.
    idleScanRoutine = {};
    MoveTo(point->transform().position(), AssistantState::MovingToCollect);
    co_return;
  }
}

void AssistantAi::PickAndMoveToNextCollectionPoint() {
  CollectionPoint* point = PickCollectionPoint();
  // Stored even when null, so an old target does not survive a failed pick.
  currentCollectionPoint = point;
  if (!point) {
    GoIdle();
    return;
  }
  MoveTo(point->transform().position(), AssistantState::MovingToCollect);
}

void AssistantAi::PickAndMoveToDropPointOrIdle() {
  currentDropPoint = nullptr;
  DropPoint* drop = PickDropPoint();
  if (!drop) {
    GoIdle();
    return;
  }
  currentDropPoint = drop;
  MoveTo(drop->transform().position(), AssistantState::MovingToDrop);
}

// With a stand point the scan begins only on arrival, because MovingToIdle is not Idle. Without
// one the assistant idles where it is.
void AssistantAi::GoIdle() {
  if (engine::Transform* stand = idleStandPoint.get()) {
    MoveTo(stand->position(), AssistantState::MovingToIdle);
  } else {
    SetState(AssistantState::Idle);
  }
}

void AssistantAi::MoveTo(engine::Vec3 destination, AssistantState targetState) {
  if (engine::NavAgent* a = agent.get()) a->SetDestination(destination);
  SetState(targetState);
}

bool AssistantAi::ReachedDestination() const {
  const engine::NavAgent* a = agent.get();
  // A path still being computed never counts as arrival, whatever distance the agent reports. This
  // matters right after MoveTo, when Update may test in the same frame. Without an agent there is
  // no arrival at all.
  return a && !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
}

void AssistantAi::Pause(engine::Vec2 range, bool afterDrop) {
  // The range holds the shortest wait in x and the longest in y. The state stays Collecting or
  // Dropping meanwhile, so Update starts nothing until the callback picks the next move.
  const float seconds = engine::Random::Range(range.x, range.y);
  // One pause at a time: a leftover callback would choose a second move.
  pause_.Kill();
  // A small capture (a handle and a flag) fits the callback's own storage: no allocation.
  pause_ = engine::Tweens::DelayedCall(
               seconds,
               [self = engine::Ref<AssistantAi>(this), afterDrop] {
                 AssistantAi* ai = self.get();
                 if (!ai) return;
                 if (afterDrop) {
                   ai->AfterDrop();
                 } else {
                   ai->AfterCollect();
                 }
               },
               /*realTime=*/true)
               .SetLink(*this);
}

engine::Routine AssistantAi::CollectRoutine() {
  SetState(AssistantState::Collecting);
  while (true) {
    Inventory* inv = inventory.get();
    CollectionPoint* point = currentCollectionPoint.get();
    // Everything is looked up again each round, since the point may be emptied or either object
    // destroyed during the wait. Every way out of the loop leads to the pause, even with nothing
    // collected.
    if (!inv || !inv->CanAddItems() || !point || !point->HasItems()) break;
    if (Resource* item = point->TakeLastItem()) inv->AddItem(item);
    co_await engine::WaitSeconds(collectionWait_);
  }
  Pause(postCollectionInterval, /*afterDrop=*/false);
}

void AssistantAi::AfterCollect() {
  const Inventory* inv = inventory.get();
  // Any load is delivered, even a partial one; the assistant does not look for a second point to
  // fill up.
  if (inv && inv->ItemCount() > 0) {
    PickAndMoveToDropPointOrIdle();
  } else {
    GoIdle();
  }
}

engine::Routine AssistantAi::DropRoutine() {
  SetState(AssistantState::Dropping);
  while (true) {
    Inventory* inv = inventory.get();
    DropPoint* drop = currentDropPoint.get();
    if (!inv || !drop || inv->ItemCount() == 0) break;
    int accepted = -1;
    // Searches from the last item down, so an unwanted item on top does not block those below.
    // Carrying plank, log, plank to a point that takes logs, index 2 is refused and 1 accepted;
    // the next round finds nothing and the loop ends with two planks left.
    for (int i = inv->ItemCount() - 1; i >= 0; --i) {
      if (drop->CanAcceptItems(inv->PeekItemAtIndex(i))) {
        accepted = i;
        break;
      }
    }
    if (accepted < 0) break;
    Resource* item = inv->TakeItemAtIndex(accepted);
    if (!item) break;
    drop->AddItem(item);
    co_await engine::WaitSeconds(dropWait_);
  }
  Pause(postDropInterval, /*afterDrop=*/true);
}

void AssistantAi::AfterDrop() {
  const Inventory* inv = inventory.get();
  // Leftovers the last point refused, or had no room for, go to a new drop pick, which idles the
  // assistant if no point takes the top item.
  if (!inv || inv->ItemCount() == 0) {
    PickAndMoveToNextCollectionPoint();
  } else {
    PickAndMoveToDropPointOrIdle();
  }
}

}  // namespace woodyard
