// Settings store: defaults on a fresh install, the exactly-1 rule for bools, writes and the camera
// event. Settings screen: the start order (mixer, shadows, frame rate, camera), each button's
// write-apply-redraw, out-of-range stored values clamped when applied, the privacy link and the
// close interstitial.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/device/url_opener.h"
#include "engine/device/vibration.h"
#include "engine/render/light.h"
#include "engine/render/virtual_camera.h"
#include "engine/storage/preferences.h"
#include "game/control/virtual_cam_fov.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/core/settings_panel.h"
#include "game/core/sound_manager.h"
#include "tests/game/core/core_test_support.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

using engine::Preferences;

// No screen is built in these tests. They call the static getters and setters and compare them
// with the raw values in Preferences.
class SettingsPanelTest : public test::GameTest {};

TEST_F(SettingsPanelTest, FreshInstallReadsTheDefaults) {
  EXPECT_TRUE(SettingsPanel::IsSfxOn());
  EXPECT_TRUE(SettingsPanel::IsMusicOn());
  EXPECT_TRUE(SettingsPanel::IsVibrationOn());
  EXPECT_FALSE(SettingsPanel::AreShadowsOn());
  EXPECT_EQ(SettingsPanel::TargetFps(), 60);
  EXPECT_EQ(SettingsPanel::CameraVal(), CameraFOV::Med);
  // Reading writes nothing.
  EXPECT_FALSE(Preferences::HasKey("IsSfxOn"));
  // A getter that stored its default while reading would leave a key behind here.
  EXPECT_FALSE(Preferences::HasKey("IsCameraHigh"));
}

// Pairs a preference key with its getter and setter, so that the same checks can run over all four
// bools.
struct BoolSetting {
  const char* key;
  std::function<bool()> read;
  std::function<void(bool)> write;
};

std::vector<BoolSetting> BoolSettings() {
  return {{"IsSfxOn", SettingsPanel::IsSfxOn, SettingsPanel::SetIsSfxOn},
          {"IsMusicOn", SettingsPanel::IsMusicOn, SettingsPanel::SetIsMusicOn},
          {"IsVibrationOn", SettingsPanel::IsVibrationOn, SettingsPanel::SetIsVibrationOn},
          {"AreShadowsOn", SettingsPanel::AreShadowsOn, SettingsPanel::SetAreShadowsOn}};
}

// The values 2, -1 and 100 rule out a getter that takes any non-zero number as on. Shadows default
// to off and the other three to on, so both kinds of default are covered.
TEST_F(SettingsPanelTest, ABoolReadsOnOnlyWhenTheStoredValueIsExactlyOne) {
  const struct {
    int stored;
    bool reads;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {100, false}};
  for (const BoolSetting& setting : BoolSettings()) {
    for (const auto& c : cases) {
      Preferences::SetInt(setting.key, c.stored);
      EXPECT_EQ(setting.read(), c.reads) << setting.key << " stored as " << c.stored;
    }
  }
}

TEST_F(SettingsPanelTest, BoolsAreWrittenAsOneOrZeroAndReadBackAtOnce) {
  for (const BoolSetting& setting : BoolSettings()) {
    setting.write(false);
    // The fallback -5 is neither 0 nor 1, so a setter that wrote nothing, or wrote under another
    // key, fails here instead of passing by way of the default.
    EXPECT_EQ(Preferences::GetInt(setting.key, -5), 0) << setting.key;
    EXPECT_FALSE(setting.read()) << setting.key;
    setting.write(true);
    EXPECT_EQ(Preferences::GetInt(setting.key, -5), 1) << setting.key;
    EXPECT_TRUE(setting.read()) << setting.key;
  }
}

TEST_F(SettingsPanelTest, IntSettingsGoStraightToTheirKeys) {
  SettingsPanel::SetTargetFps(30);
  EXPECT_EQ(Preferences::GetInt("TargetFps", 0), 30);
  // A value written by another component (the frame-rate manager) is seen by the next read, even
  // one the screen does not offer.
  Preferences::SetInt("TargetFps", 45);
  EXPECT_EQ(SettingsPanel::TargetFps(), 45);
  // Written past the setter: the stored number is the enum's value, with High as 0 and Low as 2.
  Preferences::SetInt("IsCameraHigh", 2);
  EXPECT_EQ(SettingsPanel::CameraVal(), CameraFOV::Low);
}

