// Frame-rate tiering over the device profile and heap pacing against a growing managed heap.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/device/device_info.h"
#include "engine/device/managed_heap.h"
#include "engine/storage/preferences.h"
#include "game/core/settings_panel.h"
#include "services/app/auto_frame_rate_manager.h"
#include "services/app/garbage_memory_manager.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

using engine::Application;
using engine::DeviceInfo;
using engine::ManagedHeap;
using Tier = AutoFrameRateManager::DeviceTier;

// Checks two managers that set up the device at run time: one picks a frame rate from memory and
// refresh rate, the other paces garbage collection by heap growth. Both do their start work in the
// first frame after being added, so tests prepare the device profile or heap before that frame.
// The frame-rate tests then read the application's settings and the stored preferences. The heap
// tests set a used size, step one frame and read the collector's counters.
class FrameRateTest : public test::GameTest {
 protected:
  // The device profile is static, so it is reset here and one test's memory and refresh rate do
  // not reach the next.
  ~FrameRateTest() override { DeviceInfo::Reset(); }
  void Device(int memoryMb, float refreshHz) {
    DeviceInfo::Modify([&](engine::DeviceProfile& p) {
      p.systemMemorySize = memoryMb;
      p.refreshRate = refreshHz;
    });
  }
  // The override is set before the frame in which the manager starts. 0 means that there is none
  // and the tier decides.
  void StartManager(int manual = 0) {
    auto* m = world().CreateObject("FrameRate")->AddComponent<AutoFrameRateManager>();
    m->manualTargetFrameRate = manual;
    Frames(1);
  }
};

// The upper limits belong to the lower tier: 2048, 3072 and 6144 MB are still LowEnd, MidRange and
// HighEnd. The final rate is the smaller of the recommendation and the refresh rate, so Ultra on
// 60 Hz gives min(90, 60) = 60. A refresh rate of 0 or less is ignored, and 59.94 Hz counts as 60,
// not 59.
TEST_F(FrameRateTest, TiersByMemoryClampedToTheRefreshRate) {
  struct Case {
    int memory;
    float refresh;
    Tier tier;
    int recommended, final;
  } cases[] = {
      {1024, 60, Tier::LowEnd, 30, 30},      {2048, 60, Tier::LowEnd, 30, 30},
      {2049, 60, Tier::MidRange, 45, 45},    {3072, 60, Tier::MidRange, 45, 45},
      {3073, 60, Tier::HighEnd, 60, 60},     {6144, 90, Tier::HighEnd, 60, 60},
      {6145, 60, Tier::Ultra, 90, 60},       {12288, 120, Tier::Ultra, 90, 90},
      {12288, 0, Tier::Ultra, 90, 90},       {4096, -1, Tier::HighEnd, 60, 60},  // unknown refresh
      {3073, 59.94f, Tier::HighEnd, 60, 60},
  };
  for (const Case& c : cases) {
    Device(c.memory, c.refresh);
    // Set to 1 for each row, so the 0 expected below must come from the manager.
    Application::SetVSyncCount(1);
    log_.Clear();
    StartManager();
    EXPECT_EQ(AutoFrameRateManager::GetDeviceTier(), c.tier) << c.memory;
    EXPECT_EQ(Application::targetFrameRate(), c.final) << c.memory << " MB " << c.refresh << " Hz";
    EXPECT_EQ(Application::vSyncCount(), 0);
    EXPECT_TRUE(log_.Contains(
        std::string("[AutoFrameRate] Device Tier: ") + AutoFrameRateManager::TierName(c.tier) +
        ", Recommended: " + std::to_string(c.recommended) + ", Final: " + std::to_string(c.final)))
        << c.memory;
  }
  // Values outside the enum fall back to the lowest rate, 30.
  EXPECT_EQ(AutoFrameRateManager::GetFrameRateForTier(static_cast<Tier>(7)), 30);
  EXPECT_EQ(AutoFrameRateManager::GetFrameRateForTier(static_cast<Tier>(-1)), 30);
}

TEST_F(FrameRateTest, UltraOnSixtyHertzLogsNinetyRecommendedAndSixtyFinal) {
  Device(7680, 60);
  StartManager();
  EXPECT_TRUE(log_.Contains(
      "[AutoFrameRate] Device Tier: Ultra, Recommended: 90, Final: 60, Screen Refresh: 60Hz"));
}

// The log keeps the requested 120 while the applied rate is 60. This device is in the Ultra tier,
// which would normally store shadows and 60 FPS; with an override neither key may be written.
TEST_F(FrameRateTest, TheManualOverrideIsClampedLoggedAsSetAndLeavesSettingsAlone) {
  Device(7680, 60);
  StartManager(120);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_TRUE(
      log_.Contains("[AutoFrameRate] Manual override: 120 FPS (clamped to display refresh)"));
  EXPECT_FALSE(engine::Preferences::HasKey(SettingsPanel::kShadowsKey));
  EXPECT_FALSE(engine::Preferences::HasKey(SettingsPanel::kTargetFpsKey));
}

