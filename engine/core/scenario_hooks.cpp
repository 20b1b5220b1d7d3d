// ScenarioHooks: the registry of scenario commands provided outside the runner.
#include "engine/core/scenario_hooks.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "engine/core/json_limits.h"

namespace engine {
namespace {

// The transparent std::less<> lets Find and Unregister look up a string_view without building a
// string.
struct HookState {
  std::mutex mutex;
  std::map<std::string, ScenarioHook, std::less<>> hooks;
  std::vector<std::function<void()>> runStarts;
};

// Built on first use, so registration from another file's static initialiser does not depend on
// initialisation order.
HookState& State() {
  static HookState state;
  return state;
}

// The cast to unsigned char is needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

void ScenarioHooks::Register(std::string command, ScenarioHook hook) {
  std::lock_guard lock(State().mutex);
  State().hooks[std::move(command)] = std::move(hook);
}

void ScenarioHooks::Unregister(std::string_view command) {
  std::lock_guard lock(State().mutex);
  auto& hooks = State().hooks;
  if (auto it = hooks.find(command); it != hooks.end()) hooks.erase(it);
}

ScenarioHook ScenarioHooks::Find(std::string_view command) {
  std::lock_guard lock(State().mutex);
  auto& hooks = State().hooks;
  auto it = hooks.find(command);
  return it == hooks.end() ? ScenarioHook() : it->second;
}

// Names come out sorted, as the map keeps them.
std::vector<std::string> ScenarioHooks::Commands() {
  std::lock_guard lock(State().mutex);
  std::vector<std::string> names;
  for (const auto& [name, hook] : State().hooks) names.push_back(name);
  return names;
}

void ScenarioHooks::OnRunStart(std::function<void()> start) {
  std::lock_guard lock(State().mutex);
  State().runStarts.push_back(std::move(start));
}

void ScenarioHooks::BeginRun() {
  std::vector<std::function<void()>> starts;
  {
    std::lock_guard lock(State().mutex);
    // Copied so that the callbacks run with the mutex released: one that calls Register or
    // OnRunStart would otherwise lock a mutex its own thread holds. A callback added meanwhile
    // first runs at the next BeginRun.
    starts = State().runStarts;
  }
  for (const auto& start : starts) start();
}

// JSON is tried first, so 5 becomes a number and true a boolean, while Gold fails to parse and
// becomes the string "Gold". Two unquoted words, an unclosed quote, empty text and JSON nested too
// deep all give nullopt.
std::optional<nlohmann::json> ParseScenarioValue(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!value.is_discarded()) {
    if (FindTooDeep(value)) return std::nullopt;
    return value;
  }
  // A bare word: no spaces and nothing that would make it half-written JSON.
  bool bare = std::none_of(text.begin(), text.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '{' || c == '}' ||
           c == '[' || c == ']' || c == ',';
  });
  if (!bare) return std::nullopt;
  return nlohmann::json(std::string(text));
}

}  // namespace engine
