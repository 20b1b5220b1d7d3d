// AppOptions: the command line of the woodyard executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace woodyard {

enum class RunMode { Desktop, Headless, Scenario };

struct AppOptions {
  RunMode mode = RunMode::Desktop;
  std::optional<int64_t> frames;  // --frames N
  std::optional<double> seconds;  // --seconds S
  std::string scenarioFile;       // --scenario FILE
  std::string dataDir;            // --data-dir DIR; empty: the default data folder
  std::string recordDir;          // --record DIR; empty: no recording
  uint32_t seed = 0;              // --seed N
  std::string startScene = "0";   // --scene NAME|INDEX
  bool showHelp = false;          // --help
};

// How long a plain `woodyard` runs while the desktop window is not built.
inline constexpr double kDefaultHeadlessSeconds = 5.0;

struct ParsedOptions {
  std::optional<AppOptions> options;  // empty when the command line is bad
  std::string error;                  // why it is bad
};

ParsedOptions ParseAppOptions(int argc, const char* const* argv);
std::string UsageText();

}  // namespace woodyard
