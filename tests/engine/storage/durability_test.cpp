// Kill durability: a child process writes to both stores non-stop and reports each commit; it
// is SIGKILLed at random moments, and every reported commit must still be there afterwards.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "engine/storage/storage_test_support.h"

namespace engine::storage_test {
namespace {

// Starts storage_writer on `dataDir`, kills it after `delay`, and returns everything it printed.
std::string RunWriterAndKill(const std::filesystem::path& dataDir, int firstValue,
                             std::chrono::milliseconds delay) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2 failed";
    return {};
  }
  // Everything the child needs is built before fork: only async-signal-safe calls after it.
  std::string program = std::string(WOODYARD_HELPER_DIR) + "/storage_writer";
  std::string dirArg = dataDir.string();
  std::string firstArg = std::to_string(firstValue);
  char* argv[] = {program.data(), dirArg.data(), firstArg.data(), nullptr};

  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    execv(program.c_str(), argv);
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    ADD_FAILURE() << "fork failed";
    return {};
  }

  // Read while the child runs so that a full pipe never stalls it.
  std::string output;
  char buffer[4096];
  auto deadline = std::chrono::steady_clock::now() + delay;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
      ssize_t n = read(fds[0], buffer, sizeof(buffer));
      if (n <= 0) break;  // the child died on its own
      output.append(buffer, static_cast<size_t>(n));
    }
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  for (ssize_t n; (n = read(fds[0], buffer, sizeof(buffer))) > 0;) {
    output.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "storage_writer ended before the kill, status " << status;
  return output;
}

TEST(StorageDurabilityTest, EveryReportedCommitSurvivesSigkill) {
  TempDir dir;
  SaveFile::Close();
  Preferences::Close();

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(5, 60);

  std::map<std::string, int> committed;  // "<what> <key>" -> last value reported
  int lastValue = 0;
  int reports = 0;
  // Fifty kills at least; on a loaded machine the writer starts slowly, so more rounds until
  // the kills have cut across enough commits to prove something.
  for (int round = 0; round < 50 || (reports <= 500 && round < 400); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string output =
        RunWriterAndKill(dir, lastValue + 1, std::chrono::milliseconds(delayMs(rng)));

    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
      if (lines.eof()) break;  // no newline: cut off by the kill, not a report
      std::istringstream fields(line);
      std::string what, key;
      int value = 0;
      ASSERT_TRUE(fields >> what >> key >> value) << line;
      committed[what + " " + key] = value;
      lastValue = std::max(lastValue, value);
      ++reports;
    }

    LogCapture capture;
    ASSERT_TRUE(SaveFile::Open(dir));
    ASSERT_TRUE(Preferences::Open(dir));
    EXPECT_EQ(capture.Count("unreadable"), 0) << "a killed writer's file was moved aside";

    // Values only grow, so anything smaller than the report is a lost commit.
    for (const auto& [name, value] : committed) {
      std::string what = name.substr(0, name.find(' '));
      std::string key = name.substr(name.find(' ') + 1);
      if (what == "int") {
        EXPECT_GE(SaveFile::Load(key, -1), value) << key;
      } else if (what == "pref") {
        EXPECT_GE(Preferences::GetInt(key, -1), value) << key;
      } else if (what == "crate") {
        Crate crate = SaveFile::Load(key, Crate{-1, "", {}});
        EXPECT_GE(crate.serial, value) << key;
        EXPECT_EQ(crate.label, "crate-" + std::to_string(crate.serial)) << key;
      } else if (what == "list") {
        std::vector<Crate> crates = SaveFile::Load(key, std::vector<Crate>{});
        ASSERT_EQ(crates.size(), 64u) << key;
        for (const Crate& crate : crates) {
          EXPECT_EQ(crate.serial, crates[0].serial) << key;
          EXPECT_EQ(crate.label, "crate-" + std::to_string(crate.serial)) << key;
        }
        EXPECT_GE(crates[0].serial, value) << key;
      } else {
        ADD_FAILURE() << "unknown report " << name;
      }
    }
    SaveFile::Close();
    Preferences::Close();
    if (HasFatalFailure() || HasFailure()) break;
  }

  EXPECT_GT(reports, 500) << "the writer barely wrote; the kills proved little";
  EXPECT_TRUE(dir.FilesStartingWith("save.db.corrupt-").empty());
  EXPECT_TRUE(dir.FilesStartingWith("prefs.db.corrupt-").empty());
}

}  // namespace
}  // namespace engine::storage_test
