// DeviceInfo: what the game reads about the phone it runs on (OS text, model, memory, battery,
// identifier, refresh rate). Values come from a device profile file (assets/sdk/device.json by
// default) and can be set from tests; non-display reads return copies and are safe from any thread.
//
// The display (size, safe area, dpi) is the UI layer's Screen: a profile's "display" values are
// pushed into Screen when the profile is set, and DeviceInfo's display getters read Screen, so
// the window size the desktop client sets later wins. Setting a profile whose display values are
// unchanged leaves Screen alone.
//
// Profile file: one JSON object, every key optional (missing keys keep the built-in defaults):
//   { "operatingSystem": "Android OS 13 / API-33", "deviceModel": "Google Pixel 6",
//     "deviceName": "Pixel 6", "deviceUniqueIdentifier": "...", "graphicsDeviceName": "...",
//     "systemMemorySize": 7680, "graphicsMemorySize": 2048, "processorCount": 8,
//     "batteryLevel": 0.8, "refreshRate": 60,
//     "screenWidth": 1080, "screenHeight": 1920, "dpi": 420, "safeArea": [x, y, width, height],
//     "reachability": "ViaLocalArea", "hasVibrator": true }
// "reachability" and "hasVibrator" are applied to Network and Vibration.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/assets_location.h"
#include "engine/core/rect.h"
#include "engine/core/screen.h"

namespace engine {

// What a profile says of the display; applied to Screen.
struct DisplayProfile {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  Rect safeArea{0, 0, static_cast<float>(Screen::kDefaultWidth),
                static_cast<float>(Screen::kDefaultHeight)};  // pixels, origin bottom-left
  constexpr bool operator==(const DisplayProfile&) const = default;
};

struct DeviceProfile {
  std::string operatingSystem = "Android OS 13 / API-33";
  std::string deviceModel = "Google Pixel 6";
  std::string deviceName = "Pixel 6";
  std::string deviceUniqueIdentifier = "0f4e2a6c9b1d47e8a3c5f7092b6d8e14";
  std::string graphicsDeviceName = "Mali-G78";
  int systemMemorySize = 7680;    // MB
  int graphicsMemorySize = 2048;  // MB
  int processorCount = 8;
  float batteryLevel = -1;  // 0..1, -1 when unknown
  float refreshRate = 60;   // Hz
  DisplayProfile display;
};

class DeviceInfo {
 public:
  static DeviceProfile Get();
  static void Set(const DeviceProfile& profile);
  // Changes a few values in place: DeviceInfo::Modify([](DeviceProfile& p) { p.dpi = 320; });
  static void Modify(const std::function<void(DeviceProfile&)>& change);
  // Built-in defaults.
  static void Reset();

  // A profile that cannot be read or parsed is logged and leaves the built-in defaults; a key
  // with a bad value is logged and keeps its default. False when the file as a whole failed.
  static bool LoadProfile(const std::filesystem::path& file);
  // <assets>/sdk/device.json
  static bool LoadDefaultProfile(const std::filesystem::path& assetsDir = FindAssetsDir());
  static bool ApplyJson(const nlohmann::json& profile, const std::string& source);

  static std::string operatingSystem() { return Get().operatingSystem; }
  static std::string deviceModel() { return Get().deviceModel; }
  static std::string deviceName() { return Get().deviceName; }
  static std::string deviceUniqueIdentifier() { return Get().deviceUniqueIdentifier; }
  static std::string graphicsDeviceName() { return Get().graphicsDeviceName; }
  static int systemMemorySize() { return Get().systemMemorySize; }
  static int graphicsMemorySize() { return Get().graphicsMemorySize; }
  static int processorCount() { return Get().processorCount; }
  static float batteryLevel() { return Get().batteryLevel; }
  // Clamped to 0..1; any negative value means unknown (-1).
  static void SetBatteryLevel(float level);
  static float refreshRate() { return Get().refreshRate; }
  // The display, live from Screen (main thread).
  static int screenWidth() { return Screen::width(); }
  static int screenHeight() { return Screen::height(); }
  static float dpi() { return Screen::dpi(); }
  // Android's density scale: 1 at 160 dpi.
  static float density() { return Screen::dpi() / 160.0f; }
  static Rect safeArea() { return Screen::safeArea(); }
};

}  // namespace engine