TEST_F(SettingsPanelTest, CameraSetterWritesThenRaisesTheEvent) {
  std::vector<CameraFOV> seen;
  // The handler reads the setting back instead of just counting calls, which is what checks the
  // order. If the event came before the write, each entry would hold the previous value and the
  // list would start with the default Med.
  SettingsPanel::OnCameraValChange.Add([&] { seen.push_back(SettingsPanel::CameraVal()); });
  SettingsPanel::SetCameraVal(CameraFOV::High);
  SettingsPanel::SetCameraVal(CameraFOV::Low);
  EXPECT_EQ(seen, (std::vector<CameraFOV>{CameraFOV::High, CameraFOV::Low}));
  EXPECT_EQ(Preferences::GetInt("IsCameraHigh", -1), 2);
}

// ---- the settings screen ----

// A sound output that only reports the main mixer's level changes.
class WatchingOutput : public engine::AudioOutput {
 public:
  Voice Play(const Sound&) override { return 0; }
  void Stop(Voice) override {}
  void SetPaused(Voice, bool) override {}
  // The bus and its gain are ignored; the callback reads the levels from the mixer itself. It may
  // be called several times, for instance once for each level changed, so a listener that wants
  // the first change has to keep track of it.
  void SetBusGain(std::string_view, float) override {
    if (onGain) onGain();
  }
  std::function<void()> onGain;
};

// A region's pieces the screen touches: the sound manager on the main mixer, the sun, a camera
// rig's lens with its field-of-view table, and the screen with every marker.
class SettingsScreenTest : public test::GameTest {
 protected:
  // A test may have made one of its own local variables the current output. Clearing the pointer
  // keeps it from being carried into the next test.
  ~SettingsScreenTest() override { engine::AudioOutput::SetCurrent(nullptr); }

  // One batch, as a scene load: every creation step runs before the first start step. The
  // screen comes first, so its start step is the first to touch the mixer.
  void Build() {
    world().BeginBatch();
    engine::GameObject* object = world().CreateObject("Settings");
    panel = object->AddComponent<SettingsPanel>();
    panel->privacyPolicyLink = "https://woodyard.example/privacy";
    // Creates a marker under the settings object and records it. The order of the calls below is
    // the order in which Shown returns names, so the expected lists in the tests depend on it.
    auto marker = [&](const char* name) {
      engine::GameObject* m = world().CreateObject(name, &object->transform());
      markers.push_back(m);
      return engine::Ref<engine::GameObject>(m);
    };
    panel->sfxOnButton = marker("SfxOn");
    panel->sfxOffButton = marker("SfxOff");
    panel->musicOnButton = marker("MusicOn");
    panel->musicOffButton = marker("MusicOff");
    panel->vibrationOnButton = marker("VibrationOn");
    panel->vibrationOffButton = marker("VibrationOff");
    panel->shadowsOnButton = marker("ShadowsOn");
    panel->shadowsOffButton = marker("ShadowsOff");
    panel->fps30Button = marker("Fps30");
    panel->fps60Button = marker("Fps60");
    panel->cameraHighButton = marker("CameraHigh");
    panel->cameraMedButton = marker("CameraMed");
    panel->cameraLowButton = marker("CameraLow");

    engine::GameObject* managers = world().CreateObject("Managers");
    sound = managers->AddComponent<SoundManager>();
    sun = world().CreateObject("Sun")->AddComponent<engine::Light>();
    sun->shadows = engine::LightShadows::Soft;  // the scene's own value, replaced at start
    panel->directionalLight = sun;
    lens = world().CreateObject("RigCamera")->AddComponent<engine::VirtualCamera>();
    auto* fov = world().CreateObject("CameraSettings")->AddComponent<VirtualCamFOV>();
    // Indexed by the camera setting: High takes 50, Med 60 and Low 70.
    fov->fovValues = {50, 60, 70};
    fov->virtualCam = lens;
    // The start steps wait for the next frame. A test can therefore call Build, attach its output
    // and event handlers, and still see everything the start does once it runs a frame.
    world().EndBatch();
  }

  // The names of the markers shown.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const engine::GameObject* m : markers) {
      if (m->activeSelf()) names.push_back(m->name);
    }
    return names;
  }
  // Reads a level from the main mixer. The 123 is no level these tests expect, so a failed read
  // can't pass for a real one; the tests expect 0 for on and -80 for off.
  static float Level(const char* parameter) {
    float value = 123;
    EXPECT_TRUE(engine::AudioMixer::Main().GetFloat(parameter, value));
    return value;
  }

  SettingsPanel* panel = nullptr;
  SoundManager* sound = nullptr;
  engine::Light* sun = nullptr;
  engine::VirtualCamera* lens = nullptr;
  std::vector<engine::GameObject*> markers;
};

