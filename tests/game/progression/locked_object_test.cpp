// Locks: the per-region keys and the start step, the pay pad's payment, the unlock button and
// the area panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/movement_input.h"
#include "game/core/sound_manager.h"
#include "game/production/inventory.h"
#include "game/progression/area_unlock_manager.h"
#include "game/progression/currency_manager.h"
#include "game/progression/locked_object.h"
#include "game/progression/player_level_manager.h"
#include "game/progression/task_manager.h"
#include "game/progression/unlock_progress_trigger_pad.h"
#include "game/ui/area_unlock_panel.h"
#include "game/ui/priced_object_unlock_button.h"
#include "tests/game/progression/progression_test_support.h"

namespace woodyard {
namespace {

// The game's saves: held for one commit at the end of each frame.
class FrameCommits {
 public:
  // Batching is a static switch of the save file, so it is tied to this object's lifetime; a
  // failed ASSERT that leaves the test early still turns it off.
  FrameCommits() { engine::SaveFile::SetBatching(true); }
  ~FrameCommits() { engine::SaveFile::SetBatching(false); }
  // A copy would switch batching off when it was destroyed, while the first object was still in
  // use.
  FrameCommits(const FrameCommits&) = delete;
  FrameCommits& operator=(const FrameCommits&) = delete;
};

// Adds sound, cash and lock building to the progression fixture. The region prefix is R1, so a
// lock's keys are "R1" + id for its state and "R1" + id + "paid" for its payment.
class LockTest : public test::ProgressionTest {
 protected:
  LockTest() {
    // The audio log is static; sounds from an earlier test would otherwise be counted here.
    engine::AudioLog::Clear();
    auto* source = managers->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* sound = managers->AddComponent<SoundManager>();
    sound->sfxAudioSource = source;
    sound->buttonSound = engine::AudioClipRef("click");
    currency = managers->AddComponent<CurrencyManager>();
  }

  // A lock with one object it shows, one it hides and one it hides only at a later start.
  PricedLockedObject* MakeLock(const std::string& id, int price) {
    // Each call points shown, hidden and hiddenAtStart at the newest lock's objects, so after two
    // calls they belong to the second. The unlocks counter is shared by the locks made here.
    engine::GameObject* object = world().CreateObject("Lock" + id);
    shown = world().CreateObject(id + "Area");
    shown->SetActive(false);
    hidden = world().CreateObject(id + "Fence");
    hiddenAtStart = world().CreateObject(id + "Sign");
    auto* lock = object->AddComponent<PricedLockedObject>();
    lock->id = id;
    lock->price = price;
    lock->unlockName = id + " grove";
    lock->objectsToEnable = {shown};
    lock->objectsToDisable = {hidden};
    lock->objectsToDisableOnStartIfLock = {hiddenAtStart};
    lock->unlockSound = engine::AudioClipRef("unlock");
    lock->onUnlock.AddListener([this] { ++unlocks; });
    return lock;
  }
  // Call it once the scene is built and before the world's first frame, since the currency manager
  // reads R1Cash as it starts. Later changes in a test go through SetCash.
  void StartWithCash(int cash) {
    engine::SaveFile::Save("R1Cash", cash);
    Frames(1);
  }

