// Templates: instances in scenes with overrides and extra children, refs relative to the template
// root, copies made at run time, and template errors.
#include "engine/assets/template_ref.h"

#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/assets/scene_loader.h"

namespace engine::assets_test {
namespace {

// Inside the truck, "Truck" is its own root and "Cargo" its child, whatever an instance is named.
constexpr const char* kTruck = R"({
  "name": "Truck", "tag": "Vehicle", "position": [0, 1, 0],
  "components": [
    { "type": "TestStacker", "maxItems": 5, "label": "truck" },
    { "type": "TestLabel", "stacker": { "ref": "Truck", "component": "TestStacker" },
      "anchor": { "ref": "Cargo" } } ],
  "children": [
    { "name": "Cargo", "components": [
        { "type": "TestLabel", "stacker": { "ref": "Truck", "component": "TestStacker" },
          "target": { "ref": "Depot" } } ] } ]
})";

// Builds objects from template files, both as instances inside scenes and as copies made by code,
// and checks their fields, refs, poses and wake order. Each test starts with the truck template on
// disk and an empty Calls() list. Scene instances go through the scene loader, while run-time
// copies come from Assets or a TemplateRef. A ref is looked up inside the template first and then
// in the scene, so tests that build a truck also need a Depot object for its cargo to point at.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    Calls().clear();
    assets.Write("templates/truck.json", kTruck);
  }
  bool LoadScene(const std::string& text) {
    return SceneLoader::LoadFile(world, world.activeScene(),
                                 assets.Write("scenes/Road.json", text));
  }
  GameObject* At(const std::string& path) { return world.activeScene().FindPath(path); }

  TempAssets assets;
  World world;
};

// Truck1 changes its pose, two components and its children, while Truck2 keeps the template's
// values apart from its name and active state. Comparing the two shows that an override on one
// instance does not leak into the other.
TEST_F(TemplateTest, InstancesTakeOverridesAndResolveRefsInsideThemselves) {
  ASSERT_TRUE(LoadScene(R"({
    "name": "Road",
    "objects": [
      { "template": "templates/truck.json", "name": "Truck1", "position": [10, 0, 4],
        "overrides": { "TestStacker": { "maxItems": 12 },
                       "TestLabel": { "target": { "ref": "Depot" } } },
        "children": [ { "name": "Flag", "components": [
            { "type": "TestLabel", "stacker": { "ref": "Truck2", "component": "TestStacker" } } ] } ] },
      { "template": "templates/truck.json", "name": "Truck2", "active": false },
      { "name": "Depot" }
    ]
  })"));
  GameObject* t1 = At("Truck1");
  GameObject* t2 = At("Truck2");
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(t1->tag, "Vehicle");
  EXPECT_EQ(t1->transform().localPosition(), Vec3(10, 0, 4)) << "the instance's pose wins";
  EXPECT_EQ(t2->transform().localPosition(), Vec3(0, 1, 0)) << "else the template's";
  EXPECT_FALSE(t2->activeSelf());

  auto* s1 = t1->GetComponent<TestStacker>();
  auto* s2 = t2->GetComponent<TestStacker>();
  EXPECT_EQ(s1->maxItems, 12);
  EXPECT_EQ(s1->label, "truck") << "an override changes only the fields it names";
  EXPECT_EQ(s2->maxItems, 5);

  // Every truck says "Truck" in its refs, though the instances are named Truck1 and Truck2. Each
  // label must still reach the stacker of its own instance.
  EXPECT_EQ(t1->GetComponent<TestLabel>()->stacker.get(), s1);
  EXPECT_EQ(t2->GetComponent<TestLabel>()->stacker.get(), s2);
  EXPECT_EQ(t1->GetComponent<TestLabel>()->anchor.get(), &At("Truck1/Cargo")->transform());
  EXPECT_EQ(At("Truck2/Cargo")->GetComponent<TestLabel>()->stacker.get(), s2);
  EXPECT_EQ(At("Truck2/Cargo")->GetComponent<TestLabel>()->target.get(), At("Depot"))
      << "a path the template lacks falls back to the scene";
  // This target comes from an override written in the scene, unlike the cargo's target above,
  // which is written in the template.
  EXPECT_EQ(t1->GetComponent<TestLabel>()->target.get(), At("Depot"));
  ASSERT_NE(At("Truck1/Flag"), nullptr);
  EXPECT_EQ(At("Truck1/Flag")->GetComponent<TestLabel>()->stacker.get(), s2)
      << "extra children resolve like the scene that adds them";

  // Truck1's stacker wakes and is enabled before the label on the same object wakes. Flag prints 5
  // because it reads the stacker of Truck2, whose fields are filled although it sleeps and adds no
  // lines of its own.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Truck1.Awake maxItems=12", "Truck1.OnEnable",
                                               "Truck1.Awake stacker=12", "Cargo.Awake stacker=12",
                                               "Flag.Awake stacker=5"}))
      << "Awake after overrides, in file order; the inactive instance sleeps";
}

