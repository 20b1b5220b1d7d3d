// Upgrades: level reads per category, the purchases (cash from the next level, the rewarded
// path), the analytics rule, the task hooks per group, the handlers and the panel rows, and the
// crash safety of a cash purchase.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/storage/save_file.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/sound_manager.h"
#include "game/production/inventory.h"
#include "game/production/saw_blade_controller.h"
#include "game/production/vacuum_controller.h"
#include "game/progression/currency_manager.h"
#include "game/progression/task_manager.h"
#include "game/progression/upgrade_handlers.h"
#include "game/progression/upgrade_manager.h"
#include "game/ui/upgrade_panel.h"
#include "progression_test_support.h"

namespace woodyard {
namespace {

using Type = UpgradeCategoryType;

// Records the task hooks as "Group:n" strings in one list, so a test can check the order across
// groups as well as the step count. The overrides do not call the base class, so TaskManager's own
// handling of these four hooks stays out of the tests.
class UpgradeTaskRecorder : public TaskManager {
 public:
  std::vector<std::string> calls;
  void OnUpgradePlayer(int n) override { calls.push_back("Player:" + std::to_string(n)); }
  void OnUpgradeTractor(int n) override { calls.push_back("Tractor:" + std::to_string(n)); }
  void OnUpgradeAssistant(int n) override { calls.push_back("Assistant:" + std::to_string(n)); }
  void OnUpgradeConverter(int n) override { calls.push_back("Converter:" + std::to_string(n)); }
};

// Five levels per category: value = 10 * type + level, price = 100 * level.
UpgradeCategory Table(Type type, int levels) {
  UpgradeCategory c;
  c.categoryType = type;
  // The bare key; the save file holds it behind the region prefix, which Key() adds.
  c.saveKey = "Up" + std::to_string(static_cast<int>(type));
  c.analyticEvent = "Upgrade_" + std::to_string(static_cast<int>(type));
  // Entries number themselves from 1 while prices and values count from 0. For type 4, entry 0 is
  // {1, 0, 40} and entry 2 is {3, 200, 42}. With levels = 0 the category exists but has no
  // entries, a case several tests rely on.
  for (int i = 0; i < levels; ++i)
    c.upgrades.push_back(
        {i + 1, 100 * i, 10.0f * static_cast<float>(type) + static_cast<float>(i)});
  return c;
}

// Puts the sound, cash and task components on the shared managers object, then lets each test add
// an upgrade manager, rows and a panel. The helpers have an order: saves first, then MakeManager,
// then MakeRow and MakePanel, because the manager reads its saves when it starts and the panel
// copies the manager pointer.
class UpgradeTest : public test::ProgressionTest {
 protected:
  UpgradeTest() {
    auto* source = managers->AddComponent<engine::AudioSource>();
    managers->AddComponent<SoundManager>()->sfxAudioSource = source;
    currency = managers->AddComponent<CurrencyManager>();
    tasks = managers->AddComponent<UpgradeTaskRecorder>();
  }

  // A manager over `categories`; started (indices loaded and announced) when `start`.
  UpgradeManager* MakeManager(std::vector<UpgradeCategory> categories, bool start = true) {
    // The table is built in memory and wrapped as an asset, so prices and values here do not
    // depend on the shipped data file.
    auto data = std::make_shared<UpgradeData>();
    data->categories = std::move(categories);
    manager = world().CreateObject("Upgrades")->AddComponent<UpgradeManager>();
    manager->upgradeData = engine::AssetRef<UpgradeData>(data, "test-upgrades", nullptr);
    // Saved levels are read in this frame. Anything a test wants loaded must be in the save file
    // before the call, and a listener for the starting values must be added before it too.
    if (start) Frames(1);
    return manager;
  }

  // Builds the categories in enum order, so looping over the type numbers visits them in table
  // order.
  std::vector<UpgradeCategory> AllTwelve(int levels = 5) {
    std::vector<UpgradeCategory> all;
    for (int t = 0; t < kUpgradeCategoryCount; ++t)
      all.push_back(Table(static_cast<Type>(t), levels));
    return all;
  }

