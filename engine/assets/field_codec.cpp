// Field codecs: the non-template codecs and the helpers the templates share.
#include "engine/assets/field_codec.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/assets/component_registry.h"

namespace engine {
namespace codec {

// Turns JSON values into engine field values and back, and turns event bindings into callable
// functions. The Load functions check the shape through shared number helpers, fill a local and
// assign the output only once everything has passed, so a failed load leaves the field as it was.
// References and bindings go through the LoadContext to find live objects, then through the
// component registry for types and methods. Error texts carry the place of the fault first, so
// callers can put their own position in front.
std::string Describe(const Json& value) {
  std::string text = value.dump();
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

bool ToInt64(const Json& value, int64_t& out, std::string& error) {
  // Unsigned values are tested first because nlohmann's is_number_integer is also true for them,
  // and a value above the int64_t maximum would otherwise be converted without a range check.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      error = "integer " + value.dump() + " is out of range";
      return false;
    }
    out = static_cast<int64_t>(value.get<uint64_t>());
    return true;
  }
  if (value.is_number_integer()) {
    out = value.get<int64_t>();
    return true;
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    // Whole floats count as integers: 3.0 loads as 3, while 3.5 falls through to the error. The
    // 9.0e18 limit lies just under the int64_t maximum of about 9.22e18, which keeps the cast
    // defined, and it also turns infinity away; NaN fails the equality test.
    if (std::trunc(d) == d && std::fabs(d) < 9.0e18) {
      out = static_cast<int64_t>(d);
      return true;
    }
  }
  error = "expected an integer, got " + Describe(value);
  return false;
}

bool ToUInt64(const Json& value, uint64_t& out, std::string& error) {
  if (value.is_number_unsigned()) {
    out = value.get<uint64_t>();
    return true;
  }
  // Negative integers and floats end up here, so 4.0 is accepted as 4 and -1 is refused below.
  int64_t v = 0;
  if (!ToInt64(value, v, error)) return false;
  if (v < 0) {
    error = "expected an integer of 0 or more, got " + value.dump();
    return false;
  }
  out = static_cast<uint64_t>(v);
  return true;
}

bool ToFloats(const Json& value, float* out, size_t count, std::string& error) {
  if (!value.is_array() || value.size() != count) {
    error = "expected a list of " + std::to_string(count) + " numbers, got " + Describe(value);
    return false;
  }
  // Elements are written as they are read, so out may be half filled on failure. Callers pass a
  // local array and copy it only on success.
  for (size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) {
      error = "[" + std::to_string(i) + "]: expected a number, got " + Describe(value[i]);
      return false;
    }
    out[i] = value[i].get<float>();
  }
  return true;
}

