// ListLayout: rows stack from the top and close up when one goes away or is hidden.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/list_layout.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

// Builds a list under a canvas with 10 units of padding above the first row and 5 between rows;
// the expected positions below follow from these two numbers.
class ListLayoutTest : public test::GameTest {
 protected:
  ListLayoutTest() {
    engine::GameObject* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    list = world().CreateObject("List");
    list->transform().SetParent(&canvas->transform(), false);
    auto* rect = list->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {500, 600};
    layout = list->AddComponent<ListLayout>();
    layout->paddingTop = 10;
    layout->spacing = 5;
  }

  // Anchors and pivot sit at the top left, so a row's y is its distance below the top of the list,
  // as a negative number. It starts at y 0 and x 20: the layout has to set the first and leave the
  // second.
  engine::RectTransform* Row(float height) {
    engine::GameObject* row = world().CreateObject("Row");
    row->transform().SetParent(&list->transform(), false);
    auto* rect = row->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->anchoredPosition = {20, 0};
    rect->sizeDelta = {400, height};
    return rect;
  }

  engine::GameObject* list = nullptr;
  ListLayout* layout = nullptr;
};

TEST_F(ListLayoutTest, RowsStackDownwardAndCloseUpOverHiddenAndRemovedOnes) {
  std::vector<engine::RectTransform*> rows = {Row(100), Row(50), Row(100)};
  world().Step(kFrame);
  // The first row sits at the padding, the second at 10 + 100 + 5 = 115, the third at 115 + 50 + 5
  // = 170.
  EXPECT_FLOAT_EQ(rows[0]->anchoredPosition.y, -10);
  EXPECT_FLOAT_EQ(rows[1]->anchoredPosition.y, -115);
  EXPECT_FLOAT_EQ(rows[2]->anchoredPosition.y, -170);
  EXPECT_FLOAT_EQ(rows[2]->anchoredPosition.x, 20) << "x is the row's own";

  rows[1]->gameObject().SetActive(false);
  world().Step(kFrame);
  // A hidden row gives up its height and its spacing, 50 + 5.
  EXPECT_FLOAT_EQ(rows[2]->anchoredPosition.y, -115);

  engine::Destroy(&rows[0]->gameObject());
  world().Step(kFrame);
  // A second step, so that the layout has run with the destroyed row gone. rows[0] must not be
  // used from here on.
  world().Step(kFrame);
  EXPECT_FLOAT_EQ(rows[2]->anchoredPosition.y, -10);
}

}  // namespace
}  // namespace woodyard
