// AudioMixer: exposed parameters in dB, unknown names, group gains and configuration files.
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Drives a separate AudioMixer in each test, without clips or an output. ResetToDefaults comes
// first because it supplies the parameters and groups that the checks name. Levels go in as dB and
// come out of GroupGain as linear factors, multiplied along the parent chain. Configure either
// replaces that whole set-up or leaves it as it was.
TEST(AudioMixerTest, ExposedParametersRoundTripAndUnknownNamesFail) {
  AudioMixer mixer;
  mixer.ResetToDefaults();
  float value = 123;
  EXPECT_TRUE(mixer.GetFloat("SfxVol", value));
  EXPECT_EQ(value, 0.0f);

  EXPECT_TRUE(mixer.SetFloat("SfxVol", -80.0f));
  EXPECT_TRUE(mixer.SetFloat("MusicVol", -6.5f));
  EXPECT_TRUE(mixer.GetFloat("SfxVol", value));
  EXPECT_EQ(value, -80.0f);
  EXPECT_TRUE(mixer.GetFloat("MusicVol", value));
  EXPECT_EQ(value, -6.5f);

  LogCapture capture;
  value = 7;
  // Set and get both miss on this name, yet the count below expects a single line, so the warning
  // is kept per name and not per call.
  EXPECT_FALSE(mixer.SetFloat("sfxvol", 0)) << "names are case-sensitive";
  EXPECT_FALSE(mixer.GetFloat("sfxvol", value));
  EXPECT_FALSE(mixer.GetFloat("VoiceVol", value));
  EXPECT_EQ(value, 7.0f) << "an unknown name leaves the out value alone";
  EXPECT_EQ(capture.Count("'sfxvol'"), 1) << "one line per unknown name";
  EXPECT_EQ(capture.Count("'VoiceVol'"), 1);

  EXPECT_TRUE(mixer.ClearFloat("MusicVol"));
  EXPECT_TRUE(mixer.GetFloat("MusicVol", value));
  EXPECT_EQ(value, 0.0f);
}

TEST(AudioMixerTest, GroupGainMultipliesDownFromMaster) {
  AudioMixer mixer;
  mixer.ResetToDefaults();
  EXPECT_FLOAT_EQ(mixer.GroupGain("Sfx"), 1.0f);
  mixer.SetFloat("MasterVol", -6.0206f);  // half
  mixer.SetFloat("SfxVol", -6.0206f);
  EXPECT_NEAR(mixer.GroupGain("Sfx"), 0.25f, 1e-4f);
  EXPECT_NEAR(mixer.GroupGain("Music"), 0.5f, 1e-4f);
  EXPECT_NEAR(mixer.GroupGain(""), 0.5f, 1e-4f) << "no group: the top group";
  EXPECT_NEAR(mixer.GroupGain("Nowhere"), 0.5f, 1e-4f);
  // The check is for exactly zero: the plain formula would give 10^(-80/20) = 0.0001, so the floor
  // has to be a special case.
  mixer.SetFloat("SfxVol", AudioMixer::kSilentDb);
  EXPECT_EQ(mixer.GroupGain("Sfx"), 0.0f) << "-80 dB is silence";

  EXPECT_EQ(AudioMixer::LinearToDb(0.0f), AudioMixer::kSilentDb);
  EXPECT_NEAR(AudioMixer::LinearToDb(AudioMixer::DbToLinear(-12.0f)), -12.0f, 1e-4f);
}

TEST(AudioMixerTest, BadConfigurationKeepsTheCurrentMixer) {
  AudioMixer mixer;
  mixer.ResetToDefaults();
  // In order: not an object, a level that is no number, a volume naming an undeclared parameter,
  // an undeclared parent, a parent that is no string, a group without a name.
  const char* bad[] = {
      R"([1, 2])",
      R"({"parameters": {"Vol": "loud"}})",
      R"({"parameters": {"Vol": 0}, "groups": [{"name": "A", "volume": "Other"}]})",
      R"({"groups": [{"name": "A", "parent": "Missing"}]})",
      R"({"groups": [{"name": "A", "parent": 3}]})",
      R"({"groups": [{"volume": "Vol"}]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    LogCapture capture;
    EXPECT_FALSE(mixer.Configure(nlohmann::json::parse(text), "test"));
    EXPECT_TRUE(capture.Contains("Audio mixer configuration test"));
    float value;
    EXPECT_TRUE(mixer.GetFloat("SfxVol", value)) << "the old set-up stays";
  }

  EXPECT_TRUE(mixer.Configure(nlohmann::json::parse(R"({
      "parameters": {"Main": -3, "Fx": 0},
      "groups": [{"name": "Main", "volume": "Main"}, {"name": "Fx", "parent": "Main", "volume": "Fx"}]
  })"),
                              "test"));
  float value;
  EXPECT_FALSE(mixer.GetFloat("SfxVol", value));
  EXPECT_TRUE(mixer.GetFloat("Main", value));
  EXPECT_EQ(value, -3.0f);
  // Fx adds 0 dB, a factor of 1, so only its parent's -3 dB remains, about 0.708.
  EXPECT_NEAR(mixer.GroupGain("Fx"), AudioMixer::DbToLinear(-3), 1e-5f);
}

}  // namespace
}  // namespace engine
