// SoftwareMixer: what a device would hear. Gains in dB through the main mixer's groups, loops,
// ends, pitch, stop fades and voice stealing; then AudioSource playing through it.
#include "engine/audio/software_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Pulls frames out of a SoftwareMixer by hand and checks sample values, so no sound device or real
// time is involved. The first fixture plays sounds straight into the mixer; the second adds a
// World and AudioSource on top, reaching the same mixer through AudioOutput's current pointer.
// Group levels come from AudioMixer::Main(), which both share. Time passes for a voice only when
// Mix is called, so a test must mix past a fade before it counts voices.
constexpr int kRate = 1000;  // output frames per second; clips at the same rate step 1:1

// A clip whose samples count up 1..n (scaled), so each output frame says which sample it is.
std::vector<float> Ramp(int n, float scale = 0.01f) {
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i + 1) * scale;
  return s;
}

// Owns the mixer under test and installs it as the current output for its lifetime. The destructor
// body clears that pointer before mixer_ itself is destroyed, so nothing can reach a dead mixer
// through it.
class SoftwareMixerTest : public ::testing::Test {
 protected:
  SoftwareMixerTest() : mixer_(kRate) {
    AudioMixer::Main().ResetToDefaults();
    AudioOutput::SetCurrent(&mixer_);
    mixer_.AddClip("ramp", kRate, Ramp(10));
    // 2000 frames at 1000 per second is 2 s of constant 0.5, so any change in the output comes
    // from gain and not from the clip.
    mixer_.AddClip("tone", kRate, std::vector<float>(2000, 0.5f));
  }
  ~SoftwareMixerTest() override {
    AudioOutput::SetCurrent(nullptr);
    AudioMixer::Main().ResetToDefaults();
  }

  // The left channel of `frames` mixed frames; checks the right one is the same.
  std::vector<float> Mix(int frames) {
    // The 99 filler shows up in the results if Mix leaves a frame unwritten or adds to the buffer
    // instead of overwriting it.
    std::vector<float> stereo(static_cast<size_t>(frames) * 2, 99.0f);
    mixer_.Mix(stereo.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) {
      EXPECT_EQ(stereo[2 * f], stereo[2 * f + 1]) << "frame " << f;
      left.push_back(stereo[2 * f]);
    }
    return left;
  }

  // Bypasses AudioSource and AudioLog. The result is the voice's handle, or 0 when the mixer
  // refuses the sound.
  AudioOutput::Voice Play(const char* clip, float gain = 1, bool loop = false, const char* bus = "",
                          float pitch = 1) {
    AudioOutput::Sound sound;
    sound.clip = clip;
    sound.gain = gain;
    sound.loop = loop;
    sound.bus = bus;
    sound.pitch = pitch;
    return mixer_.Play(sound);
  }

  SoftwareMixer mixer_;
};

TEST_F(SoftwareMixerTest, ExposedDbParametersScaleTheirGroupsThroughMaster) {
  struct Case {
    const char* bus;
    float masterDb, musicDb, sfxDb;
    float expectedGain;
  };
  // The factors multiply from Master down and the sibling group must not matter: Sfx at -20 dB
  // gives 10^(-20/20) = 0.1 even with Music at -40.
  const Case cases[] = {
      {"Sfx", 0, 0, 0, 1.0f},
      {"Sfx", 0, 0, -6.0206f, 0.5f},
      {"Sfx", 0, -40, -20, 0.1f},
      {"Music", 0, -20, 0, 0.1f},
      {"Music", -6.0206f, -6.0206f, 0, 0.25f},
      {"Music", 0, AudioMixer::kSilentDb, 0, 0.0f},
      {"Sfx", AudioMixer::kSilentDb, 0, 0, 0.0f},
      {"", -6.0206f, -40, -40, 0.5f},        // the top group: Master only
      {"Ambience", -6.0206f, 0, -40, 1.0f},  // a bus the mixer has no group for: unity
  };
  for (const Case& c : cases) {
    AudioMixer& main = AudioMixer::Main();
    main.SetFloat("MasterVol", c.masterDb);
    main.SetFloat("MusicVol", c.musicDb);
    main.SetFloat("SfxVol", c.sfxDb);
    const AudioOutput::Voice voice = Play("tone", 0.8f, false, c.bus);
    ASSERT_NE(voice, 0u);
    // For that row the output is 0.5 × 0.8 × 0.1 = 0.04.
    for (float v : Mix(8)) EXPECT_NEAR(v, 0.5f * 0.8f * c.expectedGain, 1e-4f) << c.bus;
    mixer_.Stop(voice);
    Mix(64);  // the fade
    // A voice still fading would add to the next case's samples, so the loop goes on only with an
    // empty mixer.
    ASSERT_EQ(mixer_.activeVoices(), 0);
  }
}

