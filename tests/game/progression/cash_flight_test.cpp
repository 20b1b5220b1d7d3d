// The cash icon flight: how many icons fly, when the completion runs, the taps, and the flight
// under a canvas.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/assets.h"
#include "engine/device/vibration.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registration.h"
#include "game/core/game_manager.h"
#include "game/core/settings_panel.h"
#include "game/progression/currency_manager.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

using engine::Vibration;
using engine::VibrationKind;

// The slowest icon lands after 0.3 s of delay, 0.3 s of pop and 1.2 x 0.7 s of flight; the
// quickest after 0.3 + 0.8 x 0.7.
constexpr float kLatestArrival = 0.3f + 0.3f + 1.2f * 0.7f;
// These come to 0.86 s here and 1.44 s above, so nothing may have landed before the first and
// nothing may still fly after the second.
constexpr float kEarliestArrival = 0.3f + 0.8f * 0.7f;

// Holds the scene for a flight. Asset lookup and the UI component types are set up in the
// constructor, before a test builds an icon from its template.
class CashFlightTest : public test::GameTest {
 protected:
  CashFlightTest() {
    engine::Assets::Init();
    engine::RegisterUiComponents();
  }

  // The region's managers with the burst parent and the target; under a canvas when asked.
  CurrencyManager* MakeManager(bool underCanvas) {
    engine::GameObject* managers = world().CreateObject("Managers");
    managers->AddComponent<GameManager>()->saveKeyPrefix = "R1";
    CurrencyManager* manager = managers->AddComponent<CurrencyManager>();
    engine::Transform* root = nullptr;
    if (underCanvas) {
      engine::GameObject* canvas = world().CreateObject("Canvas");
      canvas->AddComponent<engine::Canvas>();
      root = &canvas->transform();
    }
    stars = world().CreateObject("Stars", root);
    target = world().CreateObject("CashIcon", root);
    if (underCanvas) {
      stars->AddComponent<engine::RectTransform>();
      // 600 is twice the 300 burst radius, so an icon that never left the burst is still at least
      // 300 from the target and fails the 150 limit in the landing test.
      target->AddComponent<engine::RectTransform>()->anchoredPosition = {0, 600};
    } else {
      target->transform().SetPosition({0, 600, 0});
    }
    manager->cashPrefab = engine::TemplateRef("templates/cash_icon.json");
    manager->starsParent = stars;
    manager->cashTargetTransform = target;
    // The fields above are filled in first, so the managers start in this frame with their prefix,
    // prefab and both ends of the flight in place.
    Frames(1);
    return manager;
  }
  // Icons hang under stars while they fly and are destroyed on landing, so the child count is the
  // number still in the air.
  int IconsInFlight() const { return stars->transform().childCount(); }

  engine::GameObject* stars = nullptr;
  engine::GameObject* target = nullptr;
};

TEST_F(CashFlightTest, TheIconCountIsHeldWithinOneToTwenty) {
  const struct {
    int cashCount;
    int flies;
  } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {8, 8}, {20, 20}, {50, 20}};
  for (const auto& c : cases) {
    // Each row gets a fresh world, but the tap count is static and would carry over, so it is
    // reset by hand.
    NextWorld();
    Vibration::Reset();
    CurrencyManager* manager = MakeManager(false);
    manager->cashCount = c.cashCount;
    int completions = 0;
    CurrencyManager::AnimateCash([&] { ++completions; });
    EXPECT_EQ(IconsInFlight(), c.flies) << "cashCount " << c.cashCount;

    // At 0.81 s even the quickest possible icon is still on its way.
    Seconds(kEarliestArrival - 0.05f);
    EXPECT_EQ(completions, 0) << "cashCount " << c.cashCount;
    // Brings the total to 1.49 s, just past the latest landing. The completion has run once,
    // whether 1 or 20 icons flew.
    Seconds(kLatestArrival - kEarliestArrival + 0.1f);
    EXPECT_EQ(completions, 1) << "cashCount " << c.cashCount;
    EXPECT_EQ(IconsInFlight(), 0) << "cashCount " << c.cashCount;
    EXPECT_EQ(Vibration::Count(VibrationKind::Pop), c.flies) << "cashCount " << c.cashCount;
    // A further second would show a second call arriving late.
    Seconds(1);
    EXPECT_EQ(completions, 1) << "cashCount " << c.cashCount;
  }
}

