// Field codecs: how a field of each C++ type reads from and writes to scene-file JSON. A codec is a
// specialisation of FieldCodec<T> with
//
//   static bool Load(T& out, const Json& value, LoadContext& context, std::string& error);
//   static Json Read(const T& value);
//
// Load leaves a reason in `error` when the value does not fit; nested codecs put the place first
// ("[2].cost: expected a number") so the loader can print the whole JSON path. Game code adds
// codecs for its own types the same way; registered enums, flag sets and reflected structs need
// none (see enum_registry.h and struct_registry.h).
//
// Built in: bool, integers, float, double, std::string, Vec2, Vec3 ([x,y,z]), Quat (Euler degrees
// [x,y,z]), Color ([r,g,b], [r,g,b,a] or "#RRGGBB[AA]"), LayerMask (layer names or a number),
// enums, std::vector<T>, Ref<Component type> ({"ref":PATH,"component":TYPE}), Ref<GameObject> and
// TransformRef ({"ref":PATH}), WiredEvent<...> (a list of bindings), and, in their own headers,
// AssetRef<T> (asset_ref.h) and TemplateRef (template_ref.h).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/enum_registry.h"
#include "engine/assets/load_context.h"
#include "engine/assets/struct_registry.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

// Shared pieces of the codecs below (field_codec.cpp).
namespace codec {
bool ToInt64(const Json& value, int64_t& out, std::string& error);
bool ToUInt64(const Json& value, uint64_t& out, std::string& error);
bool ToFloats(const Json& value, float* out, size_t count, std::string& error);
std::string Describe(const Json& value);
// The registered name of a component or struct type, else its C++ name.
std::string TypeName(std::type_index type);
Json RefJson(const GameObject* object);
Json RefJson(const Component* component);
// Builds one call per binding of an event field's JSON; each call checks that its target lives.
bool LoadEventBindings(const Json& value, LoadContext& context,
                       std::vector<std::function<void()>>& calls, std::string& error);
}  // namespace codec

// Anything without a codec of its own is taken as a reflected struct, looked up at run time.
template <class T>
struct FieldCodec {
  static bool Load(T& out, const Json& value, LoadContext& context, std::string& error) {
    const StructTypeInfo* info = StructRegistry::Get().Find(std::type_index(typeid(T)));
    if (!info) {
      error = "type " + codec::TypeName(typeid(T)) +
              " has no field codec and is not a registered struct";
      return false;
    }
    return info->Load(&out, value, context, error);
  }
  static Json Read(const T& value) {
    const StructTypeInfo* info = StructRegistry::Get().Find(std::type_index(typeid(T)));
    return info ? info->Read(&value) : Json();
  }
};

template <>
struct FieldCodec<bool> {
  static bool Load(bool& out, const Json& value, LoadContext&, std::string& error) {
    if (!value.is_boolean()) {
      error = "expected true or false, got " + codec::Describe(value);
      return false;
    }
    out = value.get<bool>();
    return true;
  }
  static Json Read(bool value) { return value; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static bool Load(T& out, const Json& value, LoadContext&, std::string& error) {
    if constexpr (std::is_signed_v<T>) {
      int64_t v = 0;
      if (!codec::ToInt64(value, v, error)) return false;
      if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        error = "integer " + value.dump() + " is out of range";
        return false;
      }
      out = static_cast<T>(v);
    } else {
      uint64_t v = 0;
      if (!codec::ToUInt64(value, v, error)) return false;
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
        error = "integer " + value.dump() + " is out of range";
        return false;
      }
      out = static_cast<T>(v);
    }
    return true;
  }
  static Json Read(T value) { return value; }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
  static bool Load(T& out, const Json& value, LoadContext&, std::string& error) {
    if (!value.is_number()) {
      error = "expected a number, got " + codec::Describe(value);
      return false;
    }
    out = value.get<T>();
    return true;
  }
  static Json Read(T value) { return value; }
};

template <>
struct FieldCodec<std::string> {
  static bool Load(std::string& out, const Json& value, LoadContext&, std::string& error) {
    if (!value.is_string()) {
      error = "expected a string, got " + codec::Describe(value);
      return false;
    }
    out = value.get<std::string>();
    return true;
  }
  static Json Read(const std::string& value) { return value; }
};

template <>
struct FieldCodec<Vec2> {
  static bool Load(Vec2& out, const Json& value, LoadContext&, std::string& error);
  static Json Read(const Vec2& value);
};

template <>
struct FieldCodec<Vec3> {
  static bool Load(Vec3& out, const Json& value, LoadContext&, std::string& error);
  static Json Read(const Vec3& value);
};

