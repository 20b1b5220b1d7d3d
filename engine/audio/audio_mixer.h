// AudioMixer: groups that sources play through and exposed float parameters (in dB) that set
// their volumes. The main mixer has the groups Master, Music and Sfx, with their volumes exposed
// as MasterVol, MusicVol and SfxVol (0 dB); Music and Sfx play through Master. A configuration
// file can replace that:
//   { "parameters": { "MasterVol": 0, "MusicVol": 0, "SfxVol": 0 },
//     "groups": [ { "name": "Master", "volume": "MasterVol" },
//                 { "name": "Sfx", "parent": "Master", "volume": "SfxVol" } ] }
// The main mixer hands every group's gain to the AudioOutput whenever a parameter or group changes.
// Main thread only.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AudioOutput;

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;  // at or below: no sound

  static AudioMixer& Main();
  static float DbToLinear(float db);
  static float LinearToDb(float linear);

  // Exposing again changes the default and resets the value.
  void ExposeParameter(std::string name, float defaultDb);
  // `volumeParameter` may be empty (unity gain); `parent` empty for a top group.
  void AddGroup(std::string name, std::string parent = {}, std::string volumeParameter = {});

  // False for a name that is not exposed (one log line per name).
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  // Back to the exposed default.
  bool ClearFloat(std::string_view name);
  std::vector<std::string> parameterNames() const;

  bool HasGroup(std::string_view group) const;
  // Linear gain of a group through its parents; an empty or unknown name is the top group.
  float GroupGain(std::string_view group) const;

  // Replaces groups and parameters; false (logged, nothing changed) on a bad configuration.
  bool Configure(const nlohmann::json& config, const std::string& source);
  bool LoadFile(const std::filesystem::path& file);
  // The built-in Master / Music / Sfx set-up.
  void ResetToDefaults();

  // Every group's gain as the output's bus of that name, and the top group's as bus "".
  void SendGainsTo(AudioOutput& output) const;

 private:
  struct Parameter {
    std::string name;
    float value = 0;
    float defaultValue = 0;
  };
  struct Group {
    std::string name;
    std::string parent;
    std::string volume;
  };

  const Parameter* FindParameter(std::string_view name) const;
  Parameter* FindParameter(std::string_view name);
  const Group* FindGroup(std::string_view name) const;
  void WarnUnknown(std::string_view name) const;
  // The main mixer tells the current output; any other mixer is nobody's to hear.
  void GainsChanged() const;

  std::vector<Parameter> parameters_;
  std::vector<Group> groups_;
  mutable std::set<std::string, std::less<>> warned_;
  bool isMain_ = false;  // set on Main() only, after its set-up
};

}  // namespace engine
