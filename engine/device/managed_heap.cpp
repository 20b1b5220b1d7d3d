// ManagedHeap: the garbage-collected heap model and its counters.
#include "engine/device/managed_heap.h"

#include <algorithm>

#include "engine/core/process_reset.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Models a collected heap as plain byte counts, with no real memory behind them. Public calls
// other than Reset enter through Current, which first charges the growth of the frames passed
// since the last call. Bytes are added by Grow and removed by Free, which together keep live at or
// below used and young at or below the garbage, used - live. The setters clamp their values to
// hold the same limits.
struct HeapState {
  GcMode mode = GcMode::Enabled;
  bool incremental = true;
  uint64_t sliceNanoseconds = 3'000'000;
  int64_t used = 64ll << 20;
  int64_t live = 48ll << 20;
  int64_t young = 0;  // allocated since the last collection
  int64_t growthPerFrame = 0;
  double bytesPerNanosecond = 1.0;
  int64_t autoThreshold = 0;
  int64_t lastFrame = 0;
  ManagedHeapCounters counters;
};

HeapState& State() {
  static HeapState s;
  return s;
}

int64_t Free(HeapState& s, int64_t bytes) {
  bytes = std::clamp<int64_t>(bytes, 0, s.used - s.live);
  s.used -= bytes;
  // Freed bytes count against the young ones first. With 16 MB of garbage, 4 MB of it young,
  // freeing 6 MB leaves 10 MB of garbage and none of it young.
  s.young = std::clamp<int64_t>(s.young - bytes, 0, s.used - s.live);
  s.counters.bytesFreed += bytes;
  return bytes;
}

void Grow(HeapState& s, int64_t bytes) {
  if (bytes <= 0) return;
  s.used += bytes;
  s.young += bytes;
  // With a threshold of 70 MB, 64 MB used and 48 MB live, allocating 8 MB reaches 72 MB, so 24 MB
  // are freed and 48 MB remain. The test runs only on growth, not when the threshold or the sizes
  // are set.
  if (s.mode == GcMode::Enabled && s.autoThreshold > 0 && s.used >= s.autoThreshold) {
    ++s.counters.automaticCollections;
    Free(s, s.used - s.live);
    s.young = 0;
  }
}

// Per-frame growth is applied lazily, for the frames stepped since the last look.
HeapState& Current() {
  HeapState& s = State();
  const int64_t frame = Time::frameCount();
  if (frame < s.lastFrame) s.lastFrame = frame;  // a new world started counting again
  if (frame > s.lastFrame) {
    const int64_t frames = frame - s.lastFrame;
    s.lastFrame = frame;
    // Frames are charged as one lump, so several frames at once cause at most one automatic
    // collection.
    Grow(s, frames * s.growthPerFrame);
  }
  return s;
}

const int kReset = ProcessReset::Register("ManagedHeap", [] { ManagedHeap::Reset(); });

}  // namespace

GcMode ManagedHeap::mode() {
  return Current().mode;
}
// Current settles the elapsed frames under the old mode before the new one is stored.
void ManagedHeap::SetMode(GcMode mode) {
  Current().mode = mode;
}
bool ManagedHeap::isIncremental() {
  return Current().incremental;
}
void ManagedHeap::SetIncremental(bool incremental) {
  Current().incremental = incremental;
}
uint64_t ManagedHeap::incrementalTimeSliceNanoseconds() {
  return Current().sliceNanoseconds;
}
void ManagedHeap::SetIncrementalTimeSliceNanoseconds(uint64_t nanoseconds) {
  Current().sliceNanoseconds = nanoseconds;
}

int64_t ManagedHeap::usedSize() {
  return Current().used;
}
// Live must be capped before young, whose limit depends on it. Setting 40 MB with 48 MB live gives
// 40 MB live and no garbage. Raising the size adds garbage that does not count as young.
void ManagedHeap::SetUsedSize(int64_t bytes) {
  HeapState& s = Current();
  s.used = std::max<int64_t>(0, bytes);
  s.live = std::min(s.live, s.used);
  s.young = std::min(s.young, s.used - s.live);
}
int64_t ManagedHeap::liveSize() {
  return Current().live;
}
void ManagedHeap::SetLiveSize(int64_t bytes) {
  HeapState& s = Current();
  s.live = std::clamp<int64_t>(bytes, 0, s.used);
  s.young = std::min(s.young, s.used - s.live);
}
void ManagedHeap::Allocate(int64_t bytes) {
  Grow(Current(), bytes);
}
int64_t ManagedHeap::growthPerFrame() {
  return Current().growthPerFrame;
}
void ManagedHeap::SetGrowthPerFrame(int64_t bytes) {
  Current().growthPerFrame = std::max<int64_t>(0, bytes);
}
double ManagedHeap::collectBytesPerNanosecond() {
  return Current().bytesPerNanosecond;
}
void ManagedHeap::SetCollectBytesPerNanosecond(double bytesPerNanosecond) {
  Current().bytesPerNanosecond = std::max(0.0, bytesPerNanosecond);
}
void ManagedHeap::SetAutoCollectThreshold(int64_t bytes) {
  Current().autoThreshold = std::max<int64_t>(0, bytes);
}

bool ManagedHeap::CollectIncremental(uint64_t nanoseconds) {
  HeapState& s = Current();
  ++s.counters.incrementalCalls;
  s.counters.incrementalNanoseconds += nanoseconds;
  if (s.mode == GcMode::Disabled) return false;
  const double budget = static_cast<double>(nanoseconds) * s.bytesPerNanosecond;
  const int64_t garbage = s.used - s.live;
  // The comparison is made in double, so a huge budget is never cast to an integer. At 1 byte per
  // nanosecond, slices of 3,000,000 clear 16,777,216 bytes of garbage on the sixth call, which
  // returns false.
  Free(s, budget >= static_cast<double>(garbage) ? garbage : static_cast<int64_t>(budget));
  return s.used > s.live;
}

void ManagedHeap::CollectYoungest() {
  HeapState& s = Current();
  ++s.counters.youngestCalls;
  if (s.mode == GcMode::Disabled) return;
  Free(s, s.young);
  s.young = 0;
}

void ManagedHeap::Collect() {
  HeapState& s = Current();
  ++s.counters.fullCollections;
  if (s.mode == GcMode::Disabled) return;
  Free(s, s.used - s.live);
  s.young = 0;
}

ManagedHeapCounters ManagedHeap::counters() {
  return Current().counters;
}

void ManagedHeap::Reset() {
  State() = HeapState{};
  State().lastFrame = Time::frameCount();
}

}  // namespace engine
