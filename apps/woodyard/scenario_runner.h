// Scenario runner: plays a scenario file against the game, headless on fixed frames, and reports
// every failed expectation as
//   scenario FILE:LINE: <the line> — expected ..., saw ...
// The run goes on after a failure; the exit code is 0 only when every line held.
//
// The process starts as `woodyard` would, with the start scene's first frame run just before the
// first line that needs the game world: lines that only set up or check the stores, the clock,
// the time scale or the simulated SDKs come before it. When that first line is `scene` or
// `scene-file`, the process starts in that scene instead, as `--scene` would. `restart` does the
// same again on the same data folder; the wall clock that `clock` set carries over, as the
// device's clock would. Commands the runner does not know are looked up in engine::ScenarioHooks.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/woodyard/game_process.h"
#include "apps/woodyard/scenario.h"
#include "engine/audio/audio_log.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scenario_hooks.h"
#include "engine/device/vibration.h"

namespace woodyard {

class ScenarioRunner final : public engine::ScenarioContext {
 public:
  ScenarioRunner(GameProcess& game, Scenario scenario);
  ~ScenarioRunner() override;
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Reads the scenario file; null, with the reason printed, when it cannot be read. Made before
  // the game starts, so `expect-log` sees the start-up too.
  static std::unique_ptr<ScenarioRunner> Load(const std::string& path, GameProcess& game);

  // Plays every line on the started game; 0 when every expectation held, 1 otherwise.
  int Run();

  // Every command with its usage (`woodyard --help-scenario`); the hooks once registered.
  static std::string HelpText();

  // engine::ScenarioContext
  engine::World& world() override { return game_.world(); }
  void StepFrame() override;
  float frameDelta() const override { return GameProcess::kFrameDelta; }
  engine::GameObject* FindObject(std::string_view path, bool includeInactive) override;
  const std::string& scenarioDir() const override { return scenario_.dir; }

 private:
  using Args = engine::ScenarioArgs;
  using Json = nlohmann::json;
  using Handler = bool (ScenarioRunner::*)(const Args&, std::string& error);
  struct Command {
    const char* name;
    size_t minArgs;
    size_t maxArgs;  // kRest: the last argument is a value that may contain spaces
    Handler run;
    bool expectation;
    bool needsWorld;
    const char* usage;
  };
  static constexpr size_t kRest = static_cast<size_t>(-1);
  static const std::vector<Command>& Commands();
  static const Command* FindCommand(std::string_view name);

  bool CheckArity(const ScenarioLine& line, const Command& command, std::string& error) const;
  void RunLine(const ScenarioLine& line);
  // Whether the line needs the start scene's first frame before it (see the top of this file).
  static bool NeedsStartScene(const ScenarioLine& line, const Command* command);
  bool RunHook(const ScenarioLine& line, std::string& error);
  void Report(int number, const std::string& text, const std::string& reason);

  // Objects and registered values.
  engine::GameObject* RequireObject(const std::string& path, std::string& error);
  std::optional<Json> ReadValue(engine::GameObject& object, std::string_view member,
                                std::string& error);
  bool WriteValue(engine::GameObject& object, std::string_view member, const Json& value,
                  std::string& error);
  bool StepLoadedScene(std::string_view what, std::string& error);
  bool Check(const std::optional<Json>& saw, std::string_view opText, std::string_view valueText,
             std::string& error);

  bool LoadScene(const Args& args, std::string& error);
  bool LoadSceneFile(const Args& args, std::string& error);
  bool RunSeconds(const Args& args, std::string& error);
  bool Frames(const Args& args, std::string& error);
  bool Set(const Args& args, std::string& error);
  bool Expect(const Args& args, std::string& error);
  bool ExpectActive(const Args& args, std::string& error);
  bool ExpectGone(const Args& args, std::string& error);
  bool ExpectScene(const Args& args, std::string& error);
  bool ExpectLog(const Args& args, std::string& error);
  bool ExpectNoLog(const Args& args, std::string& error);
  bool ExpectSave(const Args& args, std::string& error);
  bool ExpectPref(const Args& args, std::string& error);
  bool ExpectNoSave(const Args& args, std::string& error);
  bool ExpectEvent(const Args& args, std::string& error);
  bool ExpectNoEvent(const Args& args, std::string& error);
  bool PrefSet(const Args& args, std::string& error);
  bool SaveSet(const Args& args, std::string& error);
  bool Pause(const Args& args, std::string& error);
  bool Resume(const Args& args, std::string& error);
  bool Quit(const Args& args, std::string& error);
  bool Restart(const Args& args, std::string& error);
  bool TimeScale(const Args& args, std::string& error);
  bool Clock(const Args& args, std::string& error);
  bool Teleport(const Args& args, std::string& error);

  // Calls, the pointer and the device records (scenario_probes.cpp).
  bool Call(const Args& args, std::string& error);
  bool Pointer(const Args& args, std::string& error);
  bool ExpectVibration(const Args& args, std::string& error);
  bool ExpectMixer(const Args& args, std::string& error);
  bool ExpectSound(const Args& args, std::string& error);
  bool ExpectAnim(const Args& args, std::string& error);
  bool ExpectLogCount(const Args& args, std::string& error);
  bool ExpectLogOrder(const Args& args, std::string& error);
  bool ExpectNoPref(const Args& args, std::string& error);
  bool ExpectSaveField(const Args& args, std::string& error);
  bool Kill(const Args& args, std::string& error);
  // A new process on the same data folder (after `kill` or for `restart`); the records of the
  // one that ended are kept first, since a fresh process starts with none.
  bool StartNewProcess(std::string& error);
  void KeepDeviceRecords();

  GameProcess& game_;
  Scenario scenario_;
  // Every line since the scenario began, also those the log filter keeps from the terminal.
  engine::LogCapture log_{true};
  int eventListener_ = 0;
  std::mutex eventsMutex_;
  std::vector<std::string> events_;  // analytics events sent, by name
  int expectations_ = 0;
  int failedExpectations_ = 0;
  int failures_ = 0;     // failed expectations, commands that did not work, unreadable lines
  bool killed_ = false;  // `kill` ended the process; `scene` or `restart` starts one
  bool startScenePending_ = false;  // the process's start scene is not loaded yet
  bool pointerDown_ = false;        // `pointer down` without its `up` yet
  engine::Vec2 pointerAt_;
  // Vibration calls and sound plays of the processes that ended before this one.
  std::vector<engine::VibrationCall> pastVibrations_;
  std::vector<engine::AudioPlay> pastPlays_;
};

}  // namespace woodyard