TEST_F(SoftwareMixerTest, AMixerChangeReachesAPlayingLoopWithinOneBlock) {
  Play("tone", 1, true, "Music");
  EXPECT_NEAR(Mix(4).back(), 0.5f, 1e-5f);
  AudioMixer::Main().SetFloat("MusicVol", -6.0206f);
  // Each Mix call is one block. The gain slides from 1 to 0.5 across these four frames and reaches
  // its target on the last, so the next block starts level.
  const std::vector<float> ramp = Mix(4);
  EXPECT_GT(ramp[0], 0.25f) << "the change ramps over the block, no step";
  EXPECT_NEAR(ramp[3], 0.25f, 1e-4f);
  EXPECT_NEAR(Mix(4)[0], 0.25f, 1e-4f);
  AudioMixer::Main().ClearFloat("MusicVol");
  // This block is used up by the ramp back to 0 dB; only the one after it is steady enough to
  // check.
  Mix(4);
  EXPECT_NEAR(Mix(4)[0], 0.5f, 1e-4f);
  // A mixer that is not the main one is nobody's to hear.
  AudioMixer other;
  other.ResetToDefaults();
  other.SetFloat("MusicVol", AudioMixer::kSilentDb);
  EXPECT_NEAR(Mix(4)[0], 0.5f, 1e-4f);
}

TEST_F(SoftwareMixerTest, LoopsWrapAndOneShotsEndAndFreeTheirVoice) {
  Play("ramp", 1, /*loop=*/true);
  const std::vector<float> looped = Mix(25);
  // Frame 10 wraps to the first sample, 0.01, and frame 24 is the fifth, 0.05.
  for (int f = 0; f < 25; ++f) EXPECT_NEAR(looped[f], 0.01f * (f % 10 + 1), 1e-5f) << f;

  // Relies on a new mixer numbering its first voice 1. Sixteen frames then outlast the stop fade,
  // so the loop cannot leak into the one-shot's samples.
  mixer_.Stop(1);
  Mix(16);
  Play("ramp");
  const std::vector<float> once = Mix(15);
  for (int f = 0; f < 10; ++f) EXPECT_NEAR(once[f], 0.01f * (f + 1), 1e-5f) << f;
  for (int f = 10; f < 15; ++f) EXPECT_EQ(once[f], 0.0f) << f;
  EXPECT_EQ(mixer_.activeVoices(), 0);
}

TEST_F(SoftwareMixerTest, PitchAndClipRateSetTheStep) {
  mixer_.AddClip("slow", kRate / 2, Ramp(10));
  struct Case {
    const char* clip;
    float pitch;
    int framesHeard;
  };
  // The step per output frame is the size of the pitch times clip rate over output rate. "slow" at
  // 500 Hz steps 0.5, so its 10 samples last 20 frames; pitch 9 clamped to 3 reads positions 0, 3,
  // 6 and 9, which is 4 frames.
  const Case cases[] = {{"ramp", 2.0f, 5},
                        {"ramp", -2.0f, 5},
                        {"ramp", 0.5f, 20},
                        {"slow", 1.0f, 20},
                        {"ramp", 9.0f, 4}};  // pitch is clamped to 3
  for (const Case& c : cases) {
    Play(c.clip, 1, false, "", c.pitch);
    const std::vector<float> out = Mix(30);
    // The ramp holds no zero sample, so the first zero marks the end of the clip.
    int heard = 0;
    while (heard < 30 && out[heard] != 0.0f) ++heard;
    EXPECT_EQ(heard, c.framesHeard) << c.clip << " at " << c.pitch;
    EXPECT_EQ(mixer_.activeVoices(), 0);
  }
  // Half speed lands between samples: linear interpolation.
  Play("ramp", 1, false, "", 0.5f);
  const std::vector<float> half = Mix(30);
  // The second frame sits at position 0.5, midway between 0.01 and 0.02.
  EXPECT_NEAR(half[1], 0.015f, 1e-5f);
  // A stalled clip is silent, not a held sample.
  Play("tone", 1, true, "", 0.0f);
  Mix(4);
  for (float v : Mix(4)) EXPECT_EQ(v, 0.0f);
}

