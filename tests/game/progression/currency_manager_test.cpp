// CurrencyManager: the region's amount, the debounced save and its flush on pause and quit,
// saturating additions, and the cash counter.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/process_reset.h"
#include "engine/core/time.h"
#include "engine/storage/save_file.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/progression/cash_bar.h"
#include "game/progression/currency_manager.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

using engine::SaveFile;

// Counts change events in a region started on demand. OnCashUpdated is static and outlives the
// fixture, so the listener, which captures this, is registered with an owner and removed in the
// destructor.
class CurrencyManagerTest : public test::GameTest {
 protected:
  CurrencyManagerTest() {
    CurrencyManager::OnCashUpdated.Add([this] { ++events; }, this);
  }
  ~CurrencyManagerTest() override { CurrencyManager::OnCashUpdated.RemoveOwner(this); }

  // Saved amounts must be written before this call, because the manager reads its key, the prefix
  // followed by "Cash", while starting in the frame run here.
  CurrencyManager* StartRegion(const char* prefix = "R1") {
    engine::GameObject* managers = world().CreateObject("Managers");
    managers->AddComponent<GameManager>()->saveKeyPrefix = prefix;
    manager = managers->AddComponent<CurrencyManager>();
    Frames(1);
    return manager;
  }

  CurrencyManager* manager = nullptr;
  int events = 0;
};

TEST_F(CurrencyManagerTest, ARegionWithoutASavedAmountStartsWithSixtyAndRaisesNothing) {
  EXPECT_EQ(CurrencyManager::Cash(), 0);  // process start
  StartRegion();
  EXPECT_EQ(CurrencyManager::Cash(), 60);
  EXPECT_EQ(events, 0);
  // Twice the half-second save delay: the starting 60 is not scheduled for saving, so the key
  // stays absent until a real change.
  Seconds(1);
  EXPECT_FALSE(SaveFile::KeyExists("R1Cash"));
}

TEST_F(CurrencyManagerTest, TheSavedAmountIsReadUnderTheRegionPrefix) {
  SaveFile::Save("R1Cash", 250);
  SaveFile::Save("R2Cash", 7);
  StartRegion("R2");
  EXPECT_EQ(CurrencyManager::Cash(), 7);
}

TEST_F(CurrencyManagerTest, ABurstOfChangesIsWrittenOnceHalfASecondAfterTheLast) {
  StartRegion();
  for (int i = 1; i <= 3; ++i) {
    CurrencyManager::AddCash(10);
    // The third check comes 0.6 s after the first change but 0.2 s after the latest. A countdown
    // that was not restarted by each change would have written by then.
    Seconds(0.2f);
    EXPECT_FALSE(SaveFile::KeyExists("R1Cash")) << "after landing " << i;
  }
  EXPECT_EQ(events, 3);
  Seconds(0.25f);  // 0.45 s after the third
  EXPECT_FALSE(SaveFile::KeyExists("R1Cash"));
  Seconds(0.1f);
  // Now 0.55 s after the third landing: 60 + 3 x 10 = 90.
  EXPECT_EQ(SaveFile::Load("R1Cash", -1), 90);
  EXPECT_LE(manager->saveCashTimer, 0.0f);

  // Nothing more is written until the next change.
  SaveFile::Save("R1Cash", -1);
  // The -1 stored above is a marker; a repeated write of 90 would replace it.
  Seconds(1);
  EXPECT_EQ(SaveFile::Load("R1Cash", 0), -1);
}

TEST_F(CurrencyManagerTest, SettingTheSameAmountRaisesNothingAndSchedulesNoSave) {
  StartRegion();
  // 60 is the amount already loaded, so this is no change, and the timer keeps its idle value of
  // -1.
  CurrencyManager::SetCash(60);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(manager->saveCashTimer, -1.0f);
}

TEST_F(CurrencyManagerTest, TheCountdownRunsOnGameTime) {
  StartRegion();
  CurrencyManager::SetCash(75);
  engine::Time::SetTimeScale(0);
  // Four times the delay in real time, yet the countdown does not move at time scale 0. The full
  // half second is still to run after the scale returns to 1.
  Seconds(2);
  EXPECT_FALSE(SaveFile::KeyExists("R1Cash"));
  engine::Time::SetTimeScale(1);
  Seconds(0.55f);
  EXPECT_EQ(SaveFile::Load("R1Cash", -1), 75);
}

