// The player level: the experience table with its carry-over, the level-up panels, the HUD, the
// star burst, and a gain that outlives its stars.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/player_level_manager.h"
#include "game/ui/player_level_up_panel.h"
#include "tests/game/progression/progression_test_support.h"

namespace woodyard {
namespace {

// The slowest star lands after 0.3 s of delay, 0.3 s of pop and 1.2 x 0.7 s of flight.
constexpr float kLatestLanding = 0.3f + 0.3f + 1.2f * 0.7f;

// Fixture with one PlayerLevelManager wired to a text, a bar, a star parent and a level-up panel
// of its own. Tests change the manager's public fields or the stored preferences, call AddXp, then
// step time to see what the stars bring when they land.
class PlayerLevelTest : public test::ProgressionTest {
 protected:
  // Every reference is set before the closing Frames(1), so the components run their first frame
  // fully wired. The fresh-install test reads the HUD with no further frame and depends on that.
  PlayerLevelTest() {
    engine::GameObject* hud = world().CreateObject("Hud");
    levelText = world().CreateObject("Level", &hud->transform())->AddComponent<engine::Text>();
    bar = world().CreateObject("Bar", &hud->transform())->AddComponent<engine::Image>();
    stars = world().CreateObject("Stars", &hud->transform());
    engine::GameObject* panelObject = world().CreateObject("LevelUp");
    panel = panelObject->AddComponent<PlayerLevelUpPanel>();
    panel->panelUi = world().CreateObject("LevelUpUi", &panelObject->transform());
    panel->levelText = world()
                           .CreateObject("LevelUpText", &panelObject->transform())
                           ->AddComponent<engine::Text>();
    levels = managers->AddComponent<PlayerLevelManager>();
    levels->levelText = levelText;
    levels->xpBarFiller = bar;
    levels->levelUpPanel = panel;
    levels->starsParent = stars;
    levels->xpTargetTransform = &bar->gameObject();
    levels->starPrefab = engine::TemplateRef(WriteTemplate("star", R"({ "name": "Star" })"));
    Frames(1);
  }
  // Writes the stored values behind the manager's back. The next AddXp starts from them, but the
  // HUD keeps its old text and fill until that gain's stars land.
  static void SetPlayer(int level, int exp) {
    engine::Preferences::SetInt("PlayerLevel", level);
    engine::Preferences::SetInt("PlayerExp", exp);
  }
  // Stars are children of the star parent and leave it on landing, so the child count is the
  // number still on their way.
  int StarsInFlight() const { return stars->transform().childCount(); }

  engine::Text* levelText = nullptr;
  engine::Image* bar = nullptr;
  engine::GameObject* stars = nullptr;
  PlayerLevelUpPanel* panel = nullptr;
  PlayerLevelManager* levels = nullptr;
};

TEST_F(PlayerLevelTest, AFreshInstallIsLevelOneWithAnEmptyBar) {
  EXPECT_EQ(PlayerLevelManager::PlayerLevel(), 1);
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 0);
  EXPECT_EQ(levelText->text, "1");
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
  // Level 1 asks for 100 + 50 x (1 - 1) = 100, and none of it is gathered yet.
  EXPECT_EQ(levels->PlayerExpToNextLevel(), 100);
}

// The rows share one manager and one world, so each row must close all its panels and let its
// stars land before the next begins.
TEST_F(PlayerLevelTest, GainsCarryOverThroughTheTable) {
  const struct {
    int level, exp, gain;
    int toLevel, toExp, panels;
  } cases[] = {
      {1, 90, 20, 2, 10, 1},                           // 100 - 90 needed, 10 left
      {1, 0, 300, 3, 50, 2},                           // 100 for level 1, 150 for level 2
      {1, 0, 100, 2, 0, 1},                            // exactly the requirement
      {2, 0, 149, 2, 149, 0},                          // one short of 150
      {3, 10, 190, 4, 0, 1},                           // 200 for level 3
      {1, 0, 0, 1, 0, 0},     {2, 40, -30, 2, 40, 0},  // a negative gain counts as none
  };
  for (const auto& c : cases) {
    SetPlayer(c.level, c.exp);
    // The log keeps growing across rows, so openings are counted from this mark rather than from
    // zero.
    const int opened = log_.Count("Panel Opened: LevelUp");
    levels->AddXp(c.gain);
    // Committed at once, before the stars land.
    EXPECT_EQ(engine::Preferences::GetInt("PlayerLevel", -1), c.toLevel)
        << c.level << "+" << c.gain;
    EXPECT_EQ(engine::Preferences::GetInt("PlayerExp", -1), c.toExp) << c.level << "+" << c.gain;
    EXPECT_EQ(log_.Count("Panel Opened: LevelUp"), opened) << "no panel before the stars land";
    // 1.44 s is the slowest landing; the extra 0.05 s keeps frame rounding from leaving a star in
    // the air.
    Seconds(kLatestLanding + 0.05f);
    // Each queued opening waits for the close of the one before.
    for (int i = 0; i < c.panels; ++i) {
      EXPECT_TRUE(panel->IsOpen()) << c.level << "+" << c.gain << " opening " << i;
      // Each opening names the level finally reached, not the step it stands for: 300 from level 1
      // opens two panels, and both say lv.3.
      EXPECT_EQ(panel->levelText->text, "You have reached to lv." + std::to_string(c.toLevel));
      panel->ClosePanel();
      // The queue needs a frame after a close to open the next panel, or to settle with none open.
      Frames(1);
    }
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(log_.Count("Panel Opened: LevelUp"), opened + c.panels) << c.level << "+" << c.gain;
    EXPECT_EQ(levelText->text, std::to_string(c.toLevel));
    // The bar shows the experience as a share of the new level's requirement: for level 3 with 50
    // left, 50 / (100 + 50 x 2) = 0.25.
    EXPECT_FLOAT_EQ(bar->fillAmount,
                    static_cast<float>(c.toExp) / static_cast<float>(100 + 50 * (c.toLevel - 1)));
  }
}

TEST_F(PlayerLevelTest, TheLevelUpIsShownWhenTheLastStarLands) {
  SetPlayer(1, 90);
  int levelUps = 0;
  levels->OnLevelUp.Add([&] { ++levelUps; });
  levels->AddXp(20);
  EXPECT_EQ(StarsInFlight(), 5);
  // This is no longer than the pop alone, so even a star without delay has yet to land.
  Seconds(0.3f);
  EXPECT_EQ(levelText->text, "1") << "the HUD waits for the stars";
  EXPECT_EQ(levelUps, 0);
  // Counted on top of the 0.3 s already spent, which puts the clock at 1.74 s, well past the 1.44
  // s limit.
  Seconds(kLatestLanding);
  EXPECT_EQ(StarsInFlight(), 0);
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(levelText->text, "2");
  EXPECT_FLOAT_EQ(bar->fillAmount, 10.0f / 150.0f);
}

// Two gains overlap, with flight times set so that the later one finishes first. The level shown
// must come from the newest progress, not from the gain whose stars happen to land.
TEST_F(PlayerLevelTest, GainsLandingOutOfOrderNeverAnnounceALowerLevel) {
  SetPlayer(1, 0);
  levels->animDuration = 2.0f;
  // With a 2 s flight the slowest star takes 0.3 + 0.3 + 1.2 x 2.0 = 3.0 s.
  levels->AddXp(100);  // level 2, lands late
  levels->animDuration = 0.1f;
  // Level 2 begins at 0 experience and asks for 150, so this is exactly enough for level 3. Its
  // slowest star needs 0.3 + 0.3 + 1.2 x 0.1 = 0.72 s.
  levels->AddXp(150);  // level 3, lands first
  Seconds(3.0f);
  EXPECT_EQ(PlayerLevelManager::PlayerLevel(), 3);
  // One panel is queued per gain, and the late landing of the level 2 gain still reads lv.3.
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(panel->IsOpen()) << opening;
    EXPECT_EQ(panel->levelText->text, "You have reached to lv.3") << opening;
    panel->ClosePanel();
    Frames(1);
  }
  EXPECT_EQ(levelText->text, "3");
}

