// Scene loader: objects, refs between them, lifecycle order after loading, event bindings, and
// the rejection of malformed scenes with the file and JSON path.
#include "engine/assets/scene_loader.h"

#include <gtest/gtest.h>

#include "assets_test_support.h"

namespace engine::assets_test {
namespace {

// Loads scenes from JSON text and checks the objects they build, the refs between them, their
// event bindings and the errors that reject them. Each test writes its text to a temporary file
// and loads it into the world's active scene. Test components append lines to the shared Calls()
// list as they wake and run, and the tests compare that list to prove order. Start and Update need
// a world step after the load, while Awake and OnEnable have run by the time it returns.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    // The list is reached through a free function and not held by the fixture, so it is emptied
    // here to keep one test's entries out of the next.
    Calls().clear();
  }
  bool Load(const std::string& file, const std::string& text) {
    return SceneLoader::LoadFile(world, world.activeScene(), assets.Write(file, text));
  }
  template <class T>
  T* Get(const std::string& path) {
    // A path with no object gives null instead of a crash, so a test can fetch several components
    // and assert on them together before using them.
    GameObject* o = world.activeScene().FindPath(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  TempAssets assets;
  World world;
};

// The label comes first in the file and its target later: refs resolve whatever the order, and
// Awake already sees the target's fields.
constexpr const char* kYardScene = R"({
  "name": "Yard",
  "objects": [
    { "name": "Canvas", "layer": "UI", "children": [
        { "name": "HUD", "children": [
            { "name": "YardText", "components": [
                { "type": "TestLabel", "text": "0/20",
                  "stacker": { "ref": "Yard", "component": "TestStacker" },
                  "target": { "ref": "Yard/Pad" },
                  "anchor": { "ref": "Canvas/HUD" } } ] } ] } ] },
    { "name": "Yard", "tag": "Stack", "layer": "Item", "position": [1, 2, 3],
      "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [
        { "type": "TestStacker", "id": 3, "maxItems": 20, "resourceType": ["Wood", "Plank"] } ],
      "children": [
        { "name": "Pad", "position": [0, 0, 1] },
        { "name": "Hidden", "active": false, "components": [ { "type": "TestStacker" } ] } ] }
  ]
})";

TEST_F(SceneLoaderTest, ObjectsComponentsAndRefsLoadAndAwakeSeesThemInFileOrder) {
  ASSERT_TRUE(Load("scenes/Yard.json", kYardScene));
  GameObject* yard = world.activeScene().FindPath("Yard");
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(yard->tag, "Stack");
  // Layers are written by name in the file and stored as numbers: "Item" becomes 8 here and "UI"
  // becomes 5 on the Canvas.
  EXPECT_EQ(yard->layer, 8);
  EXPECT_EQ(world.activeScene().FindPath("Canvas")->layer, 5);
  EXPECT_EQ(yard->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(yard->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(yard->transform().localScale(), Vec3(2, 2, 2));
  // Local (0, 0, 1) under a parent turned 90 degrees and scaled 2: two units along world x.
  Vec3 pad = world.activeScene().FindPath("Yard/Pad")->transform().position();
  // Yard stands at (1, 2, 3), so the two units give x = 1 + 2 = 3 and leave z at 3. A child placed
  // without its parent's rotation would move along z instead.
  EXPECT_NEAR(pad.x, 3, 1e-4);
  EXPECT_NEAR(pad.z, 3, 1e-4);

  auto* stacker = yard->GetComponent<TestStacker>();
  auto* label = Get<TestLabel>("Canvas/HUD/YardText");
  ASSERT_TRUE(stacker && label);
  EXPECT_EQ(stacker->id, 3);
  // The file lists the flag names in an array, and the loader combines them into one value with
  // bitwise or.
  EXPECT_EQ(stacker->resourceType,
            static_cast<TestResource>(static_cast<int>(TestResource::Wood) |
                                      static_cast<int>(TestResource::Plank)));
  EXPECT_EQ(label->stacker.get(), stacker);
  EXPECT_EQ(label->target.get(), world.activeScene().FindPath("Yard/Pad"));
  // The anchor ref names an object without a component, yet the field receives that object's
  // transform. The target field, written the same way, receives the object itself, so the field's
  // type decides.
  EXPECT_EQ(label->anchor.get(), &world.activeScene().FindPath("Canvas/HUD")->transform());
  EXPECT_EQ(label->text, "0/20");

  // The path lookup finds inactive objects too, so a null here would mean the object was not
  // built.
  GameObject* hidden = world.activeScene().FindPath("Yard/Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());

  // YardText wakes first because Canvas stands first in the file. It already prints 20 from a
  // stacker that has not woken yet, so fields and refs must all be filled before the first Awake
  // runs. Hidden carries a TestStacker as well, and the absence of its line shows that it did not
  // wake.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"YardText.Awake stacker=20",
                                               "Yard.Awake maxItems=20", "Yard.OnEnable"}))
      << "every Awake after every field, in file order; the inactive object sleeps";
  // The load itself runs no Start or Update; the first step adds both, in that order.
  world.Step(1 / 60.f);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"YardText.Awake stacker=20", "Yard.Awake maxItems=20",
                                      "Yard.OnEnable", "Yard.Start", "Yard.Update"}));
}

