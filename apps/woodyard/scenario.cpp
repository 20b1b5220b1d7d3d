// Scenario: splitting scenario files into commands and their words.
#include "apps/woodyard/scenario.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace woodyard {
namespace {

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool ParseScenarioLine(std::string_view text, ScenarioLine& out, std::string& error) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  std::vector<std::string> words;
  std::vector<size_t> starts;
  size_t end = text.size();  // where the comment starts, if any
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i == text.size()) break;
    if (text[i] == '#') {
      end = i;
      break;
    }
    starts.push_back(i);
    std::string word;
    while (i < text.size() && !IsSpace(text[i])) {
      if (text[i] != '"') {
        word += text[i++];
        continue;
      }
      const size_t open = i++;
      while (i < text.size() && text[i] != '"') {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
          ++i;
        }
        word += text[i++];
      }
      if (i == text.size()) {
        error = "the string opened at column " + std::to_string(open + 1) + " is not closed";
        return false;
      }
      ++i;  // the closing quote
    }
    words.push_back(std::move(word));
  }

  std::string_view content = TrimRight(text.substr(0, end));
  out.text = std::string(content.substr(starts.empty() ? content.size() : starts.front()));
  out.command.clear();
  out.args = {};
  if (words.empty()) return true;
  out.command = words.front();
  for (size_t w = 1; w < words.size(); ++w) {
    out.args.words.push_back(std::move(words[w]));
    out.args.raw.emplace_back(content.substr(starts[w]));
  }
  return true;
}

Scenario ParseScenario(std::string_view text, std::string path) {
  Scenario s;
  s.path = std::move(path);
  s.dir = std::filesystem::path(s.path).parent_path().string();
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
    ++number;
    ScenarioLine line;
    std::string error;
    if (!ParseScenarioLine(raw, line, error)) {
      std::string_view shown = raw;
      while (!shown.empty() && IsSpace(shown.front())) shown.remove_prefix(1);
      s.errors.push_back({number, std::string(TrimRight(shown)), error});
    } else if (!line.command.empty()) {
      line.number = number;
      s.lines.push_back(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return s;
}

bool LoadScenarioFile(const std::string& path, Scenario& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the scenario file " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  out = ParseScenario(text.str(), path);
  return true;
}

}  // namespace woodyard