TEST_F(PlayerLevelTest, TheStarCountIsHeldWithinOneToTwenty) {
  const struct { int stars, flies; } cases[] = {{0, 1}, {-2, 1}, {5, 5}, {20, 20}, {50, 20}};
  for (const auto& c : cases) {
    levels->starsPerXpAdd = c.stars;
    // One point per row keeps the total at 5, far below 100, so no panel opens in between.
    levels->AddXp(1);
    EXPECT_EQ(StarsInFlight(), c.flies) << "starsPerXpAdd " << c.stars;
    Seconds(kLatestLanding + 0.05f);
    // The parent must be empty again, or leftovers would be counted in the next row.
    EXPECT_EQ(StarsInFlight(), 0);
  }
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 5);
}

TEST_F(PlayerLevelTest, AGainSurvivesTheSceneEndingBeforeItsStarsLand) {
  SetPlayer(1, 90);
  levels->AddXp(20);
  // Shorter than the 0.3 s pop, so no star can have landed when the world is replaced.
  Seconds(0.2f);
  NextWorld();
  // Read through the static functions, because the fixture's component pointers belong to the
  // world that has just ended.
  EXPECT_EQ(PlayerLevelManager::PlayerLevel(), 2);
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 10);
}

TEST_F(PlayerLevelTest, RequirementsBelowOneCountAsOne) {
  levels->baseLevelMaxRequiredXp = 0;
  levels->incrementXpBetweenLevels = -10;
  // The table gives 0 + -10 x 0 = 0 for level 1 and 0 + -10 x 4 = -40 for level 5; both are raised
  // to 1.
  EXPECT_EQ(levels->RequiredXp(1), 1);
  EXPECT_EQ(levels->RequiredXp(5), 1);
  levels->levelUpPanel = nullptr;  // five levels would queue five panels
  // At a cost of 1 per level, five points climb from level 1 to level 6 and leave nothing over.
  levels->AddXp(5);
  EXPECT_EQ(PlayerLevelManager::PlayerLevel(), 6);
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 0);
  Seconds(kLatestLanding + 0.05f);
  // The floor also gives the bar a divisor of 1, so the fill is 0 / 1 and not 0 / 0.
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
}

TEST_F(PlayerLevelTest, WithoutHudOrPanelTheGainStillCounts) {
  levels->levelText = nullptr;
  levels->xpBarFiller = nullptr;
  levels->levelUpPanel = nullptr;
  // An empty template reference leaves nothing to make stars from, so the gain has to count
  // without any.
  levels->starPrefab = engine::TemplateRef();
  levels->AddXp(120);
  EXPECT_EQ(PlayerLevelManager::PlayerLevel(), 2);
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 20);
  EXPECT_FALSE(panel->IsOpen());
  // The fixture still holds the text that the manager was cut off from, so it keeps the value of
  // the first frame although the stored level is 2.
  EXPECT_EQ(levelText->text, "1");
}

}  // namespace
}  // namespace woodyard