TEST_F(SoftwareMixerTest, StopFadesOutPauseHoldsThePlaceAndUnknownClipsDoNotPlay) {
  const AudioOutput::Voice tone = Play("tone", 1, true);
  Mix(10);
  mixer_.Stop(tone);
  const std::vector<float> fade = Mix(10);  // 5 ms at 1 kHz: five frames
  EXPECT_GT(fade[0], 0.0f);
  EXPECT_LT(fade[0], 0.5f);
  EXPECT_LT(fade[3], fade[0]);
  EXPECT_EQ(fade[6], 0.0f);
  EXPECT_EQ(mixer_.activeVoices(), 0);
  mixer_.Stop(tone);  // ended: ignored
  mixer_.SetPaused(tone, true);

  const AudioOutput::Voice ramp = Play("ramp", 1, true);
  // Three frames use up samples 0.01 to 0.03. The pause must not advance the position, so the next
  // sample heard is 0.04.
  Mix(3);
  mixer_.SetPaused(ramp, true);
  for (float v : Mix(5)) EXPECT_EQ(v, 0.0f);
  mixer_.SetPaused(ramp, false);
  EXPECT_NEAR(Mix(1)[0], 0.04f, 1e-5f) << "goes on where it was";

  // Handle 0 means no voice was started, both for a name the mixer lacks and for a clip without
  // samples.
  EXPECT_EQ(Play("no_such_clip"), 0u);
  mixer_.AddClip("empty", kRate, {});
  EXPECT_EQ(Play("empty"), 0u);
}

TEST_F(SoftwareMixerTest, AFullMixerGivesTheOldestOneShotsVoiceBeforeALoop) {
  // The low gain keeps the sum of all voices under the clipping limit: each adds only 0.5 × 0.01 =
  // 0.005. At full gain the output would sit at 1.0 and hide the changes checked below.
  const AudioOutput::Voice loop = Play("tone", 0.01f, true);
  std::vector<AudioOutput::Voice> shots;
  for (int i = 1; i < SoftwareMixer::kMaxVoices; ++i) shots.push_back(Play("tone", 0.01f));
  ASSERT_EQ(mixer_.activeVoices(), SoftwareMixer::kMaxVoices);
  // The loop is the oldest voice of all, yet the oldest one-shot has to make room.
  const AudioOutput::Voice newest = Play("ramp");
  ASSERT_NE(newest, 0u);
  EXPECT_EQ(mixer_.activeVoices(), SoftwareMixer::kMaxVoices);
  // The first one-shot is gone (stopping it changes nothing), the loop still plays.
  const float before = Mix(1)[0];
  mixer_.Stop(shots.front());
  // The ramp goes from 0.01 to 0.02, hence the + 0.01. Had the stopped handle still owned a voice,
  // its fade would have lowered the sum by more than the tolerance.
  EXPECT_NEAR(Mix(1)[0], before + 0.01f, 1e-4f) << "the ramp moved on; nothing faded";
  mixer_.Stop(loop);
  Mix(10);
  EXPECT_EQ(mixer_.activeVoices(), SoftwareMixer::kMaxVoices - 2);  // the ramp ended too
}

TEST_F(SoftwareMixerTest, ALoudSumIsClipped) {
  // Four voices at 0.5 sum to 2.0, which must come out as full scale.
  for (int i = 0; i < 4; ++i) Play("tone", 1, true);
  for (float v : Mix(4)) EXPECT_EQ(v, 1.0f);
}

// ---- AudioSource through the output

class SourceOutputTest : public SoftwareMixerTest {
 protected:
  // The base constructor has already installed the mixer. The lengths registered here match its
  // clips (2000 and 10 frames at 1000 per second), because the source times itself by the registry
  // while the samples come from the mixer.
  SourceOutputTest() {
    AudioClips::Clear();
    AudioClips::Register("tone", 2.0f);
    AudioClips::Register("ramp", 0.01f);
    AudioLog::Clear();
  }
  ~SourceOutputTest() override {
    AudioClips::Clear();
    AudioLog::Clear();
  }