// Euler degrees, applied z then x then y (Quat::Euler).
template <>
struct FieldCodec<Quat> {
  static bool Load(Quat& out, const Json& value, LoadContext&, std::string& error);
  static Json Read(const Quat& value);
};

template <>
struct FieldCodec<Color> {
  static bool Load(Color& out, const Json& value, LoadContext&, std::string& error);
  static Json Read(const Color& value);
};

template <>
struct FieldCodec<LayerMask> {
  static bool Load(LayerMask& out, const Json& value, LoadContext&, std::string& error);
  static Json Read(const LayerMask& value);
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static bool Load(E& out, const Json& value, LoadContext&, std::string& error) {
    const EnumInfo* info = EnumRegistry::Get().Find(std::type_index(typeid(E)));
    if (!info) {
      int64_t v = 0;
      if (!value.is_number_integer() || !codec::ToInt64(value, v, error)) {
        error = "enum type " + codec::TypeName(typeid(E)) +
                " is not registered, so only numbers are accepted; got " + codec::Describe(value);
        return false;
      }
      out = static_cast<E>(v);
      return true;
    }
    int64_t v = 0;
    if (!info->Parse(value, v, error)) return false;
    out = static_cast<E>(v);
    return true;
  }
  static Json Read(E value) {
    const EnumInfo* info = EnumRegistry::Get().Find(std::type_index(typeid(E)));
    auto v = static_cast<int64_t>(value);
    return info ? info->Write(v) : Json(v);
  }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
  static bool Load(std::vector<T, A>& out, const Json& value, LoadContext& context,
                   std::string& error) {
    if (!value.is_array()) {
      error = "expected a list, got " + codec::Describe(value);
      return false;
    }
    std::vector<T, A> items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      T item{};
      std::string inner;
      if (!FieldCodec<T>::Load(item, value[i], context, inner)) {
        error = NestError("[" + std::to_string(i) + "]", inner);
        return false;
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
  static Json Read(const std::vector<T, A>& value) {
    Json list = Json::array();
    for (const auto& item : value) list.push_back(FieldCodec<T>::Read(item));
    return list;
  }
};

// Ref<GameObject>: { "ref": PATH }. Ref<C> for a component type: { "ref": PATH, "component": TYPE }
// where TYPE is C or a registered type derived from it; without "component" the object's first
// component of type C is taken. null clears the handle.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool Load(Ref<T>& out, const Json& value, LoadContext& context, std::string& error) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    GameObject* object = nullptr;
    Component* component = nullptr;
    if (!context.ResolveRef(value, object, component, error)) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
      out = object;
    } else {
      static_assert(std::is_base_of_v<Component, T>, "Ref fields hold objects or components");
      T* target = component ? dynamic_cast<T*>(component) : object->GetComponent<T>();
      if (!target) {
        error = component ? "the " + codec::TypeName(typeid(*component)) + " at '" +
                                object->Path() + "' is not a " + codec::TypeName(typeid(T))
                          : "'" + object->Path() + "' has no " + codec::TypeName(typeid(T));
        return false;
      }
      out = target;
    }
    return true;
  }
  static Json Read(const Ref<T>& value) { return codec::RefJson(value.get()); }
};

template <>
struct FieldCodec<TransformRef> {
  static bool Load(TransformRef& out, const Json& value, LoadContext& context, std::string& error);
  static Json Read(const TransformRef& value);
};

// A designer-wired event: a list of { "ref": PATH, "component": TYPE, "method": NAME,
// "args": [...] }. Each binding calls the method through the registry with those args, and does
// nothing once its target is destroyed. Loading replaces the event's bindings (code-added
// listeners stay). Reads back as the number of bindings.
template <class... Args>
struct FieldCodec<WiredEvent<Args...>> {
  static bool Load(WiredEvent<Args...>& out, const Json& value, LoadContext& context,
                   std::string& error) {
    std::vector<std::function<void()>> calls;
    if (!codec::LoadEventBindings(value, context, calls, error)) return false;
    out.ClearBindings();
    for (auto& call : calls) out.AddBinding([call = std::move(call)](Args...) { call(); });
    return true;
  }
  static Json Read(const WiredEvent<Args...>& value) { return value.BindingCount(); }
};

// Whether a field loads into a copy first, so a value that fails halfway leaves the field as it
// was. Events hold move-only listeners (and std::vector claims to copy whatever it holds).
template <class T>
struct StagedLoad
    : std::bool_constant<std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>> {};
template <class... Args>
struct StagedLoad<WiredEvent<Args...>> : std::false_type {};
template <class T, class A>
struct StagedLoad<std::vector<T, A>> : StagedLoad<T> {};

}  // namespace engine
