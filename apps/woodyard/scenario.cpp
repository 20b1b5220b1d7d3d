// Scenario: splitting scenario files into commands and their words.
#include "apps/woodyard/scenario.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace woodyard {
namespace {

// Turns scenario text into commands in three layers: LoadScenarioFile reads a file of bounded
// size, ParseScenario cuts it at newlines, and ParseScenarioLine splits a line into words. The
// words lose their quotes and escapes, while the raw text is kept beside them with the offset of
// each argument. A line that cannot be split is recorded as an error and parsing goes on, so one
// pass reports them all.
bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool ParseScenarioLine(std::string_view text, ScenarioLine& out, std::string& error) {
  // Files are read in binary, so a CRLF line still carries its '\r' here.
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
    // Quoted and bare parts that touch form one word: a"b c"d gives `ab cd`, and "" alone gives an
    // empty word. A '#' inside a word is plain text.
    while (i < text.size() && !IsSpace(text[i])) {
      if (text[i] != '"') {
        word += text[i++];
        continue;
      }
      const size_t open = i++;
      while (i < text.size() && text[i] != '"') {
        // Other backslashes stay as written, so "a\b" keeps its backslash.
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
  // Offsets are rebased from the line to args.text: `save-set Crates [1, 2]` has words at 0, 9, 16
  // and 20, so args.text is `Crates [1, 2]` and args.starts is 0, 7, 11.
  const size_t from = words.size() > 1 ? starts[1] : content.size();
  out.args.text = std::string(content.substr(from));
  for (size_t w = 1; w < words.size(); ++w) {
    out.args.words.push_back(std::move(words[w]));
    out.args.starts.push_back(starts[w] - from);
  }
  return true;
}

Scenario ParseScenario(std::string_view text, std::string path) {
  Scenario s;
  s.path = std::move(path);
  s.dir = std::filesystem::path(s.path).parent_path().string();
  int number = 0;
  size_t pos = 0;
  // With <=, text ending in a newline gets one more, empty line, which adds no command.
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
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error =
        std::filesystem::exists(path, ec) ? path + " is not a file" : "no scenario file " + path;
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the scenario file " + path;
    return false;
  }
  std::string text;
  char chunk[1 << 16];
  // The last, short read sets the fail state but still delivers bytes, which gcount reveals: 70000
  // bytes arrive as 65536 and then 4464.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScenarioBytes) {
      error = "the scenario file " + path + " is larger than " +
              std::to_string(kMaxScenarioBytes >> 20) + " MiB";
      return false;
    }
  }
  // True means only that the file was read; lines that failed to parse are in out.errors for the
  // caller to check.
  out = ParseScenario(text, path);
  return true;
}

}  // namespace woodyard
