// Component registry: field round trips through the codecs, read-only and inherited members,
// re-registration, and method calls with arguments and results.
#include "engine/assets/component_registry.h"

#include <gtest/gtest.h>

#include "assets_test_support.h"

namespace engine::assets_test {
namespace {

// Exercises component types through their registry entries instead of their C++ members: JSON goes
// in through WriteField or a method call and comes back through ReadField or a result. SetUp
// registers the test types, then creates an object "Stack" with a TestStacker and looks up its
// entry. Tests compare the JSON with what the component itself holds, and check that a refused
// write or call explains itself and changes nothing. Several tests add objects to the same world,
// because references are resolved by scene path.
class ComponentRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    Calls().clear();
    stackerObject = world.CreateObject("Stack");
    stacker = stackerObject->AddComponent<TestStacker>();
    type = ComponentRegistry::Get().Find("TestStacker");
    // A fatal failure in SetUp skips the test body, so the tests can use type without checking it
    // again.
    ASSERT_NE(type, nullptr);
  }

  World world;
  GameObject* stackerObject = nullptr;
  TestStacker* stacker = nullptr;
  const ComponentTypeInfo* type = nullptr;
};

TEST_F(ComponentRegistryTest, WrittenFieldsReadBackInTheirCanonicalForm) {
  struct Case {
    const char* field;
    Json written;
    Json read;
  };
  // The written and read forms differ where a codec accepts several spellings. 5 is 1 + 4 and
  // reads back as Wood and Log; a colour's final 80 is hexadecimal for 128, so alpha is 128 / 255,
  // about 0.502; a colour without alpha gets 1; and 1 << 9 is the single bit of layer Tree.
  const Case cases[] = {
      {"maxItems", 20, 20},
      {"maxItems", 7.0, 7},  // a whole float is an integer
      {"resourceType", {"Wood", "Plank"}, {"Wood", "Plank"}},
      {"resourceType", 5, {"Wood", "Log"}},
      {"resourceType", Json::array(), Json::array()},
      {"resourceType", "Plank", {"Plank"}},
      {"mood", "Angry", "Angry"},
      {"mood", 0, "Calm"},
      {"mood", 7, 7},  // no member: stays a number
      {"counts", {1, 2, 3}, {1, 2, 3}},
      {"offset", {1.5, -2, 3}, {1.5, -2, 3}},
      {"tilt", {0, 90, 0}, {0, 90, 0}},
      {"tilt", {30, 0, 0}, {30, 0, 0}},
      {"tint", "#FF000080", {1, 0, 0, 128 / 255.0}},
      {"tint", "#00ff00", {0, 1, 0, 1}},
      {"tint", {0.25, 0.5, 0.75}, {0.25, 0.5, 0.75, 1}},
      {"label", "yard", "yard"},
      {"mask", {"Ground", "Player"}, {"Ground", "Player"}},
      {"mask", 1 << 9, {"Tree"}},
      {"upgrades", Json::parse(R"([{"level": 1, "cost": 2.5}, {"label": "max"}])"),
       Json::parse(R"([{"level": 1, "cost": 2.5, "label": ""},
                       {"level": 0, "cost": 0, "label": "max"}])")},
  };
  for (const Case& c : cases) {
    std::string error;
    ASSERT_TRUE(type->WriteField(*stacker, c.field, c.written, error))
        << c.field << " = " << c.written.dump() << ": " << error;
    // An unknown field gives an empty optional, so this has to be checked before the value is
    // used.
    auto read = type->ReadField(*stacker, c.field);
    ASSERT_TRUE(read.has_value()) << c.field;
    EXPECT_TRUE(JsonNear(*read, c.read))
        << c.field << " = " << c.written.dump() << " read back " << read->dump();
  }
  // Checks the members themselves, not their JSON. The cases share one component, so these are the
  // values from the last case for each field: "Plank", and 7, which is kept although TestMood has
  // no such member.
  EXPECT_EQ(stacker->resourceType, TestResource::Plank);
  EXPECT_EQ(stacker->mood, static_cast<TestMood>(7));
}

