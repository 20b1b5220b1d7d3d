// WAV files and the clip folder: what the generator writes reads back, broken files are refused
// with a reason, and a folder of clips registers names, lengths and files the mixer can play.
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/software_mixer.h"
#include "engine/core/log.h"
#include "engine/storage/storage_test_support.h"

namespace engine {
namespace {

using storage_test::TempDir;

// Builds WAV bytes by hand or through WriteWav, stores them in a temporary folder and reads them
// back with ReadWav, ReadWavInfo and AudioClips::LoadFolder. Put16 and Put32 append little-endian
// numbers, low byte first, and Wav strings them into a header whose fields may be wrong on
// purpose. The last tests go on from files to the static clip registry and then to a SoftwareMixer
// that loads the samples.
void Put16(std::string& s, int v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
// Byte order is fixed by the shifts and not by the host: 16 becomes 10 00 00 00 in hex.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A WAV file by hand: `format` 1 is PCM; `dataBytes` may claim more than `data` holds.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data,
                uint32_t dataBytes, bool extraChunk = false) {
  std::string s = "RIFF";
  Put32(s, 0);  // readers do not rely on the RIFF size
  s += "WAVE";
  // The explicit length 12 is needed because the literal contains zero bytes and would otherwise
  // end after the 3. It covers an 8-byte chunk header, 3 bytes of content and the pad byte; a
  // reader that forgets the pad looks for "fmt " one byte too early.
  if (extraChunk) s += std::string("LIST\x03\0\0\0abc\0", 12);  // odd size: padded
  s += "fmt ";
  Put32(s, 16);
  Put16(s, format);
  Put16(s, channels);
  Put32(s, static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: 8000 Hz stereo at 16 bits gives 32000 and 4.
  Put32(s, static_cast<uint32_t>(rate * channels * bits / 8));
  Put16(s, channels * bits / 8);
  Put16(s, bits);
  s += "data";
  // Written as claimed and not measured from data, which is how a truncated file is made.
  Put32(s, dataBytes);
  return s + data;
}

std::filesystem::path WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are on file before
  // the path is returned.
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

TEST(WavFileTest, WhatIsWrittenReadsBack) {
  TempDir dir;
  // 2.0 lies outside the 16-bit range and must come back as 1.0, not wrapped to a negative value.
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, 0.25f};
  std::string error;
  ASSERT_TRUE(WriteWav(dir.path() / "a.wav", 22050, samples, error)) << error;
  WavInfo info;
  std::vector<float> read;
  ASSERT_TRUE(ReadWav(dir.path() / "a.wav", info, read, error)) << error;
  EXPECT_EQ(info.sampleRate, 22050);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.frames, 7);
  EXPECT_NEAR(info.seconds(), 7.0 / 22050, 1e-9);
  ASSERT_EQ(read.size(), samples.size());
  for (size_t i = 0; i < read.size(); ++i) {
    // The tolerance is about two steps of 1/32768, which leaves room for rounding on both the way
    // out and the way in.
    EXPECT_NEAR(read[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 16000) << i;
  }
}

TEST(WavFileTest, StereoIsMixedDownAndOtherChunksAreSkipped) {
  TempDir dir;
  std::string data;
  Put16(data, 16384);  // left 0.5
  Put16(data, 0);      // right 0
  Put16(data, -32768);
  Put16(data, -32768);
  // Eight data bytes are two stereo frames of 4 bytes. The first averages 0.5 and 0 to 0.25, the
  // second stays at -1.
  const auto file = WriteFile(dir.path() / "s.wav", Wav(1, 2, 8000, 16, data, 8, true));
  WavInfo info;
  std::vector<float> mono;
  std::string error;
  ASSERT_TRUE(ReadWav(file, info, mono, error)) << error;
  EXPECT_EQ(info.channels, 2);
  ASSERT_EQ(mono.size(), 2u);
  EXPECT_NEAR(mono[0], 0.25f, 1e-4f);
  EXPECT_NEAR(mono[1], -1.0f, 1e-4f);
}

TEST(WavFileTest, BrokenFilesAreRefusedWithAReason) {
  TempDir dir;
  // Four zero bytes: two mono 16-bit samples, or one 32-bit one.
  const std::string two(4, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // "cut short" claims 4000 data bytes but holds 4. "no data" keeps 36 bytes, the 12-byte RIFF
  // header plus the 24-byte format chunk, so it ends just before "data".
  const Case cases[] = {
      {"empty", "", "not a RIFF WAVE"},
      {"text", "hello, this is not a sound at all", "not a RIFF WAVE"},
      {"float", Wav(3, 1, 8000, 32, two, 4), "not 16-bit PCM"},
      {"8-bit", Wav(1, 1, 8000, 8, two, 4), "not 16-bit PCM"},
      {"3 channels", Wav(1, 3, 8000, 16, std::string(6, '\0'), 6), "unsupported 3 channels"},
      {"no rate", Wav(1, 1, 0, 16, two, 4), "unsupported"},
      {"cut short", Wav(1, 1, 8000, 16, two, 4000), "cut short"},
      {"no data", Wav(1, 1, 8000, 16, "", 0).substr(0, 36), "no data chunk"},
      {"no format", std::string("RIFF\0\0\0\0WAVEdata\0\0\0\0", 20), "data before the format"},
  };
  for (const Case& c : cases) {
    const auto file = WriteFile(dir.path() / (std::string(c.name) + ".wav"), c.bytes);
    WavInfo info;
    std::vector<float> mono;
    std::string error;
    EXPECT_FALSE(ReadWav(file, info, mono, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    // Cleared so that the check below sees a reason from ReadWavInfo itself and not the one left
    // by ReadWav.
    error.clear();
    EXPECT_FALSE(ReadWavInfo(file, info, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  WavInfo info;
  std::string error;
  EXPECT_FALSE(ReadWavInfo(dir.path() / "missing.wav", info, error));
  EXPECT_EQ(error, "cannot be read");
}

// The clip registry is static, so it is emptied on both sides of a test to keep the lists of names
// exact.
class ClipFolderTest : public ::testing::Test {
 protected:
  ClipFolderTest() { AudioClips::Clear(); }
  ~ClipFolderTest() override { AudioClips::Clear(); }
};

TEST_F(ClipFolderTest, RegistersEachWavByNameWithItsLengthAndSkipsBrokenOnes) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteWav(dir.path() / "chop_1.wav", 1000, std::vector<float>(250, 0.5f), error));
  ASSERT_TRUE(WriteWav(dir.path() / "music.wav", 2000, std::vector<float>(3000, 0.1f), error));
  WriteFile(dir.path() / "broken.wav", "RIFF");
  WriteFile(dir.path() / "notes.txt", "not a clip");
  LogCapture capture;
  // One broken file does not fail the folder: it is logged and skipped, while the text file is
  // passed over. Lengths come from frames over rate, 250 / 1000 = 0.25 s and 3000 / 2000 = 1.5 s.
  ASSERT_TRUE(AudioClips::LoadFolder(dir.path()));
  EXPECT_EQ(AudioClips::Names(), (std::vector<std::string>{"chop_1", "music"}));
  EXPECT_FLOAT_EQ(AudioClips::LengthOf("chop_1"), 0.25f);
  EXPECT_FLOAT_EQ(AudioClips::LengthOf("music"), 1.5f);
  EXPECT_EQ(AudioClips::Get("music")->file, dir.path() / "music.wav");
  EXPECT_EQ(capture.Count("broken.wav skipped: not a RIFF WAVE file"), 1);
  EXPECT_EQ(capture.Count("not registered"), 0);

  // The mixer reads the same files; a file gone since is logged and stays silent.
  std::filesystem::remove(dir.path() / "music.wav");
  SoftwareMixer mixer(1000);
  // Returns how many clips were loaded. "music" stays registered, but its file was just removed,
  // so the mixer holds no samples for it and Play answers 0.
  EXPECT_EQ(mixer.LoadRegisteredClips(), 1);
  EXPECT_EQ(capture.Count("music.wav cannot be played"), 1);
  AudioOutput::Sound sound;
  sound.clip = "chop_1";
  EXPECT_NE(mixer.Play(sound), 0u);
  sound.clip = "music";
  EXPECT_EQ(mixer.Play(sound), 0u);
}

TEST_F(ClipFolderTest, AMissingFolderIsLoggedAndLeavesTheRegistryAlone) {
  // Registered first to show that a failed load neither clears nor replaces what is already there.
  AudioClips::Register("click", 0.1f);
  LogCapture capture;
  EXPECT_FALSE(AudioClips::LoadFolder("/nonexistent/woodyard-sounds"));
  EXPECT_EQ(capture.Count("Sound folder /nonexistent/woodyard-sounds could not be read"), 1);
  EXPECT_EQ(AudioClips::Names(), std::vector<std::string>{"click"});
}

}  // namespace
}  // namespace engine
