// RegionSave: one commit for every store of the region. An item moved between two stores is saved
// on the new one and off the old one in the same commit; what a carrier holds and money on its
// way into cash are in the save; a region change writes the units still waiting to be written.
#include "game/core/region_save.h"

#include <gtest/gtest.h>

#include "engine/storage/save_file.h"
#include "game/production/carry_fixture.h"
#include "game/production/chopping_fixture.h"
#include "game/production/converter.h"

namespace woodyard::production_test {
namespace {

int SavedItems(const std::string& key) {
  auto record = engine::SaveFile::RawValue(key);
  return record ? static_cast<int>((*record)["StackerResources"].size()) : -1;
}

class RegionSaveTest : public carry::CarryTest {};

TEST_F(RegionSaveTest, AStackCountdownWritesTheCarrierItFedInTheSameFrame) {
  carry::Worker w = MakeWorker();
  Stacker* pile = FilledStacker(31, ResourceType::Plank, plankDef, 5);
  Seconds(1);  // the pile's own save after filling
  ASSERT_EQ(SavedItems("R1StackerNum31"), 5);
  // As the pick-up pad hands over: off the pile, onto the back.
  for (int i = 0; i < 3; ++i) w.inventory->AddItem(pile->TakeLastItem());
  Frames(1);
  EXPECT_EQ(SavedItems("R1StackerNum31"), 5) << "nothing written before the countdown ends";
  EXPECT_EQ(SavedItems("R1CarriedPlayer"), -1);
  Seconds(Stacker::kSaveDelay);
  EXPECT_EQ(SavedItems("R1StackerNum31"), 2);
  EXPECT_EQ(SavedItems("R1CarriedPlayer"), 3) << "the carrier is written with the pile";

  // Onto another pile: queued there, the carried record empties in the same commit.
  Stacker* other = MakeStacker(32, ResourceType::Plank);
  other->TryAddItem(w.inventory->TakeLastItem());
  Frames(1);
  other->SaveData();  // as a truck writes its hand-over at once
  RegionSave::CommitNow();
  EXPECT_EQ(SavedItems("R1StackerNum32"), 1);
  EXPECT_EQ(SavedItems("R1CarriedPlayer"), 2);
}

TEST_F(RegionSaveTest, CarriedItemsComeBackOnTheCarrierInTheirOrder) {
  ASSERT_TRUE(engine::SaveFile::SaveRaw("R1CarriedPlayer",
                                        nlohmann::json::parse(
                                            R"({"$type":"StackerSaveData","StackerResources":[
              {"resourceId":"Log","convertibleResourceId":"Plank","value":4},
              {"resourceId":"Granite","convertibleResourceId":"","value":1},
              {"resourceId":"Plank","convertibleResourceId":"","value":7}]})")));
  carry::Worker w = MakeWorker();
  ASSERT_EQ(w.inventory->ItemCount(), 2) << "the unknown id is skipped";
  EXPECT_EQ(CarriedTypes(*w.inventory),
            (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Plank}));
  auto* log = dynamic_cast<ChoppableResource*>(w.inventory->PeekItemAtIndex(0));
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(log->conversionResourceDataSO);
  EXPECT_EQ(log->conversionResourceDataSO->id, "Plank");
  EXPECT_EQ(w.inventory->PeekItemAtIndex(1)->value, 7);
  EXPECT_EQ(w.inventory->PeekItemAtIndex(1)->transform().parent(), &w.stackPoint->transform());
  EXPECT_EQ(w.inventory->CarryLayerWeight(), 1.0f);
  EXPECT_FALSE(w.inventory->HasUnsavedChange()) << "loading schedules no save";
}

TEST_F(RegionSaveTest, MoneyInTheAirIsSavedAsCashUntilItLands) {
  auto* cash = world.CreateObject("Cash")->AddComponent<CurrencyManager>();
  Frames(1);
  ASSERT_EQ(CurrencyManager::Cash(), 60);
  carry::Worker w = MakeWorker();
  w.inventory->jumpDuration = 2;  // bundles still flying when the pile's record is written
  Stacker* pile = FilledStacker(33, ResourceType::Money, moneyDef, 3);
  Seconds(1);
  ASSERT_EQ(SavedItems("R1StackerNum33"), 3);

  w.inventory->CollectMoney(pile);
  Seconds(Stacker::kSaveDelay + 0.1f);
  EXPECT_EQ(SavedItems("R1StackerNum33"), 0);
  EXPECT_EQ(CurrencyManager::Cash(), 60) << "nothing has landed yet";
  EXPECT_EQ(engine::SaveFile::Load(std::string("R1Cash"), 0), 90)
      << "the pile's record emptied in the commit that saved the money as cash";
  Seconds(2 + CurrencyManager::kSaveDelay);
  EXPECT_EQ(CurrencyManager::Cash(), 90);
  EXPECT_EQ(CurrencyManager::Incoming(), 0);
  EXPECT_EQ(engine::SaveFile::Load(std::string("R1Cash"), 0), 90);
  (void)cash;
}

class ConverterWorkTest : public ProductionTest {
 protected:
  Converter* MakeConverter(const std::string& name, int receiveId, int giveId) {
    world.BeginBatch();
    Stacker* receive = MakeStacker(receiveId, ResourceType::Wood, /*start=*/false);
    Stacker* give = MakeStacker(giveId, ResourceType::Plank, /*start=*/false);
    engine::GameObject* conveyor = world.CreateObject(name + "Conveyor");
    auto* converter = world.CreateObject(name)->AddComponent<Converter>();
    converter->receiveStacker = receive;
    converter->giveStacker = give;
    converter->receivePoint = world.CreateObject("ReceivePoint", &conveyor->transform());
    converter->convertPoint = world.CreateObject("ConvertPoint", &conveyor->transform());
    converter->jumpDuration = 0.5f;
    converter->conversionTime = 1;
    converter->conversionInterval = 0.5f;
    world.EndBatch();
    Frames(1);
    return converter;
  }
};

TEST_F(ConverterWorkTest, TheLogOnTheConveyorIsSavedAndGoesBackToItsPileOnLoad) {
  Converter* converter = MakeConverter("Sawmill", 30, 31);
  auto* log = static_cast<ChoppableResource*>(Spawn(logDef));
  log->conversionResourceDataSO = plankDef;
  converter->receiveStacker->TryAddItem(log);
  // The run starts a second after the first log; the log is then on its way to the saw.
  Seconds(Converter::kStartDelay + 0.2f);
  ASSERT_EQ(converter->InWork(), log);
  RegionSave::CommitNow();
  EXPECT_EQ(SavedItems("R1StackerNum30"), 0);
  EXPECT_EQ(SavedItems("R1CarriedSawmill"), 1) << "off its pile, so on the conveyor's record";
  Seconds(2);
  ASSERT_EQ(converter->giveStacker->StackedItemCount(), 1);
  RegionSave::CommitNow();
  EXPECT_EQ(SavedItems("R1CarriedSawmill"), 0);
  EXPECT_EQ(SavedItems("R1StackerNum31"), 1) << "the plank, once, on its pile";

  // A game that ended with a log on another conveyor finds it back on that one's pile.
  ASSERT_TRUE(engine::SaveFile::SaveRaw(
      "R1CarriedMill2", nlohmann::json::parse(R"({"$type":"StackerSaveData","StackerResources":[
          {"resourceId":"Log","convertibleResourceId":"Plank","value":4}]})")));
  Converter* second = MakeConverter("Mill2", 40, 41);
  EXPECT_EQ(second->receiveStacker->StackedItemCount(), 1);
  RegionSave::CommitNow();
  EXPECT_EQ(SavedItems("R1CarriedMill2"), 0);
  EXPECT_EQ(SavedItems("R1StackerNum40"), 1);
}

class RegionChangeTest : public ChoppingTest {};

TEST_F(RegionChangeTest, LeavingTheRegionWritesTheUnitsStillQueued) {
  std::vector<Choppable*> units;
  for (int i = 0; i < 3; ++i) {
    units.push_back(MakeUnit("U" + std::to_string(i), MakeData(UnitType::Tree, 100, logDef), 4,
                             {float(i) * 5, 0, 0}, i));
  }
  Frames(1);
  for (Choppable* u : units) {
    u->health = 40;
    managers->AddChoppableToSaveQueue(u);
  }
  ASSERT_EQ(managers->QueuedCount(), 2) << "the first unit is written at once";
  // The region is left in the same frame, before the queue writes on.
  world.ResetActiveScene("GamePlayEnv2", 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(engine::SaveFile::Load("R1UnitNum" + std::to_string(i), ChoppableSaveData{}).health,
              40.0f)
        << i;
  }
}

}  // namespace
}  // namespace woodyard::production_test