TEST_F(CurrencyManagerTest, APendingSaveIsWrittenWhenTheApplicationPausesOrQuits) {
  StartRegion();
  // Nothing pending: a pause writes nothing.
  world().SendApplicationPause(true);
  world().SendApplicationPause(false);
  EXPECT_FALSE(SaveFile::KeyExists("R1Cash"));

  CurrencyManager::SetCash(80);
  Seconds(0.1f);
  world().SendApplicationPause(true);
  EXPECT_EQ(SaveFile::Load("R1Cash", -1), 80);
  // The flush also puts the timer back to idle, so the countdown does not write the same amount
  // again later.
  EXPECT_EQ(manager->saveCashTimer, -1.0f);

  CurrencyManager::SetCash(95);
  // No frame runs between the change and the quit, so the write can come from the quit alone.
  world().Quit();
  EXPECT_EQ(SaveFile::Load("R1Cash", -1), 95);
}

TEST_F(CurrencyManagerTest, AdditionsSaturateAtTheIntRangeButHaveNoFloor) {
  // INT_MIN + INT_MAX is -1, which fits and must not be clamped. No region is started in this
  // test: the amount is static and changes without a manager.
  const struct {
    int start;
    int add;
    int result;
  } cases[] = {
      {10, 5, 15},
      {10, -30, -20},  // callers test affordability; the amount itself may go negative
      {INT_MAX - 5, 10, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN + 5, -10, INT_MIN},
      {INT_MIN, INT_MAX, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.start, c.add), c.result) << c.start << " + " << c.add;
    CurrencyManager::SetCash(c.start);
    CurrencyManager::AddCash(c.add);
    EXPECT_EQ(CurrencyManager::Cash(), c.result) << c.start << " + " << c.add;
  }
  // Already at the ceiling, adding more is no change at all.
  CurrencyManager::SetCash(INT_MAX);
  // The rows and the SetCash above raised events of their own, so the count starts afresh for the
  // one addition under test.
  events = 0;
  CurrencyManager::AddCash(1);
  EXPECT_EQ(events, 0);
}

TEST_F(CurrencyManagerTest, ANewProcessStartsWithNoCashAndNoListeners) {
  StartRegion();
  CurrencyManager::SetCash(500);
  engine::ProcessReset::RunAll();
  // Back to 0, not 60: the sixty belongs to a region's start. The fixture's own listener is
  // dropped as well, which leaves its destructor nothing to remove.
  EXPECT_EQ(CurrencyManager::Cash(), 0);
  EXPECT_TRUE(CurrencyManager::OnCashUpdated.Empty());
}

class CashBarTest : public CurrencyManagerTest {
 protected:
  CashBar* MakeBar() {
    engine::GameObject* object = world().CreateObject("CashBar");
    text = object->AddComponent<engine::Text>();
    CashBar* bar = object->AddComponent<CashBar>();
    bar->cashText = text;
    return bar;
  }
  engine::Text* text = nullptr;
};

TEST_F(CashBarTest, TheCounterShowsTheLoadedAmountATenthOfARealSecondAfterStart) {
  // Scale 0 shows that the bar's wait runs on real time, unlike the save countdown, so a game
  // paused at start still shows its cash.
  for (float scale : {1.0f, 0.0f}) {
    NextWorld();
    engine::Time::SetTimeScale(scale);
    MakeBar();
    StartRegion();  // the bar starts in the same frame
    EXPECT_EQ(text->text, "") << "time scale " << scale;
    Seconds(0.05f);
    EXPECT_EQ(text->text, "") << "time scale " << scale;
    // 0.11 s after the starting frame, just past the tenth; the check before it was at 0.05 s.
    Seconds(0.06f);
    EXPECT_EQ(text->text, "60") << "time scale " << scale;
  }
}

TEST_F(CashBarTest, EveryChangeIsShownInPlainDigits) {
  MakeBar();
  StartRegion();
  CurrencyManager::SetCash(-45);
  // The change event updates the text within the call, without waiting for the bar's first tenth
  // of a second.
  EXPECT_EQ(text->text, "-45");
  CurrencyManager::AddCash(1045);
  EXPECT_EQ(text->text, "1000");
}

TEST_F(CashBarTest, ABarEnabledAgainFollowsChangesAgain) {
  CashBar* bar = MakeBar();
  StartRegion();
  Seconds(0.15f);
  ASSERT_EQ(text->text, "60");
  bar->SetEnabled(false);
  CurrencyManager::SetCash(70);
  EXPECT_EQ(text->text, "60");

  bar->SetEnabled(true);
  EXPECT_EQ(text->text, "70");  // catches up with what it missed
  CurrencyManager::SetCash(71);
  EXPECT_EQ(text->text, "71");
  // One more round trip: disabling must give the listener back before enabling adds it, or the
  // count below would exceed 3.
  bar->SetEnabled(false);
  bar->SetEnabled(true);
  EXPECT_EQ(CurrencyManager::OnCashUpdated.Count(), 3);  // manager, bar, this test: no duplicate
}

}  // namespace
}  // namespace woodyard
