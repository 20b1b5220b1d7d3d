// AppOptions: parsing of the woodyard command line.
#include "apps/woodyard/app_options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace woodyard {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText() {
  return "usage: woodyard [--headless [--frames N | --seconds S]] [--scenario FILE]\n"
         "                [--data-dir DIR] [--record DIR] [--seed N] [--scene NAME|INDEX]\n"
         "\n"
         "  (no mode)          the desktop window; until it is built, runs headless for 5 seconds\n"
         "  --headless         run the frame loop without a window (1/60 s fixed frames)\n"
         "  --frames N         stop after N frames (headless)\n"
         "  --seconds S        stop after S seconds of frames (headless)\n"
         "  --scenario FILE    run a scenario headless; exit 0 when every expect held, else 1\n"
         "  --data-dir DIR     where saves and preferences live\n"
         "                     (default $XDG_DATA_HOME/woodyard, else ~/.local/share/woodyard)\n"
         "  --record DIR       write DIR/log.txt, DIR/analytics.jsonl and DIR/sdk.jsonl\n"
         "  --seed N           seed of the random generator (default 0)\n"
         "  --scene NAME|INDEX start scene from the build list (default index 0)\n"
         "  --help             show this text\n"
         "\n"
         "Exit codes: 0 success, 1 a failed scenario or start-up, 2 a bad command line.\n";
}

ParsedOptions ParseAppOptions(int argc, const char* const* argv) {
  AppOptions o;
  bool headless = false;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  auto fail = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    if (flag == "--help" || flag == "-h") {
      o.showHelp = true;
      continue;
    }
    if (flag == "--headless") {
      headless = true;
      continue;
    }
    // Every other flag takes one value.
    static constexpr std::string_view kValueFlags[] = {
        "--frames", "--seconds", "--scenario", "--data-dir", "--record", "--seed", "--scene"};
    bool known = false;
    for (std::string_view f : kValueFlags) known = known || flag == f;
    if (!known) return fail("unknown option '" + std::string(flag) + "'");
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      return fail(std::string(flag) + " needs a value");
    }
    std::string_view value = args[++i];

    if (flag == "--frames") {
      int64_t n = 0;
      if (!ParseNumber(value, n) || n < 0) {
        return fail("--frames needs a whole number of frames, got '" + std::string(value) + "'");
      }
      o.frames = n;
    } else if (flag == "--seconds") {
      double s = 0;
      if (!ParseNumber(value, s) || !std::isfinite(s) || s < 0) {
        return fail("--seconds needs a number of seconds, got '" + std::string(value) + "'");
      }
      o.seconds = s;
    } else if (flag == "--seed") {
      uint32_t seed = 0;
      if (!ParseNumber(value, seed)) {
        return fail("--seed needs a whole number from 0 to 4294967295, got '" + std::string(value) +
                    "'");
      }
      o.seed = seed;
    } else if (flag == "--scenario") {
      o.scenarioFile = value;
    } else if (flag == "--data-dir") {
      o.dataDir = value;
    } else if (flag == "--record") {
      o.recordDir = value;
    } else if (flag == "--scene") {
      o.startScene = value;
    }
  }

  if (o.frames && o.seconds) return fail("--frames and --seconds cannot be combined");
  if (!o.scenarioFile.empty()) {
    if (o.frames || o.seconds) return fail("--frames and --seconds do not apply to --scenario");
    o.mode = RunMode::Scenario;
  } else if (headless) {
    o.mode = RunMode::Headless;
  } else if (o.frames || o.seconds) {
    return fail("--frames and --seconds need --headless");
  }
  return {o, {}};
}

}  // namespace woodyard
