// Numbers in stored records as a damaged or hand-edited save holds them: out of range, negative,
// fractional, beyond every integer. Each record is refused with a log line naming the key (the
// store then starts from its default) or reads a value its loader bounds again; none converts
// through an undefined cast.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/save_file.h"
#include "game/production/choppable.h"
#include "game/production/stacker.h"
#include "game/production/truck.h"
#include "production_fixture.h"

namespace woodyard::production_test {
namespace {

struct NumberCase {
  std::string json;            // the record as stored, with its "$type"
  std::optional<double> read;  // the field as loaded; nullopt: the record is refused
  const char* reason = "";     // part of the refusal's log line
};

// Stores each case's record and loads it as T, reading one number out of it.
template <class T>
void ExpectLoads(const std::vector<NumberCase>& cases, std::function<double(const T&)> field) {
  TempDataDir dir;
  for (const NumberCase& c : cases) {
    engine::LogCapture log;
    const auto record = nlohmann::json::parse(c.json);
    ASSERT_TRUE(engine::SaveFile::SaveRaw("Record", record)) << c.json;
    const T marker{};
    const T loaded = engine::SaveFile::Load("Record", marker);
    const bool refused = log.Contains("key 'Record' does not convert");
    EXPECT_EQ(refused, !c.read.has_value()) << c.json;
    if (c.read) {
      const double got = field(loaded);
      if (std::isinf(*c.read)) {
        EXPECT_EQ(got, *c.read) << c.json;
      } else {
        EXPECT_DOUBLE_EQ(got, *c.read) << c.json;
      }
    } else {
      EXPECT_TRUE(log.Contains(c.reason)) << c.json << " should say " << c.reason;
    }
  }
}

std::string StackItem(const char* value) {
  return std::string(
             R"({"$type":"StackerSaveData","StackerResources":[{"resourceId":"Money","value":)") +
         value + "}]}";
}

TEST(StoredNumbersTest, StackItemValuesOutsideZeroToIntMaxRefuseTheRecord) {
  const std::vector<NumberCase> cases = {
      {StackItem("7"), 7},
      {StackItem("2147483647"), INT_MAX},
      {StackItem("3.0"), 3},
      {StackItem("1e10"), {}, "'value' is 10000000000.0, outside 0 to 2147483647"},
      {StackItem("3000000000"), {}, "'value' is 3000000000, outside"},
      {StackItem("18446744073709551615"), {}, "outside"},
      {StackItem("-5"), {}, "'value' is -5, outside"},
      {StackItem("2.5"), {}, "not a whole number"},
      {StackItem("\"9\""), {}, "not a number"},
  };
  ExpectLoads<StackerSaveData>(cases, [](const StackerSaveData& d) {
    return d.StackerResources.empty() ? -1.0 : d.StackerResources[0].value;
  });
}

TEST(StoredNumbersTest, SaleOrderNumbersMustBeWholeAndWithinTheIntRange) {
  ExpectLoads<TruckSaleRecord>(
      {
          {R"({"$type":"TruckSaleRecord","orderNumber":4,"sold":false,"moneyLaid":true})", 4},
          {R"({"$type":"TruckSaleRecord","orderNumber":1e10,"sold":false,"moneyLaid":true})",
           {},
           "'orderNumber' is 10000000000.0, outside 0 to 2147483647"},
          {R"({"$type":"TruckSaleRecord","orderNumber":-1e300,"sold":false,"moneyLaid":true})",
           {},
           "outside"},
          {R"({"$type":"TruckSaleRecord","sold":false,"moneyLaid":true})",
           {},
           "'orderNumber' is missing"},
      },
      [](const TruckSaleRecord& r) { return r.orderNumber; });
}

TEST(StoredNumbersTest, UnitStagesSaturateAndHealthBeyondFloatReadsInfinite) {
  // Choppable::LoadData bounds both again: a stage to the unit's stages, health past the float
  // range as "not a number" (the unit starts whole).
  const char* stage1e10 =
      R"({"$type":"ChoppableSaveData","health":1,"currentVisualLevel":1e10,"spawnedResourcesSaveData":[]})";
  const char* stageLow =
      R"({"$type":"ChoppableSaveData","health":1,"currentVisualLevel":-1e300,"spawnedResourcesSaveData":[]})";
  ExpectLoads<ChoppableSaveData>({{stage1e10, INT_MAX}, {stageLow, INT_MIN}},
                                 [](const ChoppableSaveData& d) { return d.currentVisualLevel; });
  const char* healthHuge =
      R"({"$type":"ChoppableSaveData","health":1e300,"currentVisualLevel":0,"spawnedResourcesSaveData":[]})";
  const char* poseHuge =
      R"({"$type":"ChoppableSaveData","health":1,"currentVisualLevel":0,"spawnedResourcesSaveData":[{"position":{"x":-1e39,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1}}]})";
  ExpectLoads<ChoppableSaveData>({{healthHuge, INFINITY}},
                                 [](const ChoppableSaveData& d) { return d.health; });
  ExpectLoads<ChoppableSaveData>({{poseHuge, -INFINITY}}, [](const ChoppableSaveData& d) {
    return d.spawnedResourcesSaveData.empty() ? 0.0 : d.spawnedResourcesSaveData[0].position.x;
  });
}

}  // namespace
}  // namespace woodyard::production_test
