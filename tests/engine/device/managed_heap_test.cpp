// ManagedHeap: growth per frame, collector modes and incremental slices.
#include "engine/device/managed_heap.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

// Steps a World and calls the static ManagedHeap directly, then compares used, garbage and freed
// bytes with sums worked out by hand. The heap's state outlives a World, so the fixture resets it
// around each test and starts from 100 MB used with 40 MB live, which leaves 60 MB of garbage.
// Tests choose a mode or sizes first and trigger a collection afterwards.
constexpr int64_t kMB = 1 << 20;

class ManagedHeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ManagedHeap::Reset();
    ManagedHeap::SetUsedSize(100 * kMB);
    ManagedHeap::SetLiveSize(40 * kMB);
  }
  void TearDown() override { ManagedHeap::Reset(); }
  World world_;
};

TEST_F(ManagedHeapTest, GrowsByTheConfiguredAmountPerSteppedFrame) {
  ManagedHeap::SetGrowthPerFrame(kMB);
  for (int i = 0; i < 10; ++i) world_.Step(1.0f / 60);
  EXPECT_EQ(ManagedHeap::usedSize(), 110 * kMB);
  ManagedHeap::Allocate(5 * kMB);
  // Used is 110 + 5 = 115 MB and live is still 40 MB, which leaves 75 MB.
  EXPECT_EQ(ManagedHeap::garbageSize(), 75 * kMB);

  ManagedHeap::SetGrowthPerFrame(0);
  world_.Step(1.0f / 60);
  EXPECT_EQ(ManagedHeap::usedSize(), 115 * kMB);
}

TEST_F(ManagedHeapTest, IncrementalSlicesFreeTheirBudgetUntilNoGarbageRemains) {
  ManagedHeap::SetMode(GcMode::Manual);
  ManagedHeap::SetCollectBytesPerNanosecond(10.0);  // 1 ms frees 10 MB-ish
  const uint64_t slice = 2'000'000;                 // 20 000 000 bytes
  int slices = 0;
  // 60 MB is 62 914 560 bytes, so three slices leave 2 914 560 for a fourth.
  while (ManagedHeap::CollectIncremental(slice)) {
    ASSERT_LT(++slices, 100);
  }
  // The call that frees the last part already returns false, so the loop body does not count it.
  ++slices;
  EXPECT_EQ(slices, 4) << "60 MB of garbage in 20 MB slices, the last one partial";
  EXPECT_EQ(ManagedHeap::usedSize(), 40 * kMB);
  const ManagedHeapCounters c = ManagedHeap::counters();
  EXPECT_EQ(c.incrementalCalls, 4);
  // The partial slice is charged its full time as well.
  EXPECT_EQ(c.incrementalNanoseconds, 4 * slice);
  EXPECT_EQ(c.bytesFreed, 60 * kMB);
  EXPECT_FALSE(ManagedHeap::CollectIncremental(slice)) << "nothing left to do";
}

TEST_F(ManagedHeapTest, DisabledCollectorCountsCallsButFreesNothing) {
  ManagedHeap::SetMode(GcMode::Disabled);
  EXPECT_FALSE(ManagedHeap::CollectIncremental(ManagedHeap::incrementalTimeSliceNanoseconds()));
  ManagedHeap::CollectYoungest();
  ManagedHeap::Collect();
  EXPECT_EQ(ManagedHeap::usedSize(), 100 * kMB);
  const ManagedHeapCounters c = ManagedHeap::counters();
  EXPECT_EQ(c.incrementalCalls, 1);
  EXPECT_EQ(c.youngestCalls, 1);
  EXPECT_EQ(c.fullCollections, 1);

  ManagedHeap::SetMode(GcMode::Enabled);
  ManagedHeap::Collect();
  EXPECT_EQ(ManagedHeap::usedSize(), 40 * kMB);
}

TEST_F(ManagedHeapTest, YoungestCollectionFreesOnlyWhatCameSinceTheLastOne) {
  ManagedHeap::Collect();
  ManagedHeap::Allocate(8 * kMB);
  ManagedHeap::SetLiveSize(30 * kMB);  // some old objects died too
  // Used is 48 MB with 18 MB of garbage, but only the 8 MB allocated since the last collection go.
  ManagedHeap::CollectYoungest();
  EXPECT_EQ(ManagedHeap::usedSize(), 40 * kMB) << "the old garbage waits for a full collection";
  ManagedHeap::Collect();
  EXPECT_EQ(ManagedHeap::usedSize(), 30 * kMB);
}

TEST_F(ManagedHeapTest, EnabledCollectorRunsByItselfPastTheThreshold) {
  ManagedHeap::SetAutoCollectThreshold(120 * kMB);
  ManagedHeap::Allocate(10 * kMB);
  EXPECT_EQ(ManagedHeap::counters().automaticCollections, 0);
  // This brings the heap to exactly 120 MB: reaching the threshold is enough to collect.
  ManagedHeap::Allocate(10 * kMB);
  EXPECT_EQ(ManagedHeap::counters().automaticCollections, 1);
  EXPECT_EQ(ManagedHeap::usedSize(), 40 * kMB);

  ManagedHeap::SetMode(GcMode::Disabled);
  ManagedHeap::Allocate(100 * kMB);
  EXPECT_EQ(ManagedHeap::usedSize(), 140 * kMB) << "switched off, the heap just grows";
}

}  // namespace
}  // namespace engine
