// GarbageMemoryManager: the per-frame pacing over the managed-heap stand-in.
#include "services/app/garbage_memory_manager.h"

#include "engine/device/managed_heap.h"

namespace woodyard {

void GarbageMemoryManager::Start() {
  engine::ManagedHeap::SetMode(engine::GcMode::Disabled);
  lastFrameMemory = engine::ManagedHeap::usedSize();
  nextCollectAt = lastFrameMemory + kCollectAfterAllocating;
}

void GarbageMemoryManager::Update() {
  using engine::ManagedHeap;
  const int64_t mem = ManagedHeap::usedSize();
  if (mem < lastFrameMemory) nextCollectAt = mem + kCollectAfterAllocating;
  if (mem > kHighWater && !aboveHighWater) {
    aboveHighWater = true;
    ManagedHeap::CollectYoungest();
  } else if (mem >= nextCollectAt) {
    ManagedHeap::CollectIncremental(ManagedHeap::incrementalTimeSliceNanoseconds());
    nextCollectAt = mem + kCollectAfterAllocating;
  }
  if (mem <= kHighWater) aboveHighWater = false;
  lastFrameMemory = mem;
}

}  // namespace woodyard
