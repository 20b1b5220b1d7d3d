// The map: region buttons (their start state, the click, the held region load) and the map
// panel's pending scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/storage/save_file.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_animation.h"
#include "game/core/sound_manager.h"
#include "game/progression/locked_object.h"
#include "game/ui/map_panel.h"
#include "game/ui/region_button.h"
#include "tests/game/progression/progression_test_support.h"

namespace woodyard {
namespace {

// The game's build list; every scene loads empty.
class FakeBuildList : public engine::SceneProvider {
 public:
  // The four names give the valid indices 0 to 3, the range against which a button's sceneIndex is
  // judged.
  int SceneCount() const override { return static_cast<int>(names.size()); }
  // Does no range check, so callers must pass an index from 0 to SceneCount() - 1.
  std::string SceneNameAt(int i) const override { return names[i]; }
  // Searches in list order and gives -1 for an unknown name; "GamePlayEnv2" gives 3.
  int BuildIndexOf(std::string_view name) const override {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  }
  // Adds no objects and reports success, so a load can finish without scene files. The recorded
  // names let the tests tell how many loads ran and which.
  bool Populate(const std::string& file, engine::Scene&) override {
    populated.push_back(file);
    return true;
  }
  std::string SceneFileAt(int i) const override { return names[i] + ".json"; }

  // The order is the build index that the tests use: 1 is the menu, 2 the region the player is in,
  // 3 the region to travel to.
  std::vector<std::string> names{"Splash", "MainMenu", "GamePlayEnv1", "GamePlayEnv2"};
  std::vector<std::string> populated;
};

// Puts the player in GamePlayEnv1 with a panel queue, a click sound, a hidden loading panel and a
// locked second region. Tests add the buttons they need with MakeButton.
class RegionButtonTest : public test::ProgressionTest {
 protected:
  RegionButtonTest() {
    world().SetSceneProvider(&buildList);
    // A region scene of the build list in place of the fixture's untitled one.
    world().ResetActiveScene("GamePlayEnv1", 2);
    // The reset dropped the objects of the base constructor, so both inherited pointers are set
    // again to new ones.
    managers = world().CreateObject("Managers");
    managers->AddComponent<GameManager>()->saveKeyPrefix = "R1";
    panels = managers->AddComponent<PanelManager>();
    auto* source = managers->AddComponent<engine::AudioSource>();
    // Keeps the source from starting a sound by itself, so what the log counts comes from the
    // clicks.
    source->playOnAwake = false;
    auto* sound = managers->AddComponent<SoundManager>();
    sound->sfxAudioSource = source;
    sound->buttonSound = engine::AudioClipRef("click");
    // The log is static and outlives a single test; clearing it lets each test count clicks from
    // zero.
    engine::AudioLog::Clear();
    loading = world().CreateObject("Loading");
    loading->SetActive(false);
    regionLock = world().CreateObject("Region2Lock")->AddComponent<PricedLockedObject>();
    regionLock->id = "Region2";
  }
  // The button's start step has not run when this returns. Tests call Frames(1) before they check
  // or click it, and can still change its lock or fields until then.
  RegionButton* MakeButton(const std::string& name, int sceneIndex, bool withLock) {
    engine::GameObject* object = world().CreateObject(name);
    auto* button = object->AddComponent<RegionButton>();
    button->sceneIndex = sceneIndex;
    button->lockParent = world().CreateObject(name + "LockParent", &object->transform());
    button->lockIcon = world().CreateObject(name + "LockIcon", &object->transform());
    button->arrow = world().CreateObject(name + "Arrow", &object->transform());
    // Starts hidden, so a visible arrow must be the work of the start step.
    button->arrow->SetActive(false);
    button->loadingPanel = loading;
    // Otherwise the reference stays null, which stands for a region with no lock at all, open from
    // the start.
    if (withLock) button->lockedObject = regionLock;
    return button;
  }
  std::string ActiveScene() { return world().activeScene().name(); }