TEST_F(SettingsScreenTest, FreshInstallShowsTheDefaultMarkers) {
  Build();
  Frames(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SfxOn", "MusicOn", "VibrationOn", "ShadowsOff",
                                               "Fps60", "CameraMed"}));
  // Build set the sun to Soft, so None shows that the stored off was applied and not merely left
  // alone.
  EXPECT_EQ(sun->shadows, engine::LightShadows::None);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

// What had been applied when the mixer first moved and when the camera was told.
struct Applied {
  engine::LightShadows shadows;
  int fps;
  float sfx;
  float music;
  float realTime;
};

// Every setting is given a value that differs from what is currently applied. A snapshot then
// shows which steps have already run at the moment it is taken.
TEST_F(SettingsScreenTest, StartAppliesMixerShadowsFrameRateThenTheCameraOnRealTime) {
  SettingsPanel::SetIsSfxOn(false);
  SettingsPanel::SetIsMusicOn(false);
  SettingsPanel::SetAreShadowsOn(true);
  SettingsPanel::SetTargetFps(30);
  // Stored directly under the key because SetCameraVal would raise the camera event as well.
  engine::Preferences::SetInt(SettingsPanel::kCameraKey, static_cast<int>(CameraFOV::Low));
  // No setting holds 77, so a snapshot that shows it was taken before the start applied the stored
  // 30.
  engine::Application::SetTargetFrameRate(77);
  // Both levels begin at the on value, so applying the stored off is a real change, from 0 to -80.
  engine::AudioMixer::Main().SetFloat("SfxVol", 0);
  engine::AudioMixer::Main().SetFloat("MusicVol", 0);
  Build();

  WatchingOutput output;
  engine::AudioOutput::SetCurrent(&output);
  auto snapshot = [&] {
    return Applied{sun->shadows, engine::Application::targetFrameRate(), Level("SfxVol"),
                   Level("MusicVol"), engine::Time::unscaledTime()};
  };
  std::optional<Applied> atMixer, atCamera;
  output.onGain = [&] {
    // Keeps only the first gain change. Later ones would overwrite the state that proves the mixer
    // moved before the shadows and the frame rate.
    if (!atMixer) atMixer = snapshot();
  };
  int cameraEvents = 0;
  SettingsPanel::OnCameraValChange.Add([&] {
    ++cameraEvents;
    atCamera = snapshot();
  });
  engine::Time::SetTimeScale(0);  // paused: the camera still gets its event
  Frames(1);
  // Taken after the frame that ran the start, on the unscaled clock, since scaled time stands
  // still at a time scale of 0.
  const float started = engine::Time::unscaledTime();

  // The mixer moved first, before the sun and the frame rate.
  ASSERT_TRUE(atMixer);
  // Soft and 77 are the values from before the start, so neither the sun nor the frame rate had
  // been touched when the first gain change arrived.
  EXPECT_EQ(atMixer->shadows, engine::LightShadows::Soft);
  EXPECT_EQ(atMixer->fps, 77);
  EXPECT_EQ(sun->shadows, engine::LightShadows::Hard);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(cameraEvents, 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SfxOff", "MusicOff", "VibrationOn", "ShadowsOn",
                                               "Fps30", "CameraLow"}));

  // No event may have come after 0.15 seconds, and one must have come after 0.25 in total, which
  // brackets the delay from both sides.
  Seconds(0.15f);
  EXPECT_EQ(cameraEvents, 0);
  Seconds(0.1f);
  ASSERT_EQ(cameraEvents, 1);
  EXPECT_EQ(atCamera->shadows, engine::LightShadows::Hard);
  EXPECT_EQ(atCamera->fps, 30);
  EXPECT_EQ(atCamera->sfx, -80.0f);
  EXPECT_EQ(atCamera->music, -80.0f);
  // The handler can only run on a frame boundary, so the delay is checked to within one and a half
  // frames.
  EXPECT_NEAR(atCamera->realTime - started, SettingsPanel::kCameraEventDelay, 1.5f * kFrame);
  // A further second shows that the delayed event is raised once and does not repeat.
  Seconds(1);
  EXPECT_EQ(cameraEvents, 1);
}

