// Scenario runner: the commands that call a component's method and press the pointer, the checks
// of what the game handed the device layers (vibration, sound, mixer, animator), of how often
// and in which order lines were logged, of one field inside a stored value, and `kill`.
//
// Vibration calls and sound plays count from the start of the scenario: a new process starts
// with empty records, so the runner keeps those of each process that ended.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "apps/woodyard/scenario_checks.h"
#include "apps/woodyard/scenario_runner.h"
#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scenario/scenario_number.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"

namespace woodyard {
namespace {

using Json = nlohmann::json;

// Adds quotes for messages and escapes nothing inside, so the result is for reading and not for
// parsing back as JSON.
std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Takes the whole text or fails. from_chars stops at the first character that does not belong to
// the number, so "3x" and "1.5" fail on the ptr test, while empty text and values beyond int64_t
// fail on the error code. A negative number parses but is refused by the last test with `out`
// already written, so use `out` only after true.
bool ParseCount(std::string_view text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

// 540 rather than 540.000000.
std::string ShowCoordinate(float value) {
  // "%g" gives at most six significant digits, with an exponent for very large or small values, so
  // 32 bytes hold any float.
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Lists the valid names in an error, cut at `limit` to keep the line readable: 30 names with the
// default give the first 24 and then ", ...". An empty list reads as "none", which fits the
// sentences it is put into.
std::string JoinNames(const std::vector<std::string>& names, size_t limit = 24) {
  std::string out;
  for (size_t i = 0; i < names.size() && i < limit; ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  if (names.size() > limit) out += ", ...";
  return out.empty() ? "none" : out;
}

// Splits the text after `call`'s method into values: a quoted string, a bracketed JSON list or
// object (strings inside may hold spaces and brackets), or a run of other characters. False
// when a string or bracket is not closed.
bool SplitValues(std::string_view text, std::vector<std::string_view>& out) {
  size_t i = 0;
  auto space = [&](size_t at) { return std::isspace(static_cast<unsigned char>(text[at])) != 0; };
  while (i < text.size()) {
    if (space(i)) {
      ++i;
      continue;
    }
    const size_t start = i;
    // Counts both kinds of bracket together and does not match them up, so "[1}" passes here as
    // one value; judging whether a value is good JSON is left to the parsing that follows.
    int depth = 0;
    bool inString = false;
    // A space ends the value only outside strings and brackets. In `[1, "a ]"] fast` the spaces
    // are passed at depth 1, the bracket inside the string is ignored, and the loop stops after
    // the last bracket, which gives two values.
    while (i < text.size() && (inString || depth > 0 || !space(i))) {
      const char c = text[i++];
      if (inString) {
        if (c == '\\' && i < text.size()) {
          // Steps over the character after a backslash, so that an escaped quote does not end the
          // string, and an escaped backslash does not hide the quote after it.
          ++i;
        } else if (c == '"') {
          inString = false;
        }
      } else if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if ((c == ']' || c == '}') && depth > 0) {
        --depth;
      }
    }
    if (inString || depth > 0) return false;
    // The views keep their quotes and point into `text`, which has to outlive them. Call relies on
    // both: a quoted "==" arrives with its quotes and so differs from a bare operator, and the
    // operator's address tells where the expected value begins.
    out.push_back(text.substr(start, i - start));
  }
  return true;
}

// "level", "items[2].count", "$.items[0]" ("$" alone is the whole value). A step into an object
// takes a member; into a list, a position.
bool ParsePath(std::string_view path, std::vector<std::string>& steps) {
  // The "$" and the dot after it are optional, so "$.level" and "level" give the same single step.
  // "$" alone gives no steps, and Walk then returns the root.
  if (!path.empty() && path.front() == '$') {
    path.remove_prefix(1);
    if (!path.empty() && path.front() == '.') path.remove_prefix(1);
  }
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '[') {
      const size_t close = path.find(']', i);
      if (close == std::string_view::npos || close == i + 1) return false;
      // The text between the brackets is kept as it stands; Walk decides from the value it meets
      // whether it is a position or a member name. "items[2].count" gives the steps items, 2 and
      // count, and "[a.b]" reaches a member whose name holds a dot.
      steps.emplace_back(path.substr(i + 1, close - i - 1));
      i = close + 1;
      if (i < path.size() && path[i] == '.') ++i;
      continue;
    }
    const size_t end = path.find_first_of(".[", i);
    const size_t stop = end == std::string_view::npos ? path.size() : end;
    // Nothing before the next dot or bracket means an empty name, as in ".a" or "a..b". A dot at
    // the end of a name with nothing after it is caught a few lines further down.
    if (stop == i) return false;
    steps.emplace_back(path.substr(i, stop - i));
    i = stop;
    if (i < path.size() && path[i] == '.') {
      ++i;
      if (i == path.size()) return false;
    }
  }
  return true;
}

// The value at the steps, or null with what stopped the walk in `why`.
const Json* Walk(const Json& root, const std::vector<std::string>& steps, std::string& why) {
  // Moves down the tree without copying, so the returned pointer points into `root` and holds as
  // long as `root` is neither changed nor destroyed. `where` grows with it, so that `why` can name
  // the place the walk got to.
  const Json* at = &root;
  std::string where = "$";
  for (const std::string& step : steps) {
    if (at->is_object()) {
      auto it = at->find(step);
      if (it == at->end()) {
        why = where + " has no member '" + step + "'";
        return nullptr;
      }
      at = &*it;
      where += "." + step;
      continue;
    }
    if (at->is_array()) {
      int64_t index = 0;
      if (!ParseCount(step, index)) {
        why = where + " is a list, and '" + step + "' is not a position in it";
        return nullptr;
      }
      // nlohmann's const operator[] does no bounds check, so the position is tested first. In a
      // list of three, "0" to "2" pass, "3" is refused here, and "-1" has already failed in
      // ParseCount.
      if (static_cast<size_t>(index) >= at->size()) {
        why = where + " has " + std::to_string(at->size()) + " entries, no [" + step + "]";
        return nullptr;
      }
      at = &(*at)[static_cast<size_t>(index)];
      where += "[" + step + "]";
      continue;
    }
    // A number, string, boolean or null has nothing to step into: for {"level": 3} the path
    // level.max gives "$.level is 3, which has no 'max'".
    why = where + " is " + ShowValue(*at) + ", which has no '" + step + "'";
    return nullptr;
  }
  return at;
}

// These names are also the words a scenario writes, because ParseVibrationKind compares its text
// with this function's results. Renaming one changes the command's syntax as well as the messages,
// and a new kind needs a case here and a place in that function's list.
const char* VibrationKindName(engine::VibrationKind kind) {
  switch (kind) {
    case engine::VibrationKind::Pop:
      return "Pop";
    case engine::VibrationKind::Peek:
      return "Peek";
    case engine::VibrationKind::Nope:
      return "Nope";
    case engine::VibrationKind::Duration:
      return "Duration";
    case engine::VibrationKind::Cancel:
      return "Cancel";
  }
  return "Duration";
}

std::optional<engine::VibrationKind> ParseVibrationKind(std::string_view text) {
  for (auto kind :
       {engine::VibrationKind::Pop, engine::VibrationKind::Peek, engine::VibrationKind::Nope,
        engine::VibrationKind::Duration, engine::VibrationKind::Cancel}) {
    if (text == VibrationKindName(kind)) return kind;
  }
  return std::nullopt;
}

// "3 calls: Pop, Duration 200 ms, Cancel" (the latest few).
std::string DescribeVibrations(const std::vector<engine::VibrationCall>& calls) {
  if (calls.empty()) return "no vibration calls";
  constexpr size_t kShown = 8;
  std::string out = std::to_string(calls.size()) + " call(s): ";
  // With 10 calls `first` is 2, and the text reads "10 call(s): ..., " followed by the last eight.
  // The comparison has to come before the subtraction, since size_t would wrap around for fewer
  // than eight calls.
  const size_t first = calls.size() > kShown ? calls.size() - kShown : 0;
  if (first > 0) out += "..., ";
  for (size_t i = first; i < calls.size(); ++i) {
    if (i > first) out += ", ";
    out += VibrationKindName(calls[i].kind);
    if (calls[i].kind == engine::VibrationKind::Duration) {
      out += " " + std::to_string(calls[i].milliseconds) + " ms";
    }
  }
  return out;
}

// The recorded play as a check reads it.
std::optional<Json> PlayField(const engine::AudioPlay& play, std::string_view field) {
  if (field == "volume") return Json(play.volume);
  if (field == "pitch") return Json(play.pitch);
  if (field == "effectiveVolume") return Json(play.effectiveVolume);
  if (field == "oneShot") return Json(play.oneShot);
  if (field == "loop") return Json(play.loop);
  if (field == "source") return Json(play.source);
  if (field == "group") return Json(play.group);
  // No value means that the name is not a field, which is how ExpectSound tells a misspelled field
  // from one it can read.
  return std::nullopt;
}

// Shown when a field name is unknown, so it has to list the same names that PlayField tests for.
constexpr const char* kPlayFields = "volume, pitch, effectiveVolume, oneShot, loop, source, group";

}  // namespace

// ---------------------------------------------------------------- call

bool ScenarioRunner::Call(const Args& args, std::string& error) {
  std::vector<std::string_view> values;
  if (!SplitValues(args.RestFrom(2), values)) {
    error = "malformed: a string or bracket after the method is not closed";
    return false;
  }
  // The first bare operator ends the arguments; the rest of the line is the expected result.
  size_t opAt = values.size();
  for (size_t i = 0; i < values.size(); ++i) {
    if (ParseCompareOp(values[i])) {
      opAt = i;
      break;
    }
  }
  const bool checks = opAt < values.size();
  std::string_view expectedText;
  if (checks) {
    // The expected value is cut from the raw line after the operator, not joined from `values`, so
    // its own spacing is kept: `== [1, 2]` leaves " [1, 2]". The subtraction needs both
    // RestFrom(2) results to be views of the same text.
    const std::string_view rest = args.RestFrom(2);
    expectedText =
        rest.substr(static_cast<size_t>(values[opAt].data() - rest.data()) + values[opAt].size());
    if (opAt + 1 == values.size()) {
      error = "malformed: nothing to compare after '" + std::string(values[opAt]) + "'";
      return false;
    }
    // The command table does not mark `call` as an expectation, because it is one only when it has
    // an operator. So this method counts for itself, here, in `fail` and after Check, what RunLine
    // counts for the marked commands.
    ++expectations_;
  }
  auto fail = [&](std::string why) {
    error = std::move(why);
    if (checks) ++failedExpectations_;
    return false;
  };

  Json callArgs = Json::array();
  for (size_t i = 0; i < opAt; ++i) {
    auto value = engine::ParseScenarioValue(values[i]);
    if (!value) {
      return fail("malformed: " + std::string(values[i]) + " is neither JSON nor a single word");
    }
    callArgs.push_back(std::move(*value));
  }
  const std::string& member = args[1];
  // Splits at the first dot and refuses "Run", ".Run" and "Type.". The lookups then go from the
  // object to the type, the component and the method, so the message names the first one that is
  // missing.
  const size_t dot = member.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
    return fail("malformed: " + member + " is not TYPE.METHOD");
  }
  const std::string type = member.substr(0, dot);
  const std::string method = member.substr(dot + 1);
  std::string why;
  engine::GameObject* object = RequireObject(args[0], why);
  if (!object) return fail(why);
  const auto& registry = engine::ComponentRegistry::Get();
  const engine::ComponentTypeInfo* info = registry.Find(type);
  if (!info) return fail("no component type '" + type + "' is registered");
  engine::Component* component = registry.FindOn(*object, *info);
  if (!component) return fail(Quote(object->Path()) + " has no " + type);
  const engine::MethodInfo* m = info->FindMethod(method);
  if (!m) {
    std::vector<std::string> names;
    // Goes up from the component's own type through its bases, so the message offers inherited
    // methods too, the most derived ones first.
    for (const engine::ComponentTypeInfo* t = info; t; t = t->base) {
      for (const auto& each : t->methods) names.push_back(each.name);
    }
    return fail(type + " has no method '" + method + "' to call (it has " + JoinNames(names) + ")");
  }
  // Refused before the call is made, so a line that could not be checked anyway leaves the game
  // unchanged.
  if (checks && !m->returnsValue) return fail(member + " returns nothing to compare");
  Json result;
  if (!m->call(*component, callArgs, result, why)) {
    // The registry's count message names the method already; a bad argument's does not.
    return fail(why.starts_with(method + " takes") ? why : member + ": " + why);
  }
  if (!checks) return true;
  // Check writes `error` itself, so `fail`, which would replace it, is not used and the failure is
  // counted by hand.
  if (Check(result, values[opAt], expectedText, error)) return true;
  ++failedExpectations_;
  return false;
}

// ---------------------------------------------------------------- pointer

bool ScenarioRunner::Pointer(const Args& args, std::string& error) {
  const std::string& action = args[0];
  engine::Vec2 at;
  if ((action != "down" && action != "drag" && action != "up") ||
      !engine::ParseScenarioNumber(args[1], at.x) || !engine::ParseScenarioNumber(args[2], at.y)) {
    error = "malformed: usage pointer down|drag|up X Y";
    return false;
  }
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  // Both edges count as on the screen: at a width of 1080, x = 1080 is accepted and 1080.5 is not.
  // Lifting the finger is held to the same bounds as pressing it.
  if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(width) ||
      at.y > static_cast<float>(height)) {
    error = args[1] + " " + args[2] + " is off the screen (" + std::to_string(width) + " x " +
            std::to_string(height) + " pixels, origin bottom-left, y up)";
    return false;
  }
  // pointerDown_ follows the finger so that presses and lifts pair up: a second down, or a drag or
  // up with nothing pressed, fails as a scenario mistake and is not fed to the game. Kill and
  // StartNewProcess clear it, since a new process starts with no finger down.
  if (action == "down" && pointerDown_) {
    error = "the pointer is already down at " + ShowCoordinate(pointerAt_.x) + " " +
            ShowCoordinate(pointerAt_.y) + " (pointer up first)";
    return false;
  }
  if (action != "down" && !pointerDown_) {
    error = "the pointer is not down (pointer down X Y first)";
    return false;
  }
  // Fed as the platform feeds a finger: it reaches the UI at the next frame's input phase.
  pointerDown_ = action != "up";
  pointerAt_ = at;
  // It is one finger throughout, number 0. The last argument is true for both down and drag and
  // false for up, so a drag is fed as the same finger, still pressed, at a new place.
  world().Service<engine::InputSystem>().FeedPointer(0, at, pointerDown_);
  return true;
}

