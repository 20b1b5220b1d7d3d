#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

struct LoggerState {
  std::mutex mutex;
  LogFilter filter = LogFilter::All;
  bool console = true;
  int nextId = 1;
  std::vector<std::pair<int, LogSink>> sinks;
};

LoggerState& State() {
  static LoggerState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Log:
      return "log";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  return "log";
}

void Logger::Write(LogLevel level, std::string_view message) {
  LoggerState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.filter == LogFilter::WarningsAndAbove && level == LogLevel::Log) return;
  if (s.console) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
  }
  for (auto& [id, sink] : s.sinks) sink(level, message);
}

void Logger::SetFilter(LogFilter filter) {
  std::lock_guard lock(State().mutex);
  State().filter = filter;
}

LogFilter Logger::Filter() {
  std::lock_guard lock(State().mutex);
  return State().filter;
}

int Logger::AddSink(LogSink sink) {
  LoggerState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Logger::RemoveSink(int id) {
  LoggerState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Logger::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

LogCapture::LogCapture() {
  sinkId_ = Logger::AddSink([this](LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  Logger::RemoveSink(sinkId_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& line : lines_) {
    if (line.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

LogFileSink::LogFileSink(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return;
  sinkId_ = Logger::AddSink([this](LogLevel level, std::string_view text) {
    std::fprintf(file_, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
    std::fflush(file_);
  });
}

LogFileSink::~LogFileSink() {
  if (sinkId_ >= 0) Logger::RemoveSink(sinkId_);
  if (file_) std::fclose(file_);
}

}  // namespace engine