TEST_F(TemplateTest, RunTimeCopiesWakeWithFieldsSetAtTheirPose) {
  GameObject* parent = world.CreateObject("Lot");
  // The parent is moved away from the origin so that world and local positions differ: world (5,
  // 0, 5) under a parent at (100, 0, 0) is local (-95, 0, 5).
  parent->transform().SetPosition({100, 0, 0});
  // The cargo's target names Depot, which the template lacks, so the object has to exist before
  // the copies are made.
  world.CreateObject("Depot");
  GameObject* a = Assets::InstantiateTemplate("templates/truck.json", &parent->transform(),
                                              {5, 0, 5}, Quat::Euler(0, 180, 0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform().parent(), &parent->transform());
  EXPECT_NEAR(Vec3::Distance(a->transform().position(), {5, 0, 5}), 0, 1e-4)
      << "the pose is in world space";
  EXPECT_NEAR(a->transform().eulerAngles().y, 180, 1e-3);
  // No step has run, so the whole copy has woken inside the call. The names begin with "Truck"
  // because a run-time copy keeps the template's own name.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Truck.Awake maxItems=5", "Truck.OnEnable",
                                               "Truck.Awake stacker=5", "Cargo.Awake stacker=5"}));

  GameObject* b = TemplateRef("templates/truck.json").Instantiate();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->transform().localPosition(), Vec3(0, 1, 0)) << "no pose: the template's own";
  // The first copy is still alive with the same name, so a lookup by name across the scene could
  // have found the wrong stacker.
  EXPECT_EQ(b->GetComponent<TestLabel>()->stacker.get(), b->GetComponent<TestStacker>())
      << "each copy refers to itself";
  EXPECT_EQ(b->transform().Find("Cargo")->gameObject().GetComponent<TestLabel>()->target.get(),
            GameObject::Find("Depot"));

  // A bare name is turned into the path of the file under templates, without the folder or
  // extension being given.
  TemplateRef byName = Assets::LoadTemplateByName("truck");
  EXPECT_EQ(byName.path(), "templates/truck.json");
  LogCapture log;
  // An unknown name gives a ref that tests false and logs an error.
  EXPECT_FALSE(Assets::LoadTemplateByName("boat"));
  EXPECT_TRUE(log.Contains("No template named 'boat'")) << ErrorText(log);
}

// Pools and spawners build copies in Awake, while the scene's own components are still waking.
class TestSpawner : public Component {
 public:
  TemplateRef prefab;
  // Kept so that the test can check that the copy was made; it stays null until Awake has run.
  GameObject* spawned = nullptr;
  // Logs a line before and after making the copy. Lines that the copy adds while waking then fall
  // between the two, which shows that it wakes inside the call.
  void Awake() override {
    Calls().push_back(name() + ".Awake spawning");
    spawned = prefab.Instantiate(&transform());
    Calls().push_back(name() + ".Awake spawned");
  }
};

TEST_F(TemplateTest, CopyMadeInAwakeWakesAtOnceAndTheSceneStillWakesWhole) {
  // The type has to be registered before the scene is loaded, since the loader rejects component
  // names it does not know.
  ComponentRegistry::Get()
      .Register<TestSpawner>("TestSpawner")
      .Field("prefab", &TestSpawner::prefab);
  ASSERT_TRUE(LoadScene(R"({ "name": "Road", "objects": [
      { "name": "Pool", "components": [
          { "type": "TestSpawner", "prefab": { "template": "templates/truck.json" } } ] },
      { "name": "Depot" },
      { "name": "Yard", "components": [ { "type": "TestStacker", "maxItems": 8 } ] } ] })"));
  ASSERT_NE(At("Pool")->GetComponent<TestSpawner>()->spawned, nullptr);
  // The truck's four lines sit between the two spawner lines, and Yard still wakes afterwards in
  // its normal place. Depot comes after Pool in the file, yet the cargo's ref to it resolves
  // during Pool's Awake because the scene's objects are all built before the first one wakes.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Pool.Awake spawning", "Truck.Awake maxItems=5",
                                               "Truck.OnEnable", "Truck.Awake stacker=5",
                                               "Cargo.Awake stacker=5", "Pool.Awake spawned",
                                               "Yard.Awake maxItems=8", "Yard.OnEnable"}));
}

