// AudioMixer: exposed dB parameters, group gains and configuration files.
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"

namespace engine {

// Turns named dB parameters into linear group gains by walking from a group up through its
// parents, and pushes the results to the current audio output. Changes to a parameter or group end
// in GainsChanged, which does nothing unless this is the main mixer. That lets Configure build and
// check a scratch mixer without a sound changing, then move its contents in. The first entry of
// groups_ acts as the top group, so the order of adding matters.
AudioMixer& AudioMixer::Main() {
  static AudioMixer mixer = [] {
    AudioMixer m;
    m.ResetToDefaults();
    // Set last, so the set-up call above sends no half-built gains to an output.
    m.isMain_ = true;
    return m;
  }();
  return mixer;
}

float AudioMixer::DbToLinear(float db) {
  // -80 dB would compute to 0.0001; the cut makes it true silence. Above it, -20 dB gives 10^(-1)
  // = 0.1.
  if (db <= kSilentDb) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
  // 1e-4 corresponds to -80 dB, and the early return keeps zero and negative numbers away from
  // log10.
  if (linear <= 1e-4f) return kSilentDb;
  return std::max(kSilentDb, 20.0f * std::log10(linear));
}

void AudioMixer::ResetToDefaults() {
  parameters_.clear();
  groups_.clear();
  warned_.clear();
  ExposeParameter("MasterVol", 0);
  ExposeParameter("MusicVol", 0);
  ExposeParameter("SfxVol", 0);
  // Master goes in first because GroupGain uses the first group for an empty or unknown name.
  AddGroup("Master", "", "MasterVol");
  AddGroup("Music", "Master", "MusicVol");
  AddGroup("Sfx", "Master", "SfxVol");
  GainsChanged();
}

void AudioMixer::ExposeParameter(std::string name, float defaultDb) {
  for (Parameter& p : parameters_) {
    if (p.name == name) {
      p.value = p.defaultValue = defaultDb;
      GainsChanged();
      return;
    }
  }
  parameters_.push_back({std::move(name), defaultDb, defaultDb});
  GainsChanged();
}

void AudioMixer::AddGroup(std::string name, std::string parent, std::string volumeParameter) {
  // A replaced group is appended at the end, so adding the first group again makes the next one
  // the top group.
  std::erase_if(groups_, [&](const Group& g) { return g.name == name; });
  groups_.push_back({std::move(name), std::move(parent), std::move(volumeParameter)});
  GainsChanged();
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const Parameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) {
  return const_cast<Parameter*>(std::as_const(*this).FindParameter(name));
}

const AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) const {
  for (const Group& g : groups_) {
    if (g.name == name) return &g;
  }
  return nullptr;
}

void AudioMixer::WarnUnknown(std::string_view name) const {
  if (warned_.contains(name)) return;
  warned_.emplace(name);
  LogWarning("Audio mixer has no exposed parameter '" + std::string(name) + "'");
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  Parameter* p = FindParameter(name);
  if (!p) {
    WarnUnknown(name);
    return false;
  }
  p->value = value;
  GainsChanged();
  return true;
}

// On failure `value` keeps what the caller put in it.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  const Parameter* p = FindParameter(name);
  if (!p) {
    WarnUnknown(name);
    return false;
  }
  value = p->value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  Parameter* p = FindParameter(name);
  if (!p) {
    WarnUnknown(name);
    return false;
  }
  p->value = p->defaultValue;
  GainsChanged();
  return true;
}

std::vector<std::string> AudioMixer::parameterNames() const {
  std::vector<std::string> names;
  for (const Parameter& p : parameters_) names.push_back(p.name);
  return names;
}

bool AudioMixer::HasGroup(std::string_view group) const {
  return FindGroup(group) != nullptr;
}

// Multiplies the gains on the way up: with MusicVol at -20 and MasterVol at -6, Music gets 0.1 *
// 0.501 = 0.05. A group without a volume parameter counts as 1, and a mixer without groups gives
// 1.
float AudioMixer::GroupGain(std::string_view group) const {
  const Group* g = FindGroup(group);
  if (!g && !groups_.empty()) g = &groups_.front();
  float gain = 1.0f;
  // Bounded walk: a configured cycle must not hang the frame.
  for (size_t depth = 0; g && depth <= groups_.size(); ++depth) {
    if (const Parameter* p = FindParameter(g->volume)) gain *= DbToLinear(p->value);
    g = g->parent.empty() ? nullptr : FindGroup(g->parent);
  }
  return gain;
}

bool AudioMixer::Configure(const nlohmann::json& config, const std::string& source) {
  auto fail = [&](const std::string& why) {
    LogError("Audio mixer configuration " + source + ": " + why + "; keeping the current mixer");
    return false;
  };
  // find on a non-object just returns end, so without this check a list or number would pass as an
  // empty configuration and wipe the mixer.
  if (!config.is_object()) return fail("expected a JSON object");
  AudioMixer next;
  if (auto it = config.find("parameters"); it != config.end()) {
    if (!it->is_object()) return fail("\"parameters\" must map names to dB values");
    for (const auto& [name, value] : it->items()) {
      if (!value.is_number()) return fail("parameter '" + name + "' is not a number");
      next.ExposeParameter(name, value.get<float>());
    }
  }
  if (auto it = config.find("groups"); it != config.end()) {
    if (!it->is_array()) return fail("\"groups\" must be a list");
    for (const auto& g : *it) {
      if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
        return fail("every group needs a \"name\"");
      }
      // Checked before g.value below, which throws when the key holds another type.
      for (const char* key : {"parent", "volume"}) {
        if (g.contains(key) && !g[key].is_string()) {
          return fail("group '" + g["name"].get<std::string>() + "': \"" + key +
                      "\" must be a name");
        }
      }
      next.AddGroup(g["name"].get<std::string>(), g.value("parent", std::string()),
                    g.value("volume", std::string()));
    }
  }
  // Names are checked after the whole list is read, so a group may be listed before its parent.
  for (const Group& g : next.groups_) {
    if (!g.parent.empty() && !next.FindGroup(g.parent)) {
      return fail("group '" + g.name + "' has unknown parent '" + g.parent + "'");
    }
    if (!g.volume.empty() && !next.FindParameter(g.volume)) {
      return fail("group '" + g.name + "' uses unexposed parameter '" + g.volume + "'");
    }
  }
  // Nothing above touched this mixer, so a failed check leaves it as it was. isMain_ is not taken
  // from `next`, so the main mixer stays the main one.
  parameters_ = std::move(next.parameters_);
  groups_ = std::move(next.groups_);
  warned_.clear();
  GainsChanged();
  return true;
}

void AudioMixer::SendGainsTo(AudioOutput& output) const {
  output.SetBusGain("", GroupGain(""));
  // Each bus gets the full product through its parents, so a change to a shared parent means
  // sending them all.
  for (const Group& g : groups_) output.SetBusGain(g.name, GroupGain(g.name));
}

void AudioMixer::GainsChanged() const {
  if (!isMain_) return;
  if (AudioOutput* output = AudioOutput::Current()) SendGainsTo(*output);
}

bool AudioMixer::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    LogError("Audio mixer configuration " + file.string() + " could not be read");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) {
    LogError("Audio mixer configuration " + file.string() + " is not valid JSON");
    return false;
  }
  return Configure(json, file.string());
}

}  // namespace engine
