// The small panel-framework widgets: the open-panel button, the background slideshow and the
// choose-one list.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/vibration.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/settings_panel.h"
#include "game/core/sound_manager.h"
#include "game/ui/bg_randomizer.h"
#include "game/ui/open_panel_button.h"
#include "game/ui/panel_manager.h"
#include "game/ui/select_options.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

using engine::Vibration;
using engine::VibrationKind;

// Three fixtures build small scenes through world() and drive the widgets by direct calls and by
// stepping frames. The button tests share one PanelManager and one SoundManager, and judge a click
// by the panel state, the audio log, the vibration counter and the captured log. The slideshow
// tests build an object with MakeSlideshow and then sample its image once per frame with Watch.
// The choose-one tests read the active flag of each option's highlight after a call to Select.
class OpenPanelButtonTest : public test::GameTest {
 protected:
  OpenPanelButtonTest() {
    engine::AudioLog::Clear();
    engine::GameObject* managers = world().CreateObject("Managers");
    manager = managers->AddComponent<PanelManager>();
    auto* source = managers->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* sound = managers->AddComponent<SoundManager>();
    sound->sfxAudioSource = source;
    sound->buttonSound = engine::AudioClipRef("click");
    panel = world().CreateObject("Upgrades")->AddComponent<UiPanel>();
    button = world().CreateObject("UpgradesButton")->AddComponent<OpenPanelButton>();
    button->panel = panel;
  }
  PanelManager* manager = nullptr;
  UiPanel* panel = nullptr;
  OpenPanelButton* button = nullptr;
};

TEST_F(OpenPanelButtonTest, AClickQueuesThePanelBeforeTheClickSoundAndTheTap) {
  // No count can be -1, so if onOpen never fires, the comparisons with 0 below fail instead of
  // passing by accident.
  int soundsAtOpen = -1, tapsAtOpen = -1;
  // The listener samples both counters at the moment of opening. Zeros here and ones after OnClick
  // returns show that the panel opens first and the sound and the tap follow.
  panel->onOpen.AddListener([&] {
    soundsAtOpen = engine::AudioLog::Count("click");
    tapsAtOpen = Vibration::Count(VibrationKind::Peek);
  });
  button->OnClick();  // no analytic event set
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(soundsAtOpen, 0);
  EXPECT_EQ(tapsAtOpen, 0);
  EXPECT_EQ(engine::AudioLog::Count("click"), 1);
  EXPECT_EQ(Vibration::Count(VibrationKind::Peek), 1);
  EXPECT_TRUE(log_.Contains("Panel Opened: Upgrades"));
}

TEST_F(OpenPanelButtonTest, AClickWhileVibrationIsOffOnlySkipsTheTap) {
  SettingsPanel::SetIsVibrationOn(false);
  button->analyticEvent = "Upgrade_Btn";
  button->OnClick();
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(engine::AudioLog::Count("click"), 1);
  EXPECT_EQ(Vibration::Count(VibrationKind::Peek), 0);
}

TEST_F(OpenPanelButtonTest, ASecondClickQueuesThePanelAgain) {
  button->OnClick();
  button->OnClick();
  // Two clicks leave one entry in uiPanels while the panel is open. Closing it and running one
  // frame opens it a second time, which the log count of 2 confirms.
  EXPECT_EQ(manager->uiPanels.size(), 1u);
  panel->ClosePanel();
  Frames(1);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(log_.Count("Panel Opened: Upgrades"), 2);
}

class BGRandomizerTest : public test::GameTest {
 protected:
  // The object stays inactive until the sprites and the image are assigned, so the slideshow is
  // first activated with both in place. The placeholder sprite lets a test tell an untouched image
  // from one the slideshow has set.
  BGRandomizer* MakeSlideshow(std::vector<std::string> sprites) {
    engine::GameObject* object = world().CreateObject("Background");
    object->SetActive(false);
    image = object->AddComponent<engine::Image>();
    image->sprite = "placeholder";
    auto* slideshow = object->AddComponent<BGRandomizer>();
    slideshow->backgrounds = std::move(sprites);
    slideshow->bgImage = image;
    object->SetActive(true);
    return slideshow;
  }
  // Sprites in the order they were shown, and the lowest alpha seen, over `seconds`.
  std::vector<std::string> Watch(float seconds, float* minAlpha = nullptr) {
    // The list starts with the sprite already on screen, so a result of size 1 means that no
    // change was seen.
    std::vector<std::string> shown{image->sprite};
    float lowest = image->color.a;
    // Each pass runs one frame at 60 frames to the second, so Watch(6) samples the image 360
    // times.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      lowest = std::min(lowest, image->color.a);
      // Only neighbours are compared: a, b, a gives three entries, while a, a gives one.
      if (image->sprite != shown.back()) shown.push_back(image->sprite);
    }
    if (minAlpha) *minAlpha = lowest;
    return shown;
  }
  engine::Image* image = nullptr;
};

