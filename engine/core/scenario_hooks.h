// ScenarioHooks: scenario commands that layers above the core provide (engine/scenario's `stick`,
// `walk-to` and `press`, the SDK stand-ins' `remote-set` and `sdk ...`). The scenario runner looks
// a command up here when it is not one of its own:
//
//   engine::ScenarioHooks::Register("press", [](engine::ScenarioContext& ctx,
//                                              const engine::ScenarioArgs& args, std::string&
//                                              error) {
//     if (args.size() != 1) { error = "usage: press \"PATH\""; return false; }
//     ...
//     return true;
//   });
//
// `sdk NAME ...` is looked up as "sdk NAME" (args after NAME), then as "sdk" (all args).
// Register from the layer's registration function (RegisterScenarioCommands for the engine's),
// which the executable calls once at start. Registrations are process-wide and survive `restart`;
// hooks reach the current world through the context, never by keeping one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;
class GameObject;

// The words of a scenario line after the command, quotes removed, and the raw text behind them
// for values that are JSON (`remote-set Key {"a": [1, 2]}`).
struct ScenarioArgs {
  std::vector<std::string> words;
  // The line's text from the first word on, trimmed, and where each word starts in it: one copy
  // of the line however many words it has.
  std::string text;
  std::vector<size_t> starts;

  size_t size() const { return words.size(); }
  bool empty() const { return words.empty(); }
  const std::string& operator[](size_t i) const { return words[i]; }
  // The line's text from word i to its end.
  std::string_view RestFrom(size_t i) const {
    return i < starts.size() ? std::string_view(text).substr(starts[i]) : std::string_view();
  }
  // The arguments after the first, as their own list (for commands with a sub-command).
  ScenarioArgs WithoutFirst() const {
    ScenarioArgs rest;
    if (words.empty()) return rest;
    rest.words.assign(words.begin() + 1, words.end());
    const size_t from = starts.size() > 1 ? starts[1] : text.size();
    rest.text = text.substr(from);
    for (size_t i = 1; i < starts.size(); ++i) rest.starts.push_back(starts[i] - from);
    return rest;
  }
};

// What a hook may use of the running scenario.
class ScenarioContext {
 public:
  virtual ~ScenarioContext() = default;
  virtual World& world() = 0;
  // Advances the frame loop by one fixed frame (walk-to steps until it arrives).
  virtual void StepFrame() = 0;
  virtual float frameDelta() const = 0;
  // "Root/Child" in the active scene, then the persistent one; null when absent.
  virtual GameObject* FindObject(std::string_view path, bool includeInactive) = 0;
  // The scenario file's folder, for commands that name files.
  virtual const std::string& scenarioDir() const = 0;
};

// True when the command did its work; false with a reason in `error` fails the scenario.
using ScenarioHook =
    std::function<bool(ScenarioContext& context, const ScenarioArgs& args, std::string& error)>;

class ScenarioHooks {
 public:
  // Replaces a hook already registered under that command.
  static void Register(std::string command, ScenarioHook hook);
  static void Unregister(std::string_view command);
  // A copy, so a hook may register others while it runs; empty when none.
  static ScenarioHook Find(std::string_view command);
  static std::vector<std::string> Commands();

  // `start` runs when a scenario run begins, before its first line: for hooks that record what the
  // game does from then on. Outside a scenario nothing records, so the game pays nothing for it.
  static void OnRunStart(std::function<void()> start);
  // Called by the scenario runner as a run begins.
  static void BeginRun();
};

// A scenario value: JSON (nested no deeper than kMaxJsonDepth), else a single bare word taken as
// a string (an enum member name).
std::optional<nlohmann::json> ParseScenarioValue(std::string_view text);

}  // namespace engine
