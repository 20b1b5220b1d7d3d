// Data assets: whole files and entries by id, shared through the cache, and their errors.
#include "engine/assets/asset_ref.h"

#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/assets/scene_loader.h"

namespace engine::assets_test {
namespace {

// Checks how scene fields and code load structs from JSON files, either a whole file or one entry
// picked by id. The fixture writes three well-formed files and registers the component types
// before a scene can name them. Each test passes scene text to the loader, which fills the asset
// fields of a TestStacker. The tests then compare values, object addresses and log lines. Sharing
// is checked through addresses, so it depends on what the asset cache holds at that moment.
class DataAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    assets.Write("data/items.json", R"({ "entries": [
        { "id": 1, "title": "Log", "price": 2 },
        { "id": 2, "title": "Plank", "price": 5 } ] })");
    assets.Write("data/upgrades.json", R"({ "title": "Yard", "steps": [
        { "level": 1, "cost": 10 }, { "level": 2, "cost": 25.5, "label": "max" } ] })");
    // One entry has an integer id and the other a string id, so both kinds are looked up in the
    // same file.
    assets.Write("data/boosters.json", R"({ "entries": [ { "id": 7, "duration": 30 },
                                                        { "id": "speed", "duration": 12 } ] })");
  }
  // Writes the text as a scene file first, because the loader takes a path; the result is false
  // when the load is refused.
  bool LoadScene(const std::string& text) {
    return SceneLoader::LoadFile(world, world.activeScene(),
                                 assets.Write("scenes/Data.json", text));
  }

  TempAssets assets;
  World world;
};

TEST_F(DataAssetTest, EntriesByIdAndWholeFilesLoadAndAreShared) {
  ASSERT_TRUE(LoadScene(R"({ "name": "Data", "objects": [
      { "name": "A", "components": [ { "type": "TestStacker",
          "item": { "asset": "data/items.json", "id": 2 },
          "table": { "asset": "data/upgrades.json" },
          "booster": { "asset": "data/boosters.json", "id": 7 } } ] },
      { "name": "B", "components": [ { "type": "TestStacker",
          "item": { "asset": "data/items.json", "id": 2 } } ] },
      { "name": "C", "components": [ { "type": "TestStacker",
          "booster": { "asset": "data/boosters.json", "id": "speed" } } ] } ] })"));
  auto* a = GameObject::Find("A")->GetComponent<TestStacker>();
  auto* b = GameObject::Find("B")->GetComponent<TestStacker>();
  auto* c = GameObject::Find("C")->GetComponent<TestStacker>();
  // Stops here if a ref is empty, since the lines below read through these pointers.
  ASSERT_TRUE(a->item && a->table && a->booster && c->booster);
  EXPECT_EQ(a->item->id, 2) << "an entry's id fills the struct's own id field";
  EXPECT_EQ(a->item->title, "Plank");
  EXPECT_EQ(a->item->price, 5);
  EXPECT_EQ(a->item.get(), b->item.get()) << "one object per file and id";
  EXPECT_EQ(c->booster->duration, 12) << "ids may be strings";
  EXPECT_EQ(a->booster->duration, 30) << "a struct without an id field ignores the entry's id";
  EXPECT_EQ(a->table->title, "Yard");
  ASSERT_EQ(a->table->steps.size(), 2u);
  // The steps are a list of nested structs: index 1 is the level 2 step, whose cost of 25.5 has to
  // survive as a fraction.
  EXPECT_FLOAT_EQ(a->table->steps[1].cost, 25.5f);
  EXPECT_EQ(a->table->steps[1].label, "max");

  const ComponentTypeInfo* type = ComponentRegistry::Get().Find("TestStacker");
  // Reading a field back gives the ref as the scene file writes it, not the loaded contents. The
  // id appears for an entry and is left out for a whole file.
  EXPECT_EQ(type->ReadField(*a, "item"), Json({{"asset", "data/items.json"}, {"id", 2}}));
  EXPECT_EQ(type->ReadField(*a, "table"), Json({{"asset", "data/upgrades.json"}}));

  auto direct = AssetRef<TestItem>::Load("data/items.json", 2);
  EXPECT_EQ(direct.get(), a->item.get()) << "code loads share the cache too";
  // The component still holds its ref from before the clear, so the next load can be compared with
  // the earlier object.
  Assets::ClearCache();
  EXPECT_NE(AssetRef<TestItem>::Load("data/items.json", 2).get(), a->item.get())
      << "a cleared cache loads afresh";
}

TEST_F(DataAssetTest, BadAssetsFailTheLoadWithTheirOwnFileAndPath) {
  // The first entry is well formed and the second has a string for its price. The error counts
  // list positions from zero, so the entry with id 2 is reported as entries[1].
  assets.Write("data/broken.json", R"({ "entries": [ { "id": 1, "price": 3 },
                                                      { "id": 2, "price": "cheap" } ] })");
  assets.Write("data/garbled.json", R"({ "entries": [ )");
  struct Case {
    const char* ref;
    const char* message;
  };
  // Each message is a fragment searched for in the log. The first two also spell out the scene
  // path in front of the asset's own error, showing that both places are named.
  const Case cases[] = {
      {R"({ "asset": "data/items.json", "id": 9 })",
       "objects[0].components[0].item: data/items.json: no entry with id 9"},
      {R"({ "asset": "data/broken.json", "id": 2 })",
       "objects[0].components[0].item: data/broken.json: entries[1].price: expected an integer"},
      {R"({ "asset": "data/upgrades.json", "id": 1 })",
       "data/upgrades.json: an id (1) needs an \"entries\" list"},
      {R"({ "asset": "data/none.json" })", "data/none.json: cannot read the file"},
      {R"({ "asset": "data/garbled.json", "id": 1 })", "data/garbled.json: malformed JSON"},
      {R"({ "asset": "data/items.json", "entry": 1 })", "unexpected key 'entry' in an asset ref"},
      {R"({ "asset": "data/items.json", "id": [1] })", "item.id: expected a string or an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref);
    // Each case starts from a fresh scene and its own log capture, so an error from an earlier
    // case cannot satisfy a later one.
    world.ResetActiveScene("Data");
    LogCapture log;
    EXPECT_FALSE(LoadScene(std::string(R"({ "name": "Data", "objects": [ { "name": "A",
        "components": [ { "type": "TestStacker", "item": )") +
                           c.ref + " } ] } ] }"));
    EXPECT_TRUE(log.Contains(c.message)) << "expected: " << c.message << "\ngot:\n"
                                         << ErrorText(log);
  }
  LogCapture log;
  // The loop has already asked for this entry once, so this also shows that a failed load reports
  // its error again on the next request. The ref that comes back tests false.
  EXPECT_FALSE(AssetRef<TestItem>::Load("data/broken.json", 2));
  EXPECT_TRUE(log.Contains("data/broken.json: entries[1].price")) << ErrorText(log);
}

}  // namespace
}  // namespace engine::assets_test
