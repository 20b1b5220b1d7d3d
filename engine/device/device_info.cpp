// DeviceInfo: the current device profile, its file reader and the hand-off to Screen.
#include "engine/device/device_info.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/log.h"
#include "engine/device/network.h"
#include "engine/device/vibration.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Keeps one process-wide device profile behind a mutex and fills it from JSON. A file travels from
// LoadProfile to ApplyJson, which builds a fresh profile key by key and hands it to Set. Set,
// Reset and SetBatteryLevel all go through Modify, the one place that writes the stored profile,
// normalizes its battery level and forwards a changed display to Screen. Get copies the profile
// out under the same lock.
struct InfoState {
  std::mutex mutex;
  DeviceProfile profile;
  bool displayApplied = false;  // Screen holds the profile's display
};

InfoState& State() {
  static InfoState s;
  return s;
}

// -0.3 becomes -1 (unknown), 0.8 stays as it is and 1.7 becomes 1.
float NormalizedBattery(float level) {
  return level < 0 ? -1.0f : std::min(level, 1.0f);
}

// Each reader takes the key's value and returns false when its type or range is wrong.
using Reader = bool (*)(const Json&, DeviceProfile&);

bool ReadString(const Json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}
bool ReadInt(const Json& v, int& out, int min) {
  // The range is checked on the 64-bit value before narrowing, so 3000000000 is refused instead of
  // wrapping. 8.0 is refused too, since JSON reads it as a float. On failure out keeps its old
  // value.
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > INT32_MAX) {
    return false;
  }
  out = v.get<int>();
  return true;
}
bool ReadFloat(const Json& v, float& out, float min) {
  if (!v.is_number() || v.get<double>() < min) return false;
  out = v.get<float>();
  return true;
}

// Takes either [x, y, width, height] or an object with those four keys. The numbers are gathered
// in f first, so a bad last element cannot leave the profile with a half-written rectangle.
bool ReadSafeArea(const Json& v, DeviceProfile& p) {
  float f[4];
  if (v.is_array() && v.size() == 4) {
    for (size_t i = 0; i < 4; ++i) {
      if (!v[i].is_number()) return false;
      f[i] = v[i].get<float>();
    }
  } else if (v.is_object()) {
    const char* keys[] = {"x", "y", "width", "height"};
    for (size_t i = 0; i < 4; ++i) {
      auto it = v.find(keys[i]);
      if (it == v.end() || !it->is_number()) return false;
      f[i] = it->get<float>();
    }
  } else {
    return false;
  }
  // Only a negative size is refused; a negative origin or a zero size passes.
  if (f[2] < 0 || f[3] < 0) return false;
  p.display.safeArea = {f[0], f[1], f[2], f[3]};
  return true;
}

struct KeyReader {
  const char* key;
  Reader read;
};

// A key that fills a DeviceProfile field needs just a row here, with its minimum; keys meant for
// other classes are handled in ApplyJson before the lookup. The lambdas must capture nothing, or
// they would not convert to the plain function pointer Reader.
const KeyReader kReaders[] = {
    {"operatingSystem",
     [](const Json& v, DeviceProfile& p) { return ReadString(v, p.operatingSystem); }},
    {"deviceModel", [](const Json& v, DeviceProfile& p) { return ReadString(v, p.deviceModel); }},
    {"deviceName", [](const Json& v, DeviceProfile& p) { return ReadString(v, p.deviceName); }},
    {"deviceUniqueIdentifier",
     [](const Json& v, DeviceProfile& p) { return ReadString(v, p.deviceUniqueIdentifier); }},
    {"graphicsDeviceName",
     [](const Json& v, DeviceProfile& p) { return ReadString(v, p.graphicsDeviceName); }},
    {"systemMemorySize",
     [](const Json& v, DeviceProfile& p) { return ReadInt(v, p.systemMemorySize, 0); }},
    {"graphicsMemorySize",
     [](const Json& v, DeviceProfile& p) { return ReadInt(v, p.graphicsMemorySize, 0); }},
    {"processorCount",
     [](const Json& v, DeviceProfile& p) { return ReadInt(v, p.processorCount, 1); }},
    {"batteryLevel",
     [](const Json& v, DeviceProfile& p) {
       // A file level of 1.5 is an error and keeps the default, whereas SetBatteryLevel(1.5) ends
       // up as 1. A negative level is accepted and stored as -1.
       if (!v.is_number() || v.get<double>() > 1.0) return false;
       p.batteryLevel = NormalizedBattery(v.get<float>());
       return true;
     }},
    {"screenWidth", [](const Json& v, DeviceProfile& p) { return ReadInt(v, p.display.width, 1); }},
    {"screenHeight",
     [](const Json& v, DeviceProfile& p) { return ReadInt(v, p.display.height, 1); }},
    {"dpi", [](const Json& v, DeviceProfile& p) { return ReadFloat(v, p.display.dpi, 1); }},
    {"refreshRate", [](const Json& v, DeviceProfile& p) { return ReadFloat(v, p.refreshRate, 1); }},
    {"safeArea", ReadSafeArea},
};

}  // namespace

