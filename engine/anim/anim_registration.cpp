// Registry entries of the animation layer and the AnimatorParameter field codec.
#include "engine/anim/anim_registration.h"

#include "engine/anim/animator.h"
#include "engine/anim/limb_swing.h"
#include "engine/assets/component_registry.h"

namespace engine {

// Turns an animator parameter's JSON into a struct and back, and makes the animation types known
// to the registries. Load checks keys, then name, then type, and last the default, whose legal
// form depends on the type. It fills a local copy and assigns it to the output only on success, so
// a failed load leaves the caller's value untouched. Error texts about one member start with a dot
// and its key, so that a caller can put its own path in front.
bool FieldCodec<AnimatorParameter>::Load(AnimatorParameter& out, const Json& value,
                                         LoadContext& context, std::string& error) {
  if (!value.is_object()) {
    error = "expected { \"name\": ..., \"type\": ... }, got " + codec::Describe(value);
    return false;
  }
  AnimatorParameter p;
  for (const auto& [key, v] : value.items()) {
    if (key != "name" && key != "type" && key != "default") {
      error = "." + key + ": unknown key (an animator parameter has name, type and default)";
      return false;
    }
  }
  auto name = value.find("name");
  if (name == value.end() || !name->is_string() || name->get<std::string>().empty()) {
    error = ".name: every parameter needs a name";
    return false;
  }
  p.name = name->get<std::string>();
  // The type has to be known before the default is read. Without a type key the parameter keeps
  // the struct's initial type, Float.
  if (auto type = value.find("type"); type != value.end()) {
    std::string inner;
    if (!FieldCodec<AnimatorParameterType>::Load(p.type, *type, context, inner)) {
      error = NestError(".type", inner);
      return false;
    }
  }
  // Only the default field matching the type is filled. For an Int, 2 is stored in defaultInt,
  // while 2.5 and 2.0 are rejected because JSON holds them as floating point; a Float takes 2 as
  // well as 2.5.
  if (auto def = value.find("default"); def != value.end()) {
    bool ok = false;
    switch (p.type) {
      case AnimatorParameterType::Float:
        ok = def->is_number();
        if (ok) p.defaultFloat = def->get<float>();
        break;
      case AnimatorParameterType::Int:
        ok = def->is_number_integer();
        if (ok) p.defaultInt = def->get<int>();
        break;
      case AnimatorParameterType::Bool:
        ok = def->is_boolean();
        if (ok) p.defaultBool = def->get<bool>();
        break;
      case AnimatorParameterType::Trigger:
        // A trigger has no default, so the mere presence of the key is an error, even with the
        // value false.
        ok = false;
        break;
    }
    if (!ok) {
      error = ".default: " + codec::Describe(*def) + " does not fit a parameter of type " +
              FieldCodec<AnimatorParameterType>::Read(p.type).dump();
      return false;
    }
  }
  out = std::move(p);
  return true;
}

// Writes the default even when it is zero or false, but leaves the key out for a trigger, since
// Load would refuse it there.
Json FieldCodec<AnimatorParameter>::Read(const AnimatorParameter& p) {
  Json out = {{"name", p.name}, {"type", FieldCodec<AnimatorParameterType>::Read(p.type)}};
  switch (p.type) {
    case AnimatorParameterType::Float:
      out["default"] = p.defaultFloat;
      break;
    case AnimatorParameterType::Int:
      out["default"] = p.defaultInt;
      break;
    case AnimatorParameterType::Bool:
      out["default"] = p.defaultBool;
      break;
    case AnimatorParameterType::Trigger:
      break;
  }
  return out;
}

void RegisterAnimComponents() {
  RegisterEnum<AnimatorParameterType>("AnimatorParameterType",
                                      {{"Float", AnimatorParameterType::Float},
                                       {"Int", AnimatorParameterType::Int},
                                       {"Bool", AnimatorParameterType::Bool},
                                       {"Trigger", AnimatorParameterType::Trigger}});
  // Layers can be described field by field; a parameter needs the codec above because the JSON
  // type of its default varies.
  RegisterStruct<AnimatorLayer>("AnimatorLayer")
      .Field("name", &AnimatorLayer::name)
      .Field("weight", &AnimatorLayer::weight);

  // The setters are overloaded on name and id, so lambdas pick the name form. Play passes no layer
  // and therefore acts on layer 0.
  ComponentRegistry::Get()
      .Register<Animator>("Animator")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("parameters", &Animator::parameters)
      .Field("layers", &Animator::layers)
      .Field("speed", &Animator::speed)
      .Method("SetTrigger", [](Animator& a, std::string name) { a.SetTrigger(name); })
      .Method("ResetTrigger", [](Animator& a, std::string name) { a.ResetTrigger(name); })
      .Method("SetBool", [](Animator& a, std::string name, bool v) { a.SetBool(name, v); })
      .Method("SetFloat", [](Animator& a, std::string name, float v) { a.SetFloat(name, v); })
      .Method("SetInteger", [](Animator& a, std::string name, int v) { a.SetInteger(name, v); })
      .Method("SetLayerWeight", [](Animator& a, int layer, float w) { a.SetLayerWeight(layer, w); })
      .Method("Play", [](Animator& a, std::string state) { a.Play(state); });

  // The amplitude is computed by LateUpdate and has a getter only, hence Derived and not Field.
  ComponentRegistry::Get()
      .Register<LimbSwing>("LimbSwing")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("animator", &LimbSwing::animator)
      .Field("speedParameter", &LimbSwing::speedParameter)
      .Field("leftArm", &LimbSwing::leftArm)
      .Field("rightArm", &LimbSwing::rightArm)
      .Field("leftLeg", &LimbSwing::leftLeg)
      .Field("rightLeg", &LimbSwing::rightLeg)
      .Field("strideLength", &LimbSwing::strideLength)
      .Field("degreesPerSpeed", &LimbSwing::degreesPerSpeed)
      .Field("maxAngle", &LimbSwing::maxAngle)
      .Derived("amplitude", &LimbSwing::amplitude);
}

}  // namespace engine
