// Scene files built to hurt: nesting past the stack, templates that fan out, objects by the
// hundred thousand, and a file without end. Each is refused with a line naming the file (and
// the JSON path where one helps), or loads and tears down in bounded time.
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/assets/assets.h"
#include "engine/assets/object_builder.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/json_limits.h"
#include "engine/core/scenario_hooks.h"

namespace engine::assets_test {
namespace {

std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

std::string NestedChildren(size_t depth) {
  std::string spec = R"({"name":"x"})";
  std::string open, close;
  for (size_t i = 0; i < depth; ++i) {
    open += R"({"name":"x","children":[)";
    close += "]}";
  }
  return open + spec + close;
}

class HostileSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestTypes(); }
  bool Load(const std::string& file, const std::string& text) {
    return SceneLoader::LoadFile(world, world.activeScene(), assets.Write(file, text));
  }

  TempAssets assets;
  World world;
};

TEST_F(HostileSceneTest, NestingPastTheLimitIsRefusedNamingFileAndPath) {
  const struct {
    const char* name;
    std::string text;
    const char* path;  // where the report points, after the file name
  } cases[] = {
      {"arrays in a field",
       R"({"name":"S","objects":[{"name":"a","components":[{"type":"TestStacker","maxItems":)" +
           Repeat("[", 50000) + Repeat("]", 50000) + "}]}]}",
       "scenes/S.json: objects[0].components[0].maxItems[0][0]"},
      {"children", R"({"name":"S","objects":[)" + NestedChildren(20000) + "]}",
       "scenes/S.json: objects[0].children[0].children[0]"},
      {"the document itself", Repeat("[", 100) + Repeat("]", 100), "scenes/S.json: [0][0]"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(Load("scenes/S.json", c.text)) << c.name;
    EXPECT_TRUE(log.Contains(c.path)) << c.name << ": " << ErrorText(log).substr(0, 300);
    EXPECT_TRUE(log.Contains("nested deeper than 64 levels")) << c.name;
    EXPECT_TRUE(world.activeScene().roots().empty()) << c.name;
  }
  // At the limit a file still loads: the check refuses only what is past it.
  EXPECT_TRUE(Load("scenes/S.json", R"({"name":"S","objects":[)" + NestedChildren(30) + "]}"));
}

TEST_F(HostileSceneTest, TemplatesThatFanOutStopAtTheObjectLimit) {
  // Sixteen small files, each with four children that instance the next: 4^15 objects. In the
  // second case the sixteenth file fails, so the leaves add errors rather than objects.
  const struct {
    const char* what;
    const char* last;  // the sixteenth file
  } cases[] = {
      {"objects", R"({"name":"t"})"},
      {"leaves that fail", R"({"nameless":true})"},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 16; ++i) {
      std::string text = c.last;
      if (i < 15) {
        const std::string next = "templates/t" + std::to_string(i + 1) + ".json";
        text = R"({"name":"t","children":[)";
        for (int k = 0; k < 4; ++k)
          text += std::string(k ? "," : "") + R"({"template":")" + next + "\"}";
        text += "]}";
      }
      assets.Write("templates/t" + std::to_string(i) + ".json", text);
    }
    Assets::ClearCache();
    LogCapture log;
    EXPECT_FALSE(
        Load("scenes/Fan.json", R"({"name":"Fan","objects":[{"template":"templates/t0.json"}]})"))
        << c.what;
    EXPECT_TRUE(log.Contains("the load would create more than " +
                             std::to_string(ObjectBuilder::kMaxObjectsPerLoad) + " objects"))
        << c.what << ": " << ErrorText(log).substr(0, 300);
    EXPECT_LE(log.Lines().size(), 30u) << c.what << ": the first errors and a count, not every one";
    world.Step(1 / 60.f);
    EXPECT_TRUE(world.activeScene().roots().empty()) << c.what;
    EXPECT_EQ(world.objectCount(), 0u) << c.what << ": everything built before the limit is freed";
  }
}

TEST_F(HostileSceneTest, AFileWithoutEndIsReadOnlyUpToTheSizeLimit) {
  LogCapture log;
  EXPECT_FALSE(SceneLoader::LoadFile(world, world.activeScene(), "/dev/zero"));
  EXPECT_TRUE(log.Contains("/dev/zero: larger than 64 MiB, not read")) << ErrorText(log);
}

TEST_F(HostileSceneTest, ManyFlatObjectsLoadAndAreAllFreed) {
  // The teardown's cost is measured in bench/; here only that every object goes.
  std::string objects;
  constexpr int kCount = 20000;
  for (int i = 0; i < kCount; ++i) {
    objects += std::string(i ? "," : "") + R"({"name":"o)" + std::to_string(i) +
               R"(","children":[{"name":"c"}]})";
  }
  ASSERT_TRUE(Load("scenes/Flat.json", R"({"name":"Flat","objects":[)" + objects + "]}"));
  EXPECT_EQ(world.activeScene().roots().size(), static_cast<size_t>(kCount));
  EXPECT_EQ(world.objectCount(), static_cast<size_t>(2 * kCount));
  // Destroying every other root keeps the rest in their order.
  for (size_t i = 0; i < world.activeScene().roots().size(); i += 2) {
    world.Destroy(world.activeScene().roots()[i]);
  }
  world.Step(1 / 60.f);
  ASSERT_EQ(world.activeScene().roots().size(), static_cast<size_t>(kCount / 2));
  EXPECT_EQ(world.activeScene().roots()[0]->name, "o1");
  EXPECT_EQ(world.activeScene().roots()[1]->name, "o3");
  EXPECT_EQ(world.objectCount(), static_cast<size_t>(kCount));
  world.Quit();
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST(JsonLimitsTest, FindTooDeepNamesThePathOfTheFirstValuePastTheLimit) {
  const struct {
    const char* json;
    size_t maxDepth;
    std::optional<std::string> path;
  } cases[] = {
      {"1", 0, std::nullopt},
      {"[]", 1, std::nullopt},
      {"[[]]", 1, "[0]"},
      {R"({"a":[1,{"b":[]}]})", 4, std::nullopt},
      {R"({"a":[1,{"b":[]}]})", 3, "a[1].b"},
      {R"({"a":[1,{"b":[]}]})", 2, "a[1]"},
      {R"({"a":[1,{"b":[]}]})", 1, "a"},
      {R"({"x":1,"y":{"z":[[1]]}})", 3, "y.z[0]"},
      {"[]", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindTooDeep(nlohmann::json::parse(c.json), c.maxDepth), c.path)
        << c.json << " within " << c.maxDepth;
  }
  // Without recursion: a depth far past any stack is checked.
  const auto deep = nlohmann::json::parse(Repeat("[", 200000) + Repeat("]", 200000));
  EXPECT_TRUE(FindTooDeep(deep).has_value());
}

TEST(JsonLimitsTest, ScenarioValuesNestedPastTheLimitAreRefused) {
  EXPECT_EQ(ParseScenarioValue(Repeat("[", 64) + Repeat("]", 64)),
            nlohmann::json::parse(Repeat("[", 64) + Repeat("]", 64)));
  EXPECT_EQ(ParseScenarioValue(Repeat("[", 65) + Repeat("]", 65)), std::nullopt);
}

}  // namespace
}  // namespace engine::assets_test
