// SaveFile: the typed save file in "<data folder>/save.db": ints, bools, floats, strings,
// records and lists of records by key. Process-wide and static:
//
//   engine::SaveFile::Save(prefix + "Cash", cash);
//   int cash = engine::SaveFile::Load(prefix + "Cash", 60);
//
// A record is any type with nlohmann-json to_json / from_json (found by ADL) and a type name,
// given either as a member `static constexpr const char* kSaveTypeName = "Crate";` or by
// specialising engine::SaveRecord<T> with a `kTypeName`. It is stored as JSON text with that
// name, so a value saved as one type never loads as another.
//
// Load returns the default, with one log line naming the key, when the key holds another kind
// or type, or JSON that does not parse or convert. Every Save commits at once and returns true
// once it has, unless batching is on: then the saves are held in one transaction until Commit
// (the game commits once a frame, so a kill never leaves half of a frame's saves).
#pragma once

#include <concepts>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/json_writer.h"

namespace engine {

// Specialise for record types that cannot carry a kSaveTypeName member.
template <typename T>
struct SaveRecord {};

template <typename T>
requires requires {
  { T::kSaveTypeName } -> std::convertible_to<std::string_view>;
}
struct SaveRecord<T> {
  static constexpr std::string_view kTypeName = T::kSaveTypeName;
};

template <typename T>
concept HasSaveTypeName = requires {
  { SaveRecord<T>::kTypeName } -> std::convertible_to<std::string_view>;
};

template <typename T>
concept SaveRecordType = HasSaveTypeName<T> && std::is_constructible_v<nlohmann::json, const T&>;

class SaveFile {
 public:
  static constexpr const char* kFileName = "save.db";

  // Opens (or creates) the save file in `dataDir`, replacing an open one. False if no file could
  // be opened; the save file then behaves as closed (loads give defaults, saves are dropped).
  static bool Open(const std::filesystem::path& dataDir);
  static void Close();
  static bool IsOpen();

  // Batching: while on, saves join one transaction that Commit (or Close, or turning batching
  // off) makes durable; loads see the held saves. A kill loses the held saves only.
  static void SetBatching(bool on);
  // False when the commit failed or a save of the batch did (each logged).
  static bool Commit();
  static bool HasUncommitted();
  // Saves wait for Commit (another store that must not run ahead of this file waits with them).
  static bool IsBatching();

  static bool KeyExists(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();

  static bool Save(std::string_view key, int value);
  static bool Save(std::string_view key, bool value);
  static bool Save(std::string_view key, float value);
  static bool Save(std::string_view key, const std::string& value);
  static bool Save(std::string_view key, const char* value) {
    return Save(key, std::string(value));
  }

  template <SaveRecordType T>
  static bool Save(std::string_view key, const T& value) {
    return SaveJson(key, false, SaveRecord<T>::kTypeName, [&] { return nlohmann::json(value); });
  }
  template <SaveRecordType T>
  static bool Save(std::string_view key, const std::vector<T>& values) {
    return SaveJson(key, true, SaveRecord<T>::kTypeName, [&] { return nlohmann::json(values); });
  }

  // A record given as JSON text already, stored as Save(key, record) of type `typeName` would
  // store it; nothing is copied on the way, so a save from a reused JsonWriter does not
  // allocate. The text must be one JSON object: it is not parsed here.
  static bool SaveRecordJson(std::string_view key, std::string_view typeName,
                             std::string_view json);
  // As above; refused, with a log line, when the writer met a string that is not valid UTF-8.
  static bool SaveRecordJson(std::string_view key, std::string_view typeName,
                             const JsonWriter& json);

  static int Load(std::string_view key, int defaultValue);
  static bool Load(std::string_view key, bool defaultValue);
  static float Load(std::string_view key, float defaultValue);
  static std::string Load(std::string_view key, const std::string& defaultValue);
  static std::string Load(std::string_view key, const char* defaultValue) {
    return Load(key, std::string(defaultValue));
  }

  template <SaveRecordType T>
  static T Load(std::string_view key, const T& defaultValue) {
    std::optional<nlohmann::json> json = LoadJson(key, false, SaveRecord<T>::kTypeName);
    if (!json) return defaultValue;
    try {
      return json->template get<T>();
    } catch (const std::exception& e) {
      ReportUnconvertible(key, SaveRecord<T>::kTypeName, e.what());
      return defaultValue;
    }
  }
  template <SaveRecordType T>
  static std::vector<T> Load(std::string_view key, const std::vector<T>& defaultValue) {
    std::optional<nlohmann::json> json = LoadJson(key, true, SaveRecord<T>::kTypeName);
    if (!json) return defaultValue;
    try {
      return json->template get<std::vector<T>>();
    } catch (const std::exception& e) {
      ReportUnconvertible(key, SaveRecord<T>::kTypeName, e.what());
      return defaultValue;
    }
  }

  // For tools (the scenario runner): the stored value as JSON (number, bool, string, the record's
  // object, the list's array); nullopt if absent or unreadable.
  static std::optional<nlohmann::json> RawValue(std::string_view key);
  // Writes a JSON value with the kind its type implies: integer (within int range) → int,
  // float, bool, string, object → record (type name from an optional "$type" member), array →
  // list (type name from its elements' "$type"). False, with a log line, if refused.
  static bool SaveRaw(std::string_view key, const nlohmann::json& value);

 private:
  // The record's JSON is built inside so that a throwing to_json is caught in the storage layer.
  template <typename Fn>
  static bool SaveJson(std::string_view key, bool list, std::string_view type, Fn&& toJson) {
    std::string text;
    try {
      text = toJson().dump();
    } catch (const std::exception& e) {
      ReportUnconvertible(key, type, e.what());
      return false;
    }
    return SaveText(key, list, type, std::move(text));
  }
  static bool SaveText(std::string_view key, bool list, std::string_view type, std::string text);
  static std::optional<nlohmann::json> LoadJson(std::string_view key, bool list,
                                                std::string_view type);
  static void ReportUnconvertible(std::string_view key, std::string_view type, const char* what);
};

}  // namespace engine
