// Component registry: the type table and the field/method conveniences tools call.
#include "engine/assets/component_registry.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

// Keeps one entry per component type, found by name or C++ type, and lets tools read fields, write
// them and call methods by name through the functions stored in that entry. Member lookups start
// at the entry and climb the base links, so the nearest declaration wins. types_ owns the entries
// while both maps and the base links hold plain pointers, which is why Add refills an existing
// entry rather than replacing it.
const FieldInfo* ComponentTypeInfo::FindField(std::string_view field) const {
  for (const ComponentTypeInfo* t = this; t; t = t->base) {
    for (const auto& f : t->fields) {
      if (f.name == field) return &f;
    }
  }
  return nullptr;
}

const MethodInfo* ComponentTypeInfo::FindMethod(std::string_view method) const {
  for (const ComponentTypeInfo* t = this; t; t = t->base) {
    for (const auto& m : t->methods) {
      if (m.name == method) return &m;
    }
  }
  return nullptr;
}

// Compares entry addresses, which works because entries never move; a type counts as inheriting
// from itself.
bool ComponentTypeInfo::InheritsFrom(const ComponentTypeInfo& other) const {
  for (const ComponentTypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

// Climbs in the same order as FindField, so both pick the same declaration. Own fields id and
// speed over base fields id and health give id, speed, health, with id being the type's own.
std::vector<const FieldInfo*> ComponentTypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  for (const ComponentTypeInfo* t = this; t; t = t->base) {
    for (const auto& f : t->fields) {
      bool hidden = std::any_of(out.begin(), out.end(),
                                [&](const FieldInfo* o) { return o->name == f.name; });
      if (!hidden) out.push_back(&f);
    }
  }
  return out;
}

std::optional<Json> ComponentTypeInfo::ReadField(const Component& c, std::string_view field) const {
  const FieldInfo* f = FindField(field);
  if (!f || !f->read) return std::nullopt;
  return f->read(c);
}

bool ComponentTypeInfo::WriteField(Component& c, std::string_view field, const Json& value,
                                   std::string& error) const {
  const FieldInfo* f = FindField(field);
  if (!f) {
    error = "unknown field '" + std::string(field) + "' on " + name;
    return false;
  }
  if (f->derived || !f->load) {
    error = "'" + std::string(field) + "' on " + name + " is read-only";
    return false;
  }
  LoadContext context = LoadContext::ForComponent(c);
  std::string inner;
  if (!f->load(c, value, context, inner)) {
    error = NestError(std::string(field), inner);
    return false;
  }
  return true;
}

bool ComponentTypeInfo::InvokeMethod(Component& c, std::string_view method, const Json& args,
                                     std::string& error) const {
  const MethodInfo* m = FindMethod(method);
  if (!m) {
    error = "unknown method '" + std::string(method) + "' on " + name;
    return false;
  }
  std::function<void()> call;
  // bind decodes the args before anything runs, so args that do not fit leave the method uncalled.
  // A return value is dropped here; CallMethod keeps it.
  if (!m->bind(c, args, call, error)) return false;
  call();
  return true;
}

bool ComponentTypeInfo::CallMethod(Component& c, std::string_view method, const Json& args,
                                   Json& result, std::string& error) const {
  const MethodInfo* m = FindMethod(method);
  if (!m) {
    error = "unknown method '" + std::string(method) + "' on " + name;
    return false;
  }
  return m->call(c, args, result, error);
}

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

ComponentTypeInfo& ComponentRegistry::Add(std::string name, std::type_index type) {
  ComponentTypeInfo* info = nullptr;
  if (auto it = byName_.find(name); it != byName_.end()) {
    info = it->second;
  } else if (auto jt = byType_.find(type); jt != byType_.end()) {
    info = jt->second;
  }
  // Both maps drop every key of the entry, since its name or type may be changing. Registering the
  // type of "Stacker" again as "Pile" finds the entry by type, removes "Stacker" and refills the
  // same entry as "Pile".
  if (info) {
    // Reset in place: derived types keep pointing at this entry through `base`.
    std::erase_if(byName_, [info](const auto& kv) { return kv.second == info; });
    std::erase_if(byType_, [info](const auto& kv) { return kv.second == info; });
    *info = ComponentTypeInfo{};
  } else {
    // Each entry is allocated on its own, so growing types_ does not move it and the pointers to
    // it stay valid.
    types_.push_back(std::make_unique<ComponentTypeInfo>());
    info = types_.back().get();
  }
  info->name = name;
  info->type = type;
  // Another entry of the same type under an old name gives the type up to this one.
  byType_[type] = info;
  byName_[std::move(name)] = info;
  return *info;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view typeName) const {
  auto it = byName_.find(typeName);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// An unregistered class falls back to a scan in name order. If it matches both UiPanel and a type
// registered with Base<UiPanel>, the derived one wins whichever comes first. Between matches not
// linked through Base<>, the earlier name stays. Entries without isInstance are skipped.
const ComponentTypeInfo* ComponentRegistry::FindFor(const Component& component) const {
  if (const ComponentTypeInfo* exact = Find(std::type_index(typeid(component)))) return exact;
  const ComponentTypeInfo* best = nullptr;
  for (const auto& [name, info] : byName_) {
    if (!info->isInstance || !info->isInstance(component)) continue;
    if (!best || info->InheritsFrom(*best)) best = info;
  }
  return best;
}

Component* ComponentRegistry::FindOn(GameObject& object, const ComponentTypeInfo& type) const {
  for (const auto& c : object.components()) {
    if (!c->IsAlive()) continue;
    // Without an isInstance function only the exact class matches, not types derived from it.
    if (type.isInstance ? type.isInstance(*c) : std::type_index(typeid(*c)) == type.type) {
      return c.get();
    }
  }
  return nullptr;
}

// Sorted by name, because byName_ is an ordered map.
std::vector<const ComponentTypeInfo*> ComponentRegistry::All() const {
  std::vector<const ComponentTypeInfo*> out;
  out.reserve(byName_.size());
  for (const auto& [name, info] : byName_) out.push_back(info);
  return out;
}

}  // namespace engine
