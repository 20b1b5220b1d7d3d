// Heap allocation counts for the benchmark programs. Every global operator new is counted (plain,
// array, aligned and nothrow forms), and so is every call into the C allocator (malloc, calloc,
// realloc and the aligned ones), where Bullet and Recast allocate out of operator new's sight.
// Linking alloc_counter.cpp into a program is what turns the counting on.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

enum class AllocationSource {
  kOperatorNew,  // calls of the global operator new
  kMalloc,       // calls into the C allocator, operator new's own among them
};

// Allocations this program has made so far, as seen from `source`. Under AddressSanitizer the C
// allocator belongs to the sanitizer, so kMalloc sees operator new's calls only.
int64_t Allocations(AllocationSource source = AllocationSource::kOperatorNew);

// Counts the allocations made while it lives; when it ends, stores them per iteration of `state`
// in the user counter `name`.
class AllocationCounter {
 public:
  AllocationCounter(benchmark::State& state, const char* name,
                    AllocationSource source = AllocationSource::kOperatorNew);
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

 private:
  benchmark::State& state_;
  const char* name_;
  AllocationSource source_;
  int64_t start_;
};

// Both sources' counts at a moment, for CountAllocations after a benchmark loop.
struct AllocationsSince {
  int64_t news = Allocations(AllocationSource::kOperatorNew);
  int64_t mallocs = Allocations(AllocationSource::kMalloc);
};

// Stores the allocations since `since` per iteration of `state` as "allocs_per_frame" (operator
// new) and "mallocs_per_frame" (the C allocator, where SQLite's and Bullet's show).
void CountAllocations(benchmark::State& state, const AllocationsSince& since);

}  // namespace bench