  CurrencyManager* currency = nullptr;
  engine::GameObject* shown = nullptr;
  engine::GameObject* hidden = nullptr;
  engine::GameObject* hiddenAtStart = nullptr;
  int unlocks = 0;
};

TEST_F(LockTest, ALockIsSavedUnderItsRegionKeys) {
  PricedLockedObject* lock = MakeLock("Gate", 50);
  StartWithCash(0);
  EXPECT_TRUE(lock->Locked()) << "no saved value reads as locked";
  EXPECT_FALSE(shown->activeSelf());
  lock->SetPaid(20);
  EXPECT_EQ(engine::SaveFile::Load("R1Gatepaid", -1), 20);
  lock->Unlock();
  // The default of true means locked, so false can only come from a value that Unlock wrote.
  EXPECT_FALSE(engine::SaveFile::Load("R1Gate", true));
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(engine::AudioLog::Count("unlock"), 1);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(hiddenAtStart->activeSelf()) << "a live unlock leaves it";
  EXPECT_EQ(lock->Paid(), 20) << "unlocking does not reset the payment";

  // Another region's lock of the same id is its own.
  NextWorld();
  world().CreateObject("Managers")->AddComponent<GameManager>()->saveKeyPrefix = "R2";
  PricedLockedObject* other = MakeLock("Gate", 50);
  // The saves outlive the world: R1Gate is still stored as open with 20 paid. A lock that ignored
  // the prefix would read those values here.
  Frames(1);
  EXPECT_TRUE(other->Locked());
  EXPECT_EQ(other->Paid(), 0);
}

TEST_F(LockTest, AnOpenLockIsAppliedSilentlyAtTheNextStart) {
  // The open state is stored before the lock starts. Its start then applies the object changes,
  // including the sign that a live unlock leaves alone, without the event or the sound.
  engine::SaveFile::Save("R1Gate", false);
  MakeLock("Gate", 50);
  StartWithCash(0);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(hiddenAtStart->activeSelf());
  EXPECT_EQ(unlocks, 0);
  EXPECT_EQ(engine::AudioLog::Count("unlock"), 0);
}

// ---- the pay pad ----

class PayPadTest : public LockTest {
 protected:
  // Builds a worker who can pay, a lock at 100 and a pad with its three displays. The tests call
  // the pad's trigger methods directly with the worker's capsule, so no physics overlap is needed.
  PayPadTest() {
    world().BeginBatch();
    worker = world().CreateObject("Player");
    worker->tag = "Player";
    capsule = worker->AddComponent<engine::CapsuleCollider>();
    input = worker->AddComponent<MovementInput>();
    worker->AddComponent<Inventory>();
    world().EndBatch();
    lock = MakeLock("Grove", 100);
    engine::GameObject* padObject = world().CreateObject("Pad");
    padObject->AddComponent<engine::BoxCollider>()->isTrigger = true;
    pad = padObject->AddComponent<UnlockProgressTriggerPad>();
    pad->playerTag = "Player";
    pad->lockedObject = lock;
    fill = world().CreateObject("Fill")->AddComponent<engine::Image>();
    price = world().CreateObject("Price")->AddComponent<engine::Text>();
    name = world().CreateObject("Name")->AddComponent<engine::Text>();
    pad->fillerImg = fill;
    pad->priceText = price;
    pad->unlockNameText = name;
  }
  // The value stays on the stick until the next call, so a test can keep the worker walking across
  // many frames.
  void Stick(engine::Vec2 value) {
    world().Service<engine::InputSystem>().SetControlValue(engine::InputActionMap::kLeftStickPath,
                                                           value);
  }

