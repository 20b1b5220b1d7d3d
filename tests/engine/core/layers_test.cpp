// Layers: the engine's layer table, names registered by game code, and masks built from names.
#include "engine/core/layers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Looks layers up by name and by index, then registers names and combines them into masks. The
// calls are static and the test does not take its names back, so layer 20 keeps its last name
// afterwards.
TEST(LayersTest, EngineLayersAreNamedBothWays) {
  const std::pair<const char*, int> layers[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
      {"Ground", 6},  {"Player", 7},        {"Item", 8},           {"Tree", 9}};
  for (const auto& [name, layer] : layers) {
    EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
    EXPECT_EQ(Layers::LayerToName(layer), name);
  }
  EXPECT_EQ(Layers::NameToLayer("Lava"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  // Layer 3 is a valid index without a name, while 32 is past the last layer; both read as empty.
  EXPECT_EQ(Layers::LayerToName(3), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
}

TEST(LayersTest, RegisterNamesAFreeLayerButNeverTwoLayersAlike) {
  ASSERT_TRUE(Layers::Register("TestTruck", 20));
  EXPECT_EQ(Layers::NameToLayer("TestTruck"), 20);
  EXPECT_FALSE(Layers::Register("TestTruck", 21)) << "a name belongs to one layer";
  EXPECT_FALSE(Layers::Register("Other", 32));
  EXPECT_FALSE(Layers::Register("", 22));
  ASSERT_TRUE(Layers::Register("TestLorry", 20));
  EXPECT_EQ(Layers::NameToLayer("TestTruck"), -1) << "renaming frees the old name";

  // "Nope" names no layer and adds no bit, leaving 64 + 1048576 from layers 6 and 20.
  LayerMask mask = LayerMask::GetMask({"Ground", "TestLorry", "Nope"});
  EXPECT_EQ(mask.value, (1u << 6) | (1u << 20));
  EXPECT_TRUE(mask.Contains(20));
  EXPECT_FALSE(mask.Contains(7));
  // A shift by a negative count is undefined in C++, so this index needs its own answer.
  EXPECT_FALSE(mask.Contains(-1));
  EXPECT_TRUE(LayerMask::Everything().Contains(31));
  EXPECT_EQ(~LayerMask::Of(2) & LayerMask::Of(2), LayerMask::Nothing());
}

}  // namespace
}  // namespace engine