  // Plain pointers to the objects behind one panel row, kept so that tests can look at the widgets
  // directly. The world owns the objects, so a Row is of no use after NextWorld().
  struct Row {
    UpgradeUiItem* item;
    engine::Text *price, *level, *value;
    engine::GameObject *buttons, *max;
    engine::Button* cash;
  };
  Row MakeRow(const std::string& name) {
    engine::GameObject* o = world().CreateObject(name);
    Row r{};
    r.item = o->AddComponent<UpgradeUiItem>();
    // Makes a child object named after the row plus a suffix, so several rows can live in one
    // world under distinct names.
    auto text = [&](const char* n) {
      return world().CreateObject(name + n, &o->transform())->AddComponent<engine::Text>();
    };
    r.price = text("Price");
    r.level = text("Level");
    r.value = text("Value");
    r.buttons = world().CreateObject(name + "Buttons", &o->transform());
    r.max = world().CreateObject(name + "Max", &o->transform());
    // The cash button sits below the buttons object, the one that a row at its last level switches
    // off.
    r.cash = world()
                 .CreateObject(name + "Cash", &r.buttons->transform())
                 ->AddComponent<engine::Button>();
    r.item->priceText = r.price;
    r.item->levelText = r.level;
    r.item->valueText = r.value;
    r.item->buttons = r.buttons;
    r.item->max = r.max;
    r.item->buyWithCashButton = r.cash;
    return r;
  }
  // Call after MakeManager: the current manager pointer is copied here, and a later manager would
  // not reach this panel. No frame is run and no row is refreshed, so the row texts stay as they
  // are until the test opens, updates or buys.
  UpgradePanel* MakePanel(std::vector<std::pair<Type, Row>> rows) {
    panel = world().CreateObject("UpgradePanel")->AddComponent<UpgradePanel>();
    panel->upgradeManager = manager;
    panel->upgradeClip = engine::AudioClipRef("upgrade");
    // The panel is given just the item; it reaches the texts and buttons through the fields that
    // MakeRow filled.
    for (auto& [type, row] : rows) panel->uiBindings.push_back({type, row.item});
    return panel;
  }

  // The full save key: prefix "R1" plus the key from Table(), so PlayerSpeed, type 0, is stored as
  // "R1Up0". It has to match the saveKeyPrefix of the GameManager in the world.
  std::string Key(Type type) const { return "R1Up" + std::to_string(static_cast<int>(type)); }

