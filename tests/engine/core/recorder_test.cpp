// Recorder: the --record files and the listeners the scenario runner relies on.
#include "engine/core/recorder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Writes through the static Recorder into a temporary folder, then reads the files back line by
// line. Write sends one JSON object to the file of its stream and to the listeners; log lines go
// to log.txt between Open and Close. The tests that read files call Close first, so that
// everything written is in them.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class RecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("woodyard-recorder-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id would otherwise add its files to
    // the results.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    // Closing comes before the removal, so no recording stays open into the next test. It also
    // covers a test that an ASSERT ended early, before its own Close.
    Recorder::Close();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(RecorderTest, EachStreamGetsItsOwnFileAndTheLogGetsEveryLine) {
  ASSERT_TRUE(Recorder::Open(dir_ / "run"));  // the folder is created
  Recorder::Write(Recorder::kAnalytics, {{"event", "level_start"}, {"params", {{"level", 3}}}});
  Recorder::Write(Recorder::kSdk, {{"sdk", "mediation"}, {"call", "LoadInterstitial"}});
  Recorder::Write(Recorder::kAnalytics, {{"event", "level_end"}});
  Log("recorded line");
  Recorder::Close();
  Log("after the recording");

  auto analytics = ReadLines(dir_ / "run" / "analytics.jsonl");
  ASSERT_EQ(analytics.size(), 2u);
  EXPECT_EQ(Json::parse(analytics[0]),
            Json({{"event", "level_start"}, {"params", {{"level", 3}}}}));
  EXPECT_EQ(Json::parse(analytics[1])["event"], "level_end");
  auto sdk = ReadLines(dir_ / "run" / "sdk.jsonl");
  ASSERT_EQ(sdk.size(), 1u);
  EXPECT_EQ(Json::parse(sdk[0])["call"], "LoadInterstitial");
  auto log = ReadLines(dir_ / "run" / "log.txt");
  // Two Log calls were made, but the second came after Close, so only one line is in the file.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "[log] recorded line");
}

TEST_F(RecorderTest, ReopeningStartsTheFilesAfresh) {
  ASSERT_TRUE(Recorder::Open(dir_));
  Recorder::Write(Recorder::kSdk, {{"call", "first"}});
  // There is no Close in between: Open itself has to end the running recording and empty its
  // files, or sdk.jsonl would hold two lines.
  ASSERT_TRUE(Recorder::Open(dir_));
  Recorder::Write(Recorder::kSdk, {{"call", "second"}});
  Recorder::Close();
  auto sdk = ReadLines(dir_ / "sdk.jsonl");
  ASSERT_EQ(sdk.size(), 1u);
  EXPECT_EQ(Json::parse(sdk[0])["call"], "second");
}

TEST_F(RecorderTest, ListenersHearEveryStreamWithoutARecordingUntilRemoved) {
  std::vector<std::string> heard;
  int id = Recorder::AddListener([&](std::string_view stream, const Json& line) {
    // Analytics lines carry "event" and SDK lines carry "call". The inner lookup is the default of
    // the outer one, so either kind gives its own text, such as "sdk:ShowBanner".
    heard.push_back(std::string(stream) + ":" + line.value("event", line.value("call", "")));
  });
  Recorder::Write(Recorder::kAnalytics, {{"event", "tutorial_done"}});
  Recorder::Write(Recorder::kSdk, {{"call", "ShowBanner"}});
  LogCapture capture;
  Recorder::Write("telemetry", {{"event", "dropped"}});  // no such stream
  Recorder::RemoveListener(id);
  Recorder::Write(Recorder::kAnalytics, {{"event", "unheard"}});

  EXPECT_EQ(heard, (std::vector<std::string>{"analytics:tutorial_done", "sdk:ShowBanner"}));
  EXPECT_TRUE(capture.Contains("unknown stream 'telemetry'"));
}

TEST_F(RecorderTest, LinesWrittenFromManyThreadsStayWhole) {
  ASSERT_TRUE(Recorder::Open(dir_));
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        Recorder::Write(Recorder::kAnalytics, {{"event", "tick"}, {"thread", t}, {"i", i}});
      }
    });
  }
  for (auto& t : threads) t.join();
  Recorder::Close();
  auto lines = ReadLines(dir_ / "analytics.jsonl");
  // 4 threads with 200 lines each must give 800 lines. The count shows that none was lost or
  // split, and the parse below that none was mixed with another.
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  for (const auto& line : lines)
    EXPECT_FALSE(Json::parse(line, nullptr, false).is_discarded()) << line;
}

TEST_F(RecorderTest, AFolderThatCannotBeCreatedIsReportedAndListenersStillWork) {
  // A plain file at dir_ makes it impossible to create dir_/run, whatever rights the user running
  // the test has.
  std::ofstream(dir_.string()) << "a file where the folder should be";
  LogCapture capture;
  EXPECT_FALSE(Recorder::Open(dir_ / "run"));
  EXPECT_TRUE(capture.Contains("Recorder: cannot create"));
  int heard = 0;
  int id = Recorder::AddListener([&](std::string_view, const Json&) { ++heard; });
  Recorder::Write(Recorder::kSdk, {{"call", "x"}});
  Recorder::RemoveListener(id);
  EXPECT_EQ(heard, 1);
  std::filesystem::remove(dir_);
}

}  // namespace
}  // namespace engine