std::string TypeName(std::type_index type) {
  // Registered names come first so that messages use the names found in scene files; the C++ name
  // is the last resort.
  if (const ComponentTypeInfo* c = ComponentRegistry::Get().Find(type)) return c->name;
  if (const StructTypeInfo* s = StructRegistry::Get().Find(type)) return s->name;
  if (const EnumInfo* e = EnumRegistry::Get().Find(type)) return e->name;
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer that the caller owns, hence the deleter std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

Json RefJson(const GameObject* object) {
  // A destroyed target reads as null, the same as an empty handle, and null loads back as a
  // cleared reference.
  if (!object || !object->IsAlive()) return nullptr;
  return Json{{"ref", object->Path()}};
}

Json RefJson(const Component* component) {
  if (!component || !component->IsAlive()) return nullptr;
  Json out{{"ref", component->gameObject().Path()}};
  if (const ComponentTypeInfo* t = ComponentRegistry::Get().FindFor(*component)) {
    out["component"] = t->name;
  }
  return out;
}

bool LoadEventBindings(const Json& value, LoadContext& context,
                       std::vector<std::function<void()>>& calls, std::string& error) {
  // Null counts as an empty list: no calls are produced, and the event codec then clears the
  // existing bindings.
  if (value.is_null()) return true;
  if (!value.is_array()) {
    error = "expected a list of bindings {ref, component, method, args}, got " + Describe(value);
    return false;
  }
  const ComponentRegistry& registry = ComponentRegistry::Get();
  for (size_t i = 0; i < value.size(); ++i) {
    const std::string at = "[" + std::to_string(i) + "]";
    const Json& b = value[i];
    if (!b.is_object()) {
      error = at + ": expected a binding object, got " + Describe(b);
      return false;
    }
    // ResolveRef rejects keys other than ref and component, so only those are copied over. A
    // component of "GameObject" is dropped, which makes the binding target the object itself, as
    // if no component had been named.
    Json target = Json::object();
    for (auto it = b.begin(); it != b.end(); ++it) {
      const std::string& k = it.key();
      if (k == "ref" || (k == "component" && it.value() != "GameObject")) {
        target[k] = it.value();
      } else if (k != "method" && k != "args" && k != "component") {
        error = at + ": unexpected key '" + k + "' (keys: ref, component, method, args)";
        return false;
      }
    }
    auto m = b.find("method");
    if (m == b.end() || !m->is_string()) {
      error = at + ".method: expected a method name";
      return false;
    }
    const std::string& method = m->get_ref<const std::string&>();
    const Json args = b.value("args", Json::array());

    GameObject* object = nullptr;
    Component* component = nullptr;
    std::string inner;
    if (!context.ResolveRef(target, object, component, inner)) {
      error = NestError(at, inner);
      return false;
    }
    std::function<void()> call;
    if (!component) {
      // Without a component the binding targets the object itself; SetActive is its one method.
      if (method != "SetActive") {
        error = at + ".method: objects offer only SetActive; name a component for '" + method + "'";
        return false;
      }
      if (!args.is_array() || args.size() != 1 || !args[0].is_boolean()) {
        error = at + ".args: SetActive takes one bool";
        return false;
      }
      // The argument is checked and copied at load time, so a bad binding is reported then and not
      // when the event fires. The Ref is looked up again on each call.
      Ref<GameObject> targetObject(object);
      bool active = args[0].get<bool>();
      calls.push_back([targetObject, active] {
        if (GameObject* o = targetObject.get()) o->SetActive(active);
      });
      continue;
    }
    // Indexing the const object is valid here: a non-null component means ResolveRef found a
    // "component" key holding a registered type name.
    const ComponentTypeInfo* type = registry.Find(b["component"].get<std::string>());
    const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
    if (!info) {
      // The named type may be a base of the component actually found, so a method registered only
      // on the concrete type is still looked up there.
      if (const ComponentTypeInfo* actual = registry.FindFor(*component)) {
        info = actual->FindMethod(method);
      }
    }
    if (!info) {
      error = at + ".method: unknown method '" + method + "' on " +
              (type ? type->name : std::string("the component"));
      return false;
    }
    if (!info->bindIn(*component, args, context, call, inner)) {
      // An argument error already starts with its own place and is joined with a dot, giving
      // "[0].args[1]..."; other reasons follow a colon.
      error = inner.starts_with("args[") ? at + "." + inner : at + ": " + inner;
      return false;
    }
    Ref<Component> targetComponent(component);
    calls.push_back([targetComponent, call = std::move(call)] {
      if (targetComponent) call();
    });
  }
  return true;
}

}  // namespace codec

bool FieldCodec<Vec2>::Load(Vec2& out, const Json& value, LoadContext&, std::string& error) {
  float v[2];
  if (!codec::ToFloats(value, v, 2, error)) return false;
  out = {v[0], v[1]};
  return true;
}
Json FieldCodec<Vec2>::Read(const Vec2& v) {
  return Json::array({v.x, v.y});
}

