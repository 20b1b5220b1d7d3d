// Scenario runner: the built-in commands, the hook dispatch and the failure report.
#include "apps/woodyard/scenario_runner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "apps/woodyard/scenario_checks.h"
#include "engine/assets/component_registry.h"
#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/core/recorder.h"
#include "engine/core/scenario_hooks.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"

namespace woodyard {
namespace {

using Json = nlohmann::json;

// Accepts the text only if the number uses all of it. from_chars skips no leading spaces and takes
// no "+", so " 3", "+3" and "3a" fail, as does a value too large for T. LoadScene relies on this
// to tell an index from a name.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// from_chars also reads "inf" and "nan" as numbers, so isfinite turns them away here. `out` keeps
// its old value when the text is refused.
bool ParseFloat(std::string_view text, float& out) {
  double d = 0;
  if (!ParseNumber(text, d) || !std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

Json ToJson(engine::Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}

// Checks the length and the three elements before reading, because get<float>() throws on
// something that is not a number. Whole numbers are accepted, and `out` is written only on
// success.
bool FromJson(const Json& value, engine::Vec3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  for (const Json& n : value) {
    if (!n.is_number()) return false;
  }
  out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  return true;
}

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

// ---------------------------------------------------------------- commands

const std::vector<ScenarioRunner::Command>& ScenarioRunner::Commands() {
  using R = ScenarioRunner;
  // After the name come the fewest and most words, the handler, whether the line counts as an
  // expectation, whether it needs a running game, and the usage. `expect-log` has true and false,
  // so it counts and also works after `kill`; `run` has false and true. The handlers index args
  // without further tests, so the minimum must cover what they read. The table is built once, so
  // pointers into it stay valid.
  static const std::vector<Command> commands = {
      // After `kill` these start a new process first.
      {"scene", 1, 1, &R::LoadScene, false, false, "scene NAME|INDEX"},
      {"scene-file", 1, 1, &R::LoadSceneFile, false, false, "scene-file PATH"},
      {"run", 1, 1, &R::RunSeconds, false, true, "run SECONDS"},
      {"frames", 1, 1, &R::Frames, false, true, "frames N"},
      {"set", 3, kRest, &R::Set, false, true, "set \"PATH\" COMPONENT.FIELD VALUE"},
      {"expect", 4, kRest, &R::Expect, true, true, "expect \"PATH\" COMPONENT.FIELD OP VALUE"},
      {"expect-active", 2, 2, &R::ExpectActive, true, true, "expect-active \"PATH\" true|false"},
      {"expect-gone", 1, 1, &R::ExpectGone, true, true, "expect-gone \"PATH\""},
      {"expect-scene", 1, 1, &R::ExpectScene, true, true, "expect-scene NAME"},
      {"expect-log", 1, 1, &R::ExpectLog, true, false, "expect-log \"TEXT\""},
      {"expect-no-log", 1, 1, &R::ExpectNoLog, true, false, "expect-no-log \"TEXT\""},
      {"expect-save", 3, kRest, &R::ExpectSave, true, false, "expect-save KEY OP VALUE"},
      {"expect-pref", 3, kRest, &R::ExpectPref, true, false, "expect-pref KEY OP VALUE"},
      {"expect-no-save", 1, 1, &R::ExpectNoSave, true, false, "expect-no-save KEY"},
      {"expect-event", 1, 1, &R::ExpectEvent, true, false, "expect-event NAME"},
      {"expect-no-event", 1, 1, &R::ExpectNoEvent, true, false, "expect-no-event NAME"},
      {"pref-set", 2, kRest, &R::PrefSet, false, false, "pref-set KEY VALUE"},
      {"save-set", 2, kRest, &R::SaveSet, false, false, "save-set KEY JSON"},
      {"pause", 0, 0, &R::Pause, false, true, "pause"},
      {"resume", 0, 0, &R::Resume, false, true, "resume"},
      {"quit", 0, 0, &R::Quit, false, true, "quit"},
      {"restart", 0, 0, &R::Restart, false, false, "restart"},
      {"timescale", 1, 1, &R::TimeScale, false, true, "timescale V"},
      {"clock", 1, 1, &R::Clock, false, false, "clock ISO8601"},
      {"teleport", 4, 4, &R::Teleport, false, true, "teleport \"PATH\" X Y Z"},
      // A call with OP VALUE counts as an expectation (see Call).
      {"call", 2, kRest, &R::Call, false, true, "call \"PATH\" TYPE.METHOD [ARGS...] [OP VALUE]"},
      {"pointer", 3, 3, &R::Pointer, false, true, "pointer down|drag|up X Y"},
      {"expect-vibration", 0, 3, &R::ExpectVibration, true, false,
       "expect-vibration [KIND] [OP COUNT]"},
      {"expect-mixer", 3, 3, &R::ExpectMixer, true, false, "expect-mixer PARAM OP DB"},
      {"expect-sound", 1, kRest, &R::ExpectSound, true, false,
       "expect-sound CLIP [OP COUNT] | expect-sound CLIP FIELD OP VALUE"},
      {"expect-anim", 4, kRest, &R::ExpectAnim, true, true, "expect-anim \"PATH\" PARAM OP VALUE"},
      {"expect-log-count", 3, 3, &R::ExpectLogCount, true, false, "expect-log-count \"TEXT\" OP N"},
      {"expect-log-order", 2, kRest, &R::ExpectLogOrder, true, false,
       "expect-log-order \"TEXT\" \"TEXT\"..."},
      {"expect-no-pref", 1, 1, &R::ExpectNoPref, true, false, "expect-no-pref KEY"},
      {"expect-save-field", 4, kRest, &R::ExpectSaveField, true, false,
       "expect-save-field KEY PATH OP VALUE"},
      {"kill", 0, 0, &R::Kill, false, true, "kill"},
  };
  return commands;
}

// Null means that the word is not built in, which is not yet an error: RunLine then looks for a
// hook of that name.
const ScenarioRunner::Command* ScenarioRunner::FindCommand(std::string_view name) {
  for (const Command& c : Commands()) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

// ---------------------------------------------------------------- running

std::unique_ptr<ScenarioRunner> ScenarioRunner::Load(const std::string& path, GameProcess& game) {
  Scenario scenario;
  std::string error;
  // The reason is printed here and the caller gets just a null pointer, which it has to test
  // before calling Run.
  if (!LoadScenarioFile(path, scenario, error)) {
    std::printf("scenario %s: %s\n", path.c_str(), error.c_str());
    return nullptr;
  }
  return std::make_unique<ScenarioRunner>(game, std::move(scenario));
}

ScenarioRunner::ScenarioRunner(GameProcess& game, Scenario scenario)
    : game_(game), scenario_(std::move(scenario)) {
  // Keeps the process from loading its start scene on its own. RunLine loads it when a line first
  // needs it, so that earlier lines such as `save-set` or `clock` can prepare what the scene
  // finds.
  game_.HoldStartScene(true);
  // The wall clock moves with the frames from now on, as a real one would with a game running at
  // its own pace: what it caps (the ads' rests) then comes at the same frame on any machine and
  // in any build. A `clock` line sets it elsewhere.
  engine::WallClock::Set(std::chrono::time_point_cast<std::chrono::seconds>(
      engine::WallClock::TimePoint::clock::now()));
  engine::ScenarioHooks::BeginRun();
  // Collects the names of analytics events for expect-event and expect-no-event; other streams and
  // lines without a text "event" are ignored. The list is not cleared by restart or kill, so it
  // covers the whole scenario. The listener shares events_ with those checks, and both sides take
  // eventsMutex_.
  eventListener_ = engine::Recorder::AddListener([this](std::string_view stream, const Json& line) {
    if (stream != engine::Recorder::kAnalytics) return;
    auto name = line.find("event");
    if (name == line.end() || !name->is_string()) return;
    std::lock_guard lock(eventsMutex_);
    events_.push_back(name->get<std::string>());
  });
}

ScenarioRunner::~ScenarioRunner() {
  // The listener holds `this`, so it has to be gone before the members are; a later event would
  // otherwise write to a destroyed list.
  engine::Recorder::RemoveListener(eventListener_);
}

// Works in two passes: the first reports every unreadable line or wrong word count at once, the
// second runs the lines in order and goes on after failures. The result is the exit code, 0 when
// nothing failed and 1 otherwise.
int ScenarioRunner::Run() {
  // Lines that cannot be read stop the run before it starts: what follows would not mean much.
  std::string error;
  for (const ScenarioError& e : scenario_.errors) Report(e.number, e.text, e.reason);
  for (const ScenarioLine& line : scenario_.lines) {
    const Command* command = FindCommand(line.command);
    // Only built-in commands can be checked beforehand. A word that is not in the table is left to
    // RunLine, which looks for its hook when the line's turn comes.
    if (command && !CheckArity(line, *command, error)) Report(line.number, line.text, error);
  }
  if (failures_ > 0) {
    std::printf("scenario %s: not run, %d line(s) could not be read\n", scenario_.path.c_str(),
                failures_);
    return 1;
  }

  // With no lines nothing could fail, and the run would end with 0 as if something had been
  // checked.
  if (scenario_.lines.empty()) {
    std::printf("scenario %s: not run, it holds no commands\n", scenario_.path.c_str());
    return 1;
  }
  // The held start scene is owed only if there is a process to load it in.
  startScenePending_ = game_.running();
  for (const ScenarioLine& line : scenario_.lines) RunLine(line);

  // failures_ counts failed lines of any kind, failedExpectations_ just the checks. Five `expect`
  // lines of which one fails, plus a `teleport` to a missing object, give "4 of 5 expectations
  // held, 2 failure(s)".
  std::printf("scenario %s: %d of %d expectations held, %d failure(s)\n", scenario_.path.c_str(),
              expectations_ - failedExpectations_, expectations_, failures_);
  return failures_ == 0 ? 0 : 1;
}

bool ScenarioRunner::CheckArity(const ScenarioLine& line, const Command& command,
                                std::string& error) const {
  const size_t n = line.args.size();
  // kRest stands for no upper limit: `expect` with 4 and kRest accepts four words or more, while
  // `teleport` with 4 and 4 accepts exactly four.
  if (n >= command.minArgs && (command.maxArgs == kRest || n <= command.maxArgs)) return true;
  error = std::string("malformed: usage ") + command.usage;
  return false;
}

// Decides whether a line makes the held start scene load first. `timescale` needs a running game
// but not the scene, so a scale set right after a restart already applies to the first frame.
// Words outside the table count as needing the scene, apart from the four named below.
bool ScenarioRunner::NeedsStartScene(const ScenarioLine& line, const Command* command) {
  if (command) return command->needsWorld && line.command != "timescale";
  // The SDK stand-ins' commands set up or check the simulated SDKs, not the scene.
  return line.command != "sdk" && line.command != "remote-set" && line.command != "expect-sdk" &&
         line.command != "expect-no-sdk";
}

// Runs one line in a fixed order: the start scene if it is still owed, then the hook or the
// built-in handler, then the counting and the report. Handlers just fill `error` and return false;
// the printing happens here.
void ScenarioRunner::RunLine(const ScenarioLine& line) {
  std::string error;
  const Command* command = FindCommand(line.command);
  if (startScenePending_ && game_.running() && NeedsStartScene(line, command)) {
    // Cleared before the load, so a start scene that does not load is not tried again at each
    // following line.
    startScenePending_ = false;
    if (game_.LoadStartScene()) StepFrame();  // the process's first frame
  }
  bool ok = false;
  if (!command) {
    ok = RunHook(line, error);
  } else {
    // Counted before the test for a running game, so an expectation that cannot run appears in the
    // total as failed and does not drop out of it.
    if (command->expectation) ++expectations_;
    if (command->needsWorld && !game_.running()) {
      error = killed_ ? "the game is not running (killed: `scene` or `restart` starts it again)"
                      : "the game is not running (the restart failed)";
    } else {
      ok = (this->*command->run)(line.args, error);
    }
  }
  if (ok) return;
  if (command && command->expectation) ++failedExpectations_;
  Report(line.number, line.text, error);
}

bool ScenarioRunner::RunHook(const ScenarioLine& line, std::string& error) {
  // `sdk NAME ...` goes to the hook "sdk NAME" with the words after NAME, else to "sdk".
  if (line.command == "sdk" && !line.args.empty()) {
    // The longer name is tried first. For `sdk foo on` the hook "sdk foo" gets the word on; if
    // there is none, the search below finds the hook "sdk", which gets foo and on.
    if (auto hook = engine::ScenarioHooks::Find("sdk " + line.args[0])) {
      return hook(*this, line.args.WithoutFirst(), error);
    }
  }
  auto hook = engine::ScenarioHooks::Find(line.command);
  if (!hook) {
    error = "unknown command '" + line.command +
            (line.command == "sdk" && !line.args.empty() ? " " + line.args[0] : std::string()) +
            "' (not built in, and no hook registered for it)";
    return false;
  }
  if (!game_.running()) {
    error = killed_ ? "the game is not running (killed: `scene` or `restart` starts it again)"
                    : "the game is not running (the restart failed)";
    return false;
  }
  return hook(*this, line.args, error);
}

// Counts and prints one failed line. Run uses the count both to stop before the first line and to
// choose the exit code. The flush brings the message out even if a later line crashes the program.
void ScenarioRunner::Report(int number, const std::string& text, const std::string& reason) {
  ++failures_;
  std::printf("scenario %s:%d: %s — %s\n", scenario_.path.c_str(), number, text.c_str(),
              reason.c_str());
  std::fflush(stdout);
}

void ScenarioRunner::StepFrame() {
  // Makes stepping harmless once the process has ended, so the loops in RunSeconds and Frames need
  // no test of their own.
  if (game_.running()) game_.Step();
}

engine::GameObject* ScenarioRunner::FindObject(std::string_view path, bool includeInactive) {
  if (!game_.running()) return nullptr;
  engine::World& w = game_.world();
  // The active scene comes first, so on equal paths its object wins over the persistent one. A
  // destroyed object is passed over, as is an inactive one when includeInactive is false, and the
  // search then goes on in the persistent scene.
  for (engine::Scene* scene : {&w.activeScene(), &w.persistentScene()}) {
    engine::GameObject* o = scene->FindPath(path);
    if (!o || !o->IsAlive()) continue;
    if (includeInactive || o->activeInHierarchy()) return o;
  }
  return nullptr;
}

// Finds inactive objects too, so `set` can switch one on and `expect` can read it. The message
// asks world() for the scene name, so the game must be running; the commands that call this are
// marked that way in the table.
engine::GameObject* ScenarioRunner::RequireObject(const std::string& path, std::string& error) {
  engine::GameObject* o = FindObject(path, true);
  if (!o) {
    error = "no object at " + Quote(path) + " in the scene '" + world().activeScene().name() +
            "' or the persistent scene";
  }
  return o;
}

// ---------------------------------------------------------------- values

// "COMPONENT.FIELD" through the registry; Transform and GameObject values are built in.
std::optional<Json> ScenarioRunner::ReadValue(engine::GameObject& object, std::string_view member,
                                              std::string& error) {
  // The first dot separates the two parts, so "Transform.position.x" asks Transform for a field
  // "position.x", which does not exist. "position", ".x" and "Transform." are refused as
  // malformed.
  size_t dot = member.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == member.size()) {
    error = "malformed: " + std::string(member) + " is not COMPONENT.FIELD";
    return std::nullopt;
  }
  std::string_view type = member.substr(0, dot);
  std::string_view field = member.substr(dot + 1);
  const auto& registry = engine::ComponentRegistry::Get();
  // The registry goes first; the built-in Transform and GameObject branches apply only while no
  // component type is registered under those names.
  const engine::ComponentTypeInfo* info = registry.Find(type);
  if (!info && type == "Transform") {
    const engine::Transform& t = object.transform();
    if (field == "position") return ToJson(t.position());
    if (field == "localPosition") return ToJson(t.localPosition());
    if (field == "eulerAngles") return ToJson(t.eulerAngles());
    if (field == "localEulerAngles") return ToJson(t.localEulerAngles());
    if (field == "localScale") return ToJson(t.localScale());
  } else if (!info && type == "GameObject") {
    if (field == "activeSelf") return Json(object.activeSelf());
    if (field == "activeInHierarchy") return Json(object.activeInHierarchy());
    if (field == "name") return Json(object.name);
    if (field == "tag") return Json(object.tag);
    if (field == "layer") return Json(object.layer);
  } else if (!info) {
    error = "no component type '" + std::string(type) + "' is registered";
    return std::nullopt;
  } else {
    engine::Component* c = registry.FindOn(object, *info);
    if (!c) {
      error = Quote(object.Path()) + " has no " + std::string(type);
      return std::nullopt;
    }
    // If the component does not know the field, this falls through to the shared message at the
    // end, as an unknown Transform or GameObject field does.
    if (auto value = info->ReadField(*c, field)) return value;
  }
  error = std::string(type) + " has no readable field '" + std::string(field) + "'";
  return std::nullopt;
}

// The counterpart of ReadValue, with the same split and the same registry-first rule, but with
// fewer built-in fields: of GameObject just activeSelf can be written, while its name, tag and
// layer can only be read. For a registered component WriteField does the work and gives the reason
// for a failure.
bool ScenarioRunner::WriteValue(engine::GameObject& object, std::string_view member,
                                const Json& value, std::string& error) {
  size_t dot = member.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == member.size()) {
    error = "malformed: " + std::string(member) + " is not COMPONENT.FIELD";
    return false;
  }
  std::string_view type = member.substr(0, dot);
  std::string_view field = member.substr(dot + 1);
  const auto& registry = engine::ComponentRegistry::Get();
  const engine::ComponentTypeInfo* info = registry.Find(type);
  if (!info && type == "Transform") {
    engine::Vec3 v;
    // Converted once for the five Transform fields, since each of them takes three numbers. The
    // angles and the scale therefore need the full [x, y, z] as well; there is no way to set a
    // single axis.
    if (!FromJson(value, v)) {
      error = "Transform." + std::string(field) + " needs [x, y, z], got " + ShowValue(value);
      return false;
    }
    engine::Transform& t = object.transform();
    if (field == "position") {
      t.SetPosition(v);
    } else if (field == "localPosition") {
      t.SetLocalPosition(v);
    } else if (field == "eulerAngles") {
      t.SetEulerAngles(v);
    } else if (field == "localEulerAngles") {
      t.SetLocalEulerAngles(v);
    } else if (field == "localScale") {
      t.SetLocalScale(v);
    } else {
      error = "Transform has no writable field '" + std::string(field) + "'";
      return false;
    }
    return true;
  }
  if (!info && type == "GameObject" && field == "activeSelf") {
    // Tested first because get<bool>() throws on a value of another type, so a 1 or a "true" in
    // quotes gets a message and does not end the run.
    if (!value.is_boolean()) {
      error = "GameObject.activeSelf needs true or false, got " + ShowValue(value);
      return false;
    }
    object.SetActive(value.get<bool>());
    return true;
  }
  if (!info) {
    error = "no component type '" + std::string(type) + "' is registered";
    return false;
  }
  engine::Component* c = registry.FindOn(object, *info);
  if (!c) {
    error = Quote(object.Path()) + " has no " + std::string(type);
    return false;
  }
  return info->WriteField(*c, field, value, error);
}

bool ScenarioRunner::Check(const std::optional<Json>& saw, std::string_view opText,
                           std::string_view valueText, std::string& error) {
  // Shared by the checks of fields, saves, preferences, sounds, mixer, animator and `call`. The
  // operator and the expected value are parsed before `saw` is looked at, so a badly written line
  // is reported as malformed even when there is nothing to compare.
  auto op = ParseCompareOp(opText);
  if (!op) {
    error = "malformed: '" + std::string(opText) + "' is not one of == != < <= > >=";
    return false;
  }
  auto expected = engine::ParseScenarioValue(valueText);
  if (!expected) {
    error = "malformed: " + std::string(valueText) + " is neither JSON nor a single word";
    return false;
  }
  const std::string wanted =
      std::string("expected ") + CompareOpText(*op) + " " + ShowValue(*expected);
  // Having no value fails with every operator, != included: `expect-save coins != 3` does not hold
  // when no coins are saved. expect-no-save is the check for absence.
  if (!saw) {
    error = wanted + ", saw no value";
    return false;
  }
  bool holds = false;
  std::string why;
  // False here means that the two cannot be compared this way, such as < with a text, and `why`
  // says so. A comparison that was made but came out false ends up at the last message, without a
  // reason.
  if (!CompareValues(*saw, *op, *expected, holds, why)) {
    error = wanted + ", saw " + ShowValue(*saw) + " (" + why + ")";
    return false;
  }
  if (!holds) error = wanted + ", saw " + ShowValue(*saw);
  return holds;
}

// ---------------------------------------------------------------- scene and frames

bool ScenarioRunner::StepLoadedScene(std::string_view what, std::string& error) {
  // The LoadScene calls only tell whether the request was accepted; the failure count is what
  // shows a load that went wrong. So it is read before and after one frame, and a change means
  // that the scene did not come up.
  const int failuresBefore = game_.sceneLoadFailures();
  StepFrame();
  if (game_.sceneLoadFailures() != failuresBefore) {
    error = "the scene " + std::string(what) + " did not load (the log says why)";
    return false;
  }
  return true;
}

bool ScenarioRunner::LoadScene(const Args& args, std::string& error) {
  // After `kill` a process has to exist before its world can be asked for a scene. StartNewProcess
  // marks the start scene as owed, and the successful load below takes that back, so the requested
  // scene is the first one to run.
  if (killed_ && !StartNewProcess(error)) return false;
  if (!game_.running()) {
    error = "the game is not running (the restart failed)";
    return false;
  }
  int index = 0;
  // Only a text that is a whole number throughout counts as an index: "2" is one, while "2b" is
  // looked up as a name. A scene whose name is just digits can therefore be reached only by its
  // index.
  const bool byIndex = ParseNumber(std::string_view(args[0]), index);
  if (!(byIndex ? world().LoadScene(index) : world().LoadScene(args[0]))) {
    error = "no scene " + (byIndex ? args[0] : Quote(args[0])) + " in the build list";
    return false;
  }
  startScenePending_ = false;  // this scene is the process's first, if none ran yet
  return StepLoadedScene(args[0], error);
}

bool ScenarioRunner::LoadSceneFile(const Args& args, std::string& error) {
  if (killed_ && !StartNewProcess(error)) return false;
  if (!game_.running()) {
    error = "the game is not running (the restart failed)";
    return false;
  }
  namespace fs = std::filesystem;
  fs::path path(args[0]);
  // A relative path is tried in the scenario's folder first, so a scenario and its scenes can be
  // moved together. If nothing is there the path stays as it was and refers to the working folder;
  // an absolute path is used unchanged.
  if (path.is_relative()) {
    fs::path besideScenario = fs::path(scenario_.dir) / path;
    if (fs::exists(besideScenario)) path = besideScenario;
  }
  if (!fs::exists(path)) {
    error = "no scene file " + Quote(args[0]) + " beside the scenario or in " +
            fs::current_path().string();
    return false;
  }
  if (!world().LoadSceneFile(path.string())) {
    error = "the world cannot load scene files (no scene provider)";
    return false;
  }
  startScenePending_ = false;
  return StepLoadedScene(path.string(), error);
}

bool ScenarioRunner::RunSeconds(const Args& args, std::string& error) {
  double seconds = 0;
  // The isfinite test is needed because "nan" parses as a number and both range comparisons are
  // false for it, so it would pass as a valid time.
  if (!ParseNumber(std::string_view(args[0]), seconds) || !std::isfinite(seconds) || seconds < 0 ||
      seconds > kMaxRunSeconds) {
    error = "malformed: '" + args[0] + "' is not a number of seconds from 0 to 1e9";
    return false;
  }
  // Rounds up to whole frames. With a frame of 1/60 s, 0.5 s gives 30 frames and 0.01 s gives 0.6,
  // so 1. The 1e-6 takes off the rounding error of the division, which could otherwise turn
  // 30.0000000001 into 31 frames; 0 seconds still gives none.
  const auto frames = engine::TruncateToInt<int64_t>(std::ceil(seconds / frameDelta() - 1e-6));
  for (int64_t i = 0; i < frames; ++i) StepFrame();
  return true;
}

bool ScenarioRunner::Frames(const Args& args, std::string& error) {
  int64_t frames = 0;
  // Zero is allowed and runs nothing. "1.5" is refused, because the integer parse stops at the dot
  // and leaves text over.
  if (!ParseNumber(std::string_view(args[0]), frames) || frames < 0) {
    error = "malformed: '" + args[0] + "' is not a number of frames";
    return false;
  }
  for (int64_t i = 0; i < frames; ++i) StepFrame();
  return true;
}

// ---------------------------------------------------------------- objects

bool ScenarioRunner::Set(const Args& args, std::string& error) {
  engine::GameObject* o = RequireObject(args[0], error);
  if (!o) return false;
  // Uses the rest of the line and not args[2], so JSON with spaces such as [0, 1.5, 0] arrives as
  // one value.
  auto value = engine::ParseScenarioValue(args.RestFrom(2));
  if (!value) {
    error = "malformed: " + std::string(args.RestFrom(2)) + " is neither JSON nor a single word";
    return false;
  }
  return WriteValue(*o, args[1], *value, error);
}

bool ScenarioRunner::Expect(const Args& args, std::string& error) {
  engine::GameObject* o = RequireObject(args[0], error);
  if (!o) return false;
  std::string readError;
  // A member that cannot be read fails with ReadValue's own reason, which says more than the "saw
  // no value" that Check would give.
  std::optional<Json> saw = ReadValue(*o, args[1], readError);
  if (!saw) {
    error = readError;
    return false;
  }
  return Check(saw, args[2], args.RestFrom(3), error);
}

bool ScenarioRunner::ExpectActive(const Args& args, std::string& error) {
  if (args[1] != "true" && args[1] != "false") {
    error = "malformed: usage expect-active \"PATH\" true|false";
    return false;
  }
  // The object has to exist even when false is expected. One that was destroyed fails here and
  // belongs to expect-gone.
  engine::GameObject* o = RequireObject(args[0], error);
  if (!o) return false;
  const bool wanted = args[1] == "true";
  const bool active = o->activeInHierarchy();
  if (active == wanted) return true;
  // Tells an object that is switched off itself from one that is on but sits under an inactive
  // parent, since the two are repaired in different places.
  error = std::string("expected ") + (wanted ? "active" : "inactive") + ", saw " +
          (active ? "active" : (o->activeSelf() ? "inactive through a parent" : "inactive"));
  return false;
}

bool ScenarioRunner::ExpectGone(const Args& args, std::string& error) {
  // Searches with inactive objects included, so one that is merely switched off still counts as
  // present. FindObject passes over destroyed objects, so those count as gone.
  engine::GameObject* o = FindObject(args[0], true);
  if (!o) return true;
  error = std::string("expected no object there, saw one (") +
          (o->activeInHierarchy() ? "active" : "inactive") + ")";
  return false;
}

bool ScenarioRunner::ExpectScene(const Args& args, std::string& error) {
  const engine::Scene& scene = world().activeScene();
  if (scene.name() == args[0]) return true;
  error = "expected the active scene " + Quote(args[0]) + ", saw " + Quote(scene.name()) +
          " (build index " + std::to_string(scene.buildIndex()) + ")";
  return false;
}

bool ScenarioRunner::Teleport(const Args& args, std::string& error) {
  engine::Vec3 p;
  // The three numbers are parsed into a local vector before the object is touched, so a bad Z does
  // not leave it moved along X and Y alone.
  if (!ParseFloat(args[1], p.x) || !ParseFloat(args[2], p.y) || !ParseFloat(args[3], p.z)) {
    error = "malformed: usage teleport \"PATH\" X Y Z";
    return false;
  }
  engine::GameObject* o = RequireObject(args[0], error);
  if (!o) return false;
  o->transform().SetPosition(p);
  return true;
}

// ---------------------------------------------------------------- log and events

bool ScenarioRunner::ExpectLog(const Args& args, std::string& error) {
  if (log_.Contains(args[0])) return true;
  error = "expected a log line containing " + Quote(args[0]) + ", saw none";
  return false;
}

bool ScenarioRunner::ExpectNoLog(const Args& args, std::string& error) {
  // Goes through the lines itself, where Contains would give just yes or no, so the message can
  // quote the first offending line with its level.
  for (const auto& line : log_.Lines()) {
    if (line.text.find(args[0]) == std::string::npos) continue;
    error = "expected no log line containing " + Quote(args[0]) + ", saw [" +
            engine::LogLevelName(line.level) + "] " + line.text;
    return false;
  }
  return true;
}

bool ScenarioRunner::ExpectEvent(const Args& args, std::string& error) {
  // Held to the end of the method, because the message also reads the size and the last entry of
  // events_, and the listener may add to it.
  std::lock_guard lock(eventsMutex_);
  for (const std::string& e : events_) {
    if (e == args[0]) return true;
  }
  error = "expected the analytics event " + Quote(args[0]) + ", saw " +
          (events_.empty()
               ? std::string("no events")
               : std::to_string(events_.size()) + " others, the last " + Quote(events_.back()));
  return false;
}

bool ScenarioRunner::ExpectNoEvent(const Args& args, std::string& error) {
  std::lock_guard lock(eventsMutex_);
  int count = 0;
  // Counts all matches and does not stop at the first, so the message can say how many times the
  // event was sent.
  for (const std::string& e : events_) count += e == args[0] ? 1 : 0;
  if (count == 0) return true;
  error = "expected no analytics event " + Quote(args[0]) + ", saw it " + std::to_string(count) +
          " time(s)";
  return false;
}

// ---------------------------------------------------------------- stores

bool ScenarioRunner::ExpectSave(const Args& args, std::string& error) {
  // A key that is not there comes back without a value and fails in Check with "saw no value".
  return Check(engine::SaveFile::RawValue(args[0]), args[1], args.RestFrom(2), error);
}

bool ScenarioRunner::ExpectPref(const Args& args, std::string& error) {
  return Check(engine::Preferences::RawValue(args[0]), args[1], args.RestFrom(2), error);
}

bool ScenarioRunner::ExpectNoSave(const Args& args, std::string& error) {
  // Asks for the key first, so a saved entry that does not read still fails the check and is
  // described as such.
  if (!engine::SaveFile::KeyExists(args[0])) return true;
  auto saw = engine::SaveFile::RawValue(args[0]);
  error = "expected no saved " + Quote(args[0]) + ", saw " +
          (saw ? ShowValue(*saw) : std::string("a value that does not read"));
  return false;
}

bool ScenarioRunner::PrefSet(const Args& args, std::string& error) {
  // The value keeps the type it is written with, so 5 is a number and "5" in quotes is a text.
  // Everything after the key belongs to it, spaces included.
  auto value = engine::ParseScenarioValue(args.RestFrom(1));
  if (!value) {
    error = "malformed: " + std::string(args.RestFrom(1)) + " is neither JSON nor a single word";
    return false;
  }
  if (engine::Preferences::SetRaw(args[0], *value)) return true;
  error = "the preferences store refused " + ShowValue(*value) + " (the log says why)";
  return false;
}

bool ScenarioRunner::SaveSet(const Args& args, std::string& error) {
  // Takes the whole rest of the line, so a record can be written out as a JSON object with spaces
  // in it.
  auto value = engine::ParseScenarioValue(args.RestFrom(1));
  if (!value) {
    error = "malformed: " + std::string(args.RestFrom(1)) + " is neither JSON nor a single word";
    return false;
  }
  if (engine::SaveFile::SaveRaw(args[0], *value)) return true;
  error = "the save file refused " + ShowValue(*value) + " (the log says why)";
  return false;
}

// ---------------------------------------------------------------- application

bool ScenarioRunner::Pause(const Args&, std::string&) {
  // Going to the background: focus goes first, then the pause.
  engine::Application::SetFocused(false);
  world().SendApplicationFocus(false);
  world().SendApplicationPause(true);
  return true;
}

bool ScenarioRunner::Resume(const Args&, std::string&) {
  // The mirror image of Pause: the pause ends first and the focus comes back after it. The
  // application's own flag is set before either callback, so code that reads it there already sees
  // the new state.
  engine::Application::SetFocused(true);
  world().SendApplicationPause(false);
  world().SendApplicationFocus(true);
  return true;
}

bool ScenarioRunner::Quit(const Args&, std::string&) {
  // Leaves killed_ alone, so a `scene` line after this does not start a new process as it does
  // after `kill`; `restart` does.
  world().Quit();
  return true;
}

bool ScenarioRunner::Restart(const Args&, std::string& error) {
  return StartNewProcess(error);
}

bool ScenarioRunner::TimeScale(const Args& args, std::string& error) {
  float scale = 0;
  // Zero is allowed and negative values are refused. "nan" does not get as far as the comparison,
  // since ParseFloat refuses it.
  if (!ParseFloat(args[0], scale) || scale < 0) {
    error = "malformed: '" + args[0] + "' is not a time scale (a number >= 0)";
    return false;
  }
  engine::Time::SetTimeScale(scale);
  return true;
}

bool ScenarioRunner::Clock(const Args& args, std::string& error) {
  // Needs no running game, so the time can also be set between `kill` and the next process, or
  // before the start scene's first frame.
  auto when = ParseIsoTime(args[0]);
  if (!when) {
    error = "malformed: '" + args[0] +
            "' is not an ISO 8601 time of the years 1700 to 2200 such as 2024-03-01T09:30:00Z";
    return false;
  }
  engine::WallClock::Set(*when);
  return true;
}

}  // namespace woodyard
