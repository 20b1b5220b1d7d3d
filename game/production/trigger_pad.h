// TriggerPad: base of every floor pad, a marked area with a trigger collider. It reacts only to
// colliders carrying `playerTag`; while such a collider is inside, a stay routine calls OnStay
// once at entry and then once per frame. Concrete pads override OnEnter / OnStay / OnExit; an
// override of OnEnter or OnExit calls the base first so the stay routine starts or stops.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"

namespace woodyard {

class TriggerPad : public engine::Component {
 public:
  std::string playerTag;
  engine::WiredEvent<> OnEnterEvent;
  engine::WiredEvent<> OnStayEvent;
  engine::WiredEvent<> OnExitEvent;
  engine::RoutineHandle stayCor;  // at most one stay routine per pad

  // Stops a running stay routine, starts one for `other`, then raises OnEnterEvent.
  virtual void OnEnter(engine::Collider& other);
  // Raises OnStayEvent.
  virtual void OnStay(engine::Collider& other);
  // Stops the stay routine, then raises OnExitEvent.
  virtual void OnExit(engine::Collider& other);

  bool IsStaying() const { return IsRoutineRunning(stayCor); }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

 protected:
  void StopStay();

 private:
  engine::Routine StayRoutine(engine::Ref<engine::Collider> other, uint64_t generation);

  // Bumped by every start and stop: a routine that is told to stop during its own first step
  // (before its handle is known) sees the change and ends.
  uint64_t stayGeneration_ = 0;
};

}  // namespace woodyard
