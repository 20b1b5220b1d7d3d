// Log: levelled, thread-safe log lines with a filter, pluggable sinks (console, file, test
// capture).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log = 0, Warning = 1, Error = 2, Exception = 3 };

// Which lines reach the sinks.
enum class LogFilter { All, WarningsAndAbove };

using LogSink = std::function<void(LogLevel, std::string_view)>;

class Logger {
 public:
  static void Write(LogLevel level, std::string_view message);

  static void SetFilter(LogFilter filter);
  static LogFilter Filter();

  // Sinks run under the logger's lock, on the writing thread; keep them short.
  static int AddSink(LogSink sink);
  static void RemoveSink(int id);

  // The console sink prints to stderr; on by default, off in tests that capture.
  static void SetConsoleEnabled(bool enabled);
};

inline void Log(std::string_view message) {
  Logger::Write(LogLevel::Log, message);
}
inline void LogWarning(std::string_view message) {
  Logger::Write(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
  Logger::Write(LogLevel::Error, message);
}
inline void LogException(std::string_view message) {
  Logger::Write(LogLevel::Exception, message);
}

const char* LogLevelName(LogLevel level);

// Collects every line written while it lives; for tests and the scenario runner.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int sinkId_;
};

// Appends one line per message to a file ("--record DIR/log.txt").
class LogFileSink {
 public:
  explicit LogFileSink(const std::string& path);
  ~LogFileSink();
  LogFileSink(const LogFileSink&) = delete;
  LogFileSink& operator=(const LogFileSink&) = delete;
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  int sinkId_ = -1;
};

}  // namespace engine