// ---------------------------------------------------------------- device records

void ScenarioRunner::KeepDeviceRecords() {
  // Appends copies, so it has to run once for a process that ended, after its last callback and
  // before the next process starts with empty records. Running it twice would double the counts,
  // and running it later would lose them.
  for (const engine::VibrationCall& c : engine::Vibration::Calls()) pastVibrations_.push_back(c);
  for (const engine::AudioPlay& p : engine::AudioLog::Entries()) pastPlays_.push_back(p);
}

bool ScenarioRunner::ExpectVibration(const Args& args, std::string& error) {
  // [KIND] [OP COUNT]: a kind alone or nothing means "at least one".
  std::optional<engine::VibrationKind> kind;
  size_t next = 0;
  // An odd number of words means that a KIND comes first. `Pop == 2` has three, so `next` becomes
  // 1 and the operator and count are args[1] and args[2]; `== 2` has two and is read from 0. The
  // command table lets at most three through.
  if (args.size() == 1 || args.size() == 3) {
    kind = ParseVibrationKind(args[0]);
    if (!kind) {
      error = "malformed: '" + args[0] + "' is not one of Pop Peek Nope Duration Cancel";
      return false;
    }
    next = 1;
  }
  // Without OP COUNT the line is treated as ">= 1", so both forms go through the same comparison
  // below.
  std::optional<CompareOp> op = CompareOp::GreaterEqual;
  int64_t count = 1;
  const bool counted = args.size() >= 2;
  if (counted) {
    op = ParseCompareOp(args[next]);
    if (!op || !ParseCount(args[next + 1], count)) {
      error = "malformed: usage expect-vibration [KIND] [OP COUNT]";
      return false;
    }
  }

  // Calls of ended processes come first and those of the current one after them, which keeps the
  // list in time order for DescribeVibrations, whose output shows the latest ones.
  std::vector<engine::VibrationCall> calls = pastVibrations_;
  for (const engine::VibrationCall& c : engine::Vibration::Calls()) calls.push_back(c);
  // Without a kind, a Cancel is not a vibration.
  const auto seen = std::count_if(calls.begin(), calls.end(), [&](const engine::VibrationCall& c) {
    return kind ? c.kind == *kind : c.kind != engine::VibrationKind::Cancel;
  });
  bool holds = false;
  std::string why;
  // The returned bool is not needed: two numbers can be compared with any of the operators, so
  // `holds` alone decides.
  CompareValues(Json(seen), *op, Json(count), holds, why);
  if (holds) return true;
  const std::string what = kind ? std::string(VibrationKindName(*kind)) + " vibration calls"
                                : std::string("vibration calls");
  if (counted) {
    // DescribeVibrations gets the whole list, other kinds and cancels included, so a failed check
    // for one kind also shows what came instead.
    error = "expected " + what + " " + CompareOpText(*op) + " " + std::to_string(count) + ", saw " +
            std::to_string(seen) + " (" + DescribeVibrations(calls) + ")";
  } else {
    error = "expected " +
            (kind ? "a " + std::string(VibrationKindName(*kind)) + " vibration call"
                  : std::string("a vibration call")) +
            ", saw " + DescribeVibrations(calls);
  }
  return false;
}

