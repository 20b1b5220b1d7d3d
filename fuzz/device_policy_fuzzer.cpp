// Fuzz target: the device-tier policy text. The input is read as the policy JSON and as a
// low-end model list; what reads is written back and read again, then checked against a device.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "services/ads/device_settings_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Logger::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  woodyard::DeviceSettings settings;
  std::string error;
  if (woodyard::ReadDeviceSettingsJson(text, settings, error)) {
    woodyard::DeviceSettings again;
    const std::string written = woodyard::WriteDeviceSettingsRecord(settings).dump();
    if (!woodyard::ReadDeviceSettingsJson(written, again, error)) __builtin_trap();
  }
  std::vector<std::string> models;
  (void)woodyard::ReadLowEndDevices(text, models);
  woodyard::DeviceSettingsManager manager;
  manager.deviceSettingsJson = std::string(text);
  manager._adsSettingsPrefab.clear();
  if (!manager.deviceSettingsJson.empty()) manager.ApplyDeviceSettings();
  return 0;
}
