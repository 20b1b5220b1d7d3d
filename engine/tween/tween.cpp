/*
 * Forwards handle operations to the TweenManager of the current world. The manager is looked up
 * again on each call, so a handle carries just its id and can outlive the world it came from.
 * Without a manager, setters and builders do nothing and queries answer false or 0, the same
 * answers an ended tween gives. The Sequence builders return their own handle even when the
 * manager refuses the addition, so a chain carries on.
 */
#include "engine/tween/tween.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace tween_ops {

void SetEase(TweenId id, Ease ease) {
  if (auto* m = TweenManager::Current()) m->SetEase(id, ease);
}
void SetDelay(TweenId id, float seconds) {
  if (auto* m = TweenManager::Current()) m->SetDelay(id, seconds);
}
void SetRealTime(TweenId id, bool realTime) {
  if (auto* m = TweenManager::Current()) m->SetRealTime(id, realTime);
}
void SetLoops(TweenId id, int loops, LoopType type) {
  if (auto* m = TweenManager::Current()) m->SetLoops(id, loops, type);
}
void SetOnComplete(TweenId id, std::function<void()> callback) {
  if (auto* m = TweenManager::Current()) m->SetOnComplete(id, std::move(callback));
}
void SetOnUpdate(TweenId id, std::function<void()> callback) {
  if (auto* m = TweenManager::Current()) m->SetOnUpdate(id, std::move(callback));
}
void SetTarget(TweenId id, Transform& target) {
  if (auto* m = TweenManager::Current()) m->SetTarget(id, target);
}
void SetLink(TweenId id, const GameObject& owner) {
  if (auto* m = TweenManager::Current()) m->SetLink(id, owner);
}
// Both overloads end in the manager's one SetLink, which takes an Object; that conversion needs
// the full class types, not the forward declarations in tween.h.
void SetLink(TweenId id, const Component& owner) {
  if (auto* m = TweenManager::Current()) m->SetLink(id, owner);
}
void Kill(TweenId id, bool complete) {
  if (auto* m = TweenManager::Current()) m->Kill(id, complete);
}
void Complete(TweenId id) {
  if (auto* m = TweenManager::Current()) m->Complete(id);
}
void SetPaused(TweenId id, bool paused) {
  if (auto* m = TweenManager::Current()) m->SetPaused(id, paused);
}
bool IsActive(TweenId id) {
  auto* m = TweenManager::Current();
  return m && m->IsActive(id);
}
bool IsPlaying(TweenId id) {
  auto* m = TweenManager::Current();
  return m && m->IsPlaying(id);
}
float Elapsed(TweenId id, bool includeLoops) {
  auto* m = TweenManager::Current();
  return m ? m->Elapsed(id, includeLoops) : 0.0f;
}
float Duration(TweenId id, bool includeLoops) {
  auto* m = TweenManager::Current();
  return m ? m->Duration(id, includeLoops) : 0.0f;
}

}  // namespace tween_ops

namespace {
using Placement = TweenManager::Placement;
}

Sequence Sequence::Append(Tween tween) const {
  // The time passed here is ignored: for Append the manager uses the sequence's current length,
  // and for Join the start of the last tween added.
  if (auto* m = TweenManager::Current()) m->AddToSequence(id(), Placement::Append, 0, tween.id());
  return *this;
}
Sequence Sequence::Join(Tween tween) const {
  if (auto* m = TweenManager::Current()) m->AddToSequence(id(), Placement::Join, 0, tween.id());
  return *this;
}
Sequence Sequence::Insert(float atSeconds, Tween tween) const {
  if (auto* m = TweenManager::Current()) {
    // A negative time counts as 0. Inserting does not pull the append point back: a 0.5 s tween
    // put at 1 s into a 2 s sequence leaves the length at 2 s.
    m->AddToSequence(id(), Placement::Insert, atSeconds, tween.id());
  }
  return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
  // Only the length grows, so a Join right after an interval still lines up with the tween before
  // the gap.
  if (auto* m = TweenManager::Current()) m->AppendInterval(id(), seconds);
  return *this;
}
Sequence Sequence::PrependInterval(float seconds) const {
  if (auto* m = TweenManager::Current()) m->PrependInterval(id(), seconds);
  return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  // With `append` set the time is ignored and the callback lands at the current end. It does not
  // become the tween that a later Join starts with.
  if (auto* m = TweenManager::Current()) m->AddCallback(id(), 0, true, std::move(callback));
  return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  if (auto* m = TweenManager::Current()) {
    m->AddCallback(id(), atSeconds, false, std::move(callback));
  }
  return *this;
}

}  // namespace engine