  // These point into the current world. A test that calls NextWorld() must assign them again
  // before using them.
  CurrencyManager* currency = nullptr;
  UpgradeTaskRecorder* tasks = nullptr;
  UpgradeManager* manager = nullptr;
  UpgradePanel* panel = nullptr;
};

TEST_F(UpgradeTest, TheShippedTablesCoverEveryCategoryAndTheFirstLevelsAreCheap) {
  auto data = engine::AssetRef<UpgradeData>::Load("data/upgrades.json");
  // Fatal on failure, since the loop below dereferences the data.
  ASSERT_TRUE(data);
  for (int t = 0; t < kUpgradeCategoryCount; ++t) {
    SCOPED_TRACE("category " + std::to_string(t));
    const UpgradeCategory* c = data->Find(static_cast<Type>(t));
    ASSERT_NE(c, nullptr);
    // Two entries are the least that allow a purchase, and upgrades[1] is read below without a
    // further check.
    ASSERT_GE(c->upgrades.size(), 2u);
    EXPECT_FALSE(c->saveKey.empty());
    EXPECT_GT(c->upgrades[0].value, 0.0f) << "a starting value of 0 would stop the target";
    // A first truck sale of ten planks pays about a hundred.
    EXPECT_LE(c->upgrades[1].price, 150);
    // Strictly rising prices and values: a tie would sell a level that changes nothing or costs no
    // more than the one before.
    for (size_t i = 1; i < c->upgrades.size(); ++i) {
      EXPECT_GT(c->upgrades[i].price, c->upgrades[i - 1].price);
      EXPECT_GT(c->upgrades[i].value, c->upgrades[i - 1].value);
    }
  }
}

TEST_F(UpgradeTest, EachCategoryReadsItsSavedLevelClampedIntoItsTable) {
  struct Case {
    Type type;
    int saved;  // -1: nothing saved
    int levels;
    int index;
    float value;
  };
  // Saved 9 in a table of five clamps to index 4, so type 3 reads 30 + 4 = 34. Saved -7 clamps to
  // 0, so type 4 reads 40. With no entries at all there is no last index to clamp to, and both
  // index and value read 0.
  const std::vector<Case> cases = {
      {Type::PlayerSpeed, -1, 5, 0, 0.0f},
      {Type::PlayerCapacity, 3, 5, 3, 13.0f},
      {Type::TractorSpeed, 4, 5, 4, 24.0f},
      {Type::TractorVacuumRadius, 9, 5, 4, 34.0f},
      {Type::TractorSawBladeDamage, -7, 5, 0, 40.0f},
      {Type::Assistant2Capacity, 1, 0, 0, 0.0f},
  };
  std::vector<UpgradeCategory> categories;
  for (const Case& c : cases) {
    categories.push_back(Table(c.type, c.levels));
    // Written before MakeManager, whose start frame loads them. The -1 case writes nothing, which
    // tests the default for a missing key.
    if (c.saved != -1) engine::SaveFile::Save(Key(c.type), c.saved);
  }
  MakeManager(categories);
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.type)));
    EXPECT_EQ(manager->GetUpgradeIndex(c.type), c.index);
    EXPECT_FLOAT_EQ(manager->GetCurrentValue(c.type), c.value);
  }
  // A category absent from the data reads as 0, the same as one with an empty table.
  EXPECT_FLOAT_EQ(manager->GetCurrentValue(Type::ConverterSpeed), 0.0f) << "not in the data";
  // Clamping is not silent: an index out of range, like the 9 or the -7 above, leaves a line in
  // the log.
  EXPECT_TRUE(log_.Contains("outside its table"));
}

TEST_F(UpgradeTest, StartAnnouncesEveryCategoryWithLevelsOnce) {
  std::vector<std::pair<Type, float>> heard;
  // Added before the manager is made, because the announcement goes out during its first frame.
  UpgradeManager::OnUpgradeApplied.Add([&](Type t, float v) { heard.emplace_back(t, v); });
  std::vector<UpgradeCategory> categories = {Table(Type::PlayerSpeed, 3),
                                             Table(Type::ConverterSpeed, 0)};
  engine::SaveFile::Save(Key(Type::PlayerSpeed), 2);
  MakeManager(categories);
  ASSERT_EQ(heard.size(), 1u) << "an empty table hands no value of 0 to its target";
  EXPECT_EQ(heard[0].first, Type::PlayerSpeed);
  // Type 0 at saved index 2 gives 0 + 2, so the announced value is the saved level's and not the
  // starting one.
  EXPECT_FLOAT_EQ(heard[0].second, 2.0f);
}

