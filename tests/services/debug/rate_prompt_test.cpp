// The ad controller's sample hook subscriber: its review hook opens the portrait rate dialog only
// in portrait and the landscape one in every other orientation, nothing once the player rated,
// and logs a missing template; the shipped dialog templates are wired to the dialog's behaviour.
// Only the first subscriber is published and hooked.
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/engine_components.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/register_game.h"
#include "services/app/rate_dialogs.h"
#include "services/debug/plugin_callbacks_test.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

// Fires the ad controller's static hooks and checks what the subscriber does with them, using real
// dialog templates loaded from the assets. A prompt travels from the hook to the subscriber, which
// checks the rated preference, hides the MRec ad and opens the template for the current
// orientation. The opened dialog is then found by name or path in the world. Orientation and the
// assets folder are global state, so the destructor puts both back after each test.
class RatePromptTest : public test::ServicesTest {
 protected:
  // Templates name their components by type, so the engine's and the game's types must be
  // registered before one is instantiated.
  RatePromptTest() {
    engine::Assets::Init();
    engine::RegisterEngineComponents();
    RegisterGameComponents();
  }
  ~RatePromptTest() override {
    engine::Screen::Reset();
    engine::Assets::Init();
  }
  PluginCallbacksTest* MakeSubscriber(const char* name = "PluginCallbacks") {
    return world().CreateObject(name)->AddComponent<PluginCallbacksTest>();
  }
  // The root of the opened dialog, null when none.
  engine::GameObject* Dialog(const char* name) { return world().FindObject(name); }
  // Returns null both when the path leads nowhere and when the object there has no button.
  engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* o = world().FindObject(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(RatePromptTest, PortraitOpensThePortraitDialogAndEveryOtherOrientationTheLandscapeOne) {
  using O = engine::ScreenOrientation;
  // Upside-down portrait counts as "every other orientation", so it opens the landscape dialog
  // too.
  const struct {
    O orientation;
    const char* opens;
    const char* notOpened;
  } cases[] = {
      {O::Portrait, "PotraitNativeAndroidRateDialogMenu", "NativeAndroidRateDialogMenu"},
      {O::PortraitUpsideDown, "NativeAndroidRateDialogMenu", "PotraitNativeAndroidRateDialogMenu"},
      {O::LandscapeLeft, "NativeAndroidRateDialogMenu", "PotraitNativeAndroidRateDialogMenu"},
      {O::LandscapeRight, "NativeAndroidRateDialogMenu", "PotraitNativeAndroidRateDialogMenu"},
  };
  MakeServices(false);
  MakeSubscriber();
  for (const auto& c : cases) {
    engine::Screen::SetOrientation(c.orientation);
    log_.Clear();
    // Recorded calls add up over the cases, so each case compares with its own starting count.
    const int hidesBefore = CountCalls("mediation.HideMRec");
    AdController::reviewDialogMethod.Invoke();
    engine::GameObject* dialog = Dialog(c.opens);
    ASSERT_NE(dialog, nullptr) << c.opens;
    EXPECT_NE(dialog->GetComponent<NativeAndroidRateDialogListener>(), nullptr);
    EXPECT_EQ(Dialog(c.notOpened), nullptr);
    EXPECT_EQ(log_.Count("Rate event called"), 1);
    EXPECT_EQ(CountCalls("mediation.HideMRec") - hidesBefore, 1);
    // Each case expects the other dialog to be absent, so one left open here would fail the next
    // case.
    engine::Destroy(dialog);
    Frames(1);
  }
}

TEST_F(RatePromptTest, NothingOnceRatedAndAMissingTemplateIsLoggedAndSkipped) {
  MakeServices(false);
  MakeSubscriber();
  // 0 means the player has rated; the prompt then stops before it logs, hides an ad or opens
  // anything.
  engine::Preferences::SetInt(AdConstants::kRateKey, 0);
  const int hidesBefore = CountCalls("mediation.HideMRec");
  AdController::reviewDialogMethod.Invoke();
  EXPECT_FALSE(log_.Contains("Rate event called"));
  EXPECT_EQ(Dialog("PotraitNativeAndroidRateDialogMenu"), nullptr);
  EXPECT_EQ(CountCalls("mediation.HideMRec"), hidesBefore);

  engine::Preferences::SetInt(AdConstants::kRateKey, 1);
  engine::Assets::Init(dir_);  // an assets folder without the dialog templates
  AdController::reviewDialogMethod.Invoke();
  EXPECT_TRUE(log_.Contains("No template named 'PotraitNativeAndroidRateDialogMenu'"));
  EXPECT_EQ(Dialog("PotraitNativeAndroidRateDialogMenu"), nullptr);
  // The count rises by one although no dialog opens: the ad is hidden even when the template is
  // missing, while the rated call before it added nothing.
  EXPECT_EQ(CountCalls("mediation.HideMRec") - hidesBefore, 1);
}

TEST_F(RatePromptTest, TheRateButtonPromptsThroughTheController) {
  MakeServices(false);
  MakeSubscriber();
  // Takes the controller's own route to the hook, where the other tests invoke the hook directly.
  controller->PromptRateMenu(false);
  EXPECT_NE(Dialog("PotraitNativeAndroidRateDialogMenu"), nullptr);
}

TEST_F(RatePromptTest, ShippedDialogsAreWiredToTheirBehaviour) {
  for (const char* name : {"PotraitNativeAndroidRateDialogMenu", "NativeAndroidRateDialogMenu"}) {
    // One star index from each side of the threshold: 1 (two stars) leaves the rate key at 1, 4
    // (five stars) sets it to 0.
    for (int star : {1, 4}) {
      // The pass with star 4 leaves 0 behind, so every pass has to start again from unrated.
      engine::Preferences::SetInt(AdConstants::kRateKey, 1);
      engine::TemplateRef dialogTemplate = engine::Assets::LoadTemplateByName(name);
      ASSERT_TRUE(dialogTemplate) << name;
      engine::Ref<engine::GameObject> dialog(dialogTemplate.Instantiate());
      ASSERT_TRUE(dialog) << name;
      Frames(1);
      const std::string at = std::string(name) + "/Dialog/";
      auto* listener = dialog->GetComponent<NativeAndroidRateDialogListener>();
      EXPECT_EQ(engine::Time::timeScale(), 0);
      ASSERT_EQ(listener->stars.size(), 5u);
      EXPECT_EQ(listener->title->text, "Enjoying Woodyard");
      engine::Button* rate = ButtonAt(at + "RateButton");
      ASSERT_NE(rate, nullptr);
      // Press reports false for a button that is not interactable, so this covers the disabled
      // state as a player meets it.
      EXPECT_FALSE(rate->Press());  // not before a star is chosen

      // Pressing the button, not calling the listener, tests the template's own binding and the
      // star's name together.
      ASSERT_TRUE(ButtonAt(at + "Stars/" + std::to_string(star))->Press()) << name;
      EXPECT_EQ(listener->index, star);
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(listener->stars[i]->sprite,
                  i <= star ? listener->activeStar : listener->passiveStar);
      }
      // A hidden panel is not found by its path, so the lookup doubles as a check that it is
      // visible.
      EXPECT_EQ(world().FindObject(at + "FinalPanel") != nullptr, star > 2);
      ASSERT_TRUE(rate->Press());
      // The press destroys the dialog at once, so listener and rate must not be used after this
      // point.
      EXPECT_FALSE(dialog);
      EXPECT_EQ(engine::Time::timeScale(), 1);
      EXPECT_EQ(engine::Preferences::GetInt(AdConstants::kRateKey, 1), star > 2 ? 0 : 1) << name;
      // Lets the destroyed dialog leave the world before the next pass looks up the same paths.
      Frames(1);
    }
  }
  // The later button only closes.
  engine::Ref<engine::GameObject> dialog(
      engine::Assets::LoadTemplateByName("NativeAndroidRateDialogMenu").Instantiate());
  Frames(1);
  ASSERT_TRUE(ButtonAt("NativeAndroidRateDialogMenu/Dialog/LaterButton")->Press());
  EXPECT_FALSE(dialog);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RatePromptTest, OnlyTheFirstSubscriberIsPublishedAndHooked) {
  PluginCallbacksTest* first = MakeSubscriber("First");
  // The second subscriber destroys its own object during creation, so the reference is already
  // false on the next line.
  engine::Ref<engine::GameObject> second(&MakeSubscriber("Second")->gameObject());
  EXPECT_FALSE(second);
  EXPECT_EQ(PluginCallbacksTest::Instance(), first);
  Frames(1);
  AdController::noRewardedVideoMethod.Invoke();
  AdController::cancelRewardedAdMethod.Invoke();
  // If the second subscriber had also been hooked, each line would appear twice.
  EXPECT_EQ(log_.Count(" No Rewards==="), 1);
  EXPECT_EQ(log_.Count("========== Cancel Reward ================="), 1);

  first->SetEnabled(false);
  AdController::cancelRewardedAdMethod.Invoke();
  // Disabling unhooks the subscriber, so the count stays at 1 after another invoke.
  EXPECT_EQ(log_.Count("========== Cancel Reward ================="), 1);
  // Enabled again, so that the destruction below is tested on a subscriber that is hooked.
  first->SetEnabled(true);

  // Not kept across scenes; once gone, none is published.
  EXPECT_NE(first->gameObject().scene(), &world().persistentScene());
  engine::Destroy(&first->gameObject());
  // Here Instance() only reports what is published; it does not create an object as the persistent
  // singletons do.
  EXPECT_EQ(PluginCallbacksTest::Instance(), nullptr);
  Frames(1);
  // The hook outlives its subscriber, so invoking it now would reach a destroyed object if the
  // handler were still attached.
  AdController::cancelRewardedAdMethod.Invoke();
  EXPECT_EQ(log_.Count("========== Cancel Reward ================="), 1);
  // With the first one gone the place is free, so a new subscriber is published instead of being
  // treated as a duplicate.
  EXPECT_NE(MakeSubscriber("Third"), nullptr);
  EXPECT_NE(PluginCallbacksTest::Instance(), nullptr);
}

}  // namespace
}  // namespace woodyard