  AudioSource* Make(const char* group) {
    world_.BeginBatch();
    auto* s = world_.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioClipRef("tone");
    s->playOnAwake = false;
    s->outputAudioMixerGroup = group;
    world_.EndBatch();
    return s;
  }

  // Being a member of the derived fixture, the world is destroyed before the base clears the
  // output and mixer_ goes away, so its sources never outlive the mixer.
  World world_;
};

TEST_F(SourceOutputTest, PlaysAreHeardWithVolumeMuteAndGroupAndStillRecorded) {
  AudioSource* s = Make("Sfx");
  s->volume = 0.5f;
  AudioMixer::Main().SetFloat("SfxVol", -6.0206f);
  s->Play();
  // Sample 0.5, volume 0.5 and group gain 0.5 give 0.125. The log's effectiveVolume leaves out the
  // sample and so reads 0.25.
  EXPECT_NEAR(Mix(4)[0], 0.5f * 0.5f * 0.5f, 1e-4f);
  ASSERT_EQ(AudioLog::Entries().size(), 1u);
  EXPECT_NEAR(AudioLog::Last()->effectiveVolume, 0.25f, 1e-4f);

  s->Play();  // restarts: one voice, not two
  // The replaced voice still fades for a few frames; counting at once could find both.
  Mix(16);
  EXPECT_EQ(mixer_.activeVoices(), 1);
  s->Stop();
  Mix(16);
  EXPECT_EQ(mixer_.activeVoices(), 0);

  s->mute = true;
  s->PlayOneShot(AudioClipRef("tone"), 2.0f);
  for (float v : Mix(4)) EXPECT_EQ(v, 0.0f);
  s->mute = false;
  s->PlayOneShot(AudioClipRef("tone"), 2.0f);  // volume 0.5 × scale 2 × -6 dB
  EXPECT_NEAR(Mix(4)[0], 0.25f, 1e-4f);
  s->outputAudioMixerGroup = "NoSuchGroup";  // plays through the top group, as logged
  // Stop has to end the one-shot as well: the 0.25 expected below is this source's volume times
  // the sample, and a tone still sounding would add to it.
  s->Stop();
  Mix(16);
  s->Play();
  EXPECT_NEAR(Mix(4)[0], 0.25f, 1e-4f);
  EXPECT_NEAR(AudioLog::Last()->effectiveVolume, 0.5f, 1e-4f);
}

TEST_F(SourceOutputTest, PauseDisableAndDestroyReachTheVoices) {
  AudioSource* s = Make("Music");
  s->loop = true;
  s->Play();
  s->PlayOneShot(AudioClipRef("tone"));
  Mix(4);
  EXPECT_EQ(mixer_.activeVoices(), 2);
  // Pausing covers the loop and the one-shot alike, since the whole output must be silent.
  s->Pause();
  for (float v : Mix(4)) EXPECT_EQ(v, 0.0f);
  s->UnPause();
  EXPECT_GT(Mix(4)[0], 0.0f);

  s->gameObject().SetActive(false);
  Mix(16);
  EXPECT_EQ(mixer_.activeVoices(), 0);

  s->gameObject().SetActive(true);
  s->Play();
  Mix(4);
  world_.Destroy(&s->gameObject());
  // The world gets a step after Destroy before the voices are checked, and the mix after it lets
  // them fade out.
  world_.Step(0.01f);
  Mix(16);
  EXPECT_EQ(mixer_.activeVoices(), 0);

  AudioSource::PlayClipAtPoint(AudioClipRef("tone"), {}, 0.5f);
  EXPECT_NEAR(Mix(4)[0], 0.25f, 1e-4f);
}

TEST_F(SourceOutputTest, WithoutAnOutputNothingIsHeardAndPlaysAreStillRecorded) {
  // Undoes the fixture's installation for this test. Play and PlayOneShot each leave a log entry
  // and Stop adds none, hence two.
  AudioOutput::SetCurrent(nullptr);
  AudioSource* s = Make("Sfx");
  s->Play();
  s->PlayOneShot(AudioClipRef("ramp"));
  s->Stop();
  EXPECT_EQ(mixer_.activeVoices(), 0);
  EXPECT_EQ(AudioLog::Entries().size(), 2u);
}

}  // namespace
}  // namespace engine