TEST_F(UpgradeTest, ACashPurchaseChargesTheNextLevelAndAppliesIt) {
  MakeManager({Table(Type::PlayerSpeed, 5)});
  // The manager above has already loaded its index, so this save takes effect through the manager
  // built in the next world.
  engine::SaveFile::Save(Key(Type::PlayerSpeed), 1);
  NextWorld();
  // NextWorld() leaves the fixture's components behind, so cash, prefix, tasks and sound are built
  // again by hand. The prefix must be "R1" again, or the new manager would look under another key
  // than the one just saved.
  currency = world().CreateObject("Cash")->AddComponent<CurrencyManager>();
  world().CreateObject("GM")->AddComponent<GameManager>()->saveKeyPrefix = "R1";
  tasks = world().CreateObject("Tasks")->AddComponent<UpgradeTaskRecorder>();
  auto* src = world().CreateObject("Sound")->AddComponent<engine::AudioSource>();
  src->gameObject().AddComponent<SoundManager>()->sfxAudioSource = src;
  MakeManager({Table(Type::PlayerSpeed, 5)});
  ASSERT_EQ(manager->GetUpgradeIndex(Type::PlayerSpeed), 1);
  Row row = MakeRow("SpeedRow");
  MakePanel({{Type::PlayerSpeed, row}});
  std::vector<float> heard;
  // Added after MakeManager so that the starting announcement for index 1 is not heard and the
  // list holds the purchase alone.
  UpgradeManager::OnUpgradeApplied.Add([&](Type, float v) { heard.push_back(v); });
  // The next entry is index 2 at 200, so 250 leaves 50. Charging for the current entry instead
  // would leave 150.
  CurrencyManager::SetCash(250);

  panel->BuyUpgradeWithCash(Type::PlayerSpeed);

  EXPECT_EQ(CurrencyManager::Cash(), 50) << "price of entry 2";
  EXPECT_EQ(manager->GetUpgradeIndex(Type::PlayerSpeed), 2);
  // No frame has run since the purchase, so the new index was saved inside the call.
  EXPECT_EQ(engine::SaveFile::Load(Key(Type::PlayerSpeed), 0), 2);
  EXPECT_EQ(heard, std::vector<float>{2.0f});
  // The hook receives one step, not the new index, which is 2 here.
  EXPECT_EQ(tasks->calls, std::vector<std::string>{"Player:1"});
  // The row describes what can be bought next. At index 2 that is entry 3, which carries level
  // number 4, price 300 and value 3.
  EXPECT_EQ(row.level->text, "Lv.4") << "the row offers entry 3";
  EXPECT_EQ(row.price->text, "300");
  EXPECT_EQ(row.value->text, "From 2 To 3");
  EXPECT_FALSE(row.cash->interactable) << "50 cash left, 300 needed";
  EXPECT_EQ(engine::AudioLog::Count("upgrade"), 1);

  // 50 is less than 300, so the call must leave both index and cash alone.
  panel->BuyUpgradeWithCash(Type::PlayerSpeed);  // not enough cash
  EXPECT_EQ(manager->GetUpgradeIndex(Type::PlayerSpeed), 2);
  EXPECT_EQ(CurrencyManager::Cash(), 50);
}

// A kill right after the purchase call: the stores already hold the lower cash with the new
// level, so the next process neither pays again nor keeps the money.
TEST_F(UpgradeTest, AKillAfterACashPurchaseKeepsThePaymentWithTheLevel) {
  MakeManager({Table(Type::PlayerCapacity, 5)});
  // A panel without rows is enough: the purchase itself does not depend on a bound row.
  MakePanel({});
  CurrencyManager::SetCash(130);
  // Gets the old amount into the save first. Without it, the 30 read below could not be told apart
  // from a countdown that was still on its way.
  Frames(60);  // the cash countdown has written 130
  panel->BuyUpgradeWithCash(Type::PlayerCapacity);
  // No frame runs: this is the kill.
  engine::SaveFile::Close();
  // Opening the same directory again stands in for the next process, which has nothing but the
  // stored values.
  engine::SaveFile::Open(dir_);
  // 130 minus 100 for entry 1. The default of -1 shows up if the key was not written at all.
  EXPECT_EQ(engine::SaveFile::Load("R1Cash", -1), 30);
  EXPECT_EQ(engine::SaveFile::Load(Key(Type::PlayerCapacity), -1), 1);
}

// In enum order there are two player, four tractor, four assistant and two converter categories.
// Reordering the enum or adding a category changes the expected list, and forgetting to map a new
// one to a hook leaves it short.
TEST_F(UpgradeTest, TheTaskListGetsOneStepPerGroup) {
  MakeManager(AllTwelve());
  for (int t = 0; t < kUpgradeCategoryCount; ++t)
    manager->IncrementUpgradeIndex(static_cast<Type>(t));
  EXPECT_EQ(tasks->calls,
            (std::vector<std::string>{"Player:1", "Player:1", "Tractor:1", "Tractor:1", "Tractor:1",
                                      "Tractor:1", "Assistant:1", "Assistant:1", "Assistant:1",
                                      "Assistant:1", "Converter:1", "Converter:1"}));
}