TEST_F(SceneLoaderTest, EventBindingsCallTheirTargetsWithArgsWhileTheyLive) {
  ASSERT_TRUE(Load("scenes/Events.json", R"({
    "name": "Events",
    "objects": [
      { "name": "Button", "components": [
          { "type": "TestButton",
            "onClick": [
              { "ref": "Yard", "component": "TestStacker", "method": "Add", "args": [5] },
              { "ref": "Receiver", "component": "TestReceiver", "method": "Receive",
                "args": [7, "sold", "Angry"] },
              { "ref": "Receiver", "component": "TestReceiver", "method": "Pick",
                "args": [{ "ref": "Yard", "component": "TestStacker" }] },
              { "ref": "Panel", "method": "SetActive", "args": [false] } ],
            "onValue": [ { "ref": "Yard", "component": "TestStacker", "method": "Clear" } ] } ] },
      { "name": "Yard", "components": [ { "type": "TestStacker" } ] },
      { "name": "Receiver", "components": [ { "type": "TestReceiver" } ] },
      { "name": "Panel" }
    ]
  })"));
  auto* button = Get<TestButton>("Button");
  auto* stacker = Get<TestStacker>("Yard");
  auto* receiver = Get<TestReceiver>("Receiver");
  ASSERT_TRUE(button && stacker && receiver);
  // Counts the four bindings from the file, before a code listener is added.
  EXPECT_EQ(button->onClick.BindingCount(), 4);

  int listened = 0;
  button->onClick.AddListener([&] { ++listened; });
  // One click runs all four bindings. Their arguments cover an integer, a string, an enum member
  // given by name, a component ref and a boolean, each converted to what the method takes.
  button->onClick.Invoke();
  EXPECT_EQ(stacker->stacked, 5);
  EXPECT_EQ(receiver->number, 7);
  EXPECT_EQ(receiver->word, "sold");
  EXPECT_EQ(receiver->mood, TestMood::Angry);
  EXPECT_EQ(receiver->picked.get(), stacker);
  EXPECT_FALSE(world.activeScene().FindPath("Panel")->activeSelf());
  EXPECT_EQ(listened, 1) << "code listeners run after the bindings";
  // The event passes 3, but the Clear binding lists no arguments. It still runs and takes the
  // count from 5 back to 0.
  button->onValue.Invoke(3);
  EXPECT_EQ(stacker->stacked, 0);

  // Destroys the component and leaves its object in place. The step comes before the next click so
  // that the destruction has taken effect by then.
  world.Destroy(stacker->gameObject().GetComponent<TestStacker>());
  world.Step(1 / 60.f);
  button->onClick.Invoke();  // the stacker binding is now a no-op
  // Two receiver bindings over two clicks make 4 calls. Pick is therefore still called on the
  // second click, although the stacker named in its argument is gone.
  EXPECT_EQ(receiver->calls, 4);
  EXPECT_EQ(listened, 2);
}