DeviceProfile DeviceInfo::Get() {
  InfoState& s = State();
  std::lock_guard lock(s.mutex);
  return s.profile;
}

void DeviceInfo::Set(const DeviceProfile& profile) {
  Modify([&profile](DeviceProfile& p) { p = profile; });
}

// The callback runs with the mutex held, and std::mutex is not recursive: it must not call Get,
// Set, Modify or a getter built on Get, and should work on the profile it is given.
void DeviceInfo::Modify(const std::function<void(DeviceProfile&)>& change) {
  InfoState& s = State();
  std::lock_guard lock(s.mutex);
  // Copied before the callback runs, because the test below compares with the previous profile,
  // not with what Screen holds now.
  const DisplayProfile before = s.profile.display;
  change(s.profile);
  s.profile.batteryLevel = NormalizedBattery(s.profile.batteryLevel);
  // Only a changed display goes to Screen, so a battery change keeps the window's size.
  if (!s.displayApplied || !(s.profile.display == before)) {
    const DisplayProfile& d = s.profile.display;
    Screen::SetSize(d.width, d.height);
    Screen::SetSafeArea(d.safeArea);
    Screen::SetDpi(d.dpi);
    // The flag starts false, so the first change of any kind pushes the display, even one equal to
    // the defaults. After that only a difference does.
    s.displayApplied = true;
  }
}

void DeviceInfo::Reset() {
  Set(DeviceProfile{});
}

void DeviceInfo::SetBatteryLevel(float level) {
  Modify([level](DeviceProfile& p) { p.batteryLevel = level; });
}

// Starts from the built-in defaults, not the current profile, so values set earlier do not survive
// a load. Bad or unknown keys are logged and the result is still true; only JSON that is not an
// object gives false.
bool DeviceInfo::ApplyJson(const Json& json, const std::string& source) {
  if (!json.is_object()) {
    LogError("Device profile " + source + ": expected a JSON object; using the default profile");
    Reset();
    return false;
  }
  DeviceProfile profile;
  bool safeAreaRead = false;
  for (const auto& [key, value] : json.items()) {
    if (key == "reachability") {
      auto r = value.is_string() ? Network::Parse(value.get<std::string>()) : std::nullopt;
      if (r) {
        // Takes effect at once and lives outside the profile, so DeviceInfo::Reset does not undo
        // it.
        Network::SetReachability(*r);
      } else {
        LogWarning("Device profile " + source + ": bad value for reachability: " + value.dump() +
                   " (expected NotReachable, ViaCarrier or ViaLocalArea)");
      }
      continue;
    }
    if (key == "hasVibrator") {
      if (value.is_boolean()) {
        Vibration::SetHasVibrator(value.get<bool>());
      } else {
        LogWarning("Device profile " + source + ": bad value for hasVibrator: " + value.dump());
      }
      continue;
    }
    const KeyReader* reader = nullptr;
    for (const KeyReader& r : kReaders) {
      if (key == r.key) reader = &r;
    }
    if (!reader) {
      LogWarning("Device profile " + source + ": unknown key '" + key + "' ignored");
      continue;
    }
    if (!reader->read(value, profile)) {
      LogWarning("Device profile " + source + ": bad value for " + key + ": " + value.dump() +
                 "; keeping the default");
    } else if (key == "safeArea") {
      safeAreaRead = true;
    }
  }
  // Without its own safe area a profile's display is safe edge to edge.
  if (!safeAreaRead) {
    // Has to wait until the loop is done, when width and height are both final: 1440 by 3120 gives
    // {0, 0, 1440, 3120}. A safeArea with a bad value ends here too.
    profile.display.safeArea = {0, 0, static_cast<float>(profile.display.width),
                                static_cast<float>(profile.display.height)};
  }
  Set(profile);
  return true;
}

bool DeviceInfo::LoadProfile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    LogError("Device profile " + file.string() + " could not be read; using the default profile");
    Reset();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json json;
  try {
    // An empty file opens without error but is not valid JSON, so it also ends in the catch below.
    json = Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    LogError("Device profile " + file.string() + " is not valid JSON (" + e.what() +
             "); using the default profile");
    Reset();
    return false;
  }
  return ApplyJson(json, file.string());
}

bool DeviceInfo::LoadDefaultProfile(const std::filesystem::path& assetsDir) {
  return LoadProfile(assetsDir / "sdk" / "device.json");
}

}  // namespace engine