  engine::GameObject* worker = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  MovementInput* input = nullptr;
  PricedLockedObject* lock = nullptr;
  UnlockProgressTriggerPad* pad = nullptr;
  engine::Image* fill = nullptr;
  engine::Text* price = nullptr;
  engine::Text* name = nullptr;
};

TEST_F(PayPadTest, StandingStillPaysTheWholePriceOverTwoSeconds) {
  StartWithCash(500);
  EXPECT_EQ(price->text, "100");
  EXPECT_EQ(name->text, "Grove grove");
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
  pad->OnTriggerEnter(*capsule);
  Seconds(1.0f);
  // Half of the two seconds buys about half of 100. The tolerance of 1 covers the share already
  // paid inside OnTriggerEnter, before the first of these frames.
  EXPECT_NEAR(lock->Paid(), 50, 1);
  // Cash and payment move together at any point, not just at the end.
  EXPECT_EQ(CurrencyManager::Cash(), 500 - lock->Paid());
  EXPECT_TRUE(lock->Locked());
  Seconds(1.05f);
  EXPECT_EQ(lock->Paid(), 100);
  EXPECT_EQ(CurrencyManager::Cash(), 400);
  EXPECT_FALSE(lock->Locked());
  EXPECT_EQ(unlocks, 1);
  // The text shows what is left to pay, while the fill shows the part already paid.
  EXPECT_EQ(price->text, "0");
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
  EXPECT_FALSE(pad->IsPaying());
  // The worker is still on the pad, so this second would show a further charge or a second unlock.
  Seconds(1.0f);
  EXPECT_EQ(unlocks, 1) << "an open lock is not unlocked again";
  EXPECT_EQ(engine::AudioLog::Count("unlock"), 1);
  EXPECT_EQ(CurrencyManager::Cash(), 400);
}

TEST_F(PayPadTest, EachFrameRoundsTheElapsedShareHalfToEven) {
  // Frames of 1/64 s and a 1/16 s price time make every share exact: 1.5, 3, 4.5, 6.
  lock->price = 6;
  // Four frames cover the price, and the running total is what gets rounded: 1.5 gives 2, 3 stays,
  // 4.5 gives 4 and 6 ends it. Rounding halves up would give 5 in the third place.
  pad->unlockDuration = 1.0f / 16.0f;
  engine::SaveFile::Save("R1Cash", 50);
  // Starts the managers with a 1/64 s frame, so that the share paid inside OnTriggerEnter uses
  // that length. StartWithCash would run a frame of the usual length instead.
  world().Step(1.0f / 64.0f);
  std::vector<int> paid;
  pad->OnTriggerEnter(*capsule);
  paid.push_back(lock->Paid());
  for (int i = 0; i < 3; ++i) {
    world().Step(1.0f / 64.0f);
    paid.push_back(lock->Paid());
  }
  EXPECT_EQ(paid, (std::vector<int>{2, 3, 4, 6}));
  EXPECT_EQ(CurrencyManager::Cash(), 44);
}

TEST_F(PayPadTest, CashRunningOutKeepsThePartPaidAndTheNextPaymentResumesFromIt) {
  StartWithCash(30);
  pad->OnTriggerEnter(*capsule);
  Seconds(1.0f);
  // The 30 runs out at about 0.6 s; the rest of the second adds nothing and does not push the cash
  // below zero.
  EXPECT_EQ(lock->Paid(), 30);
  EXPECT_EQ(CurrencyManager::Cash(), 0);
  EXPECT_EQ(engine::SaveFile::Load("R1Grovepaid", -1), 30);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.3f);
  EXPECT_EQ(price->text, "70");
  EXPECT_TRUE(lock->Locked());