// Each case breaks one thing in a scene and expects the load to fail with a message that leads to
// the exact place. The same loop then checks that no part of the scene is left behind.
TEST_F(SceneLoaderTest, AnyErrorRejectsTheWholeSceneNamingFileAndJsonPath) {
  struct Case {
    const char* label;
    std::string text;
    std::string message;
  };
  // The head and tail wrap the component text of a case, which lands in Yard at objects[0]. Other,
  // at objects[1], is well formed and serves as a ref target. The text may hold several components
  // separated by commas: the unknown component case passes two, so its error points at
  // components[1].
  const std::string head = R"({ "name": "Bad", "objects": [ { "name": "Yard", "components": [ )";
  const std::string tail =
      R"( ] }, { "name": "Other", "components": [ { "type": "TestStacker" } ] } ] })";
  auto scene = [&](const std::string& component) { return head + component + tail; };
  // Messages are matched as fragments of the log, so some cases leave out the file name and start
  // at the JSON path.
  const Case cases[] = {
      {"malformed JSON", R"({ "name": "Bad", "objects": [ { "name": "Yard", } ] })",
       "scenes/Bad.json: malformed JSON"},
      {"wrong type", scene(R"({ "type": "TestStacker", "maxItems": "many" })"),
       "scenes/Bad.json: objects[0].components[0].maxItems: expected an integer, got \"many\""},
      {"unknown component", scene(R"({ "type": "TestStacker" }, { "type": "Stackr" })"),
       "scenes/Bad.json: objects[0].components[1].type: unknown component type 'Stackr'"},
      {"abstract component", scene(R"({ "type": "TestPanel" })"),
       "objects[0].components[0].type: component type 'TestPanel' is abstract"},
      {"unknown field", scene(R"({ "type": "TestStacker", "maxItemz": 3 })"),
       "scenes/Bad.json: objects[0].components[0].maxItemz: unknown field 'maxItemz' on "
       "TestStacker"},
      {"read-only field", scene(R"({ "type": "TestStacker", "StackedItemCount": 3 })"),
       "objects[0].components[0].StackedItemCount: 'StackedItemCount' on TestStacker is read-only"},
      {"unknown ref",
       scene(
           R"({ "type": "TestLabel", "stacker": { "ref": "Yrad", "component": "TestStacker" } })"),
       "scenes/Bad.json: objects[0].components[0].stacker.ref: no object at path 'Yrad'"},
      {"ref to a missing component",
       scene(R"({ "type": "TestLabel", "stacker": { "ref": "Other", "component": "TestLabel" } })"),
       "objects[0].components[0].stacker.component: 'Other' has no TestLabel"},
      {"ref to the wrong component type",
       scene(R"({ "type": "TestLabel", "stacker": { "ref": "Yard", "component": "TestLabel" } })"),
       "objects[0].components[0].stacker: the TestLabel at 'Yard' is not a TestStacker"},
      {"nested struct field",
       scene(R"({ "type": "TestStacker", "upgrades": [ { "level": 1 }, { "cost": "x" } ] })"),
       "objects[0].components[0].upgrades[1].cost: expected a number"},
      {"unknown flag member",
       scene(R"({ "type": "TestStacker", "resourceType": ["Wood", "Oak"] })"),
       "objects[0].components[0].resourceType[1]: 'Oak' is not a member of TestResource"},
      {"event method",
       scene(
           R"({ "type": "TestButton", "onClick": [ { "ref": "Other", "component": "TestStacker", "method": "Fly" } ] })"),
       "objects[0].components[0].onClick[0].method: unknown method 'Fly' on TestStacker"},
      {"event args",
       scene(
           R"({ "type": "TestButton", "onClick": [ { "ref": "Other", "component": "TestStacker", "method": "Add", "args": ["five"] } ] })"),
       "objects[0].components[0].onClick[0].args[0]: expected an integer"},
      {"unknown object key",
       R"({ "name": "Bad", "objects": [ { "name": "A", "postion": [0, 0, 0] } ] })",
       "scenes/Bad.json: objects[0].postion: unknown key"},
      {"unknown layer",
       R"({ "name": "Bad", "objects": [ { "name": "A" }, { "name": "B", "layer": "Lava" } ] })",
       "scenes/Bad.json: objects[1].layer: unknown layer 'Lava'"},
      {"missing name",
       R"({ "name": "Bad", "objects": [ { "name": "A", "children": [ { "tag": "x" } ] } ] })",
       "scenes/Bad.json: objects[0].children[0].name: every object needs a name string"},
      {"bad position",
       R"({ "name": "Bad", "objects": [ { "name": "A", "position": [0, "up", 0] } ] })",
       "scenes/Bad.json: objects[0].position[1]: expected a number"},
      {"objects not a list", R"({ "name": "Bad", "objects": { "name": "A" } })",
       "scenes/Bad.json: objects: expected a list of objects"},
      {"unknown scene key", R"({ "name": "Bad", "object": [] })",
       "scenes/Bad.json: object: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Calls().clear();
    // Gives each case an empty scene, so that the checks for leftover objects below speak of this
    // load alone.
    world.ResetActiveScene("Bad");
    LogCapture log;
    EXPECT_FALSE(Load("scenes/Bad.json", c.text));
    EXPECT_TRUE(log.Contains(c.message)) << "expected: " << c.message << "\ngot:\n"
                                         << ErrorText(log);
    // In the cases built with scene(), Other holds a valid TestStacker that would have logged its
    // Awake, so an empty list shows that one bad component holds back the good ones too.
    EXPECT_TRUE(Calls().empty()) << "nothing of a rejected scene wakes";
    EXPECT_EQ(GameObject::Find("Yard"), nullptr);
    // Checks again after a step, since work left pending by the load could otherwise still wake or
    // run something.
    world.Step(1 / 60.f);
    EXPECT_TRUE(world.activeScene().roots().empty()) << "a rejected scene stays empty";
    EXPECT_TRUE(Calls().empty());
  }
}

TEST_F(SceneLoaderTest, MissingFileIsAnErrorNotACrash) {
  LogCapture log;
  // Uses a path inside the temporary folder to which nothing was written. The load returns false
  // and logs the file, with no JSON path because nothing was parsed.
  EXPECT_FALSE(
      SceneLoader::LoadFile(world, world.activeScene(), assets.path() / "scenes/None.json"));
  EXPECT_TRUE(log.Contains("scenes/None.json: cannot read the file")) << ErrorText(log);
}

}  // namespace
}  // namespace engine::assets_test