TEST_F(TemplateTest, TemplateFieldsLoadAndCheckTheirFile) {
  ASSERT_TRUE(LoadScene(R"({ "name": "Road", "objects": [ { "name": "Spawner", "components": [
      { "type": "TestStacker", "prefab": { "template": "templates/truck.json" } } ] },
      { "name": "Depot" } ] })"));
  auto* spawner = At("Spawner")->GetComponent<TestStacker>();
  // The field keeps the template's path; the copy is made further down by an explicit call.
  EXPECT_EQ(spawner->prefab.path(), "templates/truck.json");
  const ComponentTypeInfo* type = ComponentRegistry::Get().Find("TestStacker");
  // Reads back in the same form as the scene file, with the path under "template".
  EXPECT_EQ(type->ReadField(*spawner, "prefab"), Json({{"template", "templates/truck.json"}}));
  GameObject* copy = spawner->prefab.Instantiate(&spawner->transform(), {1, 2, 3}, Quat());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &spawner->transform());
}

// Covers errors inside a template and errors in the scene that uses it. A bad field is reported
// under the template's file and path, while a file that cannot be read or parsed is reported at
// the place in the scene that names it.
TEST_F(TemplateTest, TemplateErrorsNameTheFilePathAndWhereItWasUsed) {
  // The template lists itself as a child, so building it without a check would never end.
  assets.Write("templates/loop.json",
               R"({ "name": "Loop", "children": [ { "template": "templates/loop.json" } ] })");
  assets.Write(
      "templates/broken.json",
      R"({ "name": "Broken", "components": [ { "type": "TestStacker", "maxItems": [] } ] })");
  assets.Write("templates/garbled.json", R"({ "name": "Garbled", )");
  struct Case {
    const char* label;
    const char* scene;
    const char* message;
  };
  // In the first case a plain object A takes index 0, so the message must give objects[1] as the
  // place where the template was used. The last case names a missing file in a component field and
  // expects the load itself to fail, before a copy is ever asked for.
  const Case cases[] = {
      {"field inside the template",
       R"({ "name": "Road", "objects": [ { "name": "A" }, { "template": "templates/broken.json" } ] })",
       "templates/broken.json: components[0].maxItems: expected an integer, got [] (template "
       "instantiated at scenes/Road.json objects[1])"},
      {"a template in itself",
       R"({ "name": "Road", "objects": [ { "template": "templates/loop.json" } ] })",
       "templates/loop.json: children[0].template: template 'templates/loop.json' contains itself"},
      {"missing file",
       R"({ "name": "Road", "objects": [ { "template": "templates/none.json" } ] })",
       "scenes/Road.json: objects[0].template: templates/none.json: cannot read the file"},
      {"malformed template",
       R"({ "name": "Road", "objects": [ { "template": "templates/garbled.json" } ] })",
       "scenes/Road.json: objects[0].template: templates/garbled.json: malformed JSON"},
      {"override of a type the template lacks",
       R"({ "name": "Road", "objects": [ { "template": "templates/truck.json",
            "overrides": { "TestButton": { "onClick": [] } } } ] })",
       "scenes/Road.json: objects[0].overrides.TestButton: the template has no TestButton"},
      {"override of an unknown field",
       R"({ "name": "Road", "objects": [ { "template": "templates/truck.json",
            "overrides": { "TestStacker": { "speed": 3 } } } ] })",
       "scenes/Road.json: objects[0].overrides.TestStacker.speed: unknown field 'speed' on "
       "TestStacker"},
      {"components on an instance",
       R"({ "name": "Road", "objects": [ { "template": "templates/truck.json", "components": [] } ] })",
       "scenes/Road.json: objects[0].components: unknown key"},
      {"template field to a missing file",
       R"({ "name": "Road", "objects": [ { "name": "S", "components": [
            { "type": "TestStacker", "prefab": { "template": "templates/none.json" } } ] } ] })",
       "scenes/Road.json: objects[0].components[0].prefab: templates/none.json: cannot read the "
       "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    world.ResetActiveScene("Road");
    Calls().clear();
    LogCapture log;
    EXPECT_FALSE(LoadScene(c.scene));
    EXPECT_TRUE(log.Contains(c.message)) << "expected: " << c.message << "\ngot:\n"
                                         << ErrorText(log);
    // The override cases use the sound truck template, whose components would log on waking, so an
    // empty list shows that the instance was held back as well.
    EXPECT_TRUE(Calls().empty());
  }

  LogCapture log;
  // The same broken template, now built from code: the caller gets null, the log still names the
  // file and field, and nothing wakes.
  EXPECT_EQ(Assets::InstantiateTemplate("templates/broken.json"), nullptr);
  EXPECT_TRUE(log.Contains("templates/broken.json: components[0].maxItems")) << ErrorText(log);
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace engine::assets_test