  // Resumes at 0.6 s of the 2 s: the first frame's share is round((0.6 + 1/60) / 2 x 100).
  CurrencyManager::SetCash(1000);
  // (0.6 + 0.0167) / 2 x 100 is 30.8, which rounds to 31. The worker never left the pad, so new
  // cash alone is enough to resume.
  Frames(1);
  EXPECT_EQ(lock->Paid(), 31);
  // More than the 1.4 s still to run. Only the remaining 70 is taken from the 1000.
  Seconds(1.5f);
  EXPECT_FALSE(lock->Locked());
  EXPECT_EQ(CurrencyManager::Cash(), 930);
}

TEST_F(PayPadTest, PaymentFreezesWhenTheWorkerLeavesOrTimeStops) {
  StartWithCash(500);
  pad->OnTriggerEnter(*capsule);
  Seconds(0.5f);
  const int paid = lock->Paid();
  EXPECT_GT(paid, 0);
  // The payment advances on game time, so a stopped clock holds it even with the worker standing
  // on the pad.
  engine::Time::SetTimeScale(0);
  Seconds(1.0f);
  EXPECT_EQ(lock->Paid(), paid) << "time scale 0";
  engine::Time::SetTimeScale(1);
  pad->OnTriggerExit(*capsule);
  EXPECT_FALSE(pad->IsPaying());
  const int atExit = lock->Paid();
  Seconds(1.0f);
  EXPECT_EQ(lock->Paid(), atExit);
  EXPECT_EQ(CurrencyManager::Cash(), 500 - atExit);
}

TEST_F(PayPadTest, OnlyAWorkerStandingStillStartsPaying) {
  StartWithCash(500);
  Stick({0, 1});
  // One frame lets the stick reach the movement input, so the worker is already walking when he
  // enters.
  Frames(1);
  pad->OnTriggerEnter(*capsule);
  Seconds(0.5f);
  EXPECT_EQ(lock->Paid(), 0) << "walking across pays nothing";
  // Stopping inside the pad starts the payment without a new OnTriggerEnter, so the pad must go on
  // watching a worker who walked in.
  Stick({0, 0});
  Seconds(0.5f);
  const int paid = lock->Paid();
  EXPECT_GT(paid, 0);
  // Standing still is a condition for starting; a payment under way goes on while the worker moves
  // within the pad.
  Stick({1, 0});
  Seconds(0.5f);
  EXPECT_GT(lock->Paid(), paid) << "walking on inside does not stop it";
}

TEST_F(PayPadTest, AColliderWithoutInventoryOrInputNeverPays) {
  StartWithCash(500);
  for (bool withInventory : {false, true}) {
    engine::GameObject* other = world().CreateObject("Stranger");
    // The tag matches, so the refusal comes from the missing component and not from the tag check.
    other->tag = "Player";
    auto* collider = other->AddComponent<engine::CapsuleCollider>();
    if (withInventory)
      other->AddComponent<Inventory>();
    else
      other->AddComponent<MovementInput>();
    pad->OnTriggerEnter(*collider);
    Seconds(0.5f);
    // Takes this stranger off the pad before the next one enters.
    pad->OnTriggerExit(*collider);
    EXPECT_EQ(lock->Paid(), 0) << (withInventory ? "without input" : "without inventory");
  }
}

TEST_F(PayPadTest, NothingToPayUnlocksWithoutTakingCash) {
  const struct {
    const char* what;
    int price, savedPaid, cash;
  } cases[] = {
      {"price 0", 0, 0, 0},
      {"paid but still locked", 40, 40, 0},
      {"price lowered below the payment", 40, 60, 10},
  };
  for (const auto& c : cases) {
    NextWorld();
    // The fixture lives through all rows, so its counter has to be cleared for each.
    unlocks = 0;
    // NextWorld leaves behind the scene built by the fixture, including its worker, lock and pad,
    // so each row builds its own and uses those.
    managers = world().CreateObject("Managers");
    managers->AddComponent<GameManager>()->saveKeyPrefix = "R1";
    managers->AddComponent<CurrencyManager>();
    // Saves survive the change of world; without this the R1Gate opened by the previous row would
    // load as already open.
    engine::SaveFile::DeleteAll();
    engine::SaveFile::Save("R1Gatepaid", c.savedPaid);
    PricedLockedObject* gate = MakeLock("Gate", c.price);
    engine::GameObject* worker2 = world().CreateObject("Player");
    worker2->tag = "Player";
    auto* collider = worker2->AddComponent<engine::CapsuleCollider>();
    worker2->AddComponent<MovementInput>();
    worker2->AddComponent<Inventory>();
    auto* gatePad = world().CreateObject("Pad")->AddComponent<UnlockProgressTriggerPad>();
    gatePad->playerTag = "Player";
    gatePad->lockedObject = gate;
    gatePad->fillerImg = world().CreateObject("Fill")->AddComponent<engine::Image>();
    StartWithCash(c.cash);
    // With a price of 0 there is no paid share to work out, and the bar is expected to be full
    // from the start.
    if (c.price == 0) {
      EXPECT_FLOAT_EQ(gatePad->fillerImg->fillAmount, 1.0f) << c.what;
    }
    gatePad->OnTriggerEnter(*collider);
    Frames(2);
    EXPECT_FALSE(gate->Locked()) << c.what;
    EXPECT_EQ(unlocks, 1) << c.what;
    // The cash is unchanged in both directions: the row with 60 paid on a price of 40 gets no 20
    // back.
    EXPECT_EQ(CurrencyManager::Cash(), c.cash) << c.what;
  }
}

TEST_F(PayPadTest, EachPaymentCommitsWithTheCashItTook) {
  // Declared before the first save, so the starting amount goes through the frame commits as well.
  FrameCommits commits;
  StartWithCash(500);
  pad->OnTriggerEnter(*capsule);
  // 20 frames are about a third of a second, less than the half-second cash delay, so a correct
  // sum on disk cannot come from the countdown.
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    // A frame must end with its saves committed. Otherwise the payment could be stored without the
    // cash it took, or the other way round.
    ASSERT_FALSE(engine::SaveFile::HasUncommitted());
    // Not the cash's half-second countdown: the payment's own commit.
    EXPECT_EQ(engine::SaveFile::Load("R1Cash", -1) + engine::SaveFile::Load("R1Grovepaid", -1), 500)
        << "frame " << frame;
  }
  EXPECT_GT(lock->Paid(), 0);
}