// What counts is whether a key is stored, not its value. Shadows set to false and 30 FPS are
// choices too, and must survive a later start on a stronger device in a new world.
TEST_F(FrameRateTest, UpperTiersStoreShadowsAndSixtyOnlyWhenThePlayerHasNoChoiceStored) {
  Device(2048, 60);  // low end stores nothing
  StartManager();
  EXPECT_FALSE(engine::Preferences::HasKey(SettingsPanel::kShadowsKey));

  Device(4096, 60);
  StartManager();
  EXPECT_TRUE(SettingsPanel::AreShadowsOn());
  EXPECT_EQ(SettingsPanel::TargetFps(), 60);

  SettingsPanel::SetAreShadowsOn(false);  // the player's choice
  SettingsPanel::SetTargetFps(30);
  NextWorld();
  Device(7680, 60);
  StartManager();
  EXPECT_FALSE(SettingsPanel::AreShadowsOn());
  EXPECT_EQ(SettingsPanel::TargetFps(), 30);
}

class HeapPacingTest : public test::GameTest {
 protected:
  static constexpr int64_t MiB = 1 << 20;
  // Sets the heap before the component is added, because the first threshold is computed from the
  // size found at start. The manager does nothing until the caller runs a frame.
  GarbageMemoryManager* Start(int64_t usedAtStart) {
    ManagedHeap::SetUsedSize(usedAtStart);
    ManagedHeap::SetLiveSize(usedAtStart);
    auto* m = world().CreateObject("Heap")->AddComponent<GarbageMemoryManager>();
    return m;
  }
};

// Starting at 20 MiB, the first step is due at 28 MiB, then at 36, 44 and so on. Since the steps
// free nothing here, the heap grows evenly and the number of steps can be calculated from the
// growth.
TEST_F(HeapPacingTest, AStepEveryEightMebibytesOfGrowthWithTheSliceInNanosecondsUnchanged) {
  ManagedHeap::SetIncrementalTimeSliceNanoseconds(3'000'000);
  ManagedHeap::SetCollectBytesPerNanosecond(0);  // steps free nothing: pure growth
  ManagedHeap::SetGrowthPerFrame(0);
  GarbageMemoryManager* m = Start(20 * MiB);
  Frames(1);
  EXPECT_EQ(ManagedHeap::mode(), engine::GcMode::Disabled);
  EXPECT_EQ(m->nextCollectAt, 28 * MiB) << "armed at start";
  EXPECT_EQ(ManagedHeap::counters().incrementalCalls, 0) << "no step on the first frame";

  // 1 MiB a frame for 40 frames: one step at each 8 MiB crossing, from where the step ran.
  ManagedHeap::SetGrowthPerFrame(MiB);
  int steps = 0;
  for (int f = 0; f < 40; ++f) {
    Frames(1);
    steps = ManagedHeap::counters().incrementalCalls;
  }
  const int64_t grown = m->lastFrameMemory - 20 * MiB;
  ASSERT_GE(grown, 39 * MiB);
  // Whole-number division counts the completed 8 MiB stretches: growth of 39 MiB gives 4 steps and
  // 40 MiB gives 5. Using the size the manager last saw avoids depending on whether the heap grows
  // before or after it in a frame.
  EXPECT_EQ(steps, grown / (8 * MiB));
  // Each step must pass the configured 3,000,000 ns on as it is. A conversion to another unit on
  // the way would change this total.
  EXPECT_EQ(ManagedHeap::counters().incrementalNanoseconds,
            static_cast<uint64_t>(steps) * 3'000'000u);
  EXPECT_EQ(ManagedHeap::counters().youngestCalls, 0);
}

// The collection reacts to the crossing, not to the level. 128 MiB exactly does not count as
// above, staying above does not repeat it, and only a fall below, here to 120 MiB, allows 129 MiB
// to trigger it again.
TEST_F(HeapPacingTest, TheYoungestCollectionRunsOncePerCrossingOf128MiB) {
  ManagedHeap::SetGrowthPerFrame(0);
  GarbageMemoryManager* m = Start(100 * MiB);
  Frames(1);
  struct Step {
    int64_t used;
    int youngest;
  } steps[] = {
      {GarbageMemoryManager::kHighWater, 0},      // exactly 128 MiB: not above
      {GarbageMemoryManager::kHighWater + 1, 1},  // one byte more
      {140 * MiB, 1},                             // still above: not again
      {150 * MiB, 1},
      {120 * MiB, 1},  // back below
      {129 * MiB, 2},  // a new crossing
  };
  for (const Step& s : steps) {
    ManagedHeap::SetUsedSize(s.used);
    Frames(1);
    EXPECT_EQ(ManagedHeap::counters().youngestCalls, s.youngest) << s.used;
    EXPECT_EQ(m->lastFrameMemory, s.used);
  }
}

// The start at 60 MiB sets the threshold at 68. After the fall to 40 MiB it must come down to 48,
// or the heap could grow by 28 MiB before the next step.
TEST_F(HeapPacingTest, AShrinkingHeapArmsTheNextStepFromWhereItFell) {
  ManagedHeap::SetGrowthPerFrame(0);
  GarbageMemoryManager* m = Start(60 * MiB);
  Frames(1);
  ManagedHeap::SetUsedSize(40 * MiB);
  Frames(1);
  EXPECT_EQ(m->nextCollectAt, 48 * MiB);
  ManagedHeap::SetUsedSize(47 * MiB);
  Frames(1);
  EXPECT_EQ(ManagedHeap::counters().incrementalCalls, 0);
  // Reaching the threshold exactly is enough for a step, unlike the high-water mark, which must be
  // exceeded. The next one is then due at 48 + 8 = 56 MiB.
  ManagedHeap::SetUsedSize(48 * MiB);
  Frames(1);
  EXPECT_EQ(ManagedHeap::counters().incrementalCalls, 1);
  EXPECT_EQ(m->nextCollectAt, 56 * MiB);
}

}  // namespace
}  // namespace woodyard
