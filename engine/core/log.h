// Log: levelled, thread-safe log lines with a filter, pluggable sinks (console, file, test
// capture). The console is the player's terminal: it shows warnings and worse unless asked for
// every line, and without rich-text markup (<color=yellow>, <b>); sinks get each line as it was
// written, so a recording or a scenario's expect-log sees the logged text.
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
// The log-message event's handler: the line as written, its stack trace (none is kept, so it is
// empty) and its level.
using LogMessageHandler =
    std::function<void(std::string_view logString, std::string_view stackTrace, LogLevel type)>;

class Logger {
 public:
  static void Write(LogLevel level, std::string_view message);

  static void SetFilter(LogFilter filter);
  static LogFilter Filter();

  // Sinks run under the logger's lock, on the writing thread; keep them short. A sink that sees
  // filtered lines also gets what the filter keeps from the console and the other sinks.
  static int AddSink(LogSink sink, bool seesFilteredLines = false);
  static void RemoveSink(int id);

  // The console sink prints to stderr; on by default, off in tests that capture.
  static void SetConsoleEnabled(bool enabled);
  // The lowest level the console prints (default Warning); the other sinks see every level.
  static void SetConsoleLevel(LogLevel minimum);
  static LogLevel ConsoleLevel();

  // The log-message event: raised for every line, also those the filter keeps from the console
  // and the sinks (it is the developer's view, as a recording is), on the writing thread
  // (any thread), after the sinks and outside their lock, so a handler may log (it then sees its
  // own line). A handler must not wait for another thread that logs. When RemoveLogMessageHandler
  // returns, no call of that handler is running on another thread.
  static int AddLogMessageHandler(LogMessageHandler handler);
  static void RemoveLogMessageHandler(int id);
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

// The text without rich-text tags: <color=...>, <b>, <i>, <u>, <s>, <size=...>, <mark=...>,
// <sup>, <sub> and their closing tags. Any other angle bracket is kept ("<none>", "a < b").
std::string StripMarkup(std::string_view text);

// Collects every line written while it lives; for tests and the scenario runner. By default it
// sees what the filter lets through, as a recording does; the scenario runner asks for every
// line, so a check still reads the game's lines when the ad layer narrows the log to warnings.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  explicit LogCapture(bool seesFilteredLines = false);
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

// Appends one line per message to a file ("--record DIR/log.txt"), every line, filtered or not.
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
