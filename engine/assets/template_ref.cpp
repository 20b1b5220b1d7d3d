// TemplateRef: instantiation and the `{ "template": FILE }` codec.
#include "engine/assets/template_ref.h"

#include "engine/assets/assets.h"

namespace engine {

GameObject* TemplateRef::Instantiate(Transform* parent, Vec3 position, Quat rotation) const {
  return Assets::InstantiateTemplate(file_, parent, position, rotation);
}

GameObject* TemplateRef::Instantiate(Transform* parent) const {
  return Assets::InstantiateTemplate(file_, parent);
}

bool FieldCodec<TemplateRef>::Load(TemplateRef& out, const Json& value, LoadContext&,
                                   std::string& error) {
  if (value.is_null()) {
    out = TemplateRef();
    return true;
  }
  if (!value.is_object() || value.size() != 1 || !value.contains("template") ||
      !value["template"].is_string()) {
    error = "expected { \"template\": FILE }, got " + codec::Describe(value);
    return false;
  }
  std::string file = value["template"].get<std::string>();
  // Checked now so a wrong name fails the load rather than the first spawn.
  if (!Assets::LoadJson(file, error)) return false;
  out = TemplateRef(std::move(file));
  return true;
}

Json FieldCodec<TemplateRef>::Read(const TemplateRef& value) {
  if (!value) return nullptr;
  return Json{{"template", value.path()}};
}

}  // namespace engine