// The cases run in order on one screen and build on each other. The vibration and camera counts
// are running totals, and a marker expected to be hidden is often the one an earlier case left
// showing.
TEST_F(SettingsScreenTest, EachButtonWritesAppliesAndRedraws) {
  // The vibration cases compare absolute counts, so pops from earlier activity have to be cleared
  // first.
  engine::Vibration::Reset();
  int cameraEvents = 0;
  const struct Case {
    const char* name;
    std::function<void(SettingsPanel&)> press;
    const char* key;
    int stored;
    // Not always a plain query: the vibration checks fire a pop themselves and then count. Calling
    // one of them twice in a case would upset the total.
    std::function<bool()> applied;
    const char* shown;   // the marker it shows
    const char* hidden;  // the one it hides
  } cases[] = {
      {"sfx off", [](SettingsPanel& p) { p.SfxButton(false); }, "IsSfxOn", 0,
       [] { return Level("SfxVol") == -80.0f; }, "SfxOff", "SfxOn"},
      {"sfx on", [](SettingsPanel& p) { p.SfxButton(true); }, "IsSfxOn", 1,
       [] { return Level("SfxVol") == 0.0f; }, "SfxOn", "SfxOff"},
      {"music off", [](SettingsPanel& p) { p.MusicButton(false); }, "IsMusicOn", 0,
       [] { return Level("MusicVol") == -80.0f && Level("SfxVol") == 0.0f; }, "MusicOff",
       "MusicOn"},
      {"music on", [](SettingsPanel& p) { p.MusicButton(true); }, "IsMusicOn", 1,
       [] { return Level("MusicVol") == 0.0f; }, "MusicOn", "MusicOff"},
      {"vibration off", [](SettingsPanel& p) { p.VibrationButton(false); }, "IsVibrationOn", 0,
       [] {
         HapticFeedbackManager::TapPopVibrate();
         return engine::Vibration::Count(engine::VibrationKind::Pop) == 0;
       },
       "VibrationOff", "VibrationOn"},
      {"vibration on", [](SettingsPanel& p) { p.VibrationButton(true); }, "IsVibrationOn", 1,
       [] {
         // The off case left the count at 0, so this single pop brings it to exactly 1.
         HapticFeedbackManager::TapPopVibrate();
         return engine::Vibration::Count(engine::VibrationKind::Pop) == 1;
       },
       "VibrationOn", "VibrationOff"},
      {"shadows on", [](SettingsPanel& p) { p.ShadowsButton(true); }, "AreShadowsOn", 1,
       [this] { return sun->shadows == engine::LightShadows::Hard; }, "ShadowsOn", "ShadowsOff"},
      {"shadows off", [](SettingsPanel& p) { p.ShadowsButton(false); }, "AreShadowsOn", 0,
       [this] { return sun->shadows == engine::LightShadows::None; }, "ShadowsOff", "ShadowsOn"},
      {"30 fps", [](SettingsPanel& p) { p.FpsButton(30); }, "TargetFps", 30,
       [] { return engine::Application::targetFrameRate() == 30; }, "Fps30", "Fps60"},
      {"60 fps", [](SettingsPanel& p) { p.FpsButton(60); }, "TargetFps", 60,
       [] { return engine::Application::targetFrameRate() == 60; }, "Fps60", "Fps30"},
      // The camera is told at once, not after the start's delay.
      {"camera high", [](SettingsPanel& p) { p.CameraHeightButton(0); }, "IsCameraHigh", 0,
       [&] { return cameraEvents == 1; }, "CameraHigh", "CameraMed"},
      {"camera low", [](SettingsPanel& p) { p.CameraHeightButton(2); }, "IsCameraHigh", 2,
       [&] { return cameraEvents == 2; }, "CameraLow", "CameraHigh"},
  };
  Build();
  Seconds(0.3f);  // past the start's camera event
  // Added only after the start's delayed event has passed. Otherwise that event would be counted
  // too and the camera cases would see 2 and 3 instead of 1 and 2.
  SettingsPanel::OnCameraValChange.Add([&] { ++cameraEvents; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Write, effect and redraw are all checked straight after the press with no frame in between,
    // so a button that put any of them off would fail.
    c.press(*panel);
    EXPECT_EQ(engine::Preferences::GetInt(c.key, -1), c.stored);
    EXPECT_TRUE(c.applied());
    const std::vector<std::string> shown = Shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.shown), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), c.hidden), shown.end());
  }
}