bool FieldCodec<Vec3>::Load(Vec3& out, const Json& value, LoadContext&, std::string& error) {
  float v[3];
  if (!codec::ToFloats(value, v, 3, error)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}
Json FieldCodec<Vec3>::Read(const Vec3& v) {
  return Json::array({v.x, v.y, v.z});
}

bool FieldCodec<Quat>::Load(Quat& out, const Json& value, LoadContext&, std::string& error) {
  float v[3];
  // The generic number-list message is replaced by one that says the three numbers are angles in
  // degrees.
  if (!codec::ToFloats(value, v, 3, error)) {
    error = "expected Euler angles [x, y, z] in degrees, got " + codec::Describe(value);
    return false;
  }
  out = Quat::Euler(v[0], v[1], v[2]);
  return true;
}
Json FieldCodec<Quat>::Read(const Quat& q) {
  Vec3 e = q.EulerAngles();
  return Json::array({e.x, e.y, e.z});
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool FieldCodec<Color>::Load(Color& out, const Json& value, LoadContext&, std::string& error) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1, so the six-digit form is opaque. "#FF8000" gives 1, 128/255 (about
      // 0.502), 0 and alpha 1.
      float ch[4] = {1, 1, 1, 1};
      bool ok = true;
      // Each pass reads the two digits after position i. The accepted lengths of 7 and 9 make i +
      // 2 the last valid index on the final pass.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]);
        int lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
      }
    }
    error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + codec::Describe(value);
    return false;
  }
  float v[4] = {1, 1, 1, 1};
  size_t n = value.is_array() ? value.size() : 0;
  std::string inner;
  // The length test runs first, so ToFloats never writes past the four slots. With three numbers,
  // v[3] keeps its default alpha of 1.
  if ((n != 3 && n != 4) || !codec::ToFloats(value, v, n, inner)) {
    error = "expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\", got " +
            codec::Describe(value);
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}
Json FieldCodec<Color>::Read(const Color& c) {
  return Json::array({c.r, c.g, c.b, c.a});
}

bool FieldCodec<LayerMask>::Load(LayerMask& out, const Json& value, LoadContext&,
                                 std::string& error) {
  if (value.is_number()) {
    uint64_t bits = 0;
    if (!codec::ToUInt64(value, bits, error)) return false;
    if (bits > 0xFFFFFFFFull) {
      error = "layer mask " + value.dump() + " is out of range";
      return false;
    }
    out = LayerMask(static_cast<uint32_t>(bits));
    return true;
  }
  // A single name is treated as a list of one, so "Water" and ["Water"] load alike.
  Json names = value.is_string() ? Json::array({value}) : value;
  if (!names.is_array()) {
    error = "expected a list of layer names or a number, got " + codec::Describe(value);
    return false;
  }
  LayerMask mask;
  for (size_t i = 0; i < names.size(); ++i) {
    // An entry that is not a string becomes -1 and shares the unknown-layer error. The check below
    // must come before the shift, since shifting by a negative count is undefined.
    int layer = names[i].is_string() ? Layers::NameToLayer(names[i].get<std::string>()) : -1;
    if (layer < 0) {
      error = "[" + std::to_string(i) + "]: unknown layer " + codec::Describe(names[i]);
      return false;
    }
    mask.value |= 1u << layer;
  }
  out = mask;
  return true;
}
Json FieldCodec<LayerMask>::Read(const LayerMask& mask) {
  Json names = Json::array();
  // An empty mask gives an empty list, which loads back as 0. Meeting one unnamed layer discards
  // the names gathered so far and returns the whole mask as a number.
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    if (!mask.Contains(layer)) continue;
    std::string n = Layers::LayerToName(layer);
    if (n.empty()) return mask.value;  // an unnamed layer: only the number says it all
    names.push_back(n);
  }
  return names;
}

bool FieldCodec<TransformRef>::Load(TransformRef& out, const Json& value, LoadContext& context,
                                    std::string& error) {
  Ref<GameObject> object;
  // Delegating to the Ref<GameObject> codec gives the same JSON form and the same errors; null
  // arrives here as an empty handle.
  if (!FieldCodec<Ref<GameObject>>::Load(object, value, context, error)) return false;
  out = TransformRef(object.get());
  return true;
}
Json FieldCodec<TransformRef>::Read(const TransformRef& value) {
  return codec::RefJson(value.gameObject());
}

}  // namespace engine
