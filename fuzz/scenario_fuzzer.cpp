// Fuzz target: the scenario file parser and the value helpers its commands use (scenario values,
// comparisons and their printing, ISO 8601 times), and the command line parser on the first
// line's words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apps/woodyard/app_options.h"
#include "apps/woodyard/scenario.h"
#include "apps/woodyard/scenario_checks.h"
#include "engine/core/scenario_hooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  woodyard::Scenario scenario = woodyard::ParseScenario(text, "fuzz.scenario");
  for (const woodyard::ScenarioLine& line : scenario.lines) {
    const engine::ScenarioArgs& args = line.args;
    // The first few suffixes of the line as values (a value is the rest of its line), each
    // compared with itself or the next one: a line of many words stays linear.
    for (size_t i = 0; i < args.size() && i < 4; ++i) {
      auto value = engine::ParseScenarioValue(args.RestFrom(i));
      if (!value) continue;
      (void)woodyard::ShowValue(*value);
      auto next = engine::ParseScenarioValue(args.RestFrom(i + 1));
      for (auto op : {woodyard::CompareOp::Equal, woodyard::CompareOp::Less}) {
        bool holds = false;
        std::string error;
        (void)woodyard::CompareValues(*value, op, next ? *next : *value, holds, error);
      }
    }
    if (!args.empty()) {
      (void)woodyard::ParseIsoTime(args[0]);
      (void)woodyard::ParseCompareOp(args[0]);
    }
  }
  if (!scenario.lines.empty()) {
    std::vector<const char*> argv{"woodyard"};
    const woodyard::ScenarioLine& first = scenario.lines.front();
    argv.push_back(first.command.c_str());
    for (const std::string& word : first.args.words) argv.push_back(word.c_str());
    (void)woodyard::ParseAppOptions(static_cast<int>(argv.size()), argv.data());
  }
  return 0;
}
