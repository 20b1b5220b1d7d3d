// Scenario: a parsed scenario file. One command a line; `#` starts a comment where a word could
// start; words are split on spaces, and a double-quoted part keeps its spaces (\" and \\ inside
// it stand for " and \). Values that are JSON are read from the line's raw text, so
// `save-set Crates [{"id": 1, "name": "big crate"}]` keeps its spacing and quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scenario_hooks.h"

namespace woodyard {

struct ScenarioLine {
  int number = 0;
  std::string text;     // as written, without its comment and outer spaces
  std::string command;  // the first word
  engine::ScenarioArgs args;
};

struct ScenarioError {
  int number = 0;
  std::string text;
  std::string reason;
};

struct Scenario {
  std::string path;  // as given, for messages
  std::string dir;   // its folder, for relative file names
  std::vector<ScenarioLine> lines;
  std::vector<ScenarioError> errors;  // lines that could not be read
};

// Splits one line; false with a reason when a quote is not closed. A blank or comment-only line
// gives an empty command.
bool ParseScenarioLine(std::string_view text, ScenarioLine& out, std::string& error);

Scenario ParseScenario(std::string_view text, std::string path);

constexpr size_t kMaxScenarioBytes = size_t{16} << 20;

// False with a reason when the path is not a readable file of at most kMaxScenarioBytes.
bool LoadScenarioFile(const std::string& path, Scenario& out, std::string& error);

}  // namespace woodyard