bool ScenarioRunner::ExpectMixer(const Args& args, std::string& error) {
  const engine::AudioMixer& mixer = engine::AudioMixer::Main();
  std::vector<std::string> names = mixer.parameterNames();
  // Looked up among the exposed names first, so a misspelled parameter is reported as such and not
  // compared as the 0 that `db` starts with.
  if (std::find(names.begin(), names.end(), args[0]) == names.end()) {
    error =
        "the mixer exposes no parameter '" + args[0] + "' (it exposes " + JoinNames(names) + ")";
    return false;
  }
  float db = 0;
  mixer.GetFloat(args[0], db);
  return Check(Json(db), args[1], args.RestFrom(2), error);
}

bool ScenarioRunner::ExpectSound(const Args& args, std::string& error) {
  const std::string& clip = args[0];
  // Two words fit neither form: CLIP alone is one, CLIP OP COUNT is three, and the FIELD form has
  // four or more.
  if (args.size() == 2) {
    error = "malformed: usage expect-sound CLIP [OP COUNT] | expect-sound CLIP FIELD OP VALUE";
    return false;
  }
  // These point into pastPlays_ as well as the current log, so pastPlays_ must not grow before the
  // check is done; a growing vector may move its elements.
  std::vector<const engine::AudioPlay*> plays;
  const engine::AudioPlay* lastOther = nullptr;
  size_t total = 0;
  auto gather = [&](const engine::AudioPlay& p) {
    ++total;
    if (p.clip == clip) {
      plays.push_back(&p);
    } else {
      lastOther = &p;
    }
  };
  // The order matters: past processes first, then the current one, makes plays.back() the clip's
  // latest play, which the FIELD form reads.
  for (const engine::AudioPlay& p : pastPlays_) gather(p);
  for (const engine::AudioPlay& p : engine::AudioLog::Entries()) gather(p);
  auto none = [&] {
    // Used only when `plays` is empty, so a total above 0 means that some other clip was gathered
    // and lastOther is set.
    if (total == 0) return std::string("no sounds played");
    return "no plays of it (" + std::to_string(total) + " other play(s), the latest " +
           Quote(lastOther->clip) + ")";
  };

  if (args.size() == 1) {
    if (!plays.empty()) return true;
    error = "expected the sound " + Quote(clip) + " to play, saw " + none();
    return false;
  }
  if (args.size() == 3) {
    auto op = ParseCompareOp(args[1]);
    int64_t count = 0;
    if (!op || !ParseCount(args[2], count)) {
      error = "malformed: usage expect-sound CLIP OP COUNT (a whole number)";
      return false;
    }
    bool holds = false;
    std::string why;
    CompareValues(Json(plays.size()), *op, Json(count), holds, why);
    if (holds) return true;
    error = "expected " + std::string(CompareOpText(*op)) + " " + std::to_string(count) +
            " play(s) of " + Quote(clip) + ", saw " + std::to_string(plays.size());
    return false;
  }
  // FIELD OP VALUE of the clip's latest play.
  engine::AudioPlay probe;
  // Tries the name on a default-made play, so a wrong field is reported as malformed even when the
  // clip did not play at all.
  if (!PlayField(probe, args[1])) {
    error = "malformed: '" + args[1] + "' is not a field of a play (" + kPlayFields + ")";
    return false;
  }
  if (plays.empty()) {
    error = "expected the latest play of " + Quote(clip) + " to have " + args[1] + " " + args[2] +
            " " + std::string(args.RestFrom(3)) + ", saw " + none();
    return false;
  }
  return Check(PlayField(*plays.back(), args[1]), args[2], args.RestFrom(3), error);
}

bool ScenarioRunner::ExpectAnim(const Args& args, std::string& error) {
  engine::GameObject* o = RequireObject(args[0], error);
  if (!o) return false;
  const engine::Animator* animator = o->GetComponent<engine::Animator>();
  if (!animator) {
    error = Quote(o->Path()) + " has no Animator";
    return false;
  }
  const std::string& name = args[1];
  const engine::AnimatorParameter* declared = nullptr;
  std::vector<std::string> names;
  // Runs through to the end even after a match, because the message for an undeclared name lists
  // the others.
  for (const engine::AnimatorParameter& p : animator->parameters) {
    names.push_back(p.name);
    if (p.name == name) declared = &p;
  }
  if (!declared) {
    error = "the Animator on " + Quote(o->Path()) + " declares no parameter '" + name +
            "' (it declares " + JoinNames(names) + ")";
    return false;
  }
  Json value;
  // Picks the getter by the declared type, so the JSON value has the matching type: a Bool is
  // compared with true or false, not with 1 or 0.
  switch (declared->type) {
    case engine::AnimatorParameterType::Float:
      value = animator->GetFloat(name);
      break;
    case engine::AnimatorParameterType::Int:
      value = animator->GetInteger(name);
      break;
    case engine::AnimatorParameterType::Bool:
      value = animator->GetBool(name);
      break;
    case engine::AnimatorParameterType::Trigger:
      // A trigger is consumed at the animator's next evaluation; what lasts is how often it fired.
      value = animator->TriggerFireCount(name);
      break;
  }
  if (Check(value, args[2], args.RestFrom(3), error)) return true;
  // Explains a result that would otherwise puzzle the reader: after two firings, `== true` fails
  // with a 2 as the value seen.
  if (declared->type == engine::AnimatorParameterType::Trigger) {
    error += " (a trigger reads as the number of times it fired)";
  }
  return false;
}

