// SoundManager: mixer levels for the two switches, the shared effect source, and no manager.
#include <gtest/gtest.h>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/storage/preferences.h"
#include "game/core/settings_panel.h"
#include "game/core/sound_manager.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

// Calls the static SoundManager functions against a mixer and one effect source, then reads back
// the mixer levels, the source's fields and the audio log. The fixture exposes both parameters at
// 5, a level neither switch writes, so an untouched level can be told from a muted one (-80) or a
// restored one (0). The log is shared static state, so the constructor empties it. Tests that need
// sound call MakeManager first, which wires the manager to the fixture's mixer and source.
class SoundManagerTest : public test::GameTest {
 protected:
  SoundManagerTest() {
    mixer.ExposeParameter("SfxVol", 5);
    mixer.ExposeParameter("MusicVol", 5);
    engine::AudioLog::Clear();
  }

  SoundManager* MakeManager() {
    engine::GameObject* object = world().CreateObject("Sound");
    source = object->AddComponent<engine::AudioSource>();
    // Keeps the source from starting by itself, so the log holds just what a test plays.
    source->playOnAwake = false;
    SoundManager* manager = object->AddComponent<SoundManager>();
    manager->audioMixer = &mixer;
    manager->sfxAudioSource = source;
    manager->buttonSound = engine::AudioClipRef("click");
    return manager;
  }

  // 123 is a level no test expects, so a lookup that leaves the value alone also fails the
  // caller's comparison.
  float Level(const char* parameter) const {
    float value = 123;
    EXPECT_TRUE(mixer.GetFloat(parameter, value));
    return value;
  }

  engine::AudioMixer mixer;
  engine::AudioSource* source = nullptr;
};

TEST_F(SoundManagerTest, SwitchesMuteAtMinus80AndRestoreExactlyZero) {
  MakeManager();
  SoundManager::SetSfx(false);
  SoundManager::SetMusic(false);
  EXPECT_EQ(Level("SfxVol"), -80.0f);
  EXPECT_EQ(Level("MusicVol"), -80.0f);
  SoundManager::SetSfx(true);
  // The level was 5 before muting, so 0 shows that switching on writes a fixed level and does not
  // bring back the earlier one.
  EXPECT_EQ(Level("SfxVol"), 0.0f);
  EXPECT_EQ(Level("MusicVol"), -80.0f);  // each switch has its own parameter
  SoundManager::SetMusic(true);
  EXPECT_EQ(Level("MusicVol"), 0.0f);
}

TEST_F(SoundManagerTest, StartAppliesTheStoredSwitches) {
  // Both switches are stored before the manager exists, because its start step, run by the single
  // frame below, is what reads them.
  SettingsPanel::SetIsSfxOn(false);
  engine::Preferences::SetInt("IsMusicOn", 7);  // anything but 1 is off
  MakeManager();
  Frames(1);
  EXPECT_EQ(Level("SfxVol"), -80.0f);
  EXPECT_EQ(Level("MusicVol"), -80.0f);
}

TEST_F(SoundManagerTest, PlaySfxLeavesItsVolumeAndPitchOnTheSharedSource) {
  MakeManager();
  SoundManager::PlaySfx(engine::AudioClipRef("coin"), 0.4f, 1.5f);
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_FLOAT_EQ(source->pitch, 1.5f);
  // An assertion, since the next lines dereference the entry and an empty log gives null.
  ASSERT_NE(engine::AudioLog::Last(), nullptr);
  EXPECT_EQ(engine::AudioLog::Last()->clip, "coin");
  EXPECT_TRUE(engine::AudioLog::Last()->oneShot);
  EXPECT_FLOAT_EQ(engine::AudioLog::Last()->volume, 0.4f);
  EXPECT_FLOAT_EQ(engine::AudioLog::Last()->pitch, 1.5f);

  // The next effect sets its own values; the button click puts both back to 1.
  SoundManager::PlaySfx(engine::AudioClipRef("saw"), 0.8f, 0.7f);
  EXPECT_FLOAT_EQ(engine::AudioLog::Last()->volume, 0.8f);
  EXPECT_FLOAT_EQ(engine::AudioLog::Last()->pitch, 0.7f);
  SoundManager::PlayButtonSound();
  EXPECT_EQ(engine::AudioLog::Last()->clip, "click");
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  EXPECT_FLOAT_EQ(source->pitch, 1.0f);
  EXPECT_EQ(engine::AudioLog::Entries().size(), 3u);
}

TEST_F(SoundManagerTest, WithoutAManagerEveryCallDoesNothing) {
  SoundManager* manager = MakeManager();
  // The frame after this lets the destruction take effect. The mixer belongs to the fixture, so
  // its levels can still be read afterwards.
  engine::Destroy(&manager->gameObject());
  Frames(1);
  SoundManager::PlaySfx(engine::AudioClipRef("coin"), 1, 1);
  SoundManager::PlayButtonSound();
  SoundManager::SetSfx(false);
  SoundManager::SetMusic(false);
  EXPECT_TRUE(engine::AudioLog::Entries().empty());
  EXPECT_EQ(Level("SfxVol"), 5.0f);
  EXPECT_EQ(Level("MusicVol"), 5.0f);
}

}  // namespace
}  // namespace woodyard
