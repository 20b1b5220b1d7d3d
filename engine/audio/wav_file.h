// WAV files: 16-bit PCM in a RIFF container, mono or stereo, at any sample rate. The game's clips
// are such files; the sound generator writes them and the clip registry reads their lengths.
// Depends on the standard library only, so the generator tool builds it on its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct WavInfo {
  int sampleRate = 0;
  int channels = 0;
  int64_t frames = 0;  // samples per channel
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

// The header only. False, with the reason in `error`, for anything but a 16-bit PCM WAV.
bool ReadWavInfo(const std::filesystem::path& file, WavInfo& info, std::string& error);
// The samples mixed down to one channel, in -1..1.
bool ReadWav(const std::filesystem::path& file, WavInfo& info, std::vector<float>& mono,
             std::string& error);
// One channel; samples outside -1..1 are clipped.
bool WriteWav(const std::filesystem::path& file, int sampleRate, const std::vector<float>& mono,
              std::string& error);

}  // namespace engine
