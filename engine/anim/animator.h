// Animator: the parameter and layer state of an animation controller, without the animation.
// The controller's declaration (its parameters with types and defaults, its layers with names and
// weights) comes from the component's fields in the scene file:
//   { "type": "Animator",
//     "parameters": [ { "name": "Speed", "type": "Float" }, { "name": "Carry", "type": "Bool" },
//                     { "name": "Chop", "type": "Trigger" }, { "name": "Tool", "type": "Int",
//                       "default": 2 } ],
//     "layers": [ { "name": "Base Layer" }, { "name": "Carry", "weight": 0 } ] }
// With no layers declared there is one, "Base Layer", at weight 1.
//
// Setting or reading a parameter the controller does not declare (or with the wrong type) does
// nothing and reads the type's default; it is logged once per animator and name. A trigger stays
// set until the animator next evaluates (its LateUpdate, after every Update): the stand-in treats
// each trigger as used by a transition there, so it is consumed and counted in TriggerFireCount.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"

namespace engine {

class LoadContext;
template <class T>
struct FieldCodec;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
};

// { "name": N, "type": "Float"|"Int"|"Bool"|"Trigger", "default": V } with the default optional
// (a number for Float and Int, true/false for Bool; triggers take none).
template <>
struct FieldCodec<AnimatorParameter> {
  static bool Load(AnimatorParameter& out, const nlohmann::json& value, LoadContext& context,
                   std::string& error);
  static nlohmann::json Read(const AnimatorParameter& value);
};

class Animator : public Component {
 public:
  // FNV-1a, 32 bits: stable across runs and usable at compile time, so ids can be kept in
  // constants.
  static constexpr int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
      h ^= static_cast<uint8_t>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h);
  }

  // The controller's declaration; the scene sets it before Awake. Change it later through
  // SetController, which resets every value to its default.
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  float speed = 1.0f;

  void SetController(std::vector<AnimatorParameter> declaredParameters,
                     std::vector<AnimatorLayer> declaredLayers);
  bool HasParameter(std::string_view name) const { return Find(StringToHash(name)) >= 0; }
  bool HasParameter(int id) const { return Find(id) >= 0; }

  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
  void SetFloat(int id, float value) { SetFloat(id, value, {}); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
  float GetFloat(int id) const { return GetFloat(id, {}); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
  void SetInteger(int id, int value) { SetInteger(id, value, {}); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
  int GetInteger(int id) const { return GetInteger(id, {}); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
  void SetBool(int id, bool value) { SetBool(id, value, {}); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
  bool GetBool(int id) const { return GetBool(id, {}); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), true, name); }
  void SetTrigger(int id) { SetTrigger(id, true, {}); }
  void ResetTrigger(std::string_view name) { SetTrigger(StringToHash(name), false, name); }
  void ResetTrigger(int id) { SetTrigger(id, false, {}); }
  // A trigger set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;
  // Times the trigger was consumed since the controller was set.
  int TriggerFireCount(std::string_view name) const;

  int layerCount() const;
  std::string GetLayerName(int index) const;       // empty when out of range
  int GetLayerIndex(std::string_view name) const;  // -1 when missing
  float GetLayerWeight(int index) const;           // 0 when out of range
  void SetLayerWeight(int index, float weight);    // clamped to 0..1; out of range is logged

  // State names only: remembers what was asked to play on each layer.
  void Play(std::string_view stateName, int layer = -1);
  std::string currentState(int layer = 0) const;

  // Consumes the set triggers (the evaluation step).
  void Evaluate();

  void Awake() override;
  void LateUpdate() override { Evaluate(); }

 private:
  struct Value {
    int hash = 0;
    float f = 0;
    int i = 0;
    bool b = false;
    int fired = 0;
  };
  struct LayerState {
    std::string name;
    float weight = 1;
    std::string state;
  };

  int Find(int hash) const;
  // Index of the declared parameter of that type, else -1 after logging once.
  int Checked(int hash, AnimatorParameterType type, std::string_view name) const;
  void SetFloat(int id, float value, std::string_view name);
  float GetFloat(int id, std::string_view name) const;
  void SetInteger(int id, int value, std::string_view name);
  int GetInteger(int id, std::string_view name) const;
  void SetBool(int id, bool value, std::string_view name);
  bool GetBool(int id, std::string_view name) const;
  void SetTrigger(int id, bool set, std::string_view name);
  void Rebuild() const;
  void WarnOnce(const std::string& key, const std::string& text) const;

  // Built from the declaration at Awake (or on first use when made in code).
  void EnsureBuilt() const;

  mutable std::vector<Value> values_;  // parallel to parameters
  mutable std::vector<LayerState> layers_;
  mutable bool built_ = false;
  mutable size_t lastFound_ = 0;      // where Find last found a parameter
  mutable bool uniqueHashes_ = true;  // no parameter name is declared twice
  mutable std::set<std::string> warned_;
};

}  // namespace engine
