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
//
// More of the builder:
//   .Property("text", &Text::text, &Text::SetText)  // read through a getter, written via a setter
//   .Method("Add", [](Stacker& s, int n) { ... })   // a callable taking the component first
//   .Base<UiPanel>()                                // inherits UiPanel's fields and methods
// A field's C++ type picks its JSON form (field_codec.h). Methods take 0..3 arguments of any
// codec type (int, float, bool, std::string, enums, Ref<...>), given in a binding's "args".
// Registering a name again replaces the entry in place, so Base<> links stay valid. An abstract
// type registers without a way to create it; a scene can't name it, but derived types inherit it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_ref.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/load_context.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

using Json = nlohmann::json;
class LoadContext;  // resolves refs, assets and templates while a scene or template loads
class GameObject;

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
  std::function<bool(Component&, const Json& args, std::function<void()>& out, std::string& error)>
      bind;
  // The same with the loader's context, so Ref args resolve against the scene being loaded.
  std::function<bool(Component&, const Json& args, LoadContext& context, std::function<void()>& out,
                     std::string& error)>
      bindIn;
  // Calls it now with the args and puts its return value in `result` as JSON (null when it
  // returns nothing); false, without calling, when the args do not fit.
  std::function<bool(Component&, const Json& args, Json& result, std::string& error)> call;
  int arity = 0;
  bool returnsValue = false;
};

struct ComponentTypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  const ComponentTypeInfo* base = nullptr;  // fields and methods are inherited
  // True for a component of this type or one derived from it.
  std::function<bool(const Component&)> isInstance;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;

  // True when this type is `other` or inherits it through Base<>.
  bool InheritsFrom(const ComponentTypeInfo& other) const;
  // Own fields first, then the base chain's (a field redeclared here hides the base's).
  std::vector<const FieldInfo*> AllFields() const;

  // Convenience for tools; errors are reported in `error`.
  std::optional<Json> ReadField(const Component& c, std::string_view field) const;
  bool WriteField(Component& c, std::string_view field, const Json& value,
                  std::string& error) const;
  bool InvokeMethod(Component& c, std::string_view method, const Json& args,
                    std::string& error) const;
  // The same, keeping the method's return value (null when it returns nothing).
  bool CallMethod(Component& c, std::string_view method, const Json& args, Json& result,
                  std::string& error) const;
};

template <class T>
class ComponentTypeBuilder;

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();

  template <class T>
  ComponentTypeBuilder<T> Register(std::string name);

  const ComponentTypeInfo* Find(std::string_view typeName) const;
  const ComponentTypeInfo* Find(std::type_index type) const;
  // The registered type of a live component: its own class, else the most derived registered
  // type it is an instance of; null when none.
  const ComponentTypeInfo* FindFor(const Component& component) const;
  // The first component of that registered type (or a type derived from it) on the object.
  Component* FindOn(GameObject& object, const ComponentTypeInfo& type) const;
  std::vector<const ComponentTypeInfo*> All() const;

  // Registering a name (or a type) again clears that entry and refills it in place.
  ComponentTypeInfo& Add(std::string name, std::type_index type);

 private:
  std::vector<std::unique_ptr<ComponentTypeInfo>> types_;
  std::map<std::string, ComponentTypeInfo*, std::less<>> byName_;
  std::map<std::type_index, ComponentTypeInfo*> byType_;
};

