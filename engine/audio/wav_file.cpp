// WAV files: the RIFF chunk walk, 16-bit PCM in and out.
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace engine {
namespace {

// WAV numbers are little-endian; building them byte by byte works on any host. Bytes 44 AC 00 00
// give 44100. The casts come before the shifts because a top byte of 128 or more would not fit a
// signed int.
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// Walks the chunks up to "data"; leaves `in` at its first sample and its size in `dataBytes`.
bool ReadHeader(std::ifstream& in, WavInfo& info, uint32_t& dataBytes, std::string& error) {
  std::array<unsigned char, 12> riff{};
  // Bytes 4 to 7, the RIFF size, are not checked; the walk relies on the chunk sizes instead.
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
      !std::equal(riff.begin(), riff.begin() + 4, "RIFF") ||
      !std::equal(riff.begin() + 8, riff.end(), "WAVE")) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  // A bounded walk: a file of nothing but tiny chunks must not spin for long.
  for (int chunks = 0; chunks < 64; ++chunks) {
    std::array<unsigned char, 8> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
    const uint32_t size = Le32(head.data() + 4);
    const std::string id(reinterpret_cast<const char*>(head.data()), 4);
    if (id == "fmt ") {
      std::array<unsigned char, 16> fmt{};
      // Only the first 16 bytes of the format chunk are used, so a longer one is accepted and a
      // shorter one refused.
      if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) {
        error = "short format chunk";
        return false;
      }
      const uint16_t format = Le16(fmt.data());
      info.channels = Le16(fmt.data() + 2);
      info.sampleRate = static_cast<int>(Le32(fmt.data() + 4));
      const uint16_t bits = Le16(fmt.data() + 14);
      if (format != 1 || bits != 16) {
        error = "not 16-bit PCM (format " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits)";
        return false;
      }
      // These limits also keep the frame division below from dividing by zero, and refuse a rate
      // that turned negative in the cast to int.
      if (info.channels < 1 || info.channels > 2 || info.sampleRate < 1000 ||
          info.sampleRate > 384000) {
        error = "unsupported " + std::to_string(info.channels) + " channels at " +
                std::to_string(info.sampleRate) + " Hz";
        return false;
      }
      haveFormat = true;
      // Skips what is left of the chunk, plus the pad byte that follows an odd size. A size of 18
      // skips 2 more bytes.
      in.seekg(size - fmt.size() + (size & 1), std::ios::cur);
    } else if (id == "data") {
      // The channel count is needed to turn bytes into frames, so the format must come first.
      if (!haveFormat) {
        error = "data before the format chunk";
        return false;
      }
      dataBytes = size;
      const std::streampos start = in.tellg();
      in.seekg(0, std::ios::end);
      // Checking the claimed size against the bytes really left in the file means ReadWav does not
      // allocate for data that is not there.
      const std::streamoff available = in.tellg() - start;
      in.seekg(start);
      if (available < static_cast<std::streamoff>(dataBytes)) {
        error = "the data chunk is cut short";
        return false;
      }
      // Two bytes per sample and channel, rounded down: 10 bytes of stereo make 2 frames, and the
      // last 2 bytes are ignored.
      info.frames = dataBytes / (2 * info.channels);
      return true;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

}  // namespace

bool ReadWavInfo(const std::filesystem::path& file, WavInfo& info, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  info = {};
  uint32_t dataBytes = 0;
  return ReadHeader(in, info, dataBytes, error);
}

bool ReadWav(const std::filesystem::path& file, WavInfo& info, std::vector<float>& mono,
             std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  info = {};
  uint32_t dataBytes = 0;
  if (!ReadHeader(in, info, dataBytes, error)) return false;
  // Sized from whole frames, not dataBytes, so a partial last frame is never read.
  std::vector<unsigned char> bytes(static_cast<size_t>(info.frames) * 2 * info.channels);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "the data chunk is cut short";
    return false;
  }
  mono.assign(static_cast<size_t>(info.frames), 0.0f);
  // Averages the channels and scales in one factor: a stereo frame of -32768 and -32768 sums to
  // -65536, and dividing by 65536 gives -1.
  const float scale = 1.0f / (32768.0f * static_cast<float>(info.channels));
  for (size_t f = 0; f < mono.size(); ++f) {
    float sum = 0;
    for (int c = 0; c < info.channels; ++c) {
      // The cast to int16_t brings the sign back: 0xFFFF becomes -1, not 65535.
      sum += static_cast<int16_t>(Le16(&bytes[(f * info.channels + c) * 2]));
    }
    mono[f] = sum * scale;
  }
  return true;
}

bool WriteWav(const std::filesystem::path& file, int sampleRate, const std::vector<float>& mono,
              std::string& error) {
  const auto dataBytes = static_cast<uint32_t>(mono.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 of the 44 header bytes.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame and bits per sample, all for one 16-bit channel.
  Put32(out, static_cast<uint32_t>(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float s : mono) {
    // NaN and infinity are written as silence. Scaling by 32767 keeps +1 within int16_t; since
    // ReadWav divides by 32768, a written 1.0 reads back slightly below 1.
    const float clipped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))));
  }
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size()))) {
    error = "cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine
