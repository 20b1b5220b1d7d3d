// AppOptions: parsing of the woodyard command line.
#include "apps/woodyard/app_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace woodyard {
namespace {

// Turns the arguments after the program name into an AppOptions, or into one message about the
// first problem found. The small parsers are strict about their text and report failure by
// returning false, which ParseAppOptions turns into an error naming the flag. It works in two
// stages: one pass over the arguments fills the fields, then the click frames, the run mode and
// the conflicts between flags are settled, because those depend on flags that may come in any
// order. A flag given twice keeps its last value, except --click, which collects.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character it cannot use, so the end check is what rejects "12x".
  // By then out already holds 12, so a caller must not use it after a false. Empty text, a leading
  // space and a plus sign fail too.
  return ec == std::errc() && ptr == end;
}

// "W,UpArrow,space": key names in either spelling KeyCodeFromName knows.
bool ParseKeys(std::string_view text, std::vector<engine::KeyCode>& out) {
  // Clearing first makes a second --hold-keys replace the earlier list instead of adding to it.
  out.clear();
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view name = text.substr(0, comma);
    engine::KeyCode key = engine::KeyCodeFromName(name);
    if (key == engine::KeyCode::None) return false;
    out.push_back(key);
    // That was the last name. Without this break npos + 1 would wrap to 0, nothing would be
    // removed and the loop would not end.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return !out.empty();
}

// "X,Y" or "X,Y@FRAME"; atFrame tells which.
bool ParseClick(std::string_view text, ScriptedClick& out, bool& atFrame) {
  // "120,640@30" splits at index 7 into frame 30 and "120,640", which then splits at its comma
  // into x 120 and y 640. Without an @ the frame is left alone, and ParseAppOptions assigns it
  // after its loop.
  size_t at = text.find('@');
  atFrame = at != std::string_view::npos;
  if (atFrame) {
    if (!ParseNumber(text.substr(at + 1), out.frame) || out.frame < 0) return false;
    text = text.substr(0, at);
  }
  size_t comma = text.find(',');
  // Only the first comma splits, so "1,2,3" fails because "2,3" is not one complete number.
  return comma != std::string_view::npos && ParseNumber(text.substr(0, comma), out.x) &&
         ParseNumber(text.substr(comma + 1), out.y) && out.x >= 0 && out.y >= 0;
}

// "405x720"; each side from 64 to 16384 pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  // Parsed into locals so that width and height change together or not at all. The lower limit of
  // 64 also lets ParseAppOptions read windowWidth > 0 as "a size was given".
  int w = 0;
  int h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

// The text repeats values that live elsewhere, such as kClickSpacingFrames (10),
// kDefaultHeadlessSeconds (5) and kMaxRunSeconds (1e9), so a change to one of them has to be made
// here as well.
std::string UsageText() {
  return "usage: woodyard [--headless] [--frames N | --seconds S] [--scenario FILE]\n"
         "                [--data-dir DIR] [--record DIR] [--seed N]\n"
         "                [--scene NAME|INDEX | --scene-file PATH] [--device FILE]\n"
         "                [--screenshot PATH] [--hold-keys KEYS] [--click X,Y[@F]]...\n"
         "                [--from-frame N] [--window-size WxH] [--hide-window N,M] [--verbose]\n"
         "                [--ads-test-panel]\n"
         "\n"
         "  (no mode)          the desktop window; without a display it stops with an error\n"
         "  --headless         run the frame loop without a window (1/60 s fixed frames; 5 s\n"
         "                     unless --frames or --seconds)\n"
         "  --frames N         stop after N frames (the window then steps fixed 1/60 s frames)\n"
         "  --seconds S        stop after S seconds of frames (at most 1e9)\n"
         "  --scenario FILE    run a scenario headless; exit 0 when every expect held, else 1\n"
         "  --data-dir DIR     where saves and preferences live\n"
         "                     (default $XDG_DATA_HOME/woodyard, else ~/.local/share/woodyard)\n"
         "  --record DIR       write DIR/log.txt, DIR/analytics.jsonl and DIR/sdk.jsonl\n"
         "  --seed N           seed of the random generator (default 0)\n"
         "  --scene NAME|INDEX start scene from the build list (default index 0)\n"
         "  --scene-file PATH  start scene from a scene file instead\n"
         "  --device FILE      the device profile to run as (memory, screen, refresh rate,\n"
         "                     reachability...), keys as in assets/sdk/device.json; keys it\n"
         "                     leaves out take the engine's defaults\n"
         "  --screenshot PATH  window: write the last frame (--frames N) as a PNG, then exit\n"
         "  --hold-keys KEYS   window: hold these keys (comma-separated: W,UpArrow,Space)\n"
         "  --click X,Y[@F]    window: a left click at these pixels from the top-left corner,\n"
         "                     at frame F; repeatable, each click holds the button for two\n"
         "                     frames; clicks without @F start at --from-frame, each further\n"
         "                     one 10 frames after the one before\n"
         "  --from-frame N     window: the frame the held keys go down and the first click\n"
         "                     starts (default 0); the button comes up a frame later\n"
         "  --window-size WxH  window size in pixels (default: a portrait window fitted to the\n"
         "                     display)\n"
         "  --hide-window N,M  window: hide it at frame N and show it at frame M, which pauses\n"
         "                     and resumes the game as minimising and restoring do\n"
         "  --verbose          print every log line on the terminal (default: warnings and\n"
         "                     errors; --record's log.txt always holds every line)\n"
         "  --ads-test-panel   the debug ad panel (every ad format, the mediation debugger,\n"
         "                     the rate prompt, the latest log line) over every scene\n"
         "  --help             show this text\n"
         "  --help-scenario    list the scenario commands\n"
         "\n"
         "Exit codes: 0 success, 1 a failed scenario or start-up, 2 a bad command line.\n";
}