TEST_F(PayPadTest, AZeroDurationPaysAtOnce) {
  pad->unlockDuration = 0;
  StartWithCash(150);
  pad->OnTriggerEnter(*capsule);
  // No frame has run since the enter, so the whole price was taken inside that call; the open
  // state is checked a frame later.
  EXPECT_EQ(lock->Paid(), 100);
  EXPECT_EQ(CurrencyManager::Cash(), 50);
  Frames(1);
  EXPECT_FALSE(lock->Locked());
}

// ---- the unlock button ----

TEST_F(LockTest, TheUnlockButtonTakesTheWholePriceOnce) {
  PricedLockedObject* lock = MakeLock("Mill", 80);
  auto* button = world().CreateObject("Buy")->AddComponent<PricedObjectUnlockButton>();
  button->lockedObject = lock;
  button->priceText = world().CreateObject("BuyPrice")->AddComponent<engine::Text>();
  // A part payment made at the pad. The button still asks for 80, not the 50 that would be left
  // there.
  lock->SetPaid(30);
  // One short of the price. Were the 30 already paid counted, 79 would be enough and the click
  // below would unlock.
  StartWithCash(79);
  EXPECT_EQ(button->priceText->text, "80");
  button->OnClick();
  EXPECT_TRUE(lock->Locked()) << "79 is not enough";
  // A refused click is silent; the click sound belongs to a purchase that goes through.
  EXPECT_EQ(engine::AudioLog::Count("click"), 0);
  CurrencyManager::SetCash(200);
  button->OnClick();
  EXPECT_FALSE(lock->Locked());
  EXPECT_EQ(CurrencyManager::Cash(), 120);
  EXPECT_EQ(lock->Paid(), 30) << "the pad's payment is neither counted nor changed";
  EXPECT_EQ(engine::AudioLog::Count("click"), 1);
  button->OnClick();
  EXPECT_EQ(CurrencyManager::Cash(), 120) << "an open lock is not sold again";
  EXPECT_EQ(unlocks, 1);
}

TEST_F(LockTest, AFreeOrNegativePriceUnlocksWithNoCash) {
  for (int price : {0, -20}) {
    NextWorld();
    managers = world().CreateObject("Managers");
    managers->AddComponent<GameManager>()->saveKeyPrefix = "R1";
    managers->AddComponent<CurrencyManager>();
    // Clears the open state that the previous price left under the same key.
    engine::SaveFile::DeleteAll();
    PricedLockedObject* lock = MakeLock("Shed", price);
    auto* button = world().CreateObject("Buy")->AddComponent<PricedObjectUnlockButton>();
    button->lockedObject = lock;
    button->priceText = world().CreateObject("BuyPrice")->AddComponent<engine::Text>();
    StartWithCash(0);
    EXPECT_EQ(button->priceText->text, "FREE");
    button->OnClick();
    EXPECT_FALSE(lock->Locked()) << "price " << price;
    // With -20 this also shows that a negative price does not pay the player 20.
    EXPECT_EQ(CurrencyManager::Cash(), 0) << "price " << price;
  }
}

