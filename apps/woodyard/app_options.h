// AppOptions: the command line of the woodyard executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/key_code.h"

namespace woodyard {

enum class RunMode { Desktop, Headless, Scenario };

// A scripted left click: the button goes down at `frame` and comes up a frame later.
struct ScriptedClick {
  int x = 0;  // window pixels from the top-left
  int y = 0;
  int64_t frame = 0;
};

struct AppOptions {
  RunMode mode = RunMode::Desktop;
  std::optional<int64_t> frames;  // --frames N
  std::optional<double> seconds;  // --seconds S
  std::string scenarioFile;       // --scenario FILE
  std::string dataDir;            // --data-dir DIR; empty: the default data folder
  std::string recordDir;          // --record DIR; empty: no recording
  uint32_t seed = 0;              // --seed N
  std::string startScene = "0";   // --scene NAME|INDEX
  std::string sceneFile;          // --scene-file PATH: start from this file, not the build list
  std::string deviceFile;         // --device FILE: this device profile, not assets/sdk/device.json
  // Desktop window only.
  std::string screenshotPath;             // --screenshot PATH: a PNG after the last frame
  std::vector<engine::KeyCode> holdKeys;  // --hold-keys W,UpArrow: held down by script
  // --click X,Y[@FRAME], repeatable. A click with @FRAME comes at that frame; the clicks without
  // start at --from-frame, each further one kClickSpacingFrames after the one before.
  std::vector<ScriptedClick> clicks;
  int64_t holdFromFrame = 0;  // --from-frame N: the frame the keys go down and the clicks start
  // --hide-window N,M: the window is hidden at frame N and shown again at frame M.
  std::optional<std::pair<int64_t, int64_t>> hideWindow;
  int windowWidth = 0;  // --window-size WxH; 0: fitted to the display
  int windowHeight = 0;
  bool verbose = false;           // --verbose: every log line on the terminal, not only warnings
  bool adsTestPanel = false;      // --ads-test-panel: the debug ad panel over every scene
  bool showHelp = false;          // --help
  bool showScenarioHelp = false;  // --help-scenario
};

// Frames from one scripted click to the next: time for what the first opened to be drawn.
inline constexpr int64_t kClickSpacingFrames = 10;
// How long --headless runs without --frames or --seconds.
inline constexpr double kDefaultHeadlessSeconds = 5.0;
// The longest run --seconds and a scenario's `run` take (about 31 years of frames).
inline constexpr double kMaxRunSeconds = 1e9;

struct ParsedOptions {
  std::optional<AppOptions> options;  // empty when the command line is bad
  std::string error;                  // why it is bad
};

ParsedOptions ParseAppOptions(int argc, const char* const* argv);
std::string UsageText();

}  // namespace woodyard
