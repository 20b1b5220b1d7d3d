// JsonWriter: text identical to nlohmann's dump (escaping, numbers, nesting), faults on invalid
// UTF-8, and SaveFile::SaveRecordJson storing that text as the typed save would.
#include "engine/storage/json_writer.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/storage_test_support.h"

namespace engine::storage_test {
namespace {

using nlohmann::json;

// Compares the writer's text with what nlohmann's dump gives for the same values, then stores such
// text through SaveFile and loads it back as a Crate. A string that is not valid UTF-8 leaves a
// fault in the writer that lasts until Clear, passes through Raw into an outer writer and makes
// SaveRecordJson refuse the record. The writer keeps keys in the order they are written while
// nlohmann sorts them, so the tests write keys in sorted order wherever they compare whole texts.
std::string Written(std::string_view value) {
  JsonWriter writer;
  writer.String(value);
  return std::string(writer.text());
}

TEST(JsonWriterTest, StringsAreEscapedAsNlohmannDumpsThem) {
  std::string everyControl;
  // Starts at 0, so the string holds all 32 control characters, the NUL included.
  for (char c = 0; c < 0x20; ++c) everyControl += c;
  const std::string cases[] = {
      "",
      "Oak",
      "quote \" and backslash \\ and slash /",
      "line\nfeed\rtab\tback\bform\f",
      everyControl,
      std::string("nul\0inside", 10),
      "\x7f delete stays raw",
      "Holzplatz \xE2\x80\x94 \xE6\x9C\xA8 \xF0\x9F\x8C\xB2",
  };
  for (const std::string& value : cases) {
    EXPECT_EQ(Written(value), json(value).dump()) << json(value).dump();
  }
}

TEST(JsonWriterTest, InvalidUtf8IsAFault) {
  const char* cases[] = {
      "\xFF",              // never a lead byte
      "\xC3",              // cut short
      "\xC0\xAF",          // overlong
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "ok \xE2\x80 cut",
  };
  for (const char* value : cases) {
    // A new writer for each case, since a fault from the one before would still be set.
    JsonWriter writer;
    writer.String(value);
    EXPECT_FALSE(writer.ok()) << value;
    // The default dump throws on invalid UTF-8, which confirms that each case really is invalid by
    // nlohmann's rules as well.
    EXPECT_ANY_THROW((void)json(value).dump()) << "nlohmann accepts " << value;
    // The text stays well-formed JSON even so.
    EXPECT_TRUE(json::accept(writer.text())) << writer.text();
  }
  JsonWriter writer;
  writer.String("\xFF");
  // Clear has to drop both the text and the fault, or ok() would stay false for the valid string.
  writer.Clear();
  writer.String("fine");
  EXPECT_TRUE(writer.ok());
  EXPECT_EQ(writer.text(), "\"fine\"");
}

TEST(JsonWriterTest, NumbersBoolsAndNestingMatchTheNlohmannRecord) {
  // The two 64-bit limits would lose digits if they passed through a double on the way.
  const std::int64_t numbers[] = {0,
                                  -1,
                                  7,
                                  std::numeric_limits<int>::max(),
                                  std::numeric_limits<int>::min(),
                                  std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max()};
  JsonWriter writer;
  json expected = json::object();
  // Written in nlohmann's sorted key order, so the texts agree byte for byte.
  writer.BeginObject();
  writer.Key("empty array");
  writer.BeginArray();
  writer.EndArray();
  expected["empty array"] = json::array();
  writer.Key("empty object");
  writer.BeginObject();
  writer.EndObject();
  expected["empty object"] = json::object();
  writer.Key("flags");
  writer.BeginArray();
  writer.Bool(true);
  writer.Bool(false);
  writer.EndArray();
  expected["flags"] = {true, false};
  writer.Key("items");
  writer.BeginArray();
  for (std::int64_t n : numbers) {
    writer.BeginObject();
    // Keys are escaped like values, so this one has quotes in it.
    writer.Key("id \"q\"");
    writer.String("a\\b");
    writer.Key("n");
    writer.Int(n);
    writer.EndObject();
    // The first push_back turns the missing entry into an array, and the two pairs become one
    // object.
    expected["items"].push_back({{"id \"q\"", "a\\b"}, {"n", n}});
  }
  writer.EndArray();
  writer.Key("nested");
  JsonWriter inner;
  inner.BeginArray();
  inner.Int(1);
  inner.BeginArray();
  inner.Int(2);
  inner.EndArray();
  inner.EndArray();
  // Inserts the finished inner text as the value of the key just written, here [1,[2]].
  writer.Raw(inner);
  expected["nested"] = json::parse("[1,[2]]");
  writer.EndObject();

  ASSERT_TRUE(writer.ok());
  EXPECT_EQ(writer.text(), expected.dump());
  // Equal text already implies this; parsing also shows that the text reads back as the same
  // values.
  EXPECT_EQ(json::parse(writer.text()), expected);

  // Clear keeps nothing of the old text and the next record starts without a comma.
  writer.Clear();
  writer.BeginArray();
  writer.Int(3);
  writer.EndArray();
  EXPECT_EQ(writer.text(), "[3]");
}

TEST(JsonWriterTest, RawCarriesTheInnerWritersFault) {
  JsonWriter inner;
  inner.String("\xFF");
  JsonWriter outer;
  outer.BeginArray();
  // The text inside inner is well formed, so the fault has to be carried over apart from the text.
  outer.Raw(inner);
  outer.EndArray();
  EXPECT_FALSE(outer.ok());
}

class SaveRecordJsonTest : public StoreTest {};

TEST_F(SaveRecordJsonTest, StoresWhatTheTypedSaveStores) {
  ASSERT_TRUE(SaveFile::Open(dir_));
  // The quotes and the newline in the label make the stored text depend on escaping.
  const Crate crate{7, "oak \"planks\"\n", {}};
  ASSERT_TRUE(SaveFile::Save("typed", crate));

  JsonWriter writer;
  writer.BeginObject();
  // label, serial, weights is the sorted order, which the comparison of raw values below relies
  // on.
  writer.Key("label");
  writer.String(crate.label);
  writer.Key("serial");
  writer.Int(crate.serial);
  writer.Key("weights");
  writer.BeginArray();
  writer.EndArray();
  writer.EndObject();
  ASSERT_TRUE(SaveFile::SaveRecordJson("written", Crate::kSaveTypeName, writer));

  // Closing and opening again makes the loads below read what was really stored.
  SaveFile::Close();
  ASSERT_TRUE(SaveFile::Open(dir_));
  LogCapture capture;
  EXPECT_EQ(SaveFile::Load("written", Crate{}), crate);
  // Compares the stored values themselves, which is stricter than both loading as equal crates.
  EXPECT_EQ(SaveFile::RawValue("written"), SaveFile::RawValue("typed"));
  // Stored under the record's type name: another type does not load it.
  EXPECT_EQ(SaveFile::Load("written", Barrel{1, "x", {}}), (Barrel{1, "x", {}}));
  EXPECT_TRUE(capture.Contains("written"));
}

TEST_F(SaveRecordJsonTest, AFaultyWriterIsRefusedAndKeepsTheSavedRecord) {
  ASSERT_TRUE(SaveFile::Open(dir_));
  const Crate crate{1, "kept", {}};
  ASSERT_TRUE(SaveFile::Save("crate", crate));
  JsonWriter writer;
  writer.BeginObject();
  writer.Key("label");
  // The only thing wrong with this record for the writer: the object is opened and closed
  // properly.
  writer.String("\xFF");
  writer.EndObject();
  LogCapture capture;
  EXPECT_FALSE(SaveFile::SaveRecordJson("crate", Crate::kSaveTypeName, writer));
  EXPECT_TRUE(capture.Contains("not valid UTF-8"));
  // The refused save used the same key, so finding the old crate shows that nothing was
  // overwritten or removed.
  EXPECT_EQ(SaveFile::Load("crate", Crate{}), crate);
}

}  // namespace
}  // namespace engine::storage_test
