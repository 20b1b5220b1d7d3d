// Preferences: round trips across a reopen, kind mismatches, raw access, and the closed store.
#include "engine/storage/preferences.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/storage_test_support.h"

namespace engine::storage_test {
namespace {

using nlohmann::json;

// The fixture adds nothing to StoreTest and takes dir_ from it. Preferences is called without an
// object, so whether a store is open is shared state; each test therefore opens it itself, and the
// last test needs to start with none open.
class PreferencesTest : public StoreTest {};

TEST_F(PreferencesTest, ValuesRoundTripAndSurviveReopen) {
  ASSERT_TRUE(Preferences::Open(dir_));
  // None of these equals 7, the default passed in the loops below, so a lost value cannot pass as
  // a stored one. Zero must read as a stored 0, not as missing.
  const std::pair<const char*, int> ints[] = {{"FirstTime", 1},
                                              {"Zero", 0},
                                              {"Min", std::numeric_limits<int>::min()},
                                              {"Max", std::numeric_limits<int>::max()}};
  // 0.1f has no exact binary form, and EXPECT_EQ allows no tolerance, so the very same float must
  // come back. For float, min() is the smallest positive normal number, so the sign needs its own
  // case.
  const std::pair<const char*, float> floats[] = {
      {"Volume", 0.1f}, {"Negative", -3.75f}, {"Tiny", std::numeric_limits<float>::min()}};
  // An empty string must stay distinct from a missing key, which would read as "d". The quotes and
  // the comment dashes would break SQL pasted together from the value.
  const std::pair<const char*, std::string> strings[] = {
      {"Name", "Woodyard"}, {"Empty", ""}, {"Quote", "it's \"fine\"; --"}};
  for (const auto& [key, value] : ints) EXPECT_TRUE(Preferences::SetInt(key, value));
  for (const auto& [key, value] : floats) EXPECT_TRUE(Preferences::SetFloat(key, value));
  for (const auto& [key, value] : strings) EXPECT_TRUE(Preferences::SetString(key, value));
  Preferences::Save();

  // The reopen sits at the end of the loop body, so pass 0 reads in the writing session and pass 1
  // reads from the reopened store. The reopen after pass 1 leaves a store open for the Unset
  // checks.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "same session" : "after reopen");
    for (const auto& [key, value] : ints) EXPECT_EQ(Preferences::GetInt(key, 7), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(Preferences::GetFloat(key, 7), value) << key;
    for (const auto& [key, value] : strings) {
      EXPECT_EQ(Preferences::GetString(key, "d"), value) << key;
      EXPECT_TRUE(Preferences::HasKey(key)) << key;
    }
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dir_));
  }
  EXPECT_EQ(Preferences::GetInt("Unset"), 0);
  EXPECT_EQ(Preferences::GetFloat("Unset"), 0.0f);
  EXPECT_EQ(Preferences::GetString("Unset"), "");
  EXPECT_FALSE(Preferences::HasKey("Unset"));
}