// ---- the area panel ----

class AreaPanelTest : public LockTest {
 protected:
  // Two locks offered in the order of areaUnlocks, A at 100 and then B at 300. After the second
  // MakeLock the shown and hidden members refer to B's objects.
  AreaPanelTest() {
    levels = managers->AddComponent<PlayerLevelManager>();
    areas = managers->AddComponent<AreaUnlockManager>();
    tasks = managers->AddComponent<UnlockCountingTasks>();
    a = MakeLock("A", 100);
    b = MakeLock("B", 300);
    areas->areaUnlocks = {a, b};
    engine::GameObject* object = world().CreateObject("AreaPanel");
    panel = object->AddComponent<AreaUnlockPanel>();
    panel->panelUi = world().CreateObject("AreaPanelUi", &object->transform());
    panel->areaName = world().CreateObject("AreaName")->AddComponent<engine::Text>();
    panel->priceText = world().CreateObject("AreaPrice")->AddComponent<engine::Text>();
    panel->priceButton = world().CreateObject("AreaBuy")->AddComponent<engine::Button>();
  }
  // Replaces the task manager's reaction to an area purchase with a counter, so the tests see how
  // often the panel reports one.
  struct UnlockCountingTasks : TaskManager {
    void OnUnlockArea() override { ++unlocked; }
    int unlocked = 0;
  };

  PlayerLevelManager* levels = nullptr;
  AreaUnlockManager* areas = nullptr;
  UnlockCountingTasks* tasks = nullptr;
  PricedLockedObject* a = nullptr;
  PricedLockedObject* b = nullptr;
  AreaUnlockPanel* panel = nullptr;
};

TEST_F(AreaPanelTest, AreasAreSoldForCashInListOrder) {
  StartWithCash(350);
  // Adding the panel opens it: it picks the first area still locked, fills in its texts and logs
  // "Area_" followed by the area's name.
  panels->AddPanel(panel);
  EXPECT_TRUE(log_.Contains("Area_A grove"));
  EXPECT_EQ(panel->areaName->text, "A grove");
  EXPECT_EQ(panel->priceText->text, "100");
  EXPECT_TRUE(panel->priceButton->interactable);
  // Starts as true so that a listener that never ran would fail the check below, just like one
  // that ran too early.
  bool lockedWhenClosed = true;
  panel->onClose.AddListener([&] { lockedWhenClosed = a->Locked(); });
  panel->UnlockWithCash();
  EXPECT_FALSE(a->Locked());
  EXPECT_FALSE(lockedWhenClosed) << "unlocked before the panel closes";
  EXPECT_FALSE(panel->IsOpen());
  // 350 - 100 = 250. The same purchase gives 20 experience and reports one area to the tasks.
  EXPECT_EQ(CurrencyManager::Cash(), 250);
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 20);
  EXPECT_EQ(tasks->unlocked, 1);
  EXPECT_EQ(a->Paid(), 0) << "the panel does not touch the pad's payment";

  Frames(1);
  panels->AddPanel(panel);
  EXPECT_EQ(panel->areaName->text, "B grove");
  EXPECT_FALSE(panel->priceButton->interactable) << "250 of 300";
  // Called directly, past the greyed-out button, to show that the method checks the price itself
  // and leaves the panel open when it refuses.
  panel->UnlockWithCash();
  EXPECT_TRUE(b->Locked());
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(CurrencyManager::Cash(), 250);
}

