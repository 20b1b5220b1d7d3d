// AudioSource: how long it counts as playing, looping, one-shots and what the log records.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Steps a World by hand in fixed frames and compares what an AudioSource reports with what
// AudioLog recorded. No output is installed here, so playing is purely a matter of elapsed time
// against the registered clip length. Make builds a source, Run advances the clock, and the checks
// sit a frame or so either side of the expected end.
constexpr float kDt = 0.1f;

class AudioSourceTest : public ::testing::Test {
 protected:
  // Clips, log and main mixer are shared by the whole process, so a gain or entry left by one test
  // would show up in the next.
  void SetUp() override {
    AudioClips::Clear();
    AudioClips::Register("click", 0.2f);
    AudioClips::Register("chop", 1.0f);
    AudioLog::Clear();
    AudioMixer::Main().ResetToDefaults();
  }
  void TearDown() override {
    AudioClips::Clear();
    AudioLog::Clear();
    AudioMixer::Main().ResetToDefaults();
  }

  // The batch holds back the component's start until EndBatch. Without it the source could be
  // enabled before clip, loop and playOnAwake have their values.
  AudioSource* Make(const char* clip, bool loop = false, bool playOnAwake = false) {
    world_.BeginBatch();
    auto* s = world_.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioClipRef(clip);
    s->loop = loop;
    s->playOnAwake = playOnAwake;
    world_.EndBatch();
    return s;
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count, so a quotient just under a whole number does
    // not lose a step: 0.9 s gives 9 steps.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) world_.Step(kDt);
  }

  World world_;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
  AudioSource* s = Make("chop");
  s->volume = 0.5f;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Run(0.9f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.9f, 1e-4f);
  Run(0.2f);
  EXPECT_FALSE(s->isPlaying());

  ASSERT_EQ(AudioLog::Entries().size(), 1u);
  const AudioPlay& play = AudioLog::Entries()[0];
  EXPECT_EQ(play.clip, "chop");
  EXPECT_EQ(play.volume, 0.5f);
  EXPECT_FALSE(play.oneShot);
  EXPECT_EQ(play.source, "Speaker");
}

TEST_F(AudioSourceTest, PitchScalesThePlayingTimeAndTimeScaleDoesNot) {
  AudioSource* s = Make("chop");
  s->pitch = 2.0f;
  Time::SetTimeScale(0.0f);  // audio runs on real time
  s->Play();
  // At pitch 2 the 1.0 s clip lasts 0.5 s, so it still plays at 0.4 s and is over at 0.6 s.
  Run(0.4f);
  EXPECT_TRUE(s->isPlaying());
  Run(0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioLog::Last()->pitch, 2.0f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
  AudioSource* s = Make("click", /*loop=*/true, /*playOnAwake=*/true);
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake starts it when enabled";
  Run(3.0f);
  EXPECT_TRUE(s->isPlaying());
  // The position wraps with the loop: after 3 s it must still lie inside the 0.2 s clip.
  EXPECT_LT(s->time(), 0.2f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(AudioLog::Last()->loop);

  s->Play();
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying()) << "disabling stops the source";
}

TEST_F(AudioSourceTest, PlayOneShotIsRecordedWithVolumePitchAndMixerGain) {
  AudioSource* s = Make("chop");
  s->volume = 0.8f;
  s->pitch = 1.5f;
  s->outputAudioMixerGroup = "Sfx";
  AudioMixer::Main().SetFloat("SfxVol", -6.0206f);
  // Taken before the call because the log stamps a play with unscaled time, and no step comes
  // between the two.
  const double before = Time::unscaledTimeAsDouble();
  s->PlayOneShot(AudioClips::Get("click"), 0.5f);

  ASSERT_EQ(AudioLog::Count("click"), 1);
  const AudioPlay& play = *AudioLog::Last();
  EXPECT_TRUE(play.oneShot);
  EXPECT_NEAR(play.volume, 0.4f, 1e-6f);
  EXPECT_EQ(play.pitch, 1.5f);
  EXPECT_EQ(play.time, before);
  EXPECT_EQ(play.group, "Sfx");
  // Volume 0.8 times scale 0.5 is the logged 0.4; the group's -6.0206 dB halves that to 0.2. The
  // log keeps both, so a muted play still shows its own volume.
  EXPECT_NEAR(play.effectiveVolume, 0.2f, 1e-4f);
  EXPECT_EQ(s->clip.name(), "chop") << "a one-shot leaves the source's clip alone";
  EXPECT_TRUE(s->isPlaying()) << "while the one-shot sounds";
  Run(0.2f);
  EXPECT_FALSE(s->isPlaying()) << "0.2 s at pitch 1.5 is over";

  s->mute = true;
  s->PlayOneShot(AudioClipRef("click"));
  EXPECT_EQ(AudioLog::Last()->volume, 0.8f);
  EXPECT_EQ(AudioLog::Last()->effectiveVolume, 0.0f) << "muted";
}

TEST_F(AudioSourceTest, MissingOrUnknownClipsAndDisabledSourcesAreLogged) {
  AudioSource* none = Make("");
  LogCapture capture;
  none->Play();
  none->PlayOneShot(AudioClipRef());
  EXPECT_FALSE(none->isPlaying());
  EXPECT_TRUE(capture.Contains("has no clip"));
  EXPECT_TRUE(capture.Contains("PlayOneShot was called without a clip"));

  AudioSource* unknown = Make("whoosh");
  unknown->Play();
  unknown->Play();
  // Two plays of the unknown clip, one warning.
  EXPECT_EQ(capture.Count("'whoosh' is not registered"), 1);
  // An unregistered clip still counts as playing, for kUnknownLength seconds. The two runs stop
  // 0.1 s before and 0.1 s after that end.
  Run(AudioClips::kUnknownLength - 0.1f);
  EXPECT_TRUE(unknown->isPlaying());
  Run(0.2f);
  EXPECT_FALSE(unknown->isPlaying());

  AudioSource* off = Make("click");
  off->SetEnabled(false);
  off->Play();
  EXPECT_FALSE(off->isPlaying());
  EXPECT_TRUE(capture.Contains("is disabled and cannot play click"));
  EXPECT_EQ(AudioLog::Count("click"), 0);
}

}  // namespace
}  // namespace engine
