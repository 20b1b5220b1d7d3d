// DeviceSettingsManager: policy reading, the device check and the switches it writes.
#include "services/ads/device_settings_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/assets_location.h"
#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "services/ads/ad_constants.h"

namespace woodyard {
namespace {

using Json = nlohmann::json;

// Thrown by the readers below and caught in ReadSettings, which turns it into the error text. One
// bad value therefore rejects the whole policy.
struct ReadError {
  std::string what;
};

// ReadEntries casts a name's position to AndroidOS, and AndroidOSMemberName indexes the table with
// the enum value, so the order must follow the enum. A new member also needs a case in
// GetAndroidOSName and a larger bound in AndroidOSMemberName.
constexpr const char* kAndroidMembers[] = {
    "Any",         "Android_5_0", "Android_5_1", "Android_6_0", "Android_7_0", "Android_7_1",
    "Android_8_0", "Android_8_1", "Android_9_0", "Android_10",  "Android_11",  "Android_12"};
constexpr const char* kIosMembers[] = {"Any",    "IOS_11", "IOS_12", "IOS_13",
                                       "IOS_14", "IOS_15", "IOS_16"};
constexpr const char* kDeviceTypes[] = {"Android", "Ios"};

// A member by name, or by its number as text or as a JSON number.
template <size_t N>
int ReadEnum(const Json& v, const char* const (&names)[N], const char* field) {
  // For the Android table, 3, "3" and "Android_6_0" all give 3, while 12 is refused because the
  // last index is 11. Names are matched with exact case.
  if (v.is_number_integer()) {
    const auto n = v.get<long long>();
    if (n >= 0 && n < static_cast<long long>(N)) return static_cast<int>(n);
  } else if (v.is_string()) {
    const std::string s = v.get<std::string>();
    for (size_t i = 0; i < N; ++i) {
      if (s == names[i]) return static_cast<int>(i);
    }
    int n = -1;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole text has to be used up, so "3x" is refused although from_chars reads a 3 from it.
    if (ec == std::errc() && ptr == s.data() + s.size() && n >= 0 && n < static_cast<int>(N))
      return n;
  }
  throw ReadError{std::string(field) + " names no member: " + v.dump()};
}

// For required keys. The result refers into o and is valid only as long as o is.
const Json& Member(const Json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end()) throw ReadError{std::string("missing ") + key};
  return *it;
}

// An absent key leaves out as it was, so the struct's own default stands. A present key must hold
// an integer: null, "5" and 5.0 all fail the read.
void ReadInt(const Json& o, const char* key, int& out) {
  auto it = o.find(key);
  if (it == o.end()) return;
  if (!it->is_number_integer()) throw ReadError{std::string(key) + " is not an integer"};
  // Read as 64 bits first, so 3000000000 is reported as out of range instead of being cut down to
  // a different int.
  const auto n = it->get<long long>();
  if (n < INT32_MIN || n > INT32_MAX) throw ReadError{std::string(key) + " is out of range"};
  out = static_cast<int>(n);
}

// Same rule as ReadInt: absent keeps the default, and 0 or 1 is not accepted in place of false or
// true.
void ReadBool(const Json& o, const char* key, bool& out) {
  auto it = o.find(key);
  if (it == o.end()) return;
  if (!it->is_boolean()) throw ReadError{std::string(key) + " is not a boolean"};
  out = it->get<bool>();
}

void RequireObject(const Json& v, const char* what) {
  if (!v.is_object()) throw ReadError{std::string(what) + " is not an object"};
}

// An absent verdict is one with both flags false; a present one must be an object.
DeviceLowMemorySettings ReadVerdict(const Json& hw, const char* key) {
  DeviceLowMemorySettings v;
  auto it = hw.find(key);
  // An explicit null counts as absent here, unlike in ReadInt and ReadBool, where it is an error.
  if (it == hw.end() || it->is_null()) return v;
  RequireObject(*it, key);
  ReadBool(*it, "lowEndDevice", v.lowEndDevice);
  ReadBool(*it, "limitAds", v.limitAds);
  return v;
}

// The object itself is required, but each field in it is optional and falls back to the default in
// DeviceHardwareSettings.
DeviceHardwareSettings ReadHardware(const Json& hw) {
  RequireObject(hw, "deviceHardware");
  DeviceHardwareSettings h;
  ReadInt(hw, "threshold_SystemMemory", h.threshold_SystemMemory);
  h.onLowMemorySettings = ReadVerdict(hw, "onLowMemorySettings");
  ReadInt(hw, "threshold_GraphicsMemory", h.threshold_GraphicsMemory);
  h.onlowGraphicsMemorySettings = ReadVerdict(hw, "onlowGraphicsMemorySettings");
  ReadInt(hw, "threshold_BatteryLevel", h.threshold_BatteryLevel);
  h.onLowBatterySettings = ReadVerdict(hw, "onLowBatterySettings");
  return h;
}

// The block must be present, yet it may be empty: {} gives the defaults of AdsControl. A misspelt
// key is therefore not reported; its switch just keeps the default.
AdsControl ReadControl(const Json& o, const char* key) {
  const Json& b = Member(o, key);
  RequireObject(b, key);
  AdsControl c;
  ReadInt(b, "AdDelay", c.AdDelay);
  ReadInt(b, "firstAppOpenAdSession", c.firstAppOpenAdSession);
  ReadBool(b, "showAppOpenAfterEveryAd", c.showAppOpenAfterEveryAd);
  ReadBool(b, "banner", c.banner);
  ReadBool(b, "adaptiveBanner", c.adaptiveBanner);
  ReadBool(b, "native", c.native);
  ReadBool(b, "staticAd", c.staticAd);
  ReadBool(b, "interstitialAd", c.interstitialAd);
  ReadBool(b, "RewardedAd", c.RewardedAd);
  ReadBool(b, "RewardedInterstitialAd", c.RewardedInterstitialAd);
  ReadBool(b, "ApplovinAppOpenAd", c.ApplovinAppOpenAd);
  ReadBool(b, "AdmobAppOpenAd", c.AdmobAppOpenAd);
  return c;
}

template <typename Entry, size_t N>
std::vector<Entry> ReadEntries(const Json& root, const char* key, const char* const (&names)[N],
                               bool entryBattery) {
  std::vector<Entry> out;
  auto it = root.find(key);
  // A missing or null list is a valid policy with no entries; a value of another type is an error.
  if (it == root.end() || it->is_null()) return out;
  if (!it->is_array()) throw ReadError{std::string(key) + " is not an array"};
  for (const Json& e : *it) {
    RequireObject(e, key);
    Entry entry;
    entry.os = static_cast<decltype(entry.os)>(ReadEnum(Member(e, "os"), names, "os"));
    entry.deviceHardware = ReadHardware(Member(e, "deviceHardware"));
    // In this form the battery threshold stands beside "os" in the entry and replaces the one
    // ReadHardware just took. With 15 in deviceHardware and none in the entry the result is 20;
    // with 30 in the entry it is 30.
    if (entryBattery) {
      int battery = 20;
      ReadInt(e, "threshold_BatteryLevel", battery);
      entry.deviceHardware.threshold_BatteryLevel = battery;
    }
    out.push_back(entry);
  }
  return out;
}

// Fills out as it goes, so after a failure out may hold part of the new policy. Callers have to
// use it only when this returns true, and error is set otherwise.
bool ReadSettings(const Json& root, DeviceSettings& out, bool entryBattery, std::string& error) {
  try {
    RequireObject(root, "the policy");
    out.platform =
        static_cast<DeviceType>(ReadEnum(Member(root, "platform"), kDeviceTypes, "platform"));
    out.androidSettings =
        ReadEntries<AndroidDevice>(root, "androidSettings", kAndroidMembers, entryBattery);
    out.iosSettings = ReadEntries<IOSDevice>(root, "iosSettings", kIosMembers, entryBattery);
    out.allDevicesSettings = ReadControl(root, "allDevicesSettings");
    out.lowEndDeviceSettings = ReadControl(root, "lowEndDeviceSettings");
    out.limitadsettings = ReadControl(root, "limitadsettings");
    out.lowMemorySettings = ReadControl(root, "lowMemorySettings");
    return true;
  } catch (const ReadError& e) {
    error = e.what;
  } catch (const Json::exception& e) {
    error = e.what();
  }
  return false;
}

// A list of pairs that each begin with a string becomes a JSON object, not an array. The keys must
// stay the same as those ReadVerdict looks up.
Json WriteVerdict(const DeviceLowMemorySettings& v) {
  return {{"lowEndDevice", v.lowEndDevice}, {"limitAds", v.limitAds}};
}

// The keys repeat those of ReadHardware. Because absent fields fall back silently there, a key
// renamed on one side only would lose its value without an error.
Json WriteHardware(const DeviceHardwareSettings& h) {
  Json o = Json::object();
  o["threshold_SystemMemory"] = h.threshold_SystemMemory;
  o["onLowMemorySettings"] = WriteVerdict(h.onLowMemorySettings);
  o["threshold_GraphicsMemory"] = h.threshold_GraphicsMemory;
  o["onlowGraphicsMemorySettings"] = WriteVerdict(h.onlowGraphicsMemorySettings);
  o["threshold_BatteryLevel"] = h.threshold_BatteryLevel;
  o["onLowBatterySettings"] = WriteVerdict(h.onLowBatterySettings);
  return o;
}

Json WriteControl(const AdsControl& c) {
  return {{"AdDelay", c.AdDelay},
          {"firstAppOpenAdSession", c.firstAppOpenAdSession},
          {"showAppOpenAfterEveryAd", c.showAppOpenAfterEveryAd},
          {"banner", c.banner},
          {"adaptiveBanner", c.adaptiveBanner},
          {"native", c.native},
          {"staticAd", c.staticAd},
          {"interstitialAd", c.interstitialAd},
          {"RewardedAd", c.RewardedAd},
          {"RewardedInterstitialAd", c.RewardedInterstitialAd},
          {"ApplovinAppOpenAd", c.ApplovinAppOpenAd},
          {"AdmobAppOpenAd", c.AdmobAppOpenAd}};
}

// Overwrites nine switches and the delay at once, so when blocks are applied in turn the last one
// wins completely. firstAppOpenAdSession and showAppOpenAfterEveryAd are not passed on here.
void ApplyBlock(const AdsControl& b) {
  AdConstants::showBannerAd = b.banner;
  AdConstants::showAdaptiveBannerAd = b.adaptiveBanner;
  AdConstants::showNativeBannerAd = b.native;
  AdConstants::showStaticAd = b.staticAd;
  AdConstants::showInterstitialAd = b.interstitialAd;
  AdConstants::showRewardedAd = b.RewardedAd;
  AdConstants::showRewardedInterstitialAd = b.RewardedInterstitialAd;
  AdConstants::showApplovinAppOpen = b.ApplovinAppOpenAd;
  AdConstants::showAdmobAppOpen = b.AdmobAppOpenAd;
  AdConstants::adDelay = b.AdDelay;
}

const char* TF(bool b) {
  return b ? "True" : "False";
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can have with non-ASCII text.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool ReadDeviceSettingsJson(std::string_view text, DeviceSettings& out, std::string& error) {
  // With exceptions off, malformed text gives a discarded value, which is tested before anything
  // reads from it.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "malformed JSON";
    return false;
  }
  return ReadSettings(root, out, true, error);
}

nlohmann::json WriteDeviceSettingsRecord(const DeviceSettings& s) {
  Json o = Json::object();
  // Enums are written as numbers, which ReadEnum accepts as well as names.
  o["platform"] = static_cast<int>(s.platform);
  Json android = Json::array(), ios = Json::array();
  for (const AndroidDevice& d : s.androidSettings)
    android.push_back(
        {{"os", static_cast<int>(d.os)}, {"deviceHardware", WriteHardware(d.deviceHardware)}});
  for (const IOSDevice& d : s.iosSettings)
    ios.push_back(
        {{"os", static_cast<int>(d.os)}, {"deviceHardware", WriteHardware(d.deviceHardware)}});
  o["androidSettings"] = android;
  o["iosSettings"] = ios;
  o["allDevicesSettings"] = WriteControl(s.allDevicesSettings);
  o["lowEndDeviceSettings"] = WriteControl(s.lowEndDeviceSettings);
  o["limitadsettings"] = WriteControl(s.limitadsettings);
  o["lowMemorySettings"] = WriteControl(s.lowMemorySettings);
  return o;
}

bool ReadLowEndDevices(std::string_view text, std::vector<std::string>& out) {
  Json root = Json::parse(text, nullptr, false);
  // Malformed text gives a discarded value, which is not an object, so this test covers it too.
  if (!root.is_object() || !root.contains("Devices") || !root["Devices"].is_array()) return false;
  // Built aside and moved over only when complete. One entry that is not a string, as in ["a", 1],
  // rejects the list and leaves out unchanged.
  std::vector<std::string> list;
  for (const Json& d : root["Devices"]) {
    if (!d.is_string()) return false;
    list.push_back(d.get<std::string>());
  }
  out = std::move(list);
  return true;
}

// CheckDevice searches for these texts inside the system's own name, so they must match its
// wording. Any gives an empty text, which marks it as having no version to look for.
const char* GetAndroidOSName(AndroidOS os) {
  switch (os) {
    case AndroidOS::Any:
      return "";
    case AndroidOS::Android_5_0:
      return "Android OS 5.0";
    case AndroidOS::Android_5_1:
      return "Android OS 5.1";
    case AndroidOS::Android_6_0:
      return "Android OS 6.0";
    case AndroidOS::Android_7_0:
      return "Android OS 7.0";
    case AndroidOS::Android_7_1:
      return "Android OS 7.1";
    case AndroidOS::Android_8_0:
      return "Android OS 8.0";
    case AndroidOS::Android_8_1:
      return "Android OS 8.1";
    case AndroidOS::Android_9_0:
      return "Android OS 9.0";
    case AndroidOS::Android_10:
      return "Android OS 10";
    case AndroidOS::Android_11:
      return "Android OS 11";
    case AndroidOS::Android_12:
      return "Android OS 12";
  }
  return "";
}

const char* AndroidOSMemberName(AndroidOS os) {
  const int i = static_cast<int>(os);
  // The bound is the length of kAndroidMembers; a value outside it is shown as "Any" instead of
  // reading past the table.
  return i >= 0 && i < 12 ? kAndroidMembers[i] : "Any";
}

AdsSettings DeviceSettingsManager::LoadTemplate() const {
  AdsSettings t;
  // No template configured is not an error: the defaults are returned without a warning.
  if (_adsSettingsPrefab.empty()) return t;
  const auto path = engine::FindAssetsDir() / _adsSettingsPrefab;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  Json root = Json::parse(text.str(), nullptr, false);
  std::string error;
  // The order matters: ReadSettings runs only on text that parsed. A file that did not open or
  // parse leaves error empty, and the warning then omits its bracketed part. The false means
  // battery thresholds are taken from deviceHardware.
  if (!in || root.is_discarded() || !ReadSettings(root, t.deviceSettings, false, error)) {
    engine::LogWarning("Ads settings template " + path.string() + " could not be read" +
                       (error.empty() ? std::string() : " (" + error + ")") +
                       "; the ad switches keep their defaults.");
    // A fresh object, not t, because ReadSettings may have filled t in part before it failed.
    return {};
  }
  // The value is turned back into text to reuse ReadLowEndDevices, so it must itself be an object
  // with a "Devices" array. An unreadable list is skipped without failing the template.
  if (root.contains("lowEndDevices"))
    ReadLowEndDevices(root["lowEndDevices"].dump(), t.lowEndDevices);
  return t;
}

void DeviceSettingsManager::ApplyDeviceSettings() {
  // Loaded first because it supplies the policy text when none is set, and its lowEndDevices stay
  // in place when the device settings are replaced below.
  _adsSettings = LoadTemplate();
  // The text is kept in the member, so a second call finds it filled and reads it instead of
  // writing the template out again.
  if (deviceSettingsJson.empty())
    deviceSettingsJson = WriteDeviceSettingsRecord(_adsSettings->deviceSettings).dump();
  DeviceSettings read;
  std::string error;
  if (!ReadDeviceSettingsJson(deviceSettingsJson, read, error)) {
    engine::LogWarning("Device settings could not be read (" + error +
                       "); the ad switches keep their defaults.");
    // Leaves before CheckDevice, so no ad switch has been touched.
    return;
  }
  _adsSettings->deviceSettings = std::move(read);
  CheckDevice();
}

// Runs all three hardware tests, and each one that trips applies its own verdict, so a later one
// can overwrite an earlier block. The comparisons include equality: a threshold of 2048 trips on a
// reported 2048. The result tells CheckDevice whether the Any entries are still needed.
bool DeviceSettingsManager::TestEntry(const AndroidDevice& entry, const std::string& name) {
  currentAndroidDevice = entry;
  const DeviceHardwareSettings& hw = entry.deviceHardware;
  const engine::DeviceProfile device = engine::DeviceInfo::Get();
  bool tripped = false;
  if (device.systemMemorySize <= hw.threshold_SystemMemory) {
    engine::Log("========== " + name + " Has low Ram than threshold =============");
    SetAdsControl(hw.onLowMemorySettings);
    tripped = true;
  }
  if (device.graphicsMemorySize <= hw.threshold_GraphicsMemory) {
    engine::Log("========== " + name + " Has low Graphics than threshold =============");
    SetAdsControl(hw.onlowGraphicsMemorySettings);
    tripped = true;
  }
  // A level the device does not report (-1) says nothing about the battery.
  if (device.batteryLevel >= 0.0f &&
      device.batteryLevel <= static_cast<float>(hw.threshold_BatteryLevel) / 100.0f) {
    // The threshold is a percentage and the level a fraction: 20 becomes 0.20, so a level of 0.15
    // trips and 0.25 does not.
    engine::Log("========== " + name + " Has low Battery than threshold =============");
    SetAdsControl(hw.onLowBatterySettings);
    tripped = true;
  }
  return tripped;
}

void DeviceSettingsManager::CheckDevice() {
  if (!_adsSettings) _adsSettings = AdsSettings{};
  DeviceSettings& s = _adsSettings->deviceSettings;
  // Overwrites the platform read from the policy; the checks below use the Android entries only.
  s.platform = DeviceType::Android;
  if (!s.androidSettings.empty()) {
    const std::string os = engine::DeviceInfo::operatingSystem();
    bool tripped = false;
    for (const AndroidDevice& entry : s.androidSettings) {
      const std::string name = GetAndroidOSName(entry.os);
      // Matching is by substring, so a system name of "Android OS 10 / API-29" matches the
      // Android_10 entry. The empty name of Any must be skipped first, because find would locate
      // it in every string.
      if (name.empty() || os.find(name) == std::string::npos) continue;
      engine::Log("========== " + name + " Detected =============");
      // TestEntry stands on the left so that it runs for each matching entry. With tripped first,
      // || would skip the entries after the first hit.
      tripped = TestEntry(entry, name) || tripped;
    }
    // Any is the fallback both when no version matched and when a matching entry passed all its
    // tests. A tripped test whose verdict has both flags false still counts and keeps the Any
    // entries out.
    if (!tripped) {
      for (const AndroidDevice& entry : s.androidSettings) {
        if (entry.os == AndroidOS::Any) TestEntry(entry, "Any");
      }
    }
  }
  // A raised flag means SetAdsControl has already applied a stricter block, which the general one
  // would overwrite. The flags may also have been raised before this call, for example by
  // ApplyDeviceModelSettings.
  if (!AdConstants::isLowEndDevice && !AdConstants::limitAds) ApplyAllAdsSettings();
  ShowReadOnlyProperties();
}

void DeviceSettingsManager::SetAdsControl(const DeviceLowMemorySettings& verdict) {
  // Flags are only ever raised here, so a false in the verdict does not take back an earlier true.
  if (verdict.lowEndDevice) AdConstants::isLowEndDevice = true;
  if (verdict.limitAds) AdConstants::limitAds = true;
  // One branch is a temporary, so the expression yields a copy, which the const reference keeps
  // alive to the end of the function. Without settings the default blocks are used.
  const DeviceSettings& s = _adsSettings ? _adsSettings->deviceSettings : DeviceSettings{};
  if (AdConstants::isLowEndDevice) {
    engine::Log("========== Applying Low End Settings =============");
    ApplyBlock(s.lowEndDeviceSettings);
  }
  // Second on purpose of order: with both flags raised, the limit-ads block replaces the low-end
  // block just written.
  if (AdConstants::limitAds) {
    engine::Log("========== Applying limit Ads Settings =============");
    ApplyBlock(s.limitadsettings);
  }
}

void DeviceSettingsManager::ApplyAllAdsSettings() {
  engine::Log("applying all settings");
  // Needs _adsSettings to be set, which CheckDevice ensures. Unlike ApplyBlock, this leaves
  // showAdaptiveBannerAd and showAdmobAppOpen at their current values.
  const AdsControl& b = _adsSettings->deviceSettings.allDevicesSettings;
  AdConstants::showBannerAd = b.banner;
  AdConstants::showNativeBannerAd = b.native;
  AdConstants::showStaticAd = b.staticAd;
  AdConstants::showInterstitialAd = b.interstitialAd;
  AdConstants::showRewardedAd = b.RewardedAd;
  AdConstants::showRewardedInterstitialAd = b.RewardedInterstitialAd;
  AdConstants::showApplovinAppOpen = b.ApplovinAppOpenAd;
  AdConstants::adDelay = b.AdDelay;
  engine::Log("applied all settings");
}

// The members are copies taken at this moment; later writes to AdConstants do not show in them
// until the next call.
void DeviceSettingsManager::ShowReadOnlyProperties() {
  showProperity = true;
  lowEndDeviceSettings = AdConstants::isLowEndDevice;
  LimitAdsDeviceSettings = AdConstants::limitAds;
  ShowBanner = AdConstants::showBannerAd;
  ShowNativeBanner = AdConstants::showNativeBannerAd;
  ShowStatic = AdConstants::showStaticAd;
  ShowInterstitial = AdConstants::showInterstitialAd;
  ShowRewarded = AdConstants::showRewardedAd;
  ShowRewardedInterstitial = AdConstants::showRewardedInterstitialAd;
  showAppOpenAd = AdConstants::showApplovinAppOpen;
  engine::Log(
      std::string("<================ Current Ads Settings ================>\nIs Low End: ") +
      TF(AdConstants::isLowEndDevice) + "\nIs Limit Ads: " + TF(AdConstants::limitAds) +
      "\nIs Low Memory Ads: " + TF(LowMemoryAdsSettings) +
      "\nShow Banner Ads: " + TF(AdConstants::showBannerAd) + "\nshow Native Banner Ad: " +
      TF(AdConstants::showNativeBannerAd) + "\nShow Static Ad: " + TF(AdConstants::showStaticAd) +
      "\nShow Interstitial Ad: " + TF(AdConstants::showInterstitialAd) +
      "\nShow Rewarded Ad: " + TF(AdConstants::showRewardedAd) +
      "\nShow Rewarded Interstitial Ad: " + TF(AdConstants::showRewardedInterstitialAd) +
      "\nShow App Open Ad: " + TF(AdConstants::showApplovinAppOpen) +
      "\n<================ End ================>");
}

void DeviceSettingsManager::GetJsonText(const std::string& json) {
  DeviceSettings read;
  std::string error;
  if (!ReadDeviceSettingsJson(json, read, error)) {
    engine::LogWarning("Device settings could not be read (" + error + ").");
    return;
  }
  if (!_adsSettings) _adsSettings = AdsSettings{};
  // The general block in use survives the new policy. It has to be copied before the move below
  // replaces the object that holds it. Nothing is applied to the switches here.
  read.allDevicesSettings = _adsSettings->deviceSettings.allDevicesSettings;
  _adsSettings->deviceSettings = std::move(read);
  const auto& android = _adsSettings->deviceSettings.androidSettings;
  engine::Log(std::string("Device settings are: ") +
              (android.empty() ? "" : AndroidOSMemberName(android.front().os)));
}

void DeviceSettingsManager::ApplyDeviceModelSettings(const std::string& json) {
  // A failed read does not end the function: the model is still compared with the list already
  // held.
  if (!ReadLowEndDevices(json, lowendDevices))
    engine::LogWarning("Low-end device list could not be read; the previous list is kept.");
  const std::string model = engine::DeviceInfo::deviceModel();
  engine::Log("========== Current Device: " + model + json + " =============");
  // Both sides are lower-cased and an entry may be any part of the model: "abc-12" matches "Brand
  // ABC-123".
  const std::string lower = Lower(model);
  for (const std::string& entry : lowendDevices) {
    // An empty entry would be contained in every model.
    if (entry.empty() || lower.find(Lower(entry)) == std::string::npos) continue;
    engine::Log("========== " + model + " Falls in low End Devices =============");
    // Raises the low-end flag only. If limitAds was raised earlier, SetAdsControl still applies
    // that block last. The first match is enough, so the loop ends here.
    SetAdsControl(DeviceLowMemorySettings{true, false});
    return;
  }
}

void DeviceSettingsManager::ApplyLowMemorySettings() {
  if (!_adsSettings) return;
  engine::Log("========== Applying Low Memory Ads Settings =============");
  LowMemoryAdsSettings = true;
  // Written over whatever block was applied before. The low-end and limit-ads flags stay as they
  // are, so a later SetAdsControl with either one raised replaces this block again.
  ApplyBlock(_adsSettings->deviceSettings.lowMemorySettings);
}

}  // namespace woodyard