TEST_F(CashFlightTest, WithoutACompletionTheIconsStillFlyAndTapOnlyWhileVibrationIsOn) {
  MakeManager(false);
  CurrencyManager::AnimateCash(nullptr);
  // cashCount is left alone here, so 8 is the component's default.
  EXPECT_EQ(IconsInFlight(), 8);
  Seconds(kLatestArrival + 0.1f);
  EXPECT_EQ(IconsInFlight(), 0);
  EXPECT_EQ(Vibration::Count(VibrationKind::Pop), 8);

  SettingsPanel::SetIsVibrationOn(false);
  bool completed = false;
  CurrencyManager::AnimateCash([&] { completed = true; });
  Seconds(kLatestArrival + 0.1f);
  EXPECT_TRUE(completed);
  // Still the 8 taps of the first flight: the setting silences the taps but does not hold back the
  // icons or the completion.
  EXPECT_EQ(Vibration::Count(VibrationKind::Pop), 8);
}

TEST_F(CashFlightTest, IconsBurstAroundTheParentAndEndAtTheTarget) {
  MakeManager(true);
  CurrencyManager::AnimateCash(nullptr);
  const engine::UiSpace parent = engine::UiSpace::Of(*stars);
  const engine::Vec2 goal = engine::UiSpace::Of(*target).origin;
  ASSERT_TRUE(parent.valid);
  struct Flight {
    // A Ref reads as empty once its object is destroyed, which is how the loop below notices a
    // landing; a raw pointer would dangle.
    engine::Ref<engine::GameObject> icon;
    engine::Vec2 last;
  };
  std::vector<Flight> flights;
  for (engine::Transform* icon : stars->transform().children()) {
    const engine::Vec2 at = engine::UiSpace::Of(icon->gameObject()).origin;
    // UiSpace positions include the canvas scale, so the radius of 300 is scaled too; 0.01 allows
    // for float error.
    EXPECT_LE(engine::Vec2::Distance(at, parent.origin), 300 * parent.scale.x + 0.01f);
    EXPECT_EQ(icon->localScale(), (engine::Vec3{0, 0, 0}));
    flights.push_back({&icon->gameObject(), at});
  }
  ASSERT_EQ(flights.size(), 8u);
  // Where each icon was seen last, one frame before it landed and went.
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    for (Flight& f : flights) {
      // Skipping a destroyed icon keeps its last seen position, which is short of the goal by up
      // to a frame of travel. Hence a distance limit below and not equality.
      if (f.icon) f.last = engine::UiSpace::Of(*f.icon).origin;
    }
  }
  for (const Flight& f : flights) {
    EXPECT_FALSE(f.icon);
    EXPECT_LT(engine::Vec2::Distance(f.last, goal), 150 * parent.scale.x);
  }
}

TEST_F(CashFlightTest, WithNothingToFlyTheCompletionRunsAtOnce) {
  int completions = 0;
  CurrencyManager::AnimateCash([&] { ++completions; });  // no manager
  EXPECT_EQ(completions, 1);

  CurrencyManager* manager = MakeManager(false);
  // An empty reference is a manager with nothing to fly. The completion still runs inside the
  // call, with no frame in between.
  manager->cashPrefab = engine::TemplateRef();
  CurrencyManager::AnimateCash([&] { ++completions; });
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(IconsInFlight(), 0);

  // A template that cannot be built counts its icons as arrived.
  manager->cashPrefab = engine::TemplateRef("templates/no_such_icon.json");
  CurrencyManager::AnimateCash([&] { ++completions; });
  EXPECT_EQ(completions, 3);
}

}  // namespace
}  // namespace woodyard