TEST_F(PreferencesTest, AnotherKindReadsAsTheDefaultWithALineNamingKeyAndKinds) {
  ASSERT_TRUE(Preferences::Open(dir_));
  Preferences::SetString("Level", "3");
  Preferences::SetInt("Volume", 1);
  Preferences::SetFloat("Name", 2.0f);

  // Capturing starts after the writes, so the three lines counted below come from the three reads,
  // in call order.
  LogCapture capture;
  // The default 9 differs from 3, so parsing the string "3" into an int would fail here. In the
  // same way 0.5f below cannot be the int 1 converted.
  EXPECT_EQ(Preferences::GetInt("Level", 9), 9);
  EXPECT_EQ(Preferences::GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(Preferences::GetString("Name", "d"), "d");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].text.find("'Level' holds a string, read as an int"), std::string::npos)
      << lines[0].text;
  EXPECT_NE(lines[1].text.find("'Volume' holds an int, read as a float"), std::string::npos)
      << lines[1].text;
  EXPECT_NE(lines[2].text.find("'Name' holds a float, read as a string"), std::string::npos)
      << lines[2].text;
  EXPECT_EQ(Preferences::GetString("Level", "d"), "3") << "the stored value is left alone";
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
  ASSERT_TRUE(Preferences::Open(dir_));
  Preferences::SetInt("a", 1);
  Preferences::SetInt("b", 2);
  EXPECT_TRUE(Preferences::DeleteKey("a"));
  EXPECT_FALSE(Preferences::HasKey("a"));
  // The default -1 is neither the deleted value 1 nor the built-in default 0, so it can only come
  // from the argument.
  EXPECT_EQ(Preferences::GetInt("a", -1), -1);
  EXPECT_TRUE(Preferences::HasKey("b"));
  EXPECT_TRUE(Preferences::DeleteAll());
  // The reopen shows that the deletion reached the file and not just the open session.
  Preferences::Close();
  ASSERT_TRUE(Preferences::Open(dir_));
  EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, RawValuesForTools) {
  ASSERT_TRUE(Preferences::Open(dir_));
  // The JSON type picks the stored kind: 4 must be readable as an int, 0.75 as a float and the
  // text as a string, since a mismatch would give the default.
  EXPECT_TRUE(Preferences::SetRaw("Level", 4));
  EXPECT_TRUE(Preferences::SetRaw("Volume", 0.75));
  EXPECT_TRUE(Preferences::SetRaw("Name", "Yard"));
  EXPECT_EQ(Preferences::GetInt("Level"), 4);
  EXPECT_EQ(Preferences::GetFloat("Volume"), 0.75f);
  EXPECT_EQ(Preferences::GetString("Name"), "Yard");

  Preferences::SetFloat("Tenth", 0.1f);
  // 0.1f widened to double is about 0.10000000149, which is not equal to json(0.1). The raw read
  // has to go through the shortest decimal that names the float.
  EXPECT_EQ(Preferences::RawValue("Tenth"), json(0.1)) << "floats read raw as their short form";
  EXPECT_EQ(Preferences::RawValue("Level"), json(4));
  EXPECT_EQ(Preferences::RawValue("Name"), json("Yard"));
  EXPECT_EQ(Preferences::RawValue("Missing"), std::nullopt);

  LogCapture capture;
  // None of these has a kind here. Huge is 2 to the power 33, 8589934592, past the range of a
  // 32-bit int; the shift starts from int64_t because shifting an int that far is undefined.
  const std::pair<const char*, json> refused[] = {{"Flag", true},
                                                  {"Obj", json::object()},
                                                  {"List", json::array({1})},
                                                  {"Null", nullptr},
                                                  {"Huge", std::int64_t{1} << 33}};
  for (const auto& [key, value] : refused) {
    EXPECT_FALSE(Preferences::SetRaw(key, value)) << key;
    EXPECT_FALSE(Preferences::HasKey(key)) << key;
    // Searching for the key with its quotes ties the line to this key, and the count of 1 rules
    // out both silence and repeats.
    EXPECT_EQ(capture.Count(std::string("'") + key + "'"), 1) << key;
  }
}

TEST_F(PreferencesTest, NoStoreOpenGivesDefaultsAndDropsWrites) {
  LogCapture capture;
  EXPECT_FALSE(Preferences::IsOpen());
  // The return value is how a caller learns that the write was dropped; nothing throws.
  EXPECT_FALSE(Preferences::SetInt("FirstTime", 1));
  EXPECT_FALSE(Preferences::SetString("Name", "x"));
  EXPECT_FALSE(Preferences::SetRaw("Level", 2));
  EXPECT_EQ(Preferences::GetInt("FirstTime", 0), 0);
  EXPECT_EQ(Preferences::GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(Preferences::GetString("Name", "d"), "d");
  EXPECT_FALSE(Preferences::HasKey("FirstTime"));
  EXPECT_EQ(Preferences::RawValue("FirstTime"), std::nullopt);
  // One warning per process; an earlier test may already have used it up.
  EXPECT_LE(capture.Count("no store is open"), 1);

  // Dropped, not queued for the next store.
  ASSERT_TRUE(Preferences::Open(dir_));
  EXPECT_FALSE(Preferences::HasKey("FirstTime"));
  EXPECT_FALSE(Preferences::HasKey("Name"));
}

}  // namespace
}  // namespace engine::storage_test
