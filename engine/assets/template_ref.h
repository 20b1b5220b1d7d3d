// TemplateRef: a designer-set template (an object tree file under assets/templates/), written
// `{ "template": FILE }` with FILE relative to the assets folder. Instantiating builds a fresh copy
// of the tree; its components wake after all their fields are set.
#pragma once

#include <string>

#include "engine/assets/field_codec.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string file) : file_(std::move(file)) {}

  const std::string& path() const { return file_; }
  explicit operator bool() const { return !file_.empty(); }
  bool operator==(const TemplateRef&) const = default;

  // A new copy under `parent` (the active scene's root when null) at that world pose; null with a
  // log line when the template can't be built.
  GameObject* Instantiate(Transform* parent, Vec3 position, Quat rotation) const;
  // Keeps the template root's own local pose.
  GameObject* Instantiate(Transform* parent = nullptr) const;

 private:
  std::string file_;
};

template <>
struct FieldCodec<TemplateRef> {
  static bool Load(TemplateRef& out, const Json& value, LoadContext& context, std::string& error);
  static Json Read(const TemplateRef& value);
};

}  // namespace engine
