// AudioClips: the name-to-length registry and its list file.
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Keeps one process-wide table of clips, built on first use, and answers lookups from it. Both
// loaders, one for a JSON list and one for a folder of WAV files, end in Register, so a later load
// replaces a clip of the same name whole, file path included. LengthOf is the lookup that does not
// fail: it falls back to a default length and remembers which names it has already warned about.
// Clear empties both the table and that memory, so pointers from Get die and warnings can appear
// again.
struct ClipState {
  std::map<std::string, AudioClip, std::less<>> clips;  // node-based: pointers stay put
  std::set<std::string, std::less<>> warned;
};

ClipState& State() {
  static ClipState s;
  return s;
}

}  // namespace

void AudioClips::Register(std::string name, float lengthSeconds, std::filesystem::path file) {
  // The key is copied here, before the name is moved into the clip on the next line.
  AudioClip& clip = State().clips[name];
  clip.name = std::move(name);
  // The test is written so that NaN fails it too and is stored as 0.
  clip.length = lengthSeconds > 0 ? lengthSeconds : 0;
  clip.file = std::move(file);
}

const AudioClip* AudioClips::Get(std::string_view name) {
  auto& clips = State().clips;
  auto it = clips.find(name);
  return it != clips.end() ? &it->second : nullptr;
}

float AudioClips::LengthOf(std::string_view name) {
  if (const AudioClip* clip = Get(name)) return clip->length;
  auto& warned = State().warned;
  if (!warned.contains(name)) {
    warned.emplace(name);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", kUnknownLength);
    LogWarning("Audio clip '" + std::string(name) + "' is not registered; playing it as " +
               seconds + " s");
  }
  return kUnknownLength;
}

bool AudioClips::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    LogError("Audio clip list " + file.string() + " could not be read");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error gives a discarded value, which the next check turns into a
  // log line.
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    LogError("Audio clip list " + file.string() +
             " is not a JSON object of clip names and lengths");
    return false;
  }
  for (const auto& [name, length] : json.items()) {
    if (!length.is_number() || length.get<double>() < 0) {
      LogWarning("Audio clip list " + file.string() + ": bad length for '" + name +
                 "': " + length.dump());
      continue;
    }
    Register(name, length.get<float>());
  }
  return true;
}

bool AudioClips::LoadFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Paths are gathered first and registered after the error check, so a failed listing registers
  // nothing.
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".wav") files.push_back(it->path());
  }
  if (ec) {
    LogError("Sound folder " + folder.string() + " could not be read (" + ec.message() +
             "); clips play for their default length");
    return false;
  }
  std::sort(files.begin(), files.end());  // the same log order on every machine
  for (const fs::path& file : files) {
    WavInfo info;
    std::string error;
    if (!ReadWavInfo(file, info, error)) {
      LogWarning("Audio clip " + file.string() + " skipped: " + error);
      continue;
    }
    Register(file.stem().string(), static_cast<float>(info.seconds()), file);
  }
  return true;
}

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> names;
  for (const auto& [name, clip] : State().clips) names.push_back(name);
  return names;
}

void AudioClips::Clear() {
  State().clips.clear();
  State().warned.clear();
}

}  // namespace engine
