// Animator: declared parameters and layers, lookups by hash, trigger consumption.
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {
namespace {

// Keeps the run-time values behind an animator's declared parameters and layers. Rebuild derives
// both tables from the public declaration, and the lookups build them on first use. Parameter
// access goes through Checked, which uses Find to match a hash and then compares the type; a
// mismatch is logged once and the call falls back to doing nothing or returning zero or false.
// Triggers stay set until Evaluate clears and counts them. The tables are mutable so that const
// getters can build them.
const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "Float";
    case AnimatorParameterType::Int:
      return "Int";
    case AnimatorParameterType::Bool:
      return "Bool";
    case AnimatorParameterType::Trigger:
      return "Trigger";
  }
  // Reached only when the value is none of the enumerators, for example after a cast.
  return "?";
}

}  // namespace

// The set of seen keys survives Rebuild, so a warning already given stays quiet after
// SetController.
void Animator::WarnOnce(const std::string& key, const std::string& text) const {
  // Once per animator and name: a wrong name in per-frame code must not flood the log.
  if (warned_.insert(key).second) LogWarning(text);
}

// Both lists must be in place before Rebuild reads them. Trigger counts and playing state names
// are cleared along with the values.
void Animator::SetController(std::vector<AnimatorParameter> declaredParameters,
                             std::vector<AnimatorLayer> declaredLayers) {
  parameters = std::move(declaredParameters);
  layers = std::move(declaredLayers);
  Rebuild();
}

// Rebuilds even if an earlier call already built the tables, so values set before Awake return to
// their defaults.
void Animator::Awake() {
  Rebuild();
}

// The size test notices parameters added or removed directly in the public list and keeps indices
// valid for both vectors. A rename or type change of equal length goes unnoticed; SetController
// covers that.
void Animator::EnsureBuilt() const {
  if (!built_ || values_.size() != parameters.size()) Rebuild();
}

void Animator::Rebuild() const {
  values_.clear();
  for (const AnimatorParameter& p : parameters) {
    Value v;
    v.hash = StringToHash(p.name);
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset even if code filled in defaultBool.
    v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
    values_.push_back(v);
  }
  // Compares hashes, not names, so two different names with colliding hashes also switch off the
  // shortcut in Find.
  uniqueHashes_ = true;
  for (size_t i = 0; i < values_.size() && uniqueHashes_; ++i) {
    for (size_t k = 0; k < i; ++k) {
      if (values_[k].hash == values_[i].hash) uniqueHashes_ = false;
    }
  }
  layers_.clear();
  for (const AnimatorLayer& l : layers) layers_.push_back({l.name, Clamp01(l.weight), {}});
  // Guarantees at least one layer, so layer 0 exists once the tables are built.
  if (layers_.empty()) layers_.push_back({"Base Layer", 1.0f, {}});
  built_ = true;
}

