// Preferences: the player-preferences store (ints, floats and strings by key) in
// "<data folder>/prefs.db". Process-wide and static, like the game engine's player prefs:
//
//   engine::Preferences::Open(engine::DefaultDataDir());
//   if (engine::Preferences::GetInt("FirstTime", 0) == 0) engine::Preferences::SetInt("FirstTime",
//   1);
//
// Every write commits at once; the setters return true once it has. With no store open, reads give
// the default and writes are dropped. A key holding another kind of value reads as the default,
// with a log line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Preferences {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // Opens (or creates) the store in `dataDir`, replacing an open one. False if no store could be
  // opened; the store then behaves as closed.
  static bool Open(const std::filesystem::path& dataDir);
  static void Close();
  static bool IsOpen();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static bool SetInt(std::string_view key, int value);
  // Two ints in one commit: a kill keeps both or neither.
  static bool SetInts(std::string_view keyA, int a, std::string_view keyB, int b);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static bool SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  // Kept for the familiar call sites; every write has already been committed.
  static void Save() {}

  // For tools (the scenario runner): the value as a JSON number or string, nullopt if absent.
  static std::optional<nlohmann::json> RawValue(std::string_view key);
  // Integer (within int range), float or string; anything else is refused with a log line.
  static bool SetRaw(std::string_view key, const nlohmann::json& value);
};

}  // namespace engine
