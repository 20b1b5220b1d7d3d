// HapticFeedbackManager: one persistent instance, later duplicates destroy themselves, and every
// tap but Cancel is gated by the vibration setting.
#include <gtest/gtest.h>

#include <functional>

#include "engine/device/vibration.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/core/settings_panel.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

using engine::Vibration;
using engine::VibrationKind;

// The static taps are called directly and the counters of engine::Vibration show which of them
// reached the device layer. Only the first test creates a manager, so the others also show that
// the taps work without an instance. The fixture's process reset gives each test a fresh start,
// which the first one checks before it adds the manager.
class HapticFeedbackManagerTest : public test::GameTest {};

TEST_F(HapticFeedbackManagerTest, TheFirstInstanceSurvivesSceneChangesAndADuplicateDestroysItself) {
  EXPECT_FALSE(Vibration::initialized());
  engine::GameObject* first = world().CreateObject("Haptics");
  first->AddComponent<HapticFeedbackManager>();
  EXPECT_TRUE(Vibration::initialized());

  world().ResetActiveScene("GamePlayEnv2", 3);
  ASSERT_TRUE(first->IsAlive());
  engine::GameObject* duplicate = world().CreateObject("Haptics");
  duplicate->AddComponent<HapticFeedbackManager>();
  // The duplicate is dead as soon as AddComponent returns. It is looked at before the next frame,
  // and only the first object is used after that.
  EXPECT_FALSE(duplicate->IsAlive());
  Frames(1);
  // Both objects had the same name, so the lookup shows which one is left.
  EXPECT_EQ(world().FindObject("Haptics"), first);
  EXPECT_EQ(HapticFeedbackManager::Instance.get(), first->GetComponent<HapticFeedbackManager>());

  HapticFeedbackManager::TapPopVibrate();
  EXPECT_EQ(Vibration::Count(VibrationKind::Pop), 1);
}

TEST_F(HapticFeedbackManagerTest, TapsFollowTheSettingOnEveryCallCancelIsNeverGated) {
  const struct {
    const char* name;
    std::function<void()> call;
    VibrationKind kind;
    bool gated;
  } taps[] = {
      {"pop", HapticFeedbackManager::TapPopVibrate, VibrationKind::Pop, true},
      {"peek", HapticFeedbackManager::TapPeekVibrate, VibrationKind::Peek, true},
      {"nope", HapticFeedbackManager::TapNopeVibrate, VibrationKind::Nope, true},
      {"time", [] { HapticFeedbackManager::VibrateForTime(200); }, VibrationKind::Duration, true},
      {"cancel", HapticFeedbackManager::CancelVibrate, VibrationKind::Cancel, false},
  };
  for (const auto& tap : taps) {
    // Clears the counts, so each row starts from 0 whatever the row before it did.
    Vibration::Reset();
    SettingsPanel::SetIsVibrationOn(false);
    tap.call();
    // While off, a gated tap stays at 0 and Cancel reaches 1. The call while on adds one to each,
    // giving 1 and 2 below.
    EXPECT_EQ(Vibration::Count(tap.kind), tap.gated ? 0 : 1) << tap.name << " while off";
    SettingsPanel::SetIsVibrationOn(true);
    tap.call();
    EXPECT_EQ(Vibration::Count(tap.kind), tap.gated ? 1 : 2) << tap.name << " while on";
  }
}

TEST_F(HapticFeedbackManagerTest, SwitchingOffDoesNotStopARunningVibration) {
  HapticFeedbackManager::VibrateForTime(1000);
  SettingsPanel::SetIsVibrationOn(false);
  // Half a second of stepped time.
  Frames(30);
  EXPECT_TRUE(Vibration::isVibrating());
  HapticFeedbackManager::VibrateForTime(1000);
  // The count of 1 is from the first call; the second came while the setting was off.
  EXPECT_EQ(Vibration::Count(VibrationKind::Duration), 1);
}

}  // namespace
}  // namespace woodyard