  FakeBuildList buildList;
  engine::GameObject* loading = nullptr;
  PricedLockedObject* regionLock = nullptr;
};

TEST_F(RegionButtonTest, TheStartStepShowsLocksAndTheYouAreHereMarker) {
  // Index 2 is the active scene, and the lock is still closed: being the current region wins over
  // being locked.
  RegionButton* here = MakeButton("Here", 2, /*withLock=*/true);
  RegionButton* locked = MakeButton("Locked", 3, true);
  RegionButton* open = MakeButton("Open", 3, false);
  Frames(1);
  EXPECT_TRUE(here->arrow->activeSelf());
  EXPECT_FALSE(here->lockParent->activeSelf()) << "the current region shows no lock";
  EXPECT_TRUE(locked->lockParent->activeSelf());
  EXPECT_FALSE(locked->arrow->activeSelf());
  EXPECT_FALSE(open->lockParent->activeSelf());
}

TEST_F(RegionButtonTest, TheCurrentRegionOnlyNudgesItsMarker) {
  RegionButton* here = MakeButton("Here", 2, false);
  Frames(1);
  here->OnClick();
  EXPECT_TRUE(engine::Tweens::IsTweening(here->arrow->transform()));
  EXPECT_EQ(engine::AudioLog::Count("click"), 0);
  EXPECT_FALSE(loading->activeSelf());
  // Longer than the 4 s hold, so a load started by mistake would have changed the scene by now.
  Seconds(5);
  EXPECT_EQ(ActiveScene(), "GamePlayEnv1");
}

TEST_F(RegionButtonTest, ALockedRegionNudgesItsLockAfterTheClickSound) {
  RegionButton* locked = MakeButton("Locked", 3, true);
  Frames(1);
  locked->OnClick();
  EXPECT_EQ(engine::AudioLog::Count("click"), 1);
  EXPECT_TRUE(engine::Tweens::IsTweening(locked->lockIcon->transform()));
  EXPECT_FALSE(loading->activeSelf());
  Seconds(5);
  // Checks the provider and not just the scene name, so even a load that was begun but not
  // activated would be noticed.
  EXPECT_TRUE(buildList.populated.empty());
}

TEST_F(RegionButtonTest, AnOpenRegionActivatesFourSecondsOfRealTimeAfterTheClick) {
  // Unlocked before the button's first frame, so its start step already finds the region open.
  regionLock->Unlock();
  RegionButton* region = MakeButton("Region2", 3, true);
  Frames(1);
  // The hold runs on real time: a stopped game does not stretch it.
  engine::Time::SetTimeScale(0);
  region->OnClick();
  EXPECT_EQ(engine::AudioLog::Count("click"), 1);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_TRUE(RegionButton::IsLoading());
  Seconds(3.9f);
  EXPECT_EQ(ActiveScene(), "GamePlayEnv1");
  // A load kept from activating stops at 0.9; the rest follows once the hold ends.
  EXPECT_NEAR(region->sceneLoadOperation->progress(), 0.9f, 1e-4f);
  // Brings the total to 4.1 s, just past the hold.
  Seconds(0.2f);
  EXPECT_EQ(ActiveScene(), "GamePlayEnv2");
  EXPECT_EQ(buildList.populated, std::vector<std::string>{"GamePlayEnv2.json"});
  EXPECT_FALSE(RegionButton::IsLoading());
}

TEST_F(RegionButtonTest, ASecondClickDuringTheHoldStartsNoSecondLoad) {
  RegionButton* region = MakeButton("Region2", 3, false);
  // A second button, since the loading state is shared by all region buttons and not kept per
  // button.
  RegionButton* menu = MakeButton("Menu", 1, false);
  Frames(1);
  region->OnClick();
  Seconds(1);
  region->OnClick();
  menu->OnClick();
  // Refused clicks are silent, so the single sound is that of the first click.
  EXPECT_EQ(engine::AudioLog::Count("click"), 1);
  // 4.5 s after the first click. Had the second click restarted the hold, it would end at 5 s and
  // the old scene would still be active here.
  Seconds(3.5f);
  EXPECT_EQ(ActiveScene(), "GamePlayEnv2");
  // Gives a wrongly started second load time to finish and show up in the list.
  Seconds(5);
  EXPECT_EQ(buildList.populated, std::vector<std::string>{"GamePlayEnv2.json"});
}

TEST_F(RegionButtonTest, ARegionOutsideTheBuildListIsRefused) {
  // One past the last index, which is 3, and one below the first.
  for (int index : {4, -1}) {
    RegionButton* region = MakeButton("Nowhere" + std::to_string(index), index, false);
    Frames(1);
    region->OnClick();
    EXPECT_TRUE(
        log_.Contains("scene index " + std::to_string(index) + " is outside the build list"));
    // The refusal comes before the loading panel is shown; otherwise the player would be stuck
    // behind it with no load to end it.
    EXPECT_FALSE(loading->activeSelf());
    // The shared flag must stay clear, or one bad button would block all the others.
    EXPECT_FALSE(RegionButton::IsLoading());
  }
  Seconds(5);
  EXPECT_TRUE(buildList.populated.empty());
}

TEST_F(RegionButtonTest, APendingScrollIsAppliedAtTheNextOpenOnly) {
  engine::GameObject* object = world().CreateObject("Map");
  auto* map = object->AddComponent<MapPanel>();
  map->panelUi = world().CreateObject("MapUi", &object->transform());
  auto* animation = world().CreateObject("Unlocked")->AddComponent<engine::UiAnimation>();
  engine::UiAnimationClip clip;
  clip.id = "ScaleAnim";
  clip.kind = engine::UiAnimationKind::Scale;
  clip.duration = 0.3f;
  animation->animations = {clip};
  map->unlockeAnimation = animation;
  // A 400-tall list of 1000-tall content under a canvas.
  engine::GameObject* canvas = world().CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* list = world().CreateObject("List", &canvas->transform());
  auto* listRect = list->AddComponent<engine::RectTransform>();
  listRect->sizeDelta = {400, 400};
  auto* scroll = list->AddComponent<engine::ScrollView>();
  engine::GameObject* content = world().CreateObject("Content", &list->transform());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  // The content is 600 taller than the list; without that overflow there would be no distance for
  // a normalized position to describe.
  contentRect->sizeDelta = {400, 1000};
  scroll->content = contentRect;
  scroll->SetVerticalNormalizedPosition(1);
  map->scroll = scroll;
  Frames(1);

  // Stores the target while the panel is closed; the scroll itself waits for the opening.
  map->SetNormalizePos(0.3f);
  panels->AddPanel(map);
  EXPECT_TRUE(animation->IsPlaying("ScaleAnim"));
  // -1 means that no scroll is pending. The value is reset as soon as the opening takes it, so the
  // next opening finds nothing to apply.
  EXPECT_FLOAT_EQ(map->normalizePos, -1.0f);
  // Long enough for the scroll to reach its target and for the 0.3 s clip to end, so a clip
  // playing later would be a new start.
  Seconds(0.55f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.3f, 1e-3f);
  map->ClosePanel();
  Frames(1);
  // Moved away from 0.3 so that a second, unwanted scroll would be visible in the final check.
  scroll->SetVerticalNormalizedPosition(1);
  panels->AddPanel(map);
  EXPECT_TRUE(map->IsOpen());
  EXPECT_FALSE(animation->IsPlaying("ScaleAnim")) << "applied once";
  Seconds(0.55f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace woodyard