TEST_F(ComponentRegistryTest, RejectedWritesSayWhyAndLeaveTheFieldAsItWas) {
  // Known starting values, compared again at the end, so that a write that was partly applied
  // would show.
  stacker->maxItems = 10;
  stacker->counts = {4};
  stacker->upgrades = {TestUpgrade{3, 1, "x"}};
  stacker->resourceType = TestResource::Log;
  struct Case {
    const char* field;
    Json written;
    const char* message;
  };
  // Several cases put a good element before the bad one, such as {1, "two"} for counts. The field
  // must keep {4} and not end up holding just the 1, so a list has to be decoded in full before it
  // is stored.
  const Case cases[] = {
      {"maxItems", "abc", "maxItems: expected an integer"},
      {"maxItems", 2.5, "maxItems: expected an integer"},
      {"maxItems", 1e12, "out of range"},
      {"resourceType", {"Wood", "Oak"}, "resourceType[1]: 'Oak' is not a member of TestResource"},
      {"resourceType", true, "resourceType: expected a list of TestResource member names"},
      {"mood", "Sad", "'Sad' is not a member of TestMood (Calm, Angry)"},
      {"counts", {1, "two"}, "counts[1]: expected an integer"},
      {"upgrades", Json::parse(R"([{"level": 1}, {"cost": "x"}])"),
       "upgrades[1].cost: expected a number"},
      {"upgrades", Json::parse(R"([{"levle": 1}])"),
       "upgrades[0].levle: unknown field of TestUpgrade"},
      {"offset", {1, 2}, "offset: expected a list of 3 numbers"},
      {"tint", "#12345", "expected a colour"},
      {"mask", {"Ground", "Lava"}, "mask[1]: unknown layer \"Lava\""},
      {"StackedItemCount", 3, "'StackedItemCount' on TestStacker is read-only"},
      {"maxItemz", 3, "unknown field 'maxItemz' on TestStacker"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(type->WriteField(*stacker, c.field, c.written, error)) << c.field;
    // Messages lead to the exact spot: upgrades[1].cost is the cost of the second entry. Matching
    // a substring leaves the rest of the wording free.
    EXPECT_NE(error.find(c.message), std::string::npos)
        << c.field << " = " << c.written.dump() << " gave: " << error;
  }
  EXPECT_EQ(stacker->maxItems, 10);
  EXPECT_EQ(stacker->counts, std::vector<int>{4});
  ASSERT_EQ(stacker->upgrades.size(), 1u);
  EXPECT_EQ(stacker->upgrades[0].level, 3);
  EXPECT_EQ(stacker->resourceType, TestResource::Log);
}

TEST_F(ComponentRegistryTest, DerivedValuesAndPropertiesGoThroughTheComponent) {
  stacker->stacked = 4;
  EXPECT_EQ(type->ReadField(*stacker, "StackedItemCount"), Json(4));
  // An unknown name gives no value at all, which differs from a known reference that reads as JSON
  // null.
  EXPECT_FALSE(type->ReadField(*stacker, "nothing").has_value());

  auto* label = world.CreateObject("Label")->AddComponent<TestLabel>();
  const ComponentTypeInfo* labelType = ComponentRegistry::Get().Find("TestLabel");
  std::string error;
  ASSERT_TRUE(labelType->WriteField(*label, "text", "hello", error)) << error;
  EXPECT_EQ(label->setCount, 1) << "a property is written through its setter";
  EXPECT_EQ(labelType->ReadField(*label, "text"), Json("hello"));
}

TEST_F(ComponentRegistryTest, RefFieldsResolveScenePathsAndReadBackAsPaths) {
  GameObject* canvas = world.CreateObject("Canvas");
  // HUD is a child of Canvas, so its scene path is "Canvas/HUD", with names joined by slashes from
  // the root down.
  GameObject* hud = world.CreateObject("HUD", &canvas->transform());
  auto* label = hud->AddComponent<TestLabel>();
  const ComponentTypeInfo* labelType = ComponentRegistry::Get().Find("TestLabel");
  std::string error;
  // A component reference needs the object's path and the component type, while anchor needs the
  // path alone because its type already says it is a transform. Both read back in the form they
  // were written in.
  ASSERT_TRUE(labelType->WriteField(*label, "stacker",
                                    {{"ref", "Stack"}, {"component", "TestStacker"}}, error))
      << error;
  ASSERT_TRUE(labelType->WriteField(*label, "anchor", {{"ref", "Canvas/HUD"}}, error)) << error;
  EXPECT_EQ(label->stacker.get(), stacker);
  EXPECT_EQ(label->anchor.get(), &hud->transform());
  EXPECT_EQ(labelType->ReadField(*label, "stacker"),
            Json({{"ref", "Stack"}, {"component", "TestStacker"}}));
  EXPECT_EQ(labelType->ReadField(*label, "anchor"), Json({{"ref", "Canvas/HUD"}}));

  // The object exists but lacks the component, which gets a different message from the missing
  // path below.
  EXPECT_FALSE(labelType->WriteField(*label, "stacker",
                                     {{"ref", "Canvas"}, {"component", "TestStacker"}}, error));
  EXPECT_NE(error.find("'Canvas' has no TestStacker"), std::string::npos) << error;
  EXPECT_FALSE(labelType->WriteField(*label, "target", {{"ref", "Canvas/Nope"}}, error));
  EXPECT_NE(error.find("target.ref: no object at path 'Canvas/Nope'"), std::string::npos) << error;

  // No step runs between the destroy and the read, so the reference must notice at once. The
  // fixture's stacker pointers should not be used after this.
  world.Destroy(stackerObject);
  EXPECT_EQ(labelType->ReadField(*label, "stacker"), Json(nullptr))
      << "a destroyed target reads as null at once";
}

TEST_F(ComponentRegistryTest, DerivedTypeInheritsBaseFieldsAndMethodsAndBaseIsAbstract) {
  const auto& registry = ComponentRegistry::Get();
  const ComponentTypeInfo* panelType = registry.Find("TestPanel");
  const ComponentTypeInfo* shopType = registry.Find("TestShopPanel");
  ASSERT_TRUE(panelType && shopType);
  // create is the factory for the type, and it stays empty when there is nothing that can be
  // constructed.
  EXPECT_FALSE(panelType->create) << "an abstract type can't be created";
  ASSERT_TRUE(shopType->create);

  GameObject* o = world.CreateObject("Shop");
  // The cast holds because this factory makes a TestShopPanel; AttachComponent places the new
  // component on the object.
  auto* shop = static_cast<TestShopPanel*>(o->AttachComponent(shopType->create()));
  std::string error;
  ASSERT_TRUE(shopType->WriteField(*shop, "tab", 2, error)) << error;
  // Show is registered on TestPanel alone. The call finds it through the base entry and reaches
  // the override, which sets visible.
  ASSERT_TRUE(shopType->InvokeMethod(*shop, "Show", nullptr, error)) << error;
  EXPECT_TRUE(shop->visible);
  EXPECT_EQ(shopType->ReadField(*shop, "visible"), Json(true));
  EXPECT_EQ(registry.FindOn(*o, *panelType), shop) << "FindOn matches derived types";
  // The lookup by instance gives the most derived registered type, not the base it also matches.
  EXPECT_EQ(registry.FindFor(*shop), shopType);

  // Re-registering the base replaces it in place: the derived type sees the new table.
  registry.Get().Register<TestPanel>("TestPanel").Field("shown", &TestPanel::visible);
  // Both names refer to the same C++ member, so the difference comes from the table alone. The
  // change outlasts this test, until the next SetUp registers the original fields again.
  EXPECT_EQ(shopType->FindField("visible"), nullptr);
  EXPECT_NE(shopType->FindField("shown"), nullptr);
  // The entry keeps its address, so pointers taken before the type was registered again still
  // work.
  EXPECT_EQ(registry.Find("TestPanel"), panelType);
}

TEST_F(ComponentRegistryTest, MethodsTakeTypedArgumentsIncludingRefs) {
  auto* receiver = world.CreateObject("Receiver")->AddComponent<TestReceiver>();
  const ComponentTypeInfo* t = ComponentRegistry::Get().Find("TestReceiver");
  std::string error;
  // Arguments are converted by position to the parameter types: an integer, a string and an enum
  // member given by name.
  ASSERT_TRUE(t->InvokeMethod(*receiver, "Receive", {3, "hi", "Angry"}, error)) << error;
  EXPECT_EQ(receiver->number, 3);
  EXPECT_EQ(receiver->word, "hi");
  EXPECT_EQ(receiver->mood, TestMood::Angry);
  // Json::array makes the outer list an explicit array with one argument, since nested braces
  // could otherwise be taken for an object.
  ASSERT_TRUE(t->InvokeMethod(
      *receiver, "Pick", Json::array({{{"ref", "Stack"}, {"component", "TestStacker"}}}), error))
      << error;
  EXPECT_EQ(receiver->picked.get(), stacker);
  ASSERT_TRUE(t->InvokeMethod(*receiver, "Twice", {21}, error)) << error;
  EXPECT_EQ(receiver->number, 42);

  struct Case {
    const char* method;
    Json args;
    const char* message;
  };
  const Case bad[] = {
      {"Receive", {1, "x"}, "Receive takes 3 argument(s), got 2"},
      {"Receive", {"one", "x", "Calm"}, "args[0]: expected an integer"},
      {"Receive", {1, "x", "Sad"}, "args[2]: 'Sad' is not a member of TestMood"},
      {"Pick", Json::array({{{"ref", "Nowhere"}}}), "args[0].ref: no object at path 'Nowhere'"},
      {"Shout", nullptr, "unknown method 'Shout' on TestReceiver"},
  };
  // Receive and Pick have each run once by now, so the baseline is 2, not 0.
  const int callsBefore = receiver->calls;
  for (const Case& c : bad) {
    EXPECT_FALSE(t->InvokeMethod(*receiver, c.method, c.args, error)) << c.method;
    // args[N] counts from 0, so args[2] is the third argument, the mood.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.args.dump() << " gave: " << error;
  }
  EXPECT_EQ(receiver->calls, callsBefore) << "a call with bad arguments does not happen";
}

TEST_F(ComponentRegistryTest, CalledMethodsHandBackWhatTheyReturnInTheFieldForm) {
  auto* receiver = world.CreateObject("Receiver")->AddComponent<TestReceiver>();
  const ComponentTypeInfo* t = ComponentRegistry::Get().Find("TestReceiver");
  receiver->mood = TestMood::Angry;
  receiver->word = "oak";
  receiver->picked = stacker;
  struct Case {
    const char* method;
    Json args;
    Json result;
  };
  // The order matters because the cases share one receiver: adding 5 and then 2 leaves number at
  // 7, which Offset returns as its y. Twice comes last because it overwrites number with 8.
  const Case cases[] = {
      {"Add", {5}, 5},
      {"Add", {2}, 7},  // the call happened: the sum carries on
      {"Mood", nullptr, "Angry"},
      {"Word", Json::array(), "oak"},
      {"Picked", nullptr, {{"ref", "Stack"}, {"component", "TestStacker"}}},
      {"Offset", {1.5}, {1.5, 7, 0}},
      {"Twice", {4}, nullptr},  // returns nothing
  };
  for (const Case& c : cases) {
    // Starts as a value no case expects, so a call that left the result untouched would be caught.
    // Twice returns nothing and must still turn it into null.
    Json result = "unset";
    std::string error;
    ASSERT_TRUE(t->CallMethod(*receiver, c.method, c.args, result, error)) << c.method << error;
    EXPECT_TRUE(JsonNear(result, c.result)) << c.method << " gave " << result.dump();
  }
  // Null alone is ambiguous: Twice gives it for having no result, and Picked gives it when nothing
  // is picked. This flag tells the two apart.
  EXPECT_TRUE(t->FindMethod("Mood")->returnsValue);
  EXPECT_FALSE(t->FindMethod("Twice")->returnsValue);

  receiver->picked.reset();
  Json result;
  std::string error;
  ASSERT_TRUE(t->CallMethod(*receiver, "Picked", nullptr, result, error)) << error;
  EXPECT_EQ(result, Json(nullptr)) << "no component reads as null";

  // Bad arguments fail before the call, as bindings do; an event binding drops the result.
  receiver->number = 1;
  EXPECT_FALSE(t->CallMethod(*receiver, "Add", {"two"}, result, error));
  EXPECT_NE(error.find("args[0]: expected an integer"), std::string::npos) << error;
  // An empty array means no arguments, so this fails on the count, while the call before it fails
  // on the type.
  EXPECT_FALSE(t->CallMethod(*receiver, "Add", Json::array(), result, error));
  EXPECT_NE(error.find("Add takes 1 argument(s), got 0"), std::string::npos) << error;
  EXPECT_FALSE(t->CallMethod(*receiver, "Subtract", {1}, result, error));
  EXPECT_NE(error.find("unknown method 'Subtract' on TestReceiver"), std::string::npos) << error;
  // Still 1 after three refused calls, so the checks come before the method runs.
  EXPECT_EQ(receiver->number, 1);
  // InvokeMethod has nowhere to put a result, but the method still runs: 1 + 1 leaves number at 2.
  ASSERT_TRUE(t->InvokeMethod(*receiver, "Add", {1}, error)) << error;
  EXPECT_EQ(receiver->number, 2);
}

}  // namespace
}  // namespace engine::assets_test