// The limits show in the table: 0 and -30 are raised to 15, 1000 is lowered to 240, and 45 passes
// unchanged although the screen has no button for it. Only the applied rate is held to the range;
// the stored number stays as it was.
TEST_F(SettingsScreenTest, AStoredFrameRateOutOfRangeIsClampedWhenAppliedAndLeftStored) {
  const struct {
    int stored;
    int applied;
    bool warned;
  } cases[] = {{0, 15, true}, {-30, 15, true}, {1000, 240, true}, {45, 45, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Without this, a warning from an earlier case could be found again; the message includes the
    // stored number, but the 45 case must see none at all.
    log_.Clear();
    SettingsPanel::SetTargetFps(c.stored);
    // The clamp is checked at a screen's start, so each case needs a fresh world. The stored rate
    // outlives the change of world.
    NextWorld();
    // These pointers belong to the previous world, and Shown would follow them. Build only appends
    // to the list, so it has to be emptied first.
    markers.clear();
    Build();
    Frames(1);
    EXPECT_EQ(engine::Application::targetFrameRate(), c.applied);
    EXPECT_EQ(SettingsPanel::TargetFps(), c.stored);
    EXPECT_EQ(log_.Contains("stored frame rate " + std::to_string(c.stored) + " is out of range"),
              c.warned);
    // Neither rate marker: the store holds neither 30 nor 60.
    const std::vector<std::string> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Fps30") +
                  std::count(shown.begin(), shown.end(), "Fps60"),
              0);
  }
  // Uses the panel from the last round of the loop, which is still alive. The button takes the
  // same clamp as the start, so -1 ends up as the minimum.
  panel->FpsButton(-1);  // a mis-wired button is held to the range too
  EXPECT_EQ(engine::Application::targetFrameRate(), SettingsPanel::kMinAppliedFps);
}

TEST_F(SettingsScreenTest, AStoredCameraValueOutOfRangeTakesTheNearestLens) {
  // The lens table has entries 0 to 2, so 7 is held to 2.
  engine::Preferences::SetInt(SettingsPanel::kCameraKey, 7);
  Build();
  Frames(1);
  lens->fieldOfView = 10;  // moved by something else; the start's event brings it back
  // Waits for the start's delayed event, then the whole lens tween, with a tenth of a second to
  // spare.
  Seconds(0.25f + VirtualCamFOV::kTweenDuration + 0.1f);
  EXPECT_FLOAT_EQ(lens->fieldOfView, 70.0f);  // Low's, the nearest setting
  // Markers go by the stored number and not by the clamped one: 7 equals none of the three
  // settings, so none is shown even though Low's lens is in use.
  for (const char* camera : {"CameraHigh", "CameraMed", "CameraLow"}) {
    const std::vector<std::string> shown = Shown();
    EXPECT_EQ(std::find(shown.begin(), shown.end(), camera), shown.end()) << camera;
  }
}

TEST_F(SettingsScreenTest, ThePrivacyLinkOpensOnlyAsAnHttpsAddress) {
  Build();
  Frames(1);
  panel->PrivacyPolicyButton();
  EXPECT_EQ(engine::UrlOpener::Requests(),
            (std::vector<std::string>{"https://woodyard.example/privacy"}));
  // Differs from the accepted link in its http scheme and in the shell text after the address. The
  // whole string has to be refused, not trimmed and opened.
  panel->privacyPolicyLink = "http://woodyard.example/privacy; rm -rf ~";
  panel->PrivacyPolicyButton();
  // Still the one request from the first press, so the refused link never reached the list.
  EXPECT_EQ(engine::UrlOpener::Requests().size(), 1u);
  EXPECT_TRUE(log_.Contains("OpenURL refused"));
}

// Closing: the base close always, the interstitial of its placement only while its switch is on.
class SettingsCloseTest : public test::ServicesTest {};

TEST_F(SettingsCloseTest, TheCloseInterstitialShowsOnlyWhileItsSwitchIsOn) {
  MakeServices(false);
  StartAds();
  engine::GameObject* object = world().CreateObject("Settings");
  // A child of the panel's object, so closing can switch off the visible part while the object
  // that holds the component remains.
  engine::GameObject* root = world().CreateObject("PanelRoot", &object->transform());
  auto* panel = object->AddComponent<SettingsPanel>();
  panel->panelUi = root;
  int closes = 0;
  panel->onClose.AddListener([&] { ++closes; });
  // Off comes first, so the count is still 0 when the on round starts and a single interstitial
  // makes it 1.
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    // Set before the panel is opened, and changed between rounds on the same panel, so the switch
    // must be read anew each time and not remembered from the first close.
    TovaRemoteConfig::Intr_sting_clos = on;
    Clock(60);  // out of capping
    panel->OpenPanel();
    panel->ClosePanel();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(CountCalls("mediation.ShowInterstitial(Intr_sting_clos)"), on ? 1 : 0);
  }
  // Both rounds raised onClose, so the switch decides only about the interstitial and never holds
  // back the close itself.
  EXPECT_EQ(closes, 2);
}

}  // namespace
}  // namespace woodyard
