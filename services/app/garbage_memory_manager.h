// GarbageMemoryManager: turns the managed heap's automatic collection off and paces collection
// itself, once per frame: an incremental step (the collector's configured time slice, in
// nanoseconds as it is read) after every 8 MiB of growth since the step was armed, and one
// collection of the youngest generation each time the heap crosses above 128 MiB.
//
// The next step is armed at mem + 8 MiB at start, after each step, and whenever a frame sees the
// heap shrink.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace woodyard {

class GarbageMemoryManager : public engine::Component {
 public:
  static constexpr int64_t kCollectAfterAllocating = 8388608;  // 8 MiB
  static constexpr int64_t kHighWater = 134217728;             // 128 MiB

  int64_t lastFrameMemory = 0;
  int64_t nextCollectAt = 0;
  bool aboveHighWater = false;  // the youngest collection of this crossing has run

  void Start() override;
  void Update() override;
};

}  // namespace woodyard
