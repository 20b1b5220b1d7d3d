// StoredValue constructors, kind names and the JSON conversions used by raw reads and writes.
#include "engine/storage/stored_value.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

constexpr const char* kTypeMember = "$type";

// Takes the "$type" member out of a record object; false if it is there but not a string.
bool TakeTypeName(nlohmann::json& object, std::string& type, std::string* error) {
  auto it = object.find(kTypeMember);
  // A missing member is not an error: `type` keeps the caller's empty string, which stands for an
  // untyped record.
  if (it == object.end()) return true;
  if (!it->is_string()) {
    if (error) *error = "\"$type\" is not a string";
    return false;
  }
  type = it->get<std::string>();
  // The name is copied out first because erasing invalidates the iterator. Afterwards it lives in
  // StoredValue::type alone and is not repeated in the dumped text.
  object.erase(it);
  return true;
}

}  // namespace

const char* ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Int:
      return "int";
    case ValueKind::Float:
      return "float";
    case ValueKind::String:
      return "string";
    case ValueKind::Bool:
      return "bool";
    case ValueKind::Record:
      return "record";
    case ValueKind::List:
      return "list";
  }
  return "int";
}

// Compares against ValueKindName, so reading and writing share one spelling. The match is exact:
// "int" parses, "Int" gives nullopt. A new kind has to be added to this list as well as to the
// switches.
std::optional<ValueKind> ParseValueKind(std::string_view name) {
  for (ValueKind kind : {ValueKind::Int, ValueKind::Float, ValueKind::String, ValueKind::Bool,
                         ValueKind::Record, ValueKind::List}) {
    if (name == ValueKindName(kind)) return kind;
  }
  return std::nullopt;
}

std::string DescribeKind(ValueKind kind, std::string_view type) {
  switch (kind) {
    case ValueKind::Int:
      return "an int";
    case ValueKind::Float:
      return "a float";
    case ValueKind::String:
      return "a string";
    case ValueKind::Bool:
      return "a bool";
    case ValueKind::Record:
      return type.empty() ? "a record with no type name"
                          : "a record of type '" + std::string(type) + "'";
    case ValueKind::List:
      return type.empty() ? "a list of untyped records"
                          : "a list of '" + std::string(type) + "' records";
  }
  return "a value";
}

StoredValue StoredValue::Int(std::int64_t value) {
  StoredValue v;
  v.kind = ValueKind::Int;
  v.integer = value;
  return v;
}

StoredValue StoredValue::Float(float value) {
  double stored = value;
  char buffer[64];
  // One byte is held back for the terminator: to_chars does not write one, and strtod needs it.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
  if (ec == std::errc()) {
    *end = '\0';
    double shortest = std::strtod(buffer, nullptr);
    // Rounding the decimal twice (to double, then to float) may in rare cases land on the
    // neighbouring float; the plain widening is exact, so fall back to it then.
    if (static_cast<float>(shortest) == value) stored = shortest;
  }
  return Real(stored);
}

StoredValue StoredValue::Real(double value) {
  StoredValue v;
  v.kind = ValueKind::Float;
  v.real = value;
  return v;
}

StoredValue StoredValue::Bool(bool value) {
  StoredValue v;
  v.kind = ValueKind::Bool;
  // Shares the integer field with Int; the kind alone tells a stored true from a stored 1.
  v.integer = value ? 1 : 0;
  return v;
}

StoredValue StoredValue::String(std::string value) {
  StoredValue v;
  v.kind = ValueKind::String;
  v.text = std::move(value);
  return v;
}

// The text is taken unparsed, here and in List. Malformed JSON therefore goes unnoticed until
// StoredValueToJson reads it.
StoredValue StoredValue::Record(std::string type, std::string json) {
  StoredValue v;
  v.kind = ValueKind::Record;
  v.type = std::move(type);
  v.text = std::move(json);
  return v;
}

StoredValue StoredValue::List(std::string type, std::string json) {
  StoredValue v;
  v.kind = ValueKind::List;
  v.type = std::move(type);
  v.text = std::move(json);
  return v;
}

// A record's or list's type name is not put back into the result, so a caller that needs it must
// take it from `value.type`.
std::optional<nlohmann::json> StoredValueToJson(const StoredValue& value, std::string* error) {
  switch (value.kind) {
    case ValueKind::Int:
      return nlohmann::json(value.integer);
    case ValueKind::Float:
      return nlohmann::json(value.real);
    case ValueKind::Bool:
      return nlohmann::json(value.integer != 0);
    case ValueKind::String:
      return nlohmann::json(value.text);
    case ValueKind::Record:
    case ValueKind::List: {
      // The last argument turns parse exceptions off; bad text comes back as a discarded value,
      // tested next.
      nlohmann::json parsed = nlohmann::json::parse(value.text, nullptr, false);
      if (parsed.is_discarded()) {
        if (error) *error = "its JSON text does not parse";
        return std::nullopt;
      }
      if (value.kind == ValueKind::List && !parsed.is_array()) {
        if (error) *error = "its JSON text is not an array";
        return std::nullopt;
      }
      return parsed;
    }
  }
  return std::nullopt;
}

std::optional<StoredValue> StoredValueFromJson(const nlohmann::json& json, std::string* error) {
  switch (json.type()) {
    case nlohmann::json::value_t::number_integer:
      return StoredValue::Int(json.get<std::int64_t>());
    // The JSON parser gives non-negative integers this type, so a plain 42 arrives here and not in
    // the case above. 9223372036854775807 is still accepted; one more is refused, as the cast to
    // int64 would change its value.
    case nlohmann::json::value_t::number_unsigned: {
      auto value = json.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        if (error) *error = "integer is out of range";
        return std::nullopt;
      }
      return StoredValue::Int(static_cast<std::int64_t>(value));
    }
    case nlohmann::json::value_t::number_float:
      // Real and not Float: the number is already a double, and narrowing it to float would lose
      // digits.
      return StoredValue::Real(json.get<double>());
    case nlohmann::json::value_t::boolean:
      return StoredValue::Bool(json.get<bool>());
    case nlohmann::json::value_t::string:
      return StoredValue::String(json.get<std::string>());
    case nlohmann::json::value_t::object: {
      // Works on a copy, since taking "$type" out changes the object and the caller's value is
      // const.
      nlohmann::json record = json;
      std::string type;
      if (!TakeTypeName(record, type, error)) return std::nullopt;
      return StoredValue::Record(std::move(type), record.dump());
    }
    case nlohmann::json::value_t::array: {
      nlohmann::json list = json;
      // Unset means that no element has been seen yet, while an empty string means that an untyped
      // one has. That difference makes a typed element next to an untyped one an error in either
      // order. Elements that are not objects count as untyped, so [1, 2] becomes a list with an
      // empty type name.
      std::optional<std::string> listType;
      for (auto& element : list) {
        std::string type;
        if (element.is_object() && !TakeTypeName(element, type, error)) return std::nullopt;
        if (listType && *listType != type) {
          if (error) *error = "list elements disagree on \"$type\"";
          return std::nullopt;
        }
        listType = type;
      }
      // An empty array has no element to name its type and is stored as "[]" with an empty type
      // name.
      return StoredValue::List(listType.value_or(""), list.dump());
    }
    default:
      if (error) *error = std::string("a JSON ") + json.type_name() + " cannot be stored";
      return std::nullopt;
  }
}

}  // namespace engine
