// DeviceSettingsManager: the device-tier ad policy. Before the mediation SDK starts it reads the
// policy (the AdsSettings template file, or the JSON text in deviceSettingsJson), matches the
// device's Android version, memory, graphics memory and battery against each entry's
// thresholds, and writes the AdConstants ad switches for an ordinary, low-end or limit-ads
// device. It logs one summary of the result.
//
// Policy text that cannot be read (malformed, a field of the wrong type, an unknown enumeration
// member, a missing block or hardware record) is logged and leaves every switch at its default.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"

namespace woodyard {

enum class DeviceType { Android = 0, Ios = 1 };
enum class AndroidOS {
  Any = 0,
  Android_5_0,
  Android_5_1,
  Android_6_0,
  Android_7_0,
  Android_7_1,
  Android_8_0,
  Android_8_1,
  Android_9_0,
  Android_10,
  Android_11,
  Android_12,
};
enum class IOSOS { Any = 0, IOS_11, IOS_12, IOS_13, IOS_14, IOS_15, IOS_16 };

struct DeviceLowMemorySettings {
  bool lowEndDevice = false;
  bool limitAds = false;
};

struct DeviceHardwareSettings {
  int threshold_SystemMemory = 2048;
  DeviceLowMemorySettings onLowMemorySettings;
  int threshold_GraphicsMemory = 512;
  DeviceLowMemorySettings onlowGraphicsMemorySettings;
  int threshold_BatteryLevel = 0;
  DeviceLowMemorySettings onLowBatterySettings;
};

struct AndroidDevice {
  AndroidOS os = AndroidOS::Any;
  DeviceHardwareSettings deviceHardware;
};
struct IOSDevice {
  IOSOS os = IOSOS::Any;
  DeviceHardwareSettings deviceHardware;
};

// Keys missing from a block keep these values: every format on, as AdConstants starts.
struct AdsControl {
  int AdDelay = 1;
  int firstAppOpenAdSession = 2;
  bool showAppOpenAfterEveryAd = false;
  bool banner = true, adaptiveBanner = true, native = true, staticAd = true, interstitialAd = true,
       RewardedAd = true, RewardedInterstitialAd = true, ApplovinAppOpenAd = true,
       AdmobAppOpenAd = true;
};

struct DeviceSettings {
  DeviceType platform = DeviceType::Android;
  std::vector<AndroidDevice> androidSettings;
  std::vector<IOSDevice> iosSettings;
  AdsControl allDevicesSettings, lowEndDeviceSettings, limitadsettings, lowMemorySettings;
};

struct AdsSettings {
  DeviceSettings deviceSettings;
  std::vector<std::string> lowEndDevices;  // LowEndDevicesRoot.Devices
};

// Reads the policy's JSON form. `entryBattery`: each entry's own threshold_BatteryLevel (20 when
// absent) replaces the one inside deviceHardware, as the policy text says. False, with `error`
// set, when the text is not a whole policy; `out` is then unspecified.
bool ReadDeviceSettingsJson(std::string_view text, DeviceSettings& out, std::string& error);
// The record form the template carries: enumerations as numbers, no entry-level battery.
nlohmann::json WriteDeviceSettingsRecord(const DeviceSettings& settings);
// A low-end model list ({"Devices": [...]}); false when unreadable.
bool ReadLowEndDevices(std::string_view text, std::vector<std::string>& out);
const char* GetAndroidOSName(AndroidOS os);
const char* AndroidOSMemberName(AndroidOS os);

class DeviceSettingsManager : public engine::Component {
 public:
  // The template: a policy file under assets/ in record form, with an optional "lowEndDevices".
  std::string _adsSettingsPrefab = "ads/ads_settings.json";
  std::string deviceSettingsJson;

  std::optional<AdsSettings> _adsSettings;
  AndroidDevice currentAndroidDevice;
  IOSDevice currentIosDevice;
  std::vector<std::string> lowendDevices{"Vivo 2007", "OPPO CPH1853"};
  bool showProperity = false;
  bool lowEndDeviceSettings = false, LimitAdsDeviceSettings = false, LowMemoryAdsSettings = false,
       ShowBanner = false, ShowNativeBanner = false, ShowStatic = false, ShowInterstitial = false,
       ShowRewarded = false, ShowRewardedInterstitial = false, showAppOpenAd = false;

  void ApplyDeviceSettings();
  void CheckDevice();
  void SetAdsControl(const DeviceLowMemorySettings& lowmemorySettings);
  void GetJsonText(const std::string& json);
  void ApplyDeviceModelSettings(const std::string& json);
  void ApplyLowMemorySettings();

 private:
  void ApplyAllAdsSettings();
  void ShowReadOnlyProperties();
  bool TestEntry(const AndroidDevice& entry, const std::string& name);
  AdsSettings LoadTemplate() const;
};

}  // namespace woodyard