TEST_F(AreaPanelTest, APurchasesXpReachesThePreferencesOnlyAfterTheSaveFileCommits) {
  // With batching on, the save file's commit waits for the end of the frame, which makes the order
  // of the two stores visible.
  FrameCommits commits;
  StartWithCash(350);
  panels->AddPanel(panel);
  panel->UnlockWithCash();
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 20) << "the gain reads at once";
  EXPECT_TRUE(engine::SaveFile::HasUncommitted());
  EXPECT_EQ(engine::Preferences::GetInt("PlayerExp", 0), 0)
      << "written before the area and its cash are committed";
  // The frame's end commits the save file first and then writes the experience to the preferences.
  // Should the process end between the two, the area stays bought and the gain is lost, rather
  // than a gain kept for an area that can be bought again.
  Frames(1);
  EXPECT_FALSE(engine::SaveFile::HasUncommitted());
  EXPECT_FALSE(engine::SaveFile::Load("R1A", true));
  // The 250 is there after a single frame, long before the half-second countdown would have
  // written it.
  EXPECT_EQ(engine::SaveFile::Load("R1Cash", -1), 250) << "the cash goes in the area's commit";
  EXPECT_EQ(engine::Preferences::GetInt("PlayerExp", -1), 20);
  EXPECT_EQ(engine::Preferences::GetInt("PlayerLevel", -1), 1);

  // Going to the background writes a waiting gain after the save file's commit, within the frame.
  panels->AddPanel(panel);
  panel->UnlockWithRewardedAd();
  // Still the first purchase's 20 in the preferences: the gain for B is waiting for its commit.
  EXPECT_EQ(engine::Preferences::GetInt("PlayerExp", 0), 20);
  // No frame runs after this, so the pause itself has to commit the save file and then write the
  // gain, giving 20 + 20 = 40.
  levels->OnApplicationPause(true);
  EXPECT_FALSE(engine::SaveFile::HasUncommitted());
  EXPECT_FALSE(engine::SaveFile::Load("R1B", true));
  EXPECT_EQ(engine::Preferences::GetInt("PlayerExp", -1), 40);
}

TEST_F(AreaPanelTest, TheRewardedPathTakesNoCash) {
  // A tenth of A's price, so the cash path could not have opened it.
  StartWithCash(10);
  panels->AddPanel(panel);
  panel->UnlockWithRewardedAd();  // no ad controller: the reward comes at once
  EXPECT_FALSE(a->Locked());
  EXPECT_EQ(CurrencyManager::Cash(), 10);
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 20);
  EXPECT_EQ(tasks->unlocked, 1);
  EXPECT_FALSE(panel->IsOpen());
}

TEST_F(AreaPanelTest, WithEveryAreaOpenThePanelOffersNothing) {
  // Both locks are stored as open before they start, so the panel finds nothing left to offer.
  engine::SaveFile::Save("R1A", false);
  engine::SaveFile::Save("R1B", false);
  StartWithCash(1000);
  // A marker: it is still there after opening, so the panel left its texts alone.
  panel->areaName->text = "before";
  panels->AddPanel(panel);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_FALSE(log_.Contains("Area_"));
  EXPECT_EQ(panel->areaName->text, "before");
  // Neither path has an area to act on, so no cash, experience or closing follows, although 1000
  // would cover both prices.
  panel->UnlockWithCash();
  panel->UnlockWithRewardedAd();
  EXPECT_EQ(CurrencyManager::Cash(), 1000);
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 0);
  EXPECT_TRUE(panel->IsOpen());
}

TEST_F(AreaPanelTest, AnAreaOpenedOnItsPadWhileOfferedIsNotSoldAgain) {
  StartWithCash(500);
  panels->AddPanel(panel);
  // Opens A behind the panel, which still offers it.
  a->Unlock();
  // The purchase looks at the lock again and stops. The 500 would also cover B at 300, so
  // unchanged cash shows that the panel did not quietly sell the next area instead.
  panel->UnlockWithCash();
  EXPECT_EQ(CurrencyManager::Cash(), 500);
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 0);
}

}  // namespace
}  // namespace woodyard