// ---------------------------------------------------------------- log

bool ScenarioRunner::ExpectLogCount(const Args& args, std::string& error) {
  auto op = ParseCompareOp(args[1]);
  int64_t wanted = 0;
  if (!op || !ParseCount(args[2], wanted)) {
    error = "malformed: usage expect-log-count \"TEXT\" OP N (a whole number)";
    return false;
  }
  const int seen = log_.Count(args[0]);
  bool holds = false;
  std::string why;
  CompareValues(Json(seen), *op, Json(wanted), holds, why);
  if (holds) return true;
  error = "expected " + std::string(CompareOpText(*op)) + " " + std::to_string(wanted) +
          " log line(s) containing " + Quote(args[0]) + ", saw " + std::to_string(seen);
  return false;
}

bool ScenarioRunner::ExpectLogOrder(const Args& args, std::string& error) {
  // Works on its own copy, so lines logged in the meantime cannot invalidate the iterators.
  const std::vector<engine::LogCapture::Line> lines = log_.Lines();
  size_t from = 0;
  for (size_t t = 0; t < args.size(); ++t) {
    const std::string& text = args[t];
    auto contains = [&](const engine::LogCapture::Line& l) {
      return l.text.find(text) != std::string::npos;
    };
    auto found =
        std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), contains);
    if (found != lines.end()) {
      // The next search starts after the matched line, so one line cannot serve two texts. With
      // the lines A, B, A, the texts "A" "B" match the first two and "B" "A" the last two, while
      // "B" "B" fails. Taking the earliest match is enough, since it leaves the most lines for the
      // texts that follow.
      from = static_cast<size_t>(found - lines.begin()) + 1;
      continue;
    }
    if (t == 0) {
      error = "expected a log line containing " + Quote(text) + ", saw none";
    } else {
      // Nothing was found from `from` on, so a second search over the whole log tells a wrong
      // order from a line that did not come at all.
      const bool earlier = std::any_of(lines.begin(), lines.end(), contains);
      error = "expected a log line containing " + Quote(text) + " after one containing " +
              Quote(args[t - 1]) + ", saw " +
              (earlier ? "it only before that line" : std::string("no line containing it"));
    }
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- stores

