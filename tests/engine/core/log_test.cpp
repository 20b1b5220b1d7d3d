// The console's level and markup stripping, against the sinks that keep every line as logged;
// the log-message event.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Runs text through the markup stripper, then logs lines and compares what reaches the console,
// the captures and the message handlers. Console text is read back from stderr, while LogCapture
// and the handlers see the line with its markup. Level, filter and console switch are set through
// static Logger calls and stay set between tests, so whatever a test changes has to be put back.
TEST(StripMarkupTest, RemovesRichTextTagsAndKeepsOtherBrackets) {
  struct Case {
    const char* text;
    const char* plain;
  };
  const Case cases[] = {
      {"<color=yellow>hideMrec</color>", "hideMrec"},
      {"<color=#ff8800ff>x</color> y", "x y"},
      {"<b>bold</b> and <i>it</i>, <u>u</u><s>s</s>", "bold and it, us"},
      {"<size=40>big</size><sup>2</sup><sub>i</sub><mark=#ffff00aa>m</mark>", "big2im"},
      // Not markup: kept as written.
      {"a < b > c", "a < b > c"},
      {"no clip: <none>", "no clip: <none>"},
      {"<black>", "<black>"},
      {"<color=yellow unclosed", "<color=yellow unclosed"},
      {"<color=<b>x", "<color=x"},
      {"</color=x>", "</color=x>"},
      {"<", "<"},
      {"", ""},
  };
  // A tag goes only if it is known and complete: "<color=<b>x" loses the inner "<b>" and keeps the
  // unclosed rest, giving "<color=x".
  for (const Case& c : cases) EXPECT_EQ(StripMarkup(c.text), c.plain) << c.text;
}

class ConsoleTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has left the test early, so the next test starts at Warning, as the
  // first check below expects.
  ~ConsoleTest() override { Logger::SetConsoleLevel(LogLevel::Warning); }

  // What the console printed for the lines `write` logs.
  template <class F>
  static std::string Printed(F write) {
    ::testing::internal::CaptureStderr();
    write();
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(ConsoleTest, ShowsWarningsWithoutMarkupWhileSinksKeepEveryLineAsLogged) {
  ASSERT_EQ(Logger::ConsoleLevel(), LogLevel::Warning);
  LogCapture capture;
  const std::string printed = Printed([] {
    Log("Save_Stack Sawmill/LogPile");
    LogWarning("<color=yellow>low</color> fuel");
    LogError("broken <b>save</b>");
  });
  // The plain line is below the Warning level and is not printed, yet the capture counts three
  // lines: the level limits the console, not the sinks.
  EXPECT_EQ(printed, "[warning] low fuel\n[error] broken save\n");
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].text, "Save_Stack Sawmill/LogPile");
  EXPECT_EQ(capture.Lines()[1].text, "<color=yellow>low</color> fuel");
}

TEST_F(ConsoleTest, EveryLineAtLogLevel) {
  Logger::SetConsoleLevel(LogLevel::Log);
  EXPECT_EQ(Printed([] { Log("<color=yellow>hideMrec</color>"); }), "[log] hideMrec\n");
  // At Error a warning is one level too low and prints nothing at all, not even its prefix.
  Logger::SetConsoleLevel(LogLevel::Error);
  EXPECT_EQ(Printed([] { LogWarning("quiet"); }), "");
}

TEST_F(ConsoleTest, TheFilterKeepsPlainLinesFromEverySinkButOneThatAsksForThem) {
  Logger::SetConsoleLevel(LogLevel::Log);
  Logger::SetFilter(LogFilter::WarningsAndAbove);
  LogCapture filtered;
  // The argument true asks for every line in spite of the filter, so this capture gets two lines
  // and the other one.
  LogCapture everyLine(true);
  const std::string printed = Printed([] {
    Log("Save_Stack Sawmill/LogPile");
    LogWarning("low fuel");
  });
  // Put back before the ASSERT, which would return on failure and leave the filter on for later
  // tests.
  Logger::SetFilter(LogFilter::All);
  EXPECT_EQ(printed, "[warning] low fuel\n");
  ASSERT_EQ(filtered.Lines().size(), 1u);
  EXPECT_EQ(filtered.Lines()[0].text, "low fuel");
  EXPECT_EQ(everyLine.Lines().size(), 2u);
  EXPECT_TRUE(everyLine.Contains("Save_Stack Sawmill/LogPile"));
}

// Holds copies, since the handler is given string views that need not outlive the call.
struct Message {
  std::string text;
  std::string stackTrace;
  LogLevel type;
};

TEST(LogMessageEventTest, EveryLineReachesTheHandlersWithItsLevelAndAnEmptyStackTrace) {
  std::vector<Message> got;
  const int id = Logger::AddLogMessageHandler(
      [&](std::string_view text, std::string_view trace, LogLevel type) {
        got.push_back({std::string(text), std::string(trace), type});
      });
  Logger::SetConsoleEnabled(false);
  Log("<b>plain</b>");
  Logger::SetFilter(LogFilter::WarningsAndAbove);
  Log("kept from the console");  // still the developer's to see
  LogError("an error");
  Logger::SetFilter(LogFilter::All);
  Logger::RemoveLogMessageHandler(id);
  Log("after removal");
  Logger::SetConsoleEnabled(true);
  // The filtered line counts and the one logged after the removal does not: three of the four.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].text, "<b>plain</b>");
  EXPECT_EQ(got[0].type, LogLevel::Log);
  EXPECT_EQ(got[1].text, "kept from the console");
  EXPECT_EQ(got[2].type, LogLevel::Error);
  for (const Message& m : got) EXPECT_EQ(m.stackTrace, "");
}

TEST(LogMessageEventTest, AHandlerMayLogAndRemoveItselfWhileRunning) {
  Logger::SetConsoleEnabled(false);
  int calls = 0;
  // Declared first and captured by reference, because the handler needs its own id and that is
  // known only when the add returns.
  int id = 0;
  id = Logger::AddLogMessageHandler([&](std::string_view text, std::string_view, LogLevel) {
    ++calls;
    if (text == "first") {
      // The nested line does not match "first", so the recursion ends one level down with calls at
      // 2.
      Log("from the handler");  // re-enters the event on the same thread
      Logger::RemoveLogMessageHandler(id);
    }
  });
  Log("first");
  Log("second");
  Logger::SetConsoleEnabled(true);
  EXPECT_EQ(calls, 2);  // "first" and the line it logged
}

TEST(LogMessageEventTest, LinesFromOtherThreadsReachTheHandlerUntilItIsRemoved) {
  Logger::SetConsoleEnabled(false);
  // Atomic because the four writers may run the handler at the same time.
  std::atomic<int> calls{0};
  const int id = Logger::AddLogMessageHandler(
      [&](std::string_view, std::string_view, LogLevel) { calls.fetch_add(1); });
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([] {
      for (int i = 0; i < 100; ++i) Log("worker line");
    });
  }
  // Joined before the removal, so all 4 * 100 lines have been logged while the handler was still
  // registered.
  for (auto& w : writers) w.join();
  Logger::RemoveLogMessageHandler(id);
  const int seen = calls.load();
  Log("later");
  Logger::SetConsoleEnabled(true);
  EXPECT_EQ(seen, 400);
  EXPECT_EQ(calls.load(), 400);
}

}  // namespace
}  // namespace engine