ParsedOptions ParseAppOptions(int argc, const char* const* argv) {
  AppOptions o;
  bool headless = false;
  // Plain clicks take --from-frame, which may come later on the line.
  std::vector<ScriptedClick> plainClicks;
  std::vector<ScriptedClick> clicksAt;
  // Skips argv[0], so argc must be at least 1. The views point into argv; values kept as text are
  // copied into the std::string fields of o.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // The result carries no options, so a half-filled o never reaches the caller once a check has
  // failed.
  auto fail = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    if (flag == "--help" || flag == "-h") {
      // Only records the request and parsing goes on, so a bad option elsewhere on the line still
      // ends in an error.
      o.showHelp = true;
      continue;
    }
    if (flag == "--help-scenario") {
      o.showScenarioHelp = true;
      continue;
    }
    if (flag == "--headless") {
      headless = true;
      continue;
    }
    if (flag == "--verbose") {
      o.verbose = true;
      continue;
    }
    if (flag == "--ads-test-panel") {
      o.adsTestPanel = true;
      continue;
    }
    // Every other flag takes one value.
    static constexpr std::string_view kValueFlags[] = {
        "--frames",     "--seconds",     "--scenario",   "--data-dir",    "--record",
        "--seed",       "--scene",       "--scene-file", "--screenshot",  "--hold-keys",
        "--from-frame", "--window-size", "--click",      "--hide-window", "--device"};
    bool known = false;
    // The whole argument is compared, so "--frames=5" is unknown. A name added to the table also
    // needs a branch below, or its value would be consumed without effect.
    for (std::string_view f : kValueFlags) known = known || flag == f;
    if (!known) return fail("unknown option '" + std::string(flag) + "'");
    // Refusing an empty value here lets the checks after the loop read an empty scenarioFile or
    // screenshotPath as "not given".
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      return fail(std::string(flag) + " needs a value");
    }
    std::string_view value = args[++i];

    if (flag == "--frames") {
      int64_t n = 0;
      // Zero is accepted and still counts as given, since the later checks ask whether the
      // optional holds a value, not what it is.
      if (!ParseNumber(value, n) || n < 0) {
        return fail("--frames needs a whole number of frames, got '" + std::string(value) + "'");
      }
      o.frames = n;
    } else if (flag == "--seconds") {
      double s = 0;
      // from_chars also reads "nan" and "inf". A NaN would pass both range comparisons, so it
      // takes the isfinite test to stop it.
      if (!ParseNumber(value, s) || !std::isfinite(s) || s < 0 || s > kMaxRunSeconds) {
        return fail("--seconds needs a number of seconds from 0 to 1e9, got '" +
                    std::string(value) + "'");
      }
      o.seconds = s;
    } else if (flag == "--seed") {
      uint32_t seed = 0;
      // The unsigned 32-bit type does the range check: from_chars refuses the minus sign of "-1"
      // and reports 4294967296 as out of range.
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
    } else if (flag == "--scene-file") {
      o.sceneFile = value;
    } else if (flag == "--device") {
      o.deviceFile = value;
    } else if (flag == "--screenshot") {
      o.screenshotPath = value;
    } else if (flag == "--hold-keys") {
      if (!ParseKeys(value, o.holdKeys)) {
        return fail("--hold-keys needs key names separated by commas (W,UpArrow), got '" +
                    std::string(value) + "'");
      }
    } else if (flag == "--from-frame") {
      if (!ParseNumber(value, o.holdFromFrame) || o.holdFromFrame < 0) {
        return fail("--from-frame needs a whole number of frames, got '" + std::string(value) +
                    "'");
      }
    } else if (flag == "--click") {
      ScriptedClick click;
      bool atFrame = false;
      if (!ParseClick(value, click, atFrame)) {
        return fail("--click needs X,Y in window pixels, optionally @FRAME (120,640@30), got '" +
                    std::string(value) + "'");
      }
      (atFrame ? clicksAt : plainClicks).push_back(click);
    } else if (flag == "--hide-window") {
      size_t comma = value.find(',');
      int64_t hide = 0;
      int64_t show = 0;
      // "10,40" hides at frame 10 and shows at frame 40. Equal frames are refused, so the window
      // stays hidden for at least one frame.
      if (comma == std::string_view::npos || !ParseNumber(value.substr(0, comma), hide) ||
          !ParseNumber(value.substr(comma + 1), show) || hide < 0 || show <= hide) {
        return fail("--hide-window needs N,M with frame N before frame M, got '" +
                    std::string(value) + "'");
      }
      o.hideWindow = std::pair{hide, show};
    } else if (flag == "--window-size") {
      if (!ParseSize(value, o.windowWidth, o.windowHeight)) {
        return fail("--window-size needs WIDTHxHEIGHT in pixels (e.g. 405x720), got '" +
                    std::string(value) + "'");
      }
    }
  }

  // Done after the loop, when --from-frame is final. With --from-frame 20, three plain clicks land
  // on frames 20, 30 and 40, in the order they were given.
  for (size_t i = 0; i < plainClicks.size(); ++i) {
    plainClicks[i].frame = o.holdFromFrame + static_cast<int64_t>(i) * kClickSpacingFrames;
  }
  o.clicks = std::move(plainClicks);
  o.clicks.insert(o.clicks.end(), clicksAt.begin(), clicksAt.end());
  // The overlap check below compares neighbours only, so it relies on this order. std::sort may
  // swap clicks with equal frames, which does not matter because such a pair is rejected next.
  std::sort(o.clicks.begin(), o.clicks.end(),
            [](const ScriptedClick& a, const ScriptedClick& b) { return a.frame < b.frame; });
  // A click holds the button for two frames; the next one may start only after it came up.
  for (size_t i = 1; i < o.clicks.size(); ++i) {
    // Clicks at frames 30 and 31 are refused, 30 and 32 pass. The desktop loop looks up a single
    // click per frame, matching its own frame and the next, so this gap keeps two clicks from
    // claiming the same frame.
    if (o.clicks[i].frame - o.clicks[i - 1].frame < 2) {
      return fail("--click: the clicks at frames " + std::to_string(o.clicks[i - 1].frame) +
                  " and " + std::to_string(o.clicks[i].frame) +
                  " overlap; each needs its frame and the next one");
    }
  }

  if (o.frames && o.seconds) return fail("--frames and --seconds cannot be combined");
  // A scenario takes precedence: with both --scenario and --headless the mode is Scenario.
  if (!o.scenarioFile.empty()) {
    if (o.frames || o.seconds) return fail("--frames and --seconds do not apply to --scenario");
    o.mode = RunMode::Scenario;
  } else if (headless) {
    o.mode = RunMode::Headless;
  }
  // --from-frame is not counted here, so on its own it is accepted in the other modes too. The
  // test has to follow the choice of mode above.
  const bool windowFlags = !o.screenshotPath.empty() || !o.holdKeys.empty() || !o.clicks.empty() ||
                           o.windowWidth > 0 || o.hideWindow;
  if (windowFlags && o.mode != RunMode::Desktop) {
    return fail(
        "--screenshot, --hold-keys, --click, --window-size and --hide-window need the desktop "
        "window");
  }
  // RunDesktop saves the picture when its frame counter reaches the limit, and only a run with
  // --frames or --seconds has one.
  if (!o.screenshotPath.empty() && !o.frames && !o.seconds) {
    return fail("--screenshot needs --frames N or --seconds S to know which frame to take");
  }
  // While the window is paused, the desktop loop advances its frame counter only in a scripted
  // run. Otherwise the count would stand still once the window was hidden and frame M would never
  // come.
  if (o.hideWindow && !o.frames && !o.seconds) {
    return fail("--hide-window needs --frames N or --seconds S: its frames are scripted ones");
  }
  return {o, {}};
}

}  // namespace woodyard
