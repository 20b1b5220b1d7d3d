// UiTree: the draw order the desktop client and the hit test share, and effective alpha.
#include "engine/ui/ui_tree.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace engine {
namespace {

using testing_ui::MakeCanvas;
using testing_ui::MakeImage;

// Reduces collected graphics to the names of their objects, so that draw order can be compared as
// a list of strings. The tests build a small tree, collect it without stepping the world, and
// check the order in one case and the alpha in the other, where the graphic and its collected
// entry must agree.
std::vector<std::string> Names(const std::vector<UiGraphicEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.graphic->gameObject().name);
  return out;
}

TEST(UiTreeTest, DrawOrderIsCanvasOrderThenDepthFirstSiblingOrder) {
  World world;
  // Created first but with the higher sorting order, so its Popup comes last; creation order alone
  // would put it first.
  GameObject& top = MakeCanvas(world, "Top", 10)->gameObject();
  GameObject& base = MakeCanvas(world, "Base", 0)->gameObject();
  MakeImage(world, top, "Popup", 0, 0, 10, 10);
  Image* panel = MakeImage(world, base, "Panel", 0, 0, 10, 10);
  MakeImage(world, panel->gameObject(), "Icon", 0, 0, 10, 10);
  MakeImage(world, base, "Footer", 0, 0, 10, 10);
  Image* hidden = MakeImage(world, base, "Hidden", 0, 0, 10, 10);
  hidden->gameObject().SetActive(false);
  // Created after Footer but a child of Panel, so it is drawn before Footer.
  MakeImage(world, panel->gameObject(), "Badge", 0, 0, 10, 10)
      ->gameObject()
      .AddComponent<Text>();  // two graphics on one object: both, in component order
  std::vector<UiGraphicEntry> entries;
  UiTree::Collect(world, entries);
  EXPECT_EQ(Names(entries),
            (std::vector<std::string>{"Panel", "Icon", "Badge", "Badge", "Footer", "Popup"}));
}

TEST(UiTreeTest, AlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
  World world;
  GameObject& root = MakeCanvas(world, "Canvas")->gameObject();
  root.AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* panel = MakeImage(world, root, "Panel", 0, 0, 10, 10);
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* icon = MakeImage(world, panel->gameObject(), "Icon", 0, 0, 10, 10);
  icon->color.a = 0.8f;
  Image* own = MakeImage(world, panel->gameObject(), "Own", 0, 0, 10, 10);
  auto* ownGroup = own->gameObject().AddComponent<CanvasGroup>();
  ownGroup->alpha = 0.9f;
  ownGroup->ignoreParentGroups = true;

  // Panel gets 0.5 * 0.5 = 0.25 and Icon 0.8 * 0.25 = 0.2, while Own drops both groups above it
  // and keeps 0.9.
  EXPECT_FLOAT_EQ(panel->EffectiveAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(icon->EffectiveAlpha(), 0.2f);
  EXPECT_FLOAT_EQ(own->EffectiveAlpha(), 0.9f);
  EXPECT_FLOAT_EQ(icon->EffectiveColor().a, 0.2f);
  std::vector<UiGraphicEntry> entries;
  UiTree::Collect(world, entries);
  ASSERT_EQ(entries.size(), 3u);
  // Index 1 is Icon, after its parent Panel.
  EXPECT_FLOAT_EQ(entries[1].alpha, 0.2f);
}

}  // namespace
}  // namespace engine
