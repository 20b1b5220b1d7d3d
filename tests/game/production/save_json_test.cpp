// The hand-written JSON of the stack and sale records: byte for byte what nlohmann's to_json and
// dump give, so saves written either way read the same and compare equal.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/storage/json_writer.h"
#include "game/production/stacker.h"
#include "game/production/truck.h"

namespace woodyard {
namespace {

StackerSaveData Stack(std::initializer_list<StackerResourceData> items) {
  StackerSaveData data;
  data.StackerResources = items;
  return data;
}

const StackerSaveData kStacks[] = {
    Stack({}),
    Stack({{"Log", "Plank", 4}}),
    Stack({{"Money", "", 99}, {"Money", "", -3}, {"", "", 0}}),
    // Ids come from data files: quotes, backslashes, control and non-ASCII characters.
    Stack({{"Oak \"heart\"\\wood", "tab\there\nnewline\x01", std::numeric_limits<int>::max()},
           {"Holz \xE2\x80\x94 \xE6\x9C\xA8", "\x7f", std::numeric_limits<int>::min()}}),
};

TEST(SaveJsonTest, StackRecordsMatchTheNlohmannText) {
  for (const StackerSaveData& data : kStacks) {
    engine::JsonWriter writer;
    WriteJson(writer, data);
    EXPECT_TRUE(writer.ok());
    EXPECT_EQ(writer.text(), nlohmann::json(data).dump());
  }
}

TEST(SaveJsonTest, SaleRecordsMatchTheNlohmannTextWithTheirOwnOrAGivenMoneyStack) {
  for (const StackerSaveData& money : kStacks) {
    for (int flags = 0; flags < 4; ++flags) {
      TruckSaleRecord record;
      record.orderNumber = 17 + flags;
      record.sold = (flags & 1) != 0;
      record.moneyLaid = (flags & 2) != 0;
      record.moneyStack = money;
      const std::string expected = nlohmann::json(record).dump();

      engine::JsonWriter own;
      WriteJson(own, record);
      EXPECT_EQ(own.text(), expected);

      engine::JsonWriter pile;
      WriteJson(pile, money);
      TruckSaleRecord withoutStack = record;
      withoutStack.moneyStack = {};
      engine::JsonWriter given;
      WriteJson(given, withoutStack, &pile);
      EXPECT_EQ(given.text(), expected);
    }
  }
}

}  // namespace
}  // namespace woodyard
