// DeviceInfo: profile files (good, partial, broken), the display handed to Screen, and test
// settings.
#include "engine/device/device_info.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/device/network.h"
#include "engine/device/vibration.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes JSON profiles into a temporary folder, loads them and checks what DeviceInfo, Screen,
// Network and Vibration then report. One profile can change all four, and their state is static,
// so the fixture resets them before and after each of its tests. A file that is not a JSON object
// fails as a whole and gives the default profile, while a single bad value is logged and keeps its
// default.
class DeviceInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name gives each test its own folder, as they all write a file called device.json.
    dir_ =
        fs::temp_directory_path() /
        ("device_info_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    Restore();
  }
  void TearDown() override {
    Restore();
    fs::remove_all(dir_);
  }
  static void Restore() {
    DeviceInfo::Reset();
    Screen::Reset();
    // The bad-values test counts on this starting value, which an unknown reachability name must
    // leave in place.
    Network::SetReachability(NetworkReachability::ViaLocalArea);
    Vibration::Reset();
  }
  fs::path Write(const std::string& text) {
    fs::path file = dir_ / "device.json";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before its path is returned. A second call replaces the text of the first.
    std::ofstream(file) << text;
    return file;
  }

  fs::path dir_;
};

TEST_F(DeviceInfoTest, ProfileFileSetsEveryValueAndTheDisplay) {
  ASSERT_TRUE(DeviceInfo::LoadProfile(Write(R"({
    "operatingSystem": "Android OS 10 / API-29", "deviceModel": "Samsung SM-A505F",
    "deviceName": "Galaxy A50", "deviceUniqueIdentifier": "abc123", "graphicsDeviceName": "Mali-G72",
    "systemMemorySize": 3712, "graphicsMemorySize": 1024, "processorCount": 8,
    "batteryLevel": 0.25, "refreshRate": 90,
    "screenWidth": 720, "screenHeight": 1560, "dpi": 320, "safeArea": [0, 40, 720, 1480],
    "reachability": "ViaCarrier", "hasVibrator": false })")));
  DeviceProfile p = DeviceInfo::Get();
  EXPECT_EQ(p.operatingSystem, "Android OS 10 / API-29");
  EXPECT_EQ(DeviceInfo::deviceModel(), "Samsung SM-A505F");
  EXPECT_EQ(p.deviceName, "Galaxy A50");
  EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), "abc123");
  EXPECT_EQ(p.graphicsDeviceName, "Mali-G72");
  EXPECT_EQ(DeviceInfo::systemMemorySize(), 3712);
  EXPECT_EQ(DeviceInfo::graphicsMemorySize(), 1024);
  EXPECT_EQ(p.processorCount, 8);
  EXPECT_EQ(DeviceInfo::batteryLevel(), 0.25f);
  EXPECT_EQ(DeviceInfo::refreshRate(), 90.0f);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(DeviceInfo::screenHeight(), 1560);
  EXPECT_EQ(DeviceInfo::dpi(), 320.0f);
  // Density is dpi over Android's baseline of 160, so 320 gives 2.
  EXPECT_EQ(DeviceInfo::density(), 2.0f);
  // The array is x, y, width and height. The area ends at 40 + 1480 = 1520, which leaves 40 of the
  // 1560 rows below it.
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 40, 720, 1480}));
  EXPECT_EQ(Network::reachability(), NetworkReachability::ViaCarrier);
  EXPECT_FALSE(Vibration::HasVibrator());
}