TEST_F(BGRandomizerTest, TheSameSpriteNeverShowsTwiceInARow) {
  // A fixed seed makes the picks repeatable. The check below that all three sprites turn up
  // depends on the sequence drawn.
  engine::Random::InitState(7);
  BGRandomizer* slideshow = MakeSlideshow({"a", "b", "c"});
  // Activation alone leaves the image transparent; no frame has run yet.
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  // 25 cycles of 4.8 s: 25 swaps after the first sprite.
  std::vector<std::string> shown = Watch(25 * 4.8f + 0.1f);
  // Only changes are recorded, so a swap to the sprite already shown would be missing here.
  EXPECT_EQ(shown.size(), 26u);
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()),
            (std::set<std::string>{"a", "b", "c"}));
  EXPECT_EQ(slideshow->backgrounds[slideshow->lastIndex], image->sprite);
}

TEST_F(BGRandomizerTest, ItCyclesOnRealTimeWhileTheGameIsPaused) {
  engine::Time::SetTimeScale(0);
  MakeSlideshow({"a", "b"});
  // 0.7 s is enough for the fade-in to finish. With the time scale at 0 it could not finish if it
  // ran on scaled time.
  Seconds(0.7f);
  EXPECT_NEAR(image->color.a, 1.0f, 1e-4f);
  // Four cycles give four swaps, and with the starting sprite that makes five entries.
  EXPECT_EQ(Watch(4 * 4.8f + 0.1f).size(), 5u);
}

TEST_F(BGRandomizerTest, OneSpriteIsAlwaysShownAndStillFadesEveryCycle) {
  BGRandomizer* slideshow = MakeSlideshow({"only"});
  float lowest = 1;
  Seconds(1);
  EXPECT_EQ(image->sprite, "only");
  EXPECT_NEAR(image->color.a, 1.0f, 1e-4f);
  // With one sprite there is no sprite change to see, so the dip in alpha is the only sign that a
  // cycle ran. The tolerance of 0.05 allows for the lowest point falling between two sampled
  // frames.
  EXPECT_EQ(Watch(4.8f, &lowest).size(), 1u);
  EXPECT_NEAR(lowest, 0.0f, 0.05f);
  // The single-sprite path shows its sprite without recording an index, so lastIndex can't be used
  // to look up the current sprite here.
  EXPECT_EQ(slideshow->lastIndex, -1);
}

TEST_F(BGRandomizerTest, WithoutSpritesNothingHappens) {
  MakeSlideshow({});
  // Six seconds is longer than one 4.8 s cycle, so a running loop would have had time to act.
  EXPECT_EQ(Watch(6).size(), 1u);
  EXPECT_EQ(image->sprite, "placeholder");
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

TEST_F(BGRandomizerTest, DisablingStopsTheLoop) {
  BGRandomizer* slideshow = MakeSlideshow({"a", "b"});
  Seconds(1);
  // The first sprite is up after one second. Ten more seconds span two full cycles, so a loop that
  // survived the disabling would swap at least once.
  slideshow->SetEnabled(false);
  EXPECT_EQ(Watch(10).size(), 1u);
  EXPECT_FALSE(slideshow->sequence.IsActive());
}

class SelectOptionsTest : public test::GameTest {
 protected:
  SelectOptionsTest() {
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* option = world().CreateObject("Option" + std::to_string(i));
      // The highlight must be created before the label: Select toggles an option's first child,
      // and creation order decides which child that is.
      highlights.push_back(world().CreateObject("Highlight", &option->transform()));
      world().CreateObject("Label", &option->transform());
      list.options.push_back(option);
    }
    confirm = world().CreateObject("Confirm")->AddComponent<engine::Button>();
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (engine::GameObject* h : highlights) shown.push_back(h->activeSelf());
    return shown;
  }
  // Held by value and not added to an object, so it is driven by direct calls alone. The confirm
  // button test needs a frame to run and therefore adds its own component to the world.
  SelectOptions list;
  std::vector<engine::GameObject*> highlights;
  engine::Button* confirm = nullptr;
};

TEST_F(SelectOptionsTest, TheConfirmButtonWaitsForAFirstChoice) {
  auto* options = world().CreateObject("Options")->AddComponent<SelectOptions>();
  options->ButtonToEnable = confirm;
  EXPECT_TRUE(confirm->interactable);
  // Adding the component and setting ButtonToEnable change nothing by themselves; the button is
  // switched off during the first frame.
  Frames(1);
  EXPECT_FALSE(confirm->interactable);
}

TEST_F(SelectOptionsTest, SelectShowsOnlyTheChosenHighlight) {
  list.ButtonToEnable = confirm;
  const struct {
    int index;
    std::vector<bool> shown;
  } cases[] = {
      {1, {false, true, false}},   {0, {true, false, false}}, {2, {false, false, true}},
      {3, {false, false, false}},  // outside the list: every highlight hidden
      {-1, {false, false, false}},
  };
  for (const auto& c : cases) {
    // Reset in each round, so a true value afterwards comes from this very Select call. Indexes 3
    // and -1 enable the button too, although they highlight nothing.
    confirm->interactable = false;
    list.Select(c.index);
    EXPECT_EQ(Shown(), c.shown) << "Select(" << c.index << ")";
    EXPECT_TRUE(confirm->interactable) << "Select(" << c.index << ")";
  }
  // The last case, -1, has hidden every highlight, yet the labels at child index 1 are still
  // active.
  for (engine::GameObject* option : {list.options[0].get(), list.options[1].get()}) {
    EXPECT_TRUE(
        option->transform().children()[1]->gameObject().activeSelf());  // only the first child
  }
}

}  // namespace
}  // namespace woodyard
