// StoredValue: one value of the storage layer as it sits in a row (kind, record type name,
// payload), and its conversion to and from JSON for tools that read the stores raw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

enum class ValueKind { Int, Float, String, Bool, Record, List };

// The names written to the "kind" column; they are part of the file format.
const char* ValueKindName(ValueKind kind);
std::optional<ValueKind> ParseValueKind(std::string_view name);

// "an int", "a record of type 'Crate'", "a list of 'Crate' records": for log lines.
std::string DescribeKind(ValueKind kind, std::string_view type = {});

struct StoredValue {
  ValueKind kind = ValueKind::Int;
  std::string type;          // record type name (Record, List); may be empty
  std::int64_t integer = 0;  // Int, Bool (0 or 1)
  double real = 0.0;         // Float
  std::string text;          // String; JSON text for Record and List

  static StoredValue Int(std::int64_t value);
  // Stored as the double nearest the float's shortest decimal form, so that raw reads show
  // 0.1 rather than 0.100000001490116 while the float still reads back bit for bit.
  static StoredValue Float(float value);
  static StoredValue Real(double value);
  static StoredValue Bool(bool value);
  static StoredValue String(std::string value);
  static StoredValue Record(std::string type, std::string json);
  static StoredValue List(std::string type, std::string json);

  std::string Describe() const { return DescribeKind(kind, type); }
};

// The value as JSON (number, bool, string, or the parsed record / list). Record and list text
// that does not parse gives nullopt and `error` says why.
std::optional<nlohmann::json> StoredValueToJson(const StoredValue& value, std::string* error);

// Chooses the kind from the JSON type: integer, float, bool, string, object (record; type name
// from an optional "$type" member, which is not stored in the record), array (list; type name
// from the elements' "$type" members, which must agree). Null and unsigned integers beyond
// int64 are refused with `error` set.
std::optional<StoredValue> StoredValueFromJson(const nlohmann::json& json, std::string* error);

}  // namespace engine