namespace registry_detail {

// Argument types of a method: a member function pointer, or a callable whose first parameter is
// the component.
template <class F>
struct CallArgs : CallArgs<decltype(&F::operator())> {};
template <class R, class C, class... A>
struct CallArgs<R (C::*)(A...)> {
  using Args = std::tuple<std::decay_t<A>...>;
};
template <class R, class C, class... A>
struct CallArgs<R (C::*)(A...) const> {
  using Args = std::tuple<std::decay_t<A>...>;
};
template <class R, class C, class... A>
struct CallArgs<R (C::*)(A...) noexcept> {
  using Args = std::tuple<std::decay_t<A>...>;
};
template <class R, class C, class... A>
struct CallArgs<R (C::*)(A...) const noexcept> {
  using Args = std::tuple<std::decay_t<A>...>;
};
template <class R, class... A>
struct CallArgs<R (*)(A...)> {
  using Args = std::tuple<std::decay_t<A>...>;
};
template <class T>
struct DropFirst;
template <class First, class... Rest>
struct DropFirst<std::tuple<First, Rest...>> {
  using type = std::tuple<Rest...>;
};
template <class F, bool = std::is_member_function_pointer_v<F>>
struct MethodArgs {
  using Args = typename DropFirst<typename CallArgs<F>::Args>::type;
};
template <class F>
struct MethodArgs<F, true> {
  using Args = typename CallArgs<F>::Args;
};

template <class F, class T, class Tuple>
struct InvokeResult;
template <class F, class T, class... A>
struct InvokeResult<F, T, std::tuple<A...>> {
  using type = std::invoke_result_t<F&, T&, A&...>;
};

// A method's return value as a field of its type would read; objects and components as refs.
template <class R>
Json ResultJson(const R& value) {
  using V = std::remove_cvref_t<R>;
  if constexpr (std::is_pointer_v<V>) {
    using P = std::remove_cv_t<std::remove_pointer_t<V>>;
    if constexpr (std::is_base_of_v<Component, P>) {
      return codec::RefJson(static_cast<const Component*>(value));
    } else if constexpr (std::is_base_of_v<GameObject, P>) {
      return codec::RefJson(static_cast<const GameObject*>(value));
    } else {
      return Json();
    }
  } else {
    return FieldCodec<V>::Read(value);
  }
}

// The args of a call or binding as a list of the method's size.
inline bool CheckArgList(const std::string& name, const Json& args, size_t count,
                         std::string& error) {
  if (!args.is_null() && !args.is_array()) {
    error = "args of " + name + " must be a list, got " + args.dump();
    return false;
  }
  if (args.size() != count) {
    error = name + " takes " + std::to_string(count) + " argument(s), got " +
            std::to_string(args.size());
    return false;
  }
  return true;
}

template <class Tuple, size_t... I>
bool DecodeArgs([[maybe_unused]] const Json& args, [[maybe_unused]] LoadContext& context,
                [[maybe_unused]] Tuple& values, [[maybe_unused]] std::string& error,
                std::index_sequence<I...>) {
  if constexpr (sizeof...(I) == 0) {
    return true;
  } else {
    bool ok = true;
    auto one = [&](auto index, auto& value) {
      if (!ok) return;
      using V = std::decay_t<decltype(value)>;
      std::string inner;
      if (!FieldCodec<V>::Load(value, args[index()], context, inner)) {
        error = NestError("args[" + std::to_string(index()) + "]", inner);
        ok = false;
      }
    };
    (one(std::integral_constant<size_t, I>{}, std::get<I>(values)), ...);
    return ok;
  }
}

}  // namespace registry_detail

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentTypeInfo& info) : info_(&info) {}
  ComponentTypeInfo& info() const { return *info_; }

  // A designer-set member (of T or one of its bases).
  template <class M, class C>
  ComponentTypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or its base");
    FieldInfo f;
    f.name = std::move(name);
    f.load = [member](Component& c, const Json& value, LoadContext& context, std::string& error) {
      M& slot = static_cast<T&>(c).*member;
      if constexpr (StagedLoad<M>::value) {
        // A value that fails halfway leaves the field as it was.
        M staged = slot;
        if (!FieldCodec<M>::Load(staged, value, context, error)) return false;
        slot = std::move(staged);
        return true;
      } else {
        return FieldCodec<M>::Load(slot, value, context, error);
      }
    };
    f.read = [member](const Component& c) {
      return FieldCodec<M>::Read(static_cast<const T&>(c).*member);
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // A value read through a getter and written through a setter (member functions or callables
  // taking the component first).
  template <class G, class S>
  ComponentTypeBuilder& Property(std::string name, G getter, S setter) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    FieldInfo f;
    f.name = std::move(name);
    f.load = [getter, setter](Component& c, const Json& value, LoadContext& context,
                              std::string& error) {
      T& self = static_cast<T&>(c);
      V staged = std::invoke(getter, std::as_const(self));
      if (!FieldCodec<V>::Load(staged, value, context, error)) return false;
      std::invoke(setter, self, std::move(staged));
      return true;
    };
    f.read = [getter](const Component& c) {
      return FieldCodec<V>::Read(std::invoke(getter, static_cast<const T&>(c)));
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // A read-only value computed by the component (counts that tests and scenarios check).
  template <class G>
  ComponentTypeBuilder& Derived(std::string name, G getter) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    FieldInfo f;
    f.name = std::move(name);
    f.derived = true;
    f.read = [getter](const Component& c) {
      return FieldCodec<V>::Read(std::invoke(getter, static_cast<const T&>(c)));
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // A method that event bindings and the scenario runner may call, with 0..3 arguments.
  template <class F>
  ComponentTypeBuilder& Method(std::string name, F fn) {
    using Args = typename registry_detail::MethodArgs<F>::Args;
    constexpr size_t kArity = std::tuple_size_v<Args>;
    static_assert(kArity <= 3, "bindable methods take at most three arguments");
    using Result = typename registry_detail::InvokeResult<F, T, Args>::type;
    MethodInfo m;
    m.name = name;
    m.arity = static_cast<int>(kArity);
    m.returnsValue = !std::is_void_v<Result>;
    m.bindIn = [fn, name](Component& c, const Json& args, LoadContext& context,
                          std::function<void()>& out, std::string& error) {
      constexpr size_t kArgCount = std::tuple_size_v<Args>;
      static const Json kNoArgs = Json::array();
      const Json& list = args.is_null() ? kNoArgs : args;
      if (!registry_detail::CheckArgList(name, list, kArgCount, error)) return false;
      Args values{};
      if (!registry_detail::DecodeArgs(list, context, values, error,
                                       std::make_index_sequence<kArgCount>{})) {
        return false;
      }
      T* self = static_cast<T*>(&c);
      out = [self, fn, values]() mutable {
        std::apply([&](auto&... a) { std::invoke(fn, *self, a...); }, values);
      };
      return true;
    };
    auto bindIn = m.bindIn;
    m.bind = [bindIn](Component& c, const Json& args, std::function<void()>& out,
                      std::string& error) {
      LoadContext context = LoadContext::ForComponent(c);
      return bindIn(c, args, context, out, error);
    };
    m.call = [fn, name](Component& c, const Json& args, Json& result, std::string& error) {
      constexpr size_t kArgCount = std::tuple_size_v<Args>;
      static const Json kNoArgs = Json::array();
      const Json& list = args.is_null() ? kNoArgs : args;
      if (!registry_detail::CheckArgList(name, list, kArgCount, error)) return false;
      LoadContext context = LoadContext::ForComponent(c);
      Args values{};
      if (!registry_detail::DecodeArgs(list, context, values, error,
                                       std::make_index_sequence<kArgCount>{})) {
        return false;
      }
      T& self = static_cast<T&>(c);
      if constexpr (std::is_void_v<Result>) {
        std::apply([&](auto&... a) { std::invoke(fn, self, a...); }, values);
        result = Json();
      } else {
        result = registry_detail::ResultJson<Result>(
            std::apply([&](auto&... a) -> Result { return std::invoke(fn, self, a...); }, values));
      }
      return true;
    };
    info_->methods.push_back(std::move(m));
    return *this;
  }

  // Inherits the fields and methods of a registered base type.
  template <class B>
  ComponentTypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base class of the type");
    info_->base = ComponentRegistry::Get().Find(std::type_index(typeid(B)));
    if (!info_->base) {
      LogError("base type of " + info_->name + " is not registered yet: register " +
               codec::TypeName(typeid(B)) + " first");
    }
    return *this;
  }

 private:
  ComponentTypeInfo* info_;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  ComponentTypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  return ComponentTypeBuilder<T>(info);
}

}  // namespace engine
