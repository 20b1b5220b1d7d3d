// InappReviewManager: runs the store's in-app review flow: request it, then launch it with the
// information the request gave; errors are only logged. One run at a time: a request while a
// run is going on is ignored, so two flows never overlap. The launch covers the screen with the
// store's rating sheet, so it sets AdConstants.IsAdWasShowing (the next app-open attempt is
// skipped), and only then: a flow that fails before launching leaves the flag alone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace woodyard {

class InappReviewManager : public engine::Component {
 public:
  void showRateMenu() { StartRequireRate(); }
  // Starts the review routine; false when one is already running.
  bool StartRequireRate();
  bool isRunning() const { return IsRoutineRunning(routine_); }

 private:
  engine::Routine requireRate();
  engine::RoutineHandle routine_;
};

}  // namespace woodyard