int Animator::Find(int hash) const {
  EnsureBuilt();
  // A per-frame writer sets its parameters in the order they are declared: the one after the last
  // found is tried first (when no name is declared twice, so it is also the first match).
  const size_t guess = lastFound_ + 1;
  // With Speed, Carry and Chop declared, finding Speed at 0 makes 1 the next guess, which hits
  // Carry at once. A position left from before a Rebuild does no harm, because both range and hash
  // are tested.
  if (uniqueHashes_ && guess < values_.size() && values_[guess].hash == hash) {
    lastFound_ = guess;
    return static_cast<int>(guess);
  }
  for (size_t i = 0; i < values_.size(); ++i) {
    if (values_[i].hash == hash) {
      lastFound_ = i;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The name serves only the log text; calls made by id pass it empty and are reported by number.
int Animator::Checked(int hash, AnimatorParameterType type, std::string_view name) const {
  int index = Find(hash);
  if (index >= 0 && parameters[static_cast<size_t>(index)].type == type) return index;
  // Built with append: GCC 12 flags "literal" + std::string at -O3 (-Wrestrict).
  std::string label;
  if (name.empty()) {
    label.append("id ").append(std::to_string(hash));
  } else {
    label.append("'").append(name).append("'");
  }
  if (index < 0) {
    // The prefixes keep a missing parameter and a wrong type apart, so each gets its own warning.
    // The member name() needs this-> because the argument hides it.
    WarnOnce("missing:" + label,
             "Animator on '" + this->name() + "': parameter " + label + " does not exist; ignored");
    return -1;
  }
  const AnimatorParameter& p = parameters[static_cast<size_t>(index)];
  WarnOnce("type:" + label, "Animator on '" + this->name() + "': parameter " + label + " is a " +
                                TypeName(p.type) + ", not a " + TypeName(type) + "; ignored");
  return -1;
}

void Animator::SetFloat(int id, float value, std::string_view name) {
  int i = Checked(id, AnimatorParameterType::Float, name);
  if (i >= 0) values_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(int id, std::string_view name) const {
  int i = Checked(id, AnimatorParameterType::Float, name);
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(int id, int value, std::string_view name) {
  int i = Checked(id, AnimatorParameterType::Int, name);
  if (i >= 0) values_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(int id, std::string_view name) const {
  int i = Checked(id, AnimatorParameterType::Int, name);
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetBool(int id, bool value, std::string_view name) {
  int i = Checked(id, AnimatorParameterType::Bool, name);
  if (i >= 0) values_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(int id, std::string_view name) const {
  int i = Checked(id, AnimatorParameterType::Bool, name);
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}
// Triggers share the bool slot, but the type check keeps SetBool and GetBool away from them.
void Animator::SetTrigger(int id, bool set, std::string_view name) {
  int i = Checked(id, AnimatorParameterType::Trigger, name);
  if (i >= 0) values_[static_cast<size_t>(i)].b = set;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  int i = Checked(StringToHash(name), AnimatorParameterType::Trigger, name);
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}

int Animator::TriggerFireCount(std::string_view name) const {
  int i = Checked(StringToHash(name), AnimatorParameterType::Trigger, name);
  return i >= 0 ? values_[static_cast<size_t>(i)].fired : 0;
}

// Setting a trigger twice before this runs counts as one firing: the flag is simply true, and
// fired goes from 0 to 1.
void Animator::Evaluate() {
  EnsureBuilt();
  for (size_t i = 0; i < values_.size(); ++i) {
    if (parameters[i].type != AnimatorParameterType::Trigger || !values_[i].b) continue;
    values_[i].b = false;
    ++values_[i].fired;
  }
}

int Animator::layerCount() const {
  EnsureBuilt();
  return static_cast<int>(layers_.size());
}

std::string Animator::GetLayerName(int index) const {
  // layerCount() also builds the tables, so the check must come before layers_ is indexed.
  if (index < 0 || index >= layerCount()) return {};
  return layers_[static_cast<size_t>(index)].name;
}

// Names are compared exactly, and the first of several equal names wins.
int Animator::GetLayerIndex(std::string_view name) const {
  EnsureBuilt();
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float Animator::GetLayerWeight(int index) const {
  if (index < 0 || index >= layerCount()) return 0.0f;
  return layers_[static_cast<size_t>(index)].weight;
}

void Animator::SetLayerWeight(int index, float weight) {
  if (index < 0 || index >= layerCount()) {
    WarnOnce(
        "layer:" + name() + ":" + std::to_string(index),
        "Animator on '" + name() + "': no layer " + std::to_string(index) + "; weight ignored");
    return;
  }
  layers_[static_cast<size_t>(index)].weight = Clamp01(weight);
}

void Animator::Play(std::string_view stateName, int layer) {
  // Any negative layer, including the default argument -1, means the base layer.
  if (layer < 0) layer = 0;
  if (layer >= layerCount()) {
    WarnOnce("layer:" + name() + ":" + std::to_string(layer),
             "Animator on '" + name() + "': no layer " + std::to_string(layer) + "; Play ignored");
    return;
  }
  layers_[static_cast<size_t>(layer)].state = std::string(stateName);
}

// An empty result means either that the layer is out of range or that nothing has been played on
// it since the last rebuild.
std::string Animator::currentState(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return layers_[static_cast<size_t>(layer)].state;
}

}  // namespace engine