TEST_F(UpgradeTest, TheAnalyticsEventGoesOutAtEveryThirdLevel) {
  // The rule counts levels, which are index + 1: index 2 is level 3, index 5 is level 6 and index
  // 8 is level 9. Index 3 sends nothing although it is divisible by three.
  const std::vector<std::pair<int, bool>> cases = {{1, false}, {2, true}, {3, false}, {4, false},
                                                   {5, true},  {8, true}, {9, false}};
  for (const auto& [index, sends] : cases)
    EXPECT_EQ(UpgradeManager::SendsAnalyticEvent(index), sends) << "new index " << index;
}

TEST_F(UpgradeTest, TheIndexNeverPassesTheLastLevel) {
  // Two entries, so a single purchase at 100 reaches the last level and leaves 9900 of the 10000.
  MakeManager({Table(Type::TractorSpeed, 2)});
  Row row = MakeRow("TractorRow");
  MakePanel({{Type::TractorSpeed, row}});
  CurrencyManager::SetCash(10000);
  panel->BuyUpgradeWithCash(Type::TractorSpeed);
  ASSERT_EQ(manager->GetUpgradeIndex(Type::TractorSpeed), 1);
  // Drops the step of the valid purchase, so whatever is recorded from here on comes from the
  // three calls that must do nothing.
  tasks->calls.clear();

  panel->BuyUpgradeWithCash(Type::TractorSpeed);
  panel->BuyUpgradeWithRewardedAd(Type::TractorSpeed, "any");
  manager->IncrementUpgradeIndex(Type::TractorSpeed);  // a late reward reaching the manager
  EXPECT_EQ(manager->GetUpgradeIndex(Type::TractorSpeed), 1);
  EXPECT_EQ(engine::SaveFile::Load(Key(Type::TractorSpeed), 0), 1);
  EXPECT_EQ(CurrencyManager::Cash(), 9900);
  EXPECT_TRUE(tasks->calls.empty());
  // At the last level the row swaps its buttons for the max object and shows the level owned,
  // index 1 as "Lv.2". With no next value it prints 20 + 1 alone and not a "From ... To ..." text.
  EXPECT_FALSE(row.buttons->activeSelf());
  EXPECT_TRUE(row.max->activeSelf());
  EXPECT_EQ(row.level->text, "Lv.2");
  EXPECT_EQ(row.value->text, "21");
}

TEST_F(UpgradeTest, ARewardedPurchaseTakesNoCashAndRefreshesTheRow) {
  MakeManager({Table(Type::Assistant1Speed, 4)});
  Row row = MakeRow("AssistantRow");
  MakePanel({{Type::Assistant1Speed, row}});
  // Less than the 100 that entry 1 costs, so the cash button is off while the rewarded path must
  // still work.
  CurrencyManager::SetCash(40);
  // Opening refreshes the row: at index 0 it offers entry 1, shown as "Lv.2".
  panel->OpenPanel();
  EXPECT_FALSE(row.cash->interactable);
  EXPECT_EQ(row.level->text, "Lv.2");
  panel->BuyUpgradeWithRewardedAd(Type::Assistant1Speed, "ignored");
  EXPECT_EQ(manager->GetUpgradeIndex(Type::Assistant1Speed), 1);
  EXPECT_EQ(CurrencyManager::Cash(), 40);
  EXPECT_EQ(row.level->text, "Lv.3");
  // Type 6 at index 1 has 61 and the next entry 62, so the row has moved on to the following
  // offer.
  EXPECT_EQ(row.value->text, "From 61 To 62");
  EXPECT_EQ(engine::AudioLog::Count("upgrade"), 1);
}

