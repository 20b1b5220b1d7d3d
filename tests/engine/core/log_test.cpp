// The console's level and markup stripping, against the sinks that keep every line as logged.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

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
  for (const Case& c : cases) EXPECT_EQ(StripMarkup(c.text), c.plain) << c.text;
}

class ConsoleTest : public ::testing::Test {
 protected:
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
  EXPECT_EQ(printed, "[warning] low fuel\n[error] broken save\n");
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].text, "Save_Stack Sawmill/LogPile");
  EXPECT_EQ(capture.Lines()[1].text, "<color=yellow>low</color> fuel");
}

TEST_F(ConsoleTest, EveryLineAtLogLevel) {
  Logger::SetConsoleLevel(LogLevel::Log);
  EXPECT_EQ(Printed([] { Log("<color=yellow>hideMrec</color>"); }), "[log] hideMrec\n");
  Logger::SetConsoleLevel(LogLevel::Error);
  EXPECT_EQ(Printed([] { LogWarning("quiet"); }), "");
}

TEST_F(ConsoleTest, TheFilterKeepsPlainLinesFromEverySinkButOneThatAsksForThem) {
  Logger::SetConsoleLevel(LogLevel::Log);
  Logger::SetFilter(LogFilter::WarningsAndAbove);
  LogCapture filtered;
  LogCapture everyLine(true);
  const std::string printed = Printed([] {
    Log("Save_Stack Sawmill/LogPile");
    LogWarning("low fuel");
  });
  Logger::SetFilter(LogFilter::All);
  EXPECT_EQ(printed, "[warning] low fuel\n");
  ASSERT_EQ(filtered.Lines().size(), 1u);
  EXPECT_EQ(filtered.Lines()[0].text, "low fuel");
  EXPECT_EQ(everyLine.Lines().size(), 2u);
  EXPECT_TRUE(everyLine.Contains("Save_Stack Sawmill/LogPile"));
}

}  // namespace
}  // namespace engine
