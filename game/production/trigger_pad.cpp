// TriggerPad: the tag filter and the per-frame stay routine shared by every floor pad.
#include "game/production/trigger_pad.h"

namespace woodyard {

void TriggerPad::OnTriggerEnter(engine::Collider& other) {
  // Contacts reach disabled components too; a disabled pad does not react.
  if (!isActiveAndEnabled() || !other.CompareTag(playerTag)) return;
  OnEnter(other);
}

void TriggerPad::OnTriggerExit(engine::Collider& other) {
  if (!isActiveAndEnabled() || !other.CompareTag(playerTag)) return;
  OnExit(other);
}

void TriggerPad::OnDisable() {
  // Routines end with the component; a later enable waits for a new entry.
  ++stayGeneration_;
  stayCor = {};
}

void TriggerPad::OnEnter(engine::Collider& other) {
  StopStay();
  const uint64_t generation = ++stayGeneration_;
  engine::RoutineHandle handle =
      StartRoutine(StayRoutine(engine::Ref<engine::Collider>(&other), generation));
  // The first step may already have stopped the stay (a pad that completes at once).
  if (generation == stayGeneration_) stayCor = handle;
  OnEnterEvent.Invoke();
}

void TriggerPad::OnStay(engine::Collider& /*other*/) {
  OnStayEvent.Invoke();
}

void TriggerPad::OnExit(engine::Collider& /*other*/) {
  StopStay();
  OnExitEvent.Invoke();
}

void TriggerPad::StopStay() {
  ++stayGeneration_;
  if (stayCor) StopRoutine(stayCor);
  stayCor = {};
}

engine::Routine TriggerPad::StayRoutine(engine::Ref<engine::Collider> other, uint64_t generation) {
  while (true) {
    // A collider destroyed while inside sends no exit; the stay ends with it.
    engine::Collider* collider = other.get();
    if (!collider) {
      if (generation == stayGeneration_) stayCor = {};
      co_return;
    }
    OnStay(*collider);
    if (generation != stayGeneration_) co_return;
    co_await engine::NextFrame();
    if (generation != stayGeneration_) co_return;
  }
}

}  // namespace woodyard
