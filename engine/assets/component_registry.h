// Component registry: every component type registers once with its type name, its designer-set
// fields, the methods a scene may bind to events, and derived read-only values. The same table
// serves the scene loader, the scenario runner (`set`, `expect`) and the desktop inspector.
//
// Registration reads like this (in a Register...Components() function of each layer):
//
//   registry.Register<Stacker>("Stacker")
//       .Field("id", &Stacker::id)
//       .Field("maxItems", &Stacker::maxItems)
//       .Method("ClearAll", &Stacker::ClearAll)
//       .Derived("StackedItemCount", [](const Stacker& s) { return s.Count(); });
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"

namespace engine {

using Json = nlohmann::json;
class LoadContext;  // resolves refs, assets and templates while a scene or template loads

struct FieldInfo {
  std::string name;
  // Sets the field from its scene-file JSON; false with a reason in `error` when it can't.
  std::function<bool(Component&, const Json&, LoadContext&, std::string& error)> load;
  // The field's current value as JSON (refs as paths, enums as member names).
  std::function<Json(const Component&)> read;
  bool derived = false;  // read-only value computed by the component
};

struct MethodInfo {
  std::string name;
  // Makes a callable for an event binding with the binding's "args"; false when the args do not
  // fit the method.
  std::function<bool(Component&, const Json& args, std::function<void()>& out,
                     std::string& error)>
      bind;
};

struct ComponentTypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  const ComponentTypeInfo* base = nullptr;  // fields and methods are inherited

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;

  // Convenience for tools; errors are reported in `error`.
  std::optional<Json> ReadField(const Component& c, std::string_view field) const;
  bool WriteField(Component& c, std::string_view field, const Json& value,
                  std::string& error) const;
  bool InvokeMethod(Component& c, std::string_view method, const Json& args,
                    std::string& error) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();

  const ComponentTypeInfo* Find(std::string_view typeName) const;
  const ComponentTypeInfo* Find(std::type_index type) const;
  // The first component of that registered type (or a type derived from it) on the object.
  Component* FindOn(GameObject& object, const ComponentTypeInfo& type) const;
};

}  // namespace engine