bool ScenarioRunner::ExpectNoPref(const Args& args, std::string& error) {
  // The key alone decides. A stored value that cannot be read still fails the check, with a
  // message that says so.
  if (!engine::Preferences::HasKey(args[0])) return true;
  auto saw = engine::Preferences::RawValue(args[0]);
  error = "expected no preference " + Quote(args[0]) + ", saw " +
          (saw ? ShowValue(*saw) : std::string("a value that does not read"));
  return false;
}

bool ScenarioRunner::ExpectSaveField(const Args& args, std::string& error) {
  std::vector<std::string> steps;
  // The tests go from the outside in: the path's form, the key, whether the value reads, then the
  // walk. Each has its own message, so a typo in the path is not mistaken for a missing save.
  if (!ParsePath(args[1], steps)) {
    error = "malformed: '" + args[1] + "' is not a path such as level, items[2].count or $";
    return false;
  }
  if (!engine::SaveFile::KeyExists(args[0])) {
    error = "expected " + Quote(args[0]) + " to be saved, saw no saved " + Quote(args[0]);
    return false;
  }
  std::optional<Json> saved = engine::SaveFile::RawValue(args[0]);
  if (!saved) {
    error = "the saved " + Quote(args[0]) + " does not read (the log says why)";
    return false;
  }
  std::string why;
  // `field` points into `saved`, which therefore has to live until Check has returned.
  const Json* field = Walk(*saved, steps, why);
  if (!field) {
    error =
        "expected the saved " + Quote(args[0]) + " to have " + args[1] + ", saw none (" + why + ")";
    return false;
  }
  return Check(*field, args[2], args.RestFrom(3), error);
}

// ---------------------------------------------------------------- processes

bool ScenarioRunner::Kill(const Args&, std::string&) {
  // The device records are not collected here; StartNewProcess does that for killed and running
  // processes alike. killed_ makes the next `scene` or `scene-file` start a process and chooses
  // the message for lines that need the game until then.
  game_.Kill();
  killed_ = true;
  pointerDown_ = false;
  return true;
}

bool ScenarioRunner::StartNewProcess(std::string& error) {
  // The old process's quit callbacks may still buzz or play; keep what they record too.
  game_.Stop();
  KeepDeviceRecords();
  // Cleared before Restart is tried, so that after a failure the following lines report a failed
  // restart and not a killed game.
  killed_ = false;
  pointerDown_ = false;
  if (!game_.Restart()) {
    error = "the game did not start again (the log says why)";
    return false;
  }
  startScenePending_ = true;  // its first frame comes with the next line that needs it
  return true;
}

}  // namespace woodyard