TEST_F(DeviceInfoTest, BrokenFilesLogAndFallBackToTheDefaultProfile) {
  const DeviceProfile defaults;
  struct Case {
    const char* what;
    const char* text;  // null: no file at all
    const char* logged;
  } cases[] = {
      {"missing file", nullptr, "could not be read"},
      {"truncated JSON", R"({"deviceModel": "X", )", "is not valid JSON"},
      {"not an object", R"(["deviceModel", "X"])", "expected a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Marks the current profile, so that a failed load which merely kept the old values would show
    // up as "Before".
    DeviceInfo::Modify([](DeviceProfile& p) { p.deviceModel = "Before"; });
    LogCapture capture;
    // The folder is new for this test and nothing writes absent.json, so the null case has no file
    // to read.
    fs::path file = c.text ? Write(c.text) : dir_ / "absent.json";
    EXPECT_FALSE(DeviceInfo::LoadProfile(file));
    EXPECT_TRUE(capture.Contains(c.logged));
    EXPECT_TRUE(capture.Contains(file.string())) << "the line names the file";
    EXPECT_EQ(DeviceInfo::deviceModel(), defaults.deviceModel);
    EXPECT_EQ(DeviceInfo::batteryLevel(), -1.0f);
  }
}

TEST_F(DeviceInfoTest, BadValuesKeepTheirDefaultsAndTheRestLoads) {
  LogCapture capture;
  // The bad values differ in kind: a wrong type, a battery level above 1, a width of zero, an area
  // with two numbers instead of four, an unknown name and a misspelt key. None of them makes the
  // load return false.
  ASSERT_TRUE(DeviceInfo::LoadProfile(Write(R"({
    "deviceModel": "Good", "systemMemorySize": "lots", "batteryLevel": 1.5, "screenWidth": 0,
    "safeArea": [1, 2], "reachability": "Wifi", "modle": "typo", "graphicsMemorySize": 512 })")));
  const DeviceProfile defaults;
  EXPECT_EQ(DeviceInfo::deviceModel(), "Good");
  EXPECT_EQ(DeviceInfo::graphicsMemorySize(), 512);
  EXPECT_EQ(DeviceInfo::systemMemorySize(), defaults.systemMemorySize);
  EXPECT_EQ(DeviceInfo::batteryLevel(), defaults.batteryLevel);
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
  // With its own value rejected, the safe area is the whole default screen.
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, Screen::kDefaultWidth, Screen::kDefaultHeight}));
  EXPECT_EQ(Network::reachability(), NetworkReachability::ViaLocalArea);
  for (const char* key :
       {"systemMemorySize", "batteryLevel", "screenWidth", "safeArea", "reachability", "'modle'"}) {
    EXPECT_TRUE(capture.Contains(key)) << key;
  }
}

TEST_F(DeviceInfoTest, DefaultProfileFileLoadsCleanly) {
  LogCapture capture;
  ASSERT_TRUE(DeviceInfo::LoadDefaultProfile());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
  EXPECT_FALSE(DeviceInfo::operatingSystem().empty());
  // The profile file sets a real battery level; the built-in default is -1.
  EXPECT_GE(DeviceInfo::batteryLevel(), 0.0f);
}

TEST_F(DeviceInfoTest, SettingNonDisplayValuesLeavesTheWindowSizeAlone) {
  Screen::SetSize(1280, 720);  // the desktop window, set after the profile
  DeviceInfo::SetBatteryLevel(0.5f);
  DeviceInfo::Modify([](DeviceProfile& p) { p.operatingSystem = "Android OS 14 / API-34"; });
  // Modify must not apply the display again when only other values changed, or the window would go
  // back to the profile's size.
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(DeviceInfo::operatingSystem(), "Android OS 14 / API-34");

  // Levels from 0 to 1 are kept, higher ones are cut to 1, and a negative one becomes exactly -1,
  // so -0.2 does not stay as it is.
  const std::pair<float, float> battery[] = {{0.3f, 0.3f}, {1.7f, 1.0f}, {-0.2f, -1.0f}};
  for (auto [in, out] : battery) {
    DeviceInfo::SetBatteryLevel(in);
    EXPECT_EQ(DeviceInfo::batteryLevel(), out) << in;
  }

  DeviceInfo::Modify([](DeviceProfile& p) { p.display.width = 600; });
  EXPECT_EQ(Screen::width(), 600) << "a changed display is applied";
}

TEST(NetworkTest, ReachabilityIsSettableAndNamed) {
  for (auto r : {NetworkReachability::NotReachable, NetworkReachability::ViaCarrier,
                 NetworkReachability::ViaLocalArea}) {
    Network::SetReachability(r);
    EXPECT_EQ(Network::reachability(), r);
    EXPECT_EQ(Network::isReachable(), r != NetworkReachability::NotReachable);
    // Name and Parse must undo each other for each value, since profiles give reachability by
    // name.
    EXPECT_EQ(Network::Parse(Network::Name(r)), r);
  }
  EXPECT_EQ(Network::Parse("Wifi"), std::nullopt);
  // This test does not use the fixture, so it puts back the shared default itself.
  Network::SetReachability(NetworkReachability::ViaLocalArea);
}

}  // namespace
}  // namespace engine
