// SaveFile: typed round trips across a reopen, values that must read as absent, raw JSON access
// and deletion.
#include "engine/storage/save_file.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/storage_test_support.h"

namespace engine::storage_test {
namespace {

using nlohmann::json;

// The fixture only renames StoreTest, which supplies dir_. SaveFile is called without an object
// and its open store is shared by all calls, so each test opens it itself, and the closed-file
// test depends on starting without one.
class SaveFileTest : public StoreTest {};

// The two std::function members hide the value type, so ints, strings, records and lists can share
// one vector and one loop.
struct RoundTripCase {
  const char* key;
  std::function<bool(const std::string&)> save;
  // Loads with a default that differs from the saved value, and checks the result.
  std::function<void(const std::string&)> expectLoaded;
};

// Both lambdas capture copies because they run long after this call has returned. Callers spell
// out T, since deducing it from a literal such as "" would give a char pointer instead of
// std::string.
template <typename T>
RoundTripCase Case(const char* key, T value, T otherDefault) {
  return {key, [value](const std::string& k) { return SaveFile::Save(k, value); },
          [value, otherDefault](const std::string& k) {
            // The default has to differ from the value, or a lost entry would pass. The comparison
            // is exact, for floats too.
            EXPECT_EQ(SaveFile::Load(k, otherDefault), value) << k;
          }};
}

// The quotes and newline in the label need escaping in JSON, and the weights are exact in binary.
// The second crate puts an empty label and an empty weight list in the middle of a list.
std::vector<RoundTripCase> RoundTripCases() {
  const Crate crate{7, "oak \"planks\"\n", {1.5f, -0.25f}};
  const std::vector<Crate> crates = {crate, Crate{8, "", {}}, Crate{9, "pine", {3.0f}}};
  // The string with NUL is built with length 3, as a plain literal would end after "a". JSON text
  // has no infinity, so -inf fails if it passes through JSON. The empty list has a one-crate
  // default, so it must be found as stored and not as missing.
  return {
      Case<int>("int zero", 0, 5),
      Case<int>("int negative", -60, 5),
      Case<int>("int max", std::numeric_limits<int>::max(), 5),
      Case<int>("int min", std::numeric_limits<int>::min(), 5),
      Case<bool>("bool true", true, false),
      Case<bool>("bool false", false, true),
      Case<float>("float tenth", 0.1f, 5.0f),
      Case<float>("float max", std::numeric_limits<float>::max(), 5.0f),
      Case<float>("float denormal", std::numeric_limits<float>::denorm_min(), 5.0f),
      Case<float>("float -inf", -std::numeric_limits<float>::infinity(), 5.0f),
      Case<std::string>("string empty", "", "default"),
      Case<std::string>("string utf-8", "Holzplatz \xE2\x80\x94 \xE6\x9C\xA8", "default"),
      Case<std::string>("string with NUL", std::string("a\0b", 3), "default"),
      Case<Crate>("record", crate, Crate{}),
      Case<Barrel>("record by trait", Barrel{3, "tar", {2.0f}}, Barrel{}),
      Case<std::vector<Crate>>("list", crates, {}),
      Case<std::vector<Crate>>("list empty", {}, {crate}),
      // Keys are bound parameters, never SQL text.
      Case<int>("'); DROP TABLE entries; --", 13, 5),
  };
}

TEST_F(SaveFileTest, EveryKindRoundTripsAndSurvivesReopen) {
  ASSERT_TRUE(SaveFile::Open(dir_));
  const auto cases = RoundTripCases();
  // Everything is saved before anything is loaded, so an entry that overwrote another would show.
  // The KeyExists check also fails if two cases share a key.
  for (const auto& c : cases) {
    EXPECT_FALSE(SaveFile::KeyExists(c.key)) << c.key;
    EXPECT_TRUE(c.save(c.key)) << c.key;
  }
  // This capture stays active through the reopen, so the final check covers both rounds of loads.
  LogCapture capture;
  for (const auto& c : cases) c.expectLoaded(c.key);

  SaveFile::Close();
  ASSERT_TRUE(SaveFile::Open(dir_));
  for (const auto& c : cases) {
    EXPECT_TRUE(SaveFile::KeyExists(c.key)) << c.key;
    c.expectLoaded(c.key);
  }
  // The streamed message is evaluated only when the expectation fails, which means there is at
  // least one line, so front() is never called on an empty list.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
}

TEST_F(SaveFileTest, CallSitesPickTheIntendedKind) {
  ASSERT_TRUE(SaveFile::Open(dir_));
  SaveFile::Save("R1Cash", 120);
  SaveFile::Save("Name", "Yard");  // a literal must be a string, not a bool
  EXPECT_EQ(SaveFile::Load("R1Cash", 60), 120);
  // In C++ a char pointer turns into bool by a standard conversion, which beats the user-defined
  // one to std::string. Both Save and Load therefore have to handle literals on purpose.
  EXPECT_EQ(SaveFile::Load("Name", ""), "Yard");
  EXPECT_EQ(SaveFile::RawValue("Name"), json("Yard"));
  EXPECT_EQ(SaveFile::Load("Missing", 60), 60);
  EXPECT_EQ(SaveFile::Load("Missing", "none"), "none");

  // A later save of another kind replaces the value.
  SaveFile::Save("R1Cash", std::string("lots"));
  EXPECT_EQ(SaveFile::Load("R1Cash", std::string()), "lots");
}

// The type-erased pair lets each case store one kind and load another; the returned bool avoids
// naming the loaded type here.
struct AbsentCase {
  const char* name;
  std::function<void(const std::string&)> store;
  // Loads and returns whether the default came back.
  std::function<bool(const std::string&)> loadsDefault;
};

TEST_F(SaveFileTest, WrongKindTypeOrJsonReadsAsAbsentWithOneLineNamingTheKey) {
  const Crate crate{1, "a", {}};
  // Serial -1 appears in no stored crate, so equality with fallback proves that the default came
  // back.
  const Crate fallback{-1, "default", {}};
  // The capture is by reference, so fallback has to outlive the cases that use this lambda. Both
  // are locals of this test.
  auto loadsCrateDefault = [&](const std::string& k) {
    return SaveFile::Load(k, fallback) == fallback;
  };
  // Each default differs from what a lenient conversion would give: "12" would become 12 and not
  // 5, 1 would become true and not false, and 3 would become 3.0 and not 0.5.
  const AbsentCase cases[] = {
      {"string as int", [](const std::string& k) { SaveFile::Save(k, "12"); },
       [](const std::string& k) { return SaveFile::Load(k, 5) == 5; }},
      {"int as bool", [](const std::string& k) { SaveFile::Save(k, 1); },
       [](const std::string& k) { return SaveFile::Load(k, false) == false; }},
      {"int as float", [](const std::string& k) { SaveFile::Save(k, 3); },
       [](const std::string& k) { return SaveFile::Load(k, 0.5f) == 0.5f; }},
      {"float as int", [](const std::string& k) { SaveFile::Save(k, 3.0f); },
       [](const std::string& k) { return SaveFile::Load(k, 5) == 5; }},
      {"record as string", [&](const std::string& k) { SaveFile::Save(k, crate); },
       [](const std::string& k) { return SaveFile::Load(k, "d") == "d"; }},
      {"Barrel as Crate",
       [](const std::string& k) {
         // The Barrel is built from the same three values as crate, so the load must be refused
         // because of the type and not the contents.
         SaveFile::Save(k, Barrel{1, "a", {}});
       },
       loadsCrateDefault},
      {"list as record", [&](const std::string& k) { SaveFile::Save(k, std::vector{crate}); },
       loadsCrateDefault},
      {"record as list", [&](const std::string& k) { SaveFile::Save(k, crate); },
       [](const std::string& k) { return SaveFile::Load(k, std::vector<Crate>{}).empty(); }},
      {"record of other type name",
       [](const std::string& k) {
         // The fields would all fit a Crate; the "$type" entry alone makes this a record of
         // another type.
         SaveFile::SaveRaw(
             k, {{"$type", "Pallet"}, {"serial", 1}, {"label", "a"}, {"weights", json::array()}});
       },
       loadsCrateDefault},
      {"record field of wrong JSON type",
       [](const std::string& k) {
         SaveFile::SaveRaw(
             k,
             {{"$type", "Crate"}, {"serial", "one"}, {"label", "a"}, {"weights", json::array()}});
       },
       loadsCrateDefault},
      {"record missing a field",
       [](const std::string& k) {
         SaveFile::SaveRaw(k, {{"$type", "Crate"}, {"serial", 1}});
       },
       loadsCrateDefault},
      {"list with a bad element",
       [](const std::string& k) {
         // The first element is a valid Crate and the second lacks label and weights. The load
         // must give up the whole list, as returning just the good element would make the result
         // non-empty.
         SaveFile::SaveRaw(
             k,
             json::array(
                 {{{"$type", "Crate"}, {"serial", 1}, {"label", "a"}, {"weights", json::array()}},
                  {{"$type", "Crate"}, {"serial", 2}}}));
       },
       [](const std::string& k) { return SaveFile::Load(k, std::vector<Crate>{}).empty(); }},
  };
  ASSERT_TRUE(SaveFile::Open(dir_));
  for (const auto& c : cases) {
    std::string key = std::string("key of ") + c.name;
    // The store step runs before the capture exists, so the counts below belong to the load alone.
    c.store(key);
    LogCapture capture;
    EXPECT_TRUE(c.loadsDefault(key)) << c.name;
    // Together with the size check below, this means exactly one line was logged and that it names
    // the key.
    EXPECT_EQ(capture.Count("'" + key + "'"), 1) << c.name;
    EXPECT_EQ(capture.Lines().size(), 1u) << c.name;
    EXPECT_TRUE(SaveFile::KeyExists(key)) << "the stored value is left alone: " << c.name;
  }
}

TEST_F(SaveFileTest, RawJsonChoosesTheKindFromTheJsonType) {
  ASSERT_TRUE(SaveFile::Open(dir_));
  // These are ASSERTs because the loads below mean nothing if a save was refused.
  ASSERT_TRUE(SaveFile::SaveRaw("i", 42));
  ASSERT_TRUE(SaveFile::SaveRaw("f", 0.25));
  ASSERT_TRUE(SaveFile::SaveRaw("b", true));
  ASSERT_TRUE(SaveFile::SaveRaw("s", "wood"));
  ASSERT_TRUE(SaveFile::SaveRaw(
      "r", {{"$type", "Crate"}, {"serial", 4}, {"label", "x"}, {"weights", {0.5}}}));
  ASSERT_TRUE(SaveFile::SaveRaw(
      "l", json::array(
               {{{"$type", "Crate"}, {"serial", 5}, {"label", "y"}, {"weights", json::array()}}})));
  EXPECT_EQ(SaveFile::Load("i", 0), 42);
  // 0.25, like the 0.5 in the record's weights, is exact in float and double, so narrowing from
  // JSON loses nothing.
  EXPECT_EQ(SaveFile::Load("f", 0.0f), 0.25f);
  EXPECT_EQ(SaveFile::Load("b", false), true);
  EXPECT_EQ(SaveFile::Load("s", ""), "wood");
  // The extra parentheses are needed because the preprocessor splits macro arguments at commas
  // inside braces.
  EXPECT_EQ(SaveFile::Load("r", Crate{}), (Crate{4, "x", {0.5f}}));
  EXPECT_EQ(SaveFile::Load("l", std::vector<Crate>{}), (std::vector<Crate>{{5, "y", {}}}));

  // Raw reads give the plain value; the type name is not part of the record's JSON.
  SaveFile::Save("typed", Crate{6, "z", {}});
  SaveFile::Save("tenth", 0.1f);
  EXPECT_EQ(SaveFile::RawValue("typed"),
            (json{{"serial", 6}, {"label", "z"}, {"weights", json::array()}}));
  // The float must come back as the short decimal 0.1, since its plain widening to double is a
  // different number.
  EXPECT_EQ(SaveFile::RawValue("tenth"), json(0.1));
  EXPECT_EQ(SaveFile::RawValue("i"), json(42));
  EXPECT_EQ(SaveFile::RawValue("b"), json(true));
  EXPECT_EQ(SaveFile::RawValue("missing"), std::nullopt);

  LogCapture capture;
  EXPECT_FALSE(SaveFile::SaveRaw("null", nullptr));
  // 2 to the power 40 is 1099511627776, which does not fit a 32-bit int. It must be refused and
  // not cut down to its low bits.
  EXPECT_FALSE(SaveFile::SaveRaw("big", std::int64_t{1} << 40));
  // A list holds elements of one type, so Crate next to Barrel is refused. The next call is
  // refused because "$type" has to be a string.
  EXPECT_FALSE(
      SaveFile::SaveRaw("mixed", json::array({{{"$type", "Crate"}}, {{"$type", "Barrel"}}})));
  EXPECT_FALSE(SaveFile::SaveRaw("badtype", {{"$type", 3}}));
  for (const char* key : {"'null'", "'big'", "'mixed'", "'badtype'"}) {
    EXPECT_EQ(capture.Count(key), 1) << key;
  }
  EXPECT_FALSE(SaveFile::KeyExists("null"));
  EXPECT_FALSE(SaveFile::KeyExists("big"));
}

TEST_F(SaveFileTest, DeleteKeyAndDeleteAllLastAcrossReopen) {
  ASSERT_TRUE(SaveFile::Open(dir_));
  SaveFile::Save("a", 1);
  SaveFile::Save("b", 2);
  SaveFile::Save("c", Crate{});
  EXPECT_TRUE(SaveFile::DeleteKey("a"));
  // Deleting a key that was never saved counts as success: true means the key is gone, not that
  // something was removed.
  EXPECT_TRUE(SaveFile::DeleteKey("never saved"));
  SaveFile::Close();
  ASSERT_TRUE(SaveFile::Open(dir_));
  EXPECT_FALSE(SaveFile::KeyExists("a"));
  // "b" must survive the deletion of its neighbour, and "c" is left for DeleteAll to remove.
  EXPECT_EQ(SaveFile::Load("b", 0), 2);
  EXPECT_TRUE(SaveFile::DeleteAll());
  SaveFile::Close();
  ASSERT_TRUE(SaveFile::Open(dir_));
  EXPECT_FALSE(SaveFile::KeyExists("b"));
  EXPECT_FALSE(SaveFile::KeyExists("c"));
}

TEST_F(SaveFileTest, ClosedSaveFileLoadsDefaultsAndKeepsNothing) {
  EXPECT_FALSE(SaveFile::IsOpen());
  // A closed save file reports the failure through the return value, and the next load falls back
  // to its own default of 60.
  EXPECT_FALSE(SaveFile::Save("Cash", 100));
  EXPECT_EQ(SaveFile::Load("Cash", 60), 60);
  EXPECT_FALSE(SaveFile::KeyExists("Cash"));
  EXPECT_EQ(SaveFile::RawValue("Cash"), std::nullopt);
  ASSERT_TRUE(SaveFile::Open(dir_));
  // Opening afterwards must not bring the refused save back, so nothing was held in memory for
  // later.
  EXPECT_FALSE(SaveFile::KeyExists("Cash"));
}

TEST_F(SaveFileTest, AThrowingToJsonIsCaughtAndNothingIsWritten) {
  ASSERT_TRUE(SaveFile::Open(dir_));
  LogCapture capture;
  // Invalid UTF-8 makes nlohmann's dump throw.
  EXPECT_FALSE(SaveFile::Save("bad", Crate{1, "\xFF\xFE", {}}));
  // The exception must end inside Save, as false plus one line with the key. If it escaped, the
  // test would fail before reaching this check.
  EXPECT_EQ(capture.Count("'bad'"), 1);
  EXPECT_FALSE(SaveFile::KeyExists("bad"));
}

}  // namespace
}  // namespace engine::storage_test