TEST_F(UpgradeTest, RowsOfMissingOrEmptyCategoriesAreLeftOrHidden) {
  MakeManager({Table(Type::ConverterSpeed, 0)});
  Row empty = MakeRow("EmptyRow");
  Row missing = MakeRow("MissingRow");
  // A marker text: if the panel wrote to the row of a category it cannot find, this would be gone.
  missing.level->text = "untouched";
  MakePanel({{Type::ConverterSpeed, empty}, {Type::ConverterCapacity, missing}});
  CurrencyManager::SetCash(1000);
  // The two cases differ. A category with an empty table hides its row; a category missing from
  // the data leaves its row as it was.
  panel->UpdateUi();
  // Neither category has a next entry to charge for, so 1000 cash must survive both calls.
  panel->BuyUpgradeWithCash(Type::ConverterSpeed);
  panel->BuyUpgradeWithCash(Type::ConverterCapacity);
  EXPECT_FALSE(empty.item->gameObject().activeSelf());
  EXPECT_EQ(missing.level->text, "untouched");
  EXPECT_EQ(CurrencyManager::Cash(), 1000);
}

TEST_F(UpgradeTest, UpgradeValuesFormatInTheirGeneralForm) {
  // Trailing zeros and a bare decimal point are dropped, which matches row texts such as "From 2
  // To 3". These inputs are exact in binary, so no rounding blurs the comparison.
  const std::vector<std::pair<float, std::string>> cases = {
      {1.5f, "1.5"}, {2.0f, "2"}, {0.25f, "0.25"}, {12.0f, "12"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(UpgradePanel::FormatValue(value), text);
}

// A handler that starts before the manager gets the starting level and then the saved one; a
// disabled handler misses nothing once enabled again.
TEST_F(UpgradeTest, HandlersApplyTheCurrentValuesOnEnableAndFollowPurchases) {
  engine::GameObject* tractor = world().CreateObject("Tractor");
  auto* saw = tractor->AddComponent<SawBladeController>();
  auto* vacuum = tractor->AddComponent<VacuumController>();
  auto* handler = tractor->AddComponent<TractorUpgradeHandler>();
  handler->sawBladeController = saw;
  handler->vacuumController = vacuum;
  engine::SaveFile::Save(Key(Type::TractorVacuumRadius), 2);
  MakeManager({Table(Type::TractorVacuumRadius, 5), Table(Type::TractorSawBladeDamage, 5)},
              /*start=*/false);
  // Switching off and on runs the enable step again, now that the manager exists and both
  // controllers are assigned.
  handler->SetEnabled(false);
  handler->SetEnabled(true);  // before the manager's start: the starting values
  // The saved index 2 is not loaded yet, so index 0 applies: 30 for type 3 and 40 for type 4.
  EXPECT_FLOAT_EQ(vacuum->vacuumRadius, 30.0f);
  EXPECT_FLOAT_EQ(saw->strength, 40.0f);
  // The manager starts in this frame, loads index 2 and announces 30 + 2 to the handler, which is
  // now listening.
  Frames(1);
  EXPECT_FLOAT_EQ(vacuum->vacuumRadius, 32.0f) << "corrected by the manager's start";

  handler->SetEnabled(false);
  manager->IncrementUpgradeIndex(Type::TractorSawBladeDamage);
  EXPECT_FLOAT_EQ(saw->strength, 40.0f) << "not listening while disabled";
  handler->SetEnabled(true);
  // The level bought while the handler was off is read from the manager on enable; the next one,
  // 42, arrives through the event.
  EXPECT_FLOAT_EQ(saw->strength, 41.0f);
  manager->IncrementUpgradeIndex(Type::TractorSawBladeDamage);
  EXPECT_FLOAT_EQ(saw->strength, 42.0f);
}

TEST_F(UpgradeTest, TheWorkerHandlerSetsTheInventoryCapacity) {
  engine::GameObject* worker = world().CreateObject("Worker");
  auto* inventory = worker->AddComponent<Inventory>();
  auto* handler = worker->AddComponent<PlayerUpgradeHandler>();
  handler->inventory = inventory;
  // The start frame brings the starting value to the handler. Type 1 at index 0 gives 10 items,
  // and one level more gives 11.
  MakeManager({Table(Type::PlayerCapacity, 3)});
  EXPECT_EQ(inventory->maxItems, 10);
  manager->IncrementUpgradeIndex(Type::PlayerCapacity);
  EXPECT_EQ(inventory->maxItems, 11);
}

}  // namespace
}  // namespace woodyard
