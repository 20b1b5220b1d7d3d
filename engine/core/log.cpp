/*
 * Passes each log line to the console, then the sinks, then the message handlers, all on the
 * writing thread. Console and sinks run under one mutex; handlers run after it is released, under
 * a recursive mutex of their own, so they may log in turn. The state is a single process-wide
 * object. LogCapture and LogFileSink are built on registered sinks and take them out again when
 * destroyed.
 */
#include "engine/core/log.h"

#include <array>
#include <cstdio>
#include <memory>

namespace engine {
namespace {

struct LoggerState {
  std::mutex mutex;
  LogFilter filter = LogFilter::All;
  bool console = true;
  LogLevel consoleLevel = LogLevel::Warning;
  // Sinks and handlers draw ids from this one counter, so `mutex` guards it even while a handler
  // is being added.
  int nextId = 1;
  struct Sink {
    int id;
    LogSink write;
    bool seesFilteredLines;
  };
  std::vector<Sink> sinks;
  // The log-message event has a lock of its own: handlers run outside the sinks' lock, and the
  // lock is recursive so that a handler may log.
  std::recursive_mutex handlersMutex;
  struct Handler {
    int id;
    LogMessageHandler call;
    bool removed = false;  // kept until no dispatch runs: it may be the one running
  };
  std::vector<std::unique_ptr<Handler>> handlers;  // boxed: one may be added while another runs
  // Depth of nested Write calls now walking the handlers, guarded by handlersMutex.
  int dispatching = 0;
};

LoggerState& State() {
  static LoggerState state;
  return state;
}

// Length of the rich-text tag at the start of `text`, 0 when it does not start with one.
size_t MarkupTagLength(std::string_view text) {
  static constexpr std::array<std::string_view, 9> kTags = {"color", "size", "mark", "sup", "sub",
                                                            "b",     "i",    "u",    "s"};
  size_t at = 1;
  if (text.size() > at && text[at] == '/') ++at;
  for (std::string_view tag : kTags) {
    // "s" is also a prefix of "size" and "sup", so a matching name is not enough: unless "=" or
    // ">" follows, the loop tries the next name.
    if (text.substr(at, tag.size()) != tag) continue;
    size_t end = at + tag.size();
    // In "<color=red>" the name ends at index 6, the ">" is found at 10 and the length is 11. A
    // closing tag takes no value, and a "<" met before the ">" means this is not a tag.
    if (end < text.size() && text[end] == '=' && text[at - 1] != '/') {
      end = text.find_first_of("<>", end + 1);
      if (end == std::string_view::npos || text[end] != '>') return 0;
    }
    if (end < text.size() && text[end] == '>') return end + 1;
  }
  return 0;
}

}  // namespace

std::string StripMarkup(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (size_t tag = MarkupTagLength(text.substr(i))) {
        i += tag;
        continue;
      }
    }
    // A "<" that opens no known tag is copied like any other character and the scan resumes right
    // after it, so "<<b>x" becomes "<x".
    plain.push_back(text[i++]);
  }
  return plain;
}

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
  {
    // This mutex is not recursive and stays held during the sink calls, so a sink must not log or
    // add or remove sinks.
    std::lock_guard lock(s.mutex);
    const bool filtered = s.filter == LogFilter::WarningsAndAbove && level == LogLevel::Log;
    if (!filtered && s.console && level >= s.consoleLevel) {
      const std::string plain = StripMarkup(message);
      std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), plain.c_str());
    }
    for (auto& sink : s.sinks) {
      if (!filtered || sink.seesFilteredLines) sink.write(level, message);
    }
  }
  std::lock_guard lock(s.handlersMutex);
  if (s.handlers.empty()) return;
  ++s.dispatching;
  // By index: a handler that logs or adds a handler may grow the list.
  for (size_t i = 0; i < s.handlers.size(); ++i) {
    // A call may grow the vector, but the Handler itself stays in place because the vector holds
    // only pointers to it.
    if (auto* h = s.handlers[i].get(); !h->removed) h->call(message, std::string_view(), level);
  }
  // A Write nested inside a handler does not reach zero here, so entries still in use by the outer
  // loop are left for the outermost one to erase.
  if (--s.dispatching == 0) {
    std::erase_if(s.handlers, [](const auto& h) { return h->removed; });
  }
}

int Logger::AddLogMessageHandler(LogMessageHandler handler) {
  LoggerState& s = State();
  std::lock_guard lock(s.handlersMutex);
  int id;
  {
    // Taken while the handlers' lock is held. Write releases this mutex before it takes the other,
    // so it does not wait for them in the opposite order.
    std::lock_guard idLock(s.mutex);
    id = s.nextId++;
  }
  s.handlers.push_back(
      std::make_unique<LoggerState::Handler>(LoggerState::Handler{id, std::move(handler), false}));
  return id;
}

void Logger::RemoveLogMessageHandler(int id) {
  LoggerState& s = State();
  std::lock_guard lock(s.handlersMutex);
  for (auto& h : s.handlers) {
    // Only marked, since the caller may be this very handler, whose function object must outlive
    // its call.
    if (h->id == id) h->removed = true;
  }
  if (s.dispatching == 0) std::erase_if(s.handlers, [](const auto& h) { return h->removed; });
}

void Logger::SetFilter(LogFilter filter) {
  std::lock_guard lock(State().mutex);
  State().filter = filter;
}

LogFilter Logger::Filter() {
  std::lock_guard lock(State().mutex);
  return State().filter;
}

void Logger::SetConsoleLevel(LogLevel minimum) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = minimum;
}

LogLevel Logger::ConsoleLevel() {
  std::lock_guard lock(State().mutex);
  return State().consoleLevel;
}

int Logger::AddSink(LogSink sink, bool seesFilteredLines) {
  LoggerState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.push_back({id, std::move(sink), seesFilteredLines});
  return id;
}

void Logger::RemoveSink(int id) {
  LoggerState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.id == id; });
}

void Logger::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

LogCapture::LogCapture(bool seesFilteredLines) {
  // The sink keeps `this`, so the capture must stay at one address until its destructor has
  // removed the sink.
  sinkId_ = Logger::AddSink(
      [this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
      },
      seesFilteredLines);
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
    // Counts lines, not occurrences: a line holding the text twice adds one. An empty text matches
    // each line.
    if (line.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

LogFileSink::LogFileSink(const std::string& path) {
  // Opening empties an existing file. On failure no sink is added, and sinkId_ stays -1 so the
  // destructor has nothing to undo.
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return;
  // A recording is the developer's: it keeps every line, also those the filter keeps from the
  // terminal.
  sinkId_ = Logger::AddSink(
      [this](LogLevel level, std::string_view text) {
        // The view need not end in a null character, so its length is passed along.
        std::fprintf(file_, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
        std::fflush(file_);
      },
      true);
}

LogFileSink::~LogFileSink() {
  // The sink goes before the file closes: RemoveSink waits for the logger's mutex, so no write is
  // still using file_ at fclose.
  if (sinkId_ >= 0) Logger::RemoveSink(sinkId_);
  if (file_) std::fclose(file_);
}

}  // namespace engine
