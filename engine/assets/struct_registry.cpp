// Struct registry: field tables of reflected structs and their JSON object form.
#include "engine/assets/struct_registry.h"

#include "engine/assets/load_context.h"

namespace engine {

// Keeps a field table for each registered struct and uses it to load the struct from a JSON object
// or write it back as one. Load and Read work on an untyped pointer, so the caller must pass an
// object of the type the table describes.
const StructFieldInfo* StructTypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

// Fields missing from the JSON keep their current values. Loading stops at the first error, and
// fields written before it stay changed.
bool StructTypeInfo::Load(void* object, const Json& value, LoadContext& context,
                          std::string& error) const {
  if (!value.is_object()) {
    error = "expected an object of " + name + " fields, got " + value.dump();
    return false;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    const StructFieldInfo* f = FindField(it.key());
    if (!f) {
      error = "." + it.key() + ": unknown field of " + name;
      return false;
    }
    std::string inner;
    if (!f->load(object, it.value(), context, inner)) {
      // Adds this level to the path: "expected a number" from field cost becomes ".cost: expected
      // a number", ready for the next level up to prefix.
      error = NestError("." + it.key(), inner);
      return false;
    }
  }
  return true;
}

Json StructTypeInfo::Read(const void* object) const {
  Json out = Json::object();
  for (const auto& f : fields) out[f.name] = f.read(object);
  return out;
}

StructRegistry& StructRegistry::Get() {
  static StructRegistry registry;
  return registry;
}

// Registering a known name or type again reuses its entry, so pointers to it stay valid. The old
// fields are cleared and the caller fills the table anew.
StructTypeInfo& StructRegistry::Add(std::string name, std::type_index type) {
  for (auto& t : types_) {
    if (t->name == name || t->type == type) {
      t->name = std::move(name);
      t->type = type;
      t->fields.clear();
      return *t;
    }
  }
  auto info = std::make_unique<StructTypeInfo>();
  info->name = std::move(name);
  info->type = type;
  types_.push_back(std::move(info));
  return *types_.back();
}

const StructTypeInfo* StructRegistry::Find(std::type_index type) const {
  for (const auto& t : types_) {
    if (t->type == type) return t.get();
  }
  return nullptr;
}

const StructTypeInfo* StructRegistry::Find(std::string_view name) const {
  for (const auto& t : types_) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

}  // namespace engine
