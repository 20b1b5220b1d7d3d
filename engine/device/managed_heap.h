// ManagedHeap: a stand-in for the scripting runtime's garbage-collected heap, enough for the code
// that switches the collector off during play and spends idle frames on incremental collection.
//
// Model: usedSize = liveSize + garbage. Allocation (Allocate, or growthPerFrame bytes for every
// frame the world steps) adds garbage; a collection frees garbage down to liveSize. An incremental
// slice frees collectBytesPerNanosecond bytes per nanosecond of its budget. With the collector
// Disabled, collections are counted but free nothing; in Enabled mode, crossing
// autoCollectThreshold runs a full collection by itself. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

enum class GcMode { Enabled, Disabled, Manual };

struct ManagedHeapCounters {
  int incrementalCalls = 0;
  uint64_t incrementalNanoseconds = 0;  // budget asked for, summed
  int youngestCalls = 0;
  int fullCollections = 0;       // Collect() calls
  int automaticCollections = 0;  // threshold crossings in Enabled mode
  int64_t bytesFreed = 0;
};

class ManagedHeap {
 public:
  static GcMode mode();
  static void SetMode(GcMode mode);
  static bool isIncremental();
  static void SetIncremental(bool incremental);
  static uint64_t incrementalTimeSliceNanoseconds();
  static void SetIncrementalTimeSliceNanoseconds(uint64_t nanoseconds);

  static int64_t usedSize();
  // Sets the heap as measured now; liveSize is capped to it.
  static void SetUsedSize(int64_t bytes);
  static int64_t liveSize();
  static void SetLiveSize(int64_t bytes);
  static int64_t garbageSize() { return usedSize() - liveSize(); }
  static void Allocate(int64_t bytes);
  static int64_t growthPerFrame();
  static void SetGrowthPerFrame(int64_t bytes);
  static double collectBytesPerNanosecond();
  static void SetCollectBytesPerNanosecond(double bytesPerNanosecond);
  // 0 turns automatic collection off.
  static void SetAutoCollectThreshold(int64_t bytes);

  // One slice of at most `nanoseconds`; true when garbage is left for another slice.
  static bool CollectIncremental(uint64_t nanoseconds);
  // Frees what was allocated since the previous collection.
  static void CollectYoungest();
  static void Collect();

  static ManagedHeapCounters counters();
  static void Reset();
};

}  // namespace engine
