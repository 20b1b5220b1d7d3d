// UrlOpener: which addresses pass, that a refused one reaches no opener, that headless runs only
// record, and that the program opener hands the address over as one argument without a shell.
#include "engine/device/url_opener.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/device/program_url_opener.h"

namespace engine {
namespace {

// Passes addresses through UrlOpener's check and on to an installed opener, and looks at the
// result, the recorded requests and the log. The opener and the request list are process-wide, so
// the fixture runs the process reset on both sides of a test. One group of tests installs a fake
// that stores what it is given; the other starts a real program from a temporary directory and
// reads back the arguments it received.
class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessReset::RunAll(); }
  void TearDown() override { ProcessReset::RunAll(); }
  LogCapture log_;
};

// Hands what it was given to the test.
class FakeOpener : public UrlOpener {
 public:
  // The list stays with the test and is held by reference, because Install takes ownership of the
  // opener and the test keeps no pointer to it.
  explicit FakeOpener(std::vector<std::string>& opened) : opened_(opened) {}
  bool Open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

TEST_F(UrlOpenerTest, OnlyHttpsAddressesOfPlainUrlCharactersPass) {
  const struct {
    std::string url;
    bool allowed;
  } cases[] = {
      {"https://woodyard.example/privacy-policy", true},
      {"https://example.com/p?a=1&b=2;c=(3)#top", true},
      {"https://example.com/%20spaced", true},
      {"http://example.com/privacy", false},
      {"HTTPS://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///no-host", false},
      {"", false},
      {"https://example.com/a b", false},
      {"https://example.com/$(reboot)", false},
      {"https://example.com/`id`", false},
      {"https://example.com/it's", false},
      {"https://example.com/\"q\"", false},
      {"https://example.com/a\\b", false},
      {"https://example.com/\nsecond", false},
      {" https://example.com/", false},
      {"https://example.com/" + std::string(UrlOpener::kMaxLength, 'a'), false},
  };
  for (const auto& c : cases) {
    // The cut keeps a failure of the over-long case readable.
    EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url.substr(0, 60);
  }
}

TEST_F(UrlOpenerTest, ARefusedAddressIsLoggedAndReachesNoOpener) {
  std::vector<std::string> opened;
  UrlOpener::Install(std::make_unique<FakeOpener>(opened));
  // The address fails on its scheme, and it also carries an escape character, which the log line
  // must show as '?' so that it cannot act on a terminal.
  EXPECT_FALSE(UrlOpener::OpenURL("http://example.com/\x1b[2J"));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(UrlOpener::Requests().empty());
  EXPECT_TRUE(log_.Contains("OpenURL refused 'http://example.com/?[2J'"));

  // An accepted address does reach the fake, so the empty list above was due to the refusal and
  // not to a badly installed opener.
  EXPECT_TRUE(UrlOpener::OpenURL("https://example.com/ok"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/ok"}));
}

TEST_F(UrlOpenerTest, WithoutAnOpenerTheRequestIsOnlyRecorded) {
  EXPECT_FALSE(UrlOpener::HasOpener());
  // With no opener installed, recording the request counts as success.
  EXPECT_TRUE(UrlOpener::OpenURL("https://example.com/one"));
  EXPECT_TRUE(UrlOpener::OpenURL("https://example.com/two"));
  EXPECT_EQ(UrlOpener::Requests(),
            (std::vector<std::string>{"https://example.com/one", "https://example.com/two"}));
  EXPECT_TRUE(log_.Contains("OpenURL: https://example.com/one"));
  ProcessReset::RunAll();  // a new process has recorded nothing
  EXPECT_TRUE(UrlOpener::Requests().empty());
}

class ProgramUrlOpenerTest : public UrlOpenerTest {
 protected:
  void SetUp() override {
    UrlOpenerTest::SetUp();
    // The process id and test name keep test processes running side by side out of each other's
    // directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("woodyard-url-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload does not throw, so a failed cleanup cannot skip the base TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    UrlOpenerTest::TearDown();
  }

  // A stand-in browser that writes its argument count and arguments, one a line (renamed into
  // place when complete). Under a shell, the address's '&' and ';' would split it.
  std::string WriteProgram() {
    const std::filesystem::path program = dir_ / "browser";
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before it is made executable and run.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '"
                           << (dir_ / "args").string() << ".tmp'\nmv '" << (dir_ / "args").string()
                           << ".tmp' '" << (dir_ / "args").string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program.string();
  }
  // The stand-in's output once it has run; empty after five seconds without it.
  std::string WaitForArgs() {
    const std::filesystem::path args = dir_ / "args";
    // 500 waits of 10 ms make the five seconds. The file appears under this name only by the
    // rename, so once it exists its text is whole.
    for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(args);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
};

TEST_F(ProgramUrlOpenerTest, TheAddressIsOneArgumentAndNoShellReadsIt) {
  UrlOpener::Install(std::make_unique<ProgramUrlOpener>(WriteProgram()));
  const std::string url = "https://example.com/p?a=1&b=2;touch(x)#*";
  ASSERT_TRUE(UrlOpener::OpenURL(url));
  // The first line is the argument count. An address split at '&' or ';' would change the count or
  // shorten the second line.
  EXPECT_EQ(WaitForArgs(), "1\n" + url + "\n");
}

TEST_F(ProgramUrlOpenerTest, AMissingProgramIsLoggedAndReportsFailure) {
  UrlOpener::Install(std::make_unique<ProgramUrlOpener>((dir_ / "no-such-browser").string()));
  // A program that cannot be started is reported by the return value of the call itself, although
  // the address was allowed.
  EXPECT_FALSE(UrlOpener::OpenURL("https://example.com/"));
  EXPECT_TRUE(log_.Contains("OpenURL: could not start"));
}

}  // namespace
}  // namespace engine
