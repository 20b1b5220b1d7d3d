// Audio clips by name. Headless a clip is only its name and length: the registry maps names to
// lengths, and fields hold an AudioClipRef, which is the clip's name. A scene names a clip by
// that name ("buttonSound": "click"); lengths come from a clip list file such as
//   { "click": 0.12, "coin": 0.4, "music_yard": 95.0 }
// or from a folder of WAV files, each registered under its file name without ".wav" with the
// length its header gives; such a clip also keeps its file, for an AudioOutput to read.
// A name missing from the registry still plays, for kUnknownLength seconds, with one log line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadContext;
template <class T>
struct FieldCodec;

struct AudioClip {
  std::string name;
  float length = 0;            // seconds
  std::filesystem::path file;  // the WAV file; empty for a clip known by its length only
};

class AudioClips {
 public:
  static constexpr float kUnknownLength = 1.0f;

  // Replaces a clip of the same name; a negative length is stored as 0.
  static void Register(std::string name, float lengthSeconds, std::filesystem::path file = {});
  // Null for an unknown name. The pointer lives until Clear.
  static const AudioClip* Get(std::string_view name);
  // kUnknownLength for an unknown name, logged once per name.
  static float LengthOf(std::string_view name);
  // Adds the clips of a list file; a bad file or entry is logged and skipped.
  static bool LoadFile(const std::filesystem::path& file);
  // Registers every *.wav in `folder`; a file that is not 16-bit PCM WAV is logged and skipped.
  // False, logged, when the folder cannot be read.
  static bool LoadFolder(const std::filesystem::path& folder);
  static std::vector<std::string> Names();
  static void Clear();
};

// A clip field's value: the clip's name; empty means no clip.
class AudioClipRef {
 public:
  AudioClipRef() = default;
  AudioClipRef(const AudioClip* clip) : name_(clip ? clip->name : std::string()) {}
  explicit AudioClipRef(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return !name_.empty(); }
  const AudioClip* get() const { return AudioClips::Get(name_); }
  float length() const { return AudioClips::LengthOf(name_); }
  bool operator==(const AudioClipRef&) const = default;

 private:
  std::string name_;
};

// A clip field in a scene or a method argument: the clip's name, e.g. "buttonSound": "click";
// "" or null for no clip. Declared here so every user of AudioClipRef sees it.
template <>
struct FieldCodec<AudioClipRef> {
  static bool Load(AudioClipRef& out, const nlohmann::json& value, LoadContext& context,
                   std::string& error);
  static nlohmann::json Read(const AudioClipRef& value);
};

}  // namespace engine
