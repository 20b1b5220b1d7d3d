// Struct registry: plain reflected structs (upgrade steps, item definitions, ...) that scene and
// data files write as JSON objects of fields, inline or as data assets. Game code registers each
// struct once, with include "engine/assets/component_registry.h" (which brings the codecs):
//
//   engine::RegisterStruct<UpgradeData>("UpgradeData")
//       .Field("level", &UpgradeData::level)
//       .Field("cost", &UpgradeData::cost);
//
// A struct's JSON may leave fields out (they keep their defaults); an unknown key is an error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
class LoadContext;

template <class T>
struct FieldCodec;  // field_codec.h

struct StructFieldInfo {
  std::string name;
  std::function<bool(void* object, const Json& value, LoadContext& context, std::string& error)>
      load;
  std::function<Json(const void* object)> read;
};

struct StructTypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::vector<StructFieldInfo> fields;

  const StructFieldInfo* FindField(std::string_view field) const;
  // Sets the fields named in a JSON object; false with "<.field>: reason" in `error`.
  bool Load(void* object, const Json& value, LoadContext& context, std::string& error) const;
  Json Read(const void* object) const;
};

class StructRegistry {
 public:
  static StructRegistry& Get();

  // Registering a name or type again replaces its fields; the entry keeps its address.
  StructTypeInfo& Add(std::string name, std::type_index type);
  const StructTypeInfo* Find(std::type_index type) const;
  const StructTypeInfo* Find(std::string_view name) const;

 private:
  std::vector<std::unique_ptr<StructTypeInfo>> types_;
};

template <class T>
class StructBuilder {
 public:
  explicit StructBuilder(StructTypeInfo& info) : info_(&info) {}

  template <class M, class C>
  StructBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the struct or its base");
    StructFieldInfo f;
    f.name = std::move(name);
    f.load = [member](void* object, const Json& value, LoadContext& context, std::string& error) {
      return FieldCodec<M>::Load(static_cast<T*>(object)->*member, value, context, error);
    };
    f.read = [member](const void* object) {
      return FieldCodec<M>::Read(static_cast<const T*>(object)->*member);
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

 private:
  StructTypeInfo* info_;
};

template <class T>
StructBuilder<T> RegisterStruct(std::string name) {
  static_assert(std::is_default_constructible_v<T>, "reflected structs are default-constructible");
  return StructBuilder<T>(StructRegistry::Get().Add(std::move(name), std::type_index(typeid(T))));
}

}  // namespace engine
