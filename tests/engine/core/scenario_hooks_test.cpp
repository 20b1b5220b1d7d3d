// ScenarioHooks: the command registry and the value rule that the runner and every hook share.
#include "engine/core/scenario_hooks.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Checks how a piece of scenario text becomes a JSON value, and how hooks are registered, found
// and replaced by name. A hook needs a ScenarioContext to be called, so this one has a real World
// but steps no frames and finds no objects. The hook registry is static, so the test that adds a
// name also removes it.
class IdleContext final : public ScenarioContext {
 public:
  World& world() override { return world_; }
  void StepFrame() override {}
  float frameDelta() const override { return 1.0f / 60.0f; }
  GameObject* FindObject(std::string_view, bool) override { return nullptr; }
  const std::string& scenarioDir() const override { return dir_; }

 private:
  World world_;
  std::string dir_;
};

TEST(ScenarioValueTest, JsonElseASingleBareWord) {
  struct Case {
    const char* text;
    std::optional<Json> value;
  };
  // Text that parses as JSON gives that value, and other text is taken as a string only if it is
  // one bare word. Having no space is not enough: the unclosed quote is a single word and is still
  // refused.
  const Case cases[] = {
      {"12", Json(12)},
      {" -0.5 ", Json(-0.5)},
      {"true", Json(true)},
      {"\"two words\"", Json("two words")},
      {"[1, 2, 3]", Json({1, 2, 3})},
      {"{\"id\": 4, \"tags\": [\"a\"]}", Json({{"id", 4}, {"tags", {"a"}}})},
      {"Wood", Json("Wood")},       // an enum member name
      {"1.2.3", Json("1.2.3")},     // not a number, still one word
      {"two words", std::nullopt},  // a string with spaces needs quotes
      {"\"unclosed", std::nullopt},
      {"[1, 2", std::nullopt},
      {"{\"a\": }", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseScenarioValue(c.text), c.value) << c.text;
  }
}

TEST(ScenarioHooksTest, RegisterReplacesAndUnregisterRemoves) {
  ScenarioHooks::Register("test-hook", [](ScenarioContext&, const ScenarioArgs&, std::string& e) {
    e = "first";
    return false;
  });
  ScenarioHooks::Register("test-hook", [](ScenarioContext&, const ScenarioArgs&, std::string& e) {
    e = "second";
    return false;
  });
  ScenarioHook hook = ScenarioHooks::Find("test-hook");
  // An empty hook means the name is unknown, and it must not be called.
  ASSERT_TRUE(hook);
  std::string error;
  IdleContext context;
  EXPECT_FALSE(hook(context, ScenarioArgs{}, error));
  // Both hooks return false, so the error text is what tells which of them ran.
  EXPECT_EQ(error, "second");
  ScenarioHooks::Unregister("test-hook");
  EXPECT_FALSE(ScenarioHooks::Find("test-hook"));
}

}  // namespace
}  // namespace engine
