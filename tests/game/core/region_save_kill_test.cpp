// Kills at random moments of the road of wood: the real game (the woodyard executable running the
// road-of-wood scenario) is SIGKILLed again and again on one data folder, each time restarted
// from the top of the scenario on what the last one left. After every kill the saved picture
// must be whole: both databases pass their open checks, and the region's value (cash, every
// log, plank and money item in a stack, on a carrier, on a machine or on the ground, and the
// logs the two trees of the road have still to give) is what it was, except for a paid order
// whose load is not sold yet. The purchases of areas (on a pay pad, with an unlock button, in the
// area panel) are killed the same way: cash and what the areas took never add up to more or less
// than the cash there was, and the panel's XP never outlives the purchase it came with. A second
// game on the same folder is refused.
// WOODYARD_KILL_TEST_VERBOSE=1 prints the saved picture after every run.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"

namespace woodyard {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Values of the first region's data: a log is counted at the plank it becomes, so cutting one
// changes nothing; each green tree gives three batches of three logs.
constexpr int kPlankValue = 8;
constexpr int kStartCash = 60;
constexpr int kBatchesPerTree = 3;
constexpr int kLogsPerBatch = 4;  // the Log entry's resourceCountPerSeg in data/resource_items.json
constexpr int kRoadTrees = 2;     // units 0 and 1, the trees the road fells
constexpr int kStartTotal = kStartCash + kRoadTrees * kBatchesPerTree * kLogsPerBatch * kPlankValue;
constexpr int kFirstOrder = 10;                          // planks
constexpr const char* kTruckLoadKey = "R1StackerNum34";  // Truck/Load
constexpr const char* kSaleKey = "R1TruckSaleOrderNumber";

class ScratchDir {
 public:
  ScratchDir() {
    path_ = fs::temp_directory_path() /
            ("woodyard-kill-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

// Starts the game with `args`; its output goes to `logFile`.
pid_t StartGame(const std::vector<std::string>& args, const fs::path& logFile) {
  std::vector<std::string> owned;
  owned.push_back(WOODYARD_BINARY);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string logPath = logFile.string();
  pid_t pid = fork();
  if (pid == 0) {
    int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Waits for the child until `deadline`, then kills it. True when it was killed (it was still
// running), false when it had ended on its own.
bool KillAt(pid_t pid, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int ItemsValue(const nlohmann::json& record) {
  int total = 0;
  if (!record.is_object() || !record.contains("StackerResources")) return 0;
  for (const auto& item : record["StackerResources"]) {
    // A log counts at what it becomes.
    total += item.value("resourceId", "") == "Log" ? kPlankValue : item.value("value", 0);
  }
  return total;
}

struct Picture {
  int cash = 0;
  int total = 0;
  int unsoldPaid = 0;  // the load of a paid order not yet sold
  int orders = 0;
  std::string detail;
};

// The region as the save file holds it now.
Picture ReadPicture() {
  Picture p;
  const int cash = engine::SaveFile::Load(std::string("R1Cash"), kStartCash);
  p.cash = cash;
  p.total += cash;
  p.detail += "cash " + std::to_string(cash);
  for (int id = 0; id <= 40; ++id) {
    const std::string key = "R1StackerNum" + std::to_string(id);
    if (auto record = engine::SaveFile::RawValue(key)) {
      const int value = ItemsValue(*record);
      p.total += value;
      if (value) p.detail += ", stack " + std::to_string(id) + " " + std::to_string(value);
    }
  }
  for (const char* carrier : {"Worker", "Sawmill", "Tractor"}) {
    if (auto record = engine::SaveFile::RawValue(std::string("R1Carried") + carrier)) {
      const int value = ItemsValue(*record);
      p.total += value;
      if (value) p.detail += std::string(", ") + carrier + " " + std::to_string(value);
    }
  }
  for (int id = 0; id < kRoadTrees; ++id) {
    const std::string key = "R1UnitNum" + std::to_string(id);
    int value = kBatchesPerTree * kLogsPerBatch * kPlankValue;  // a whole tree
    if (auto record = engine::SaveFile::RawValue(key)) {
      const float health = record->value("health", 100.0f);
      const int stage = record->value("currentVisualLevel", 0);
      // Stages 2 and 3 throw a batch each, the felling the last one.
      const int thrown = std::max(0, stage - 1) + (health <= 0 ? 1 : 0);
      const int ground = static_cast<int>(
          record->value("spawnedResourcesSaveData", nlohmann::json::array()).size());
      value = (kBatchesPerTree - thrown) * kLogsPerBatch * kPlankValue + ground * kPlankValue;
    }
    p.total += value;
    p.detail += ", tree " + std::to_string(id) + " " + std::to_string(value);
  }
  p.orders = engine::Preferences::GetInt("OrderNumber", 0);
  p.detail += ", orders " + std::to_string(p.orders);
  // Paid and not sold: the sale record is open and the count has not reached its end (the
  // load is cleared and committed before the count moves).
  if (auto sale = engine::SaveFile::RawValue(kSaleKey)) {
    p.detail += ", sale " + sale->dump();
    if (!sale->value("sold", true) && p.orders < sale->value("orderNumber", 0)) {
      if (auto load = engine::SaveFile::RawValue(kTruckLoadKey)) p.unsoldPaid = ItemsValue(*load);
    }
  }
  return p;
}

// The warning and error lines of a run's log, for the failure message of a kill that went wrong.
std::string WarningsAndErrors(const fs::path& log) {
  std::ifstream in(log);
  std::string line;
  std::string kept;
  while (std::getline(in, line)) {
    if (line.find("[warning]") != std::string::npos || line.find("[error]") != std::string::npos)
      kept += line + "\n";
  }
  return kept;
}

TEST(RegionSaveKillTest, NoValueIsLostOrMadeByKillsAtRandomMoments) {
  ScratchDir dir;
  const fs::path data = dir.path() / "data";
  const fs::path log = dir.path() / "log.txt";
  const std::vector<std::string> args = {"--scenario", WOODYARD_ROAD_OF_WOOD, "--data-dir",
                                         data.string()};

  // One whole run first: how long the road takes here, and a clean end state to start from.
  const auto started = Clock::now();
  {
    pid_t pid = StartGame(args, log);
    ASSERT_GT(pid, 0);
    ASSERT_FALSE(KillAt(pid, Clock::now() + std::chrono::seconds(60))) << "the road never ended";
  }
  const auto fullRun = Clock::now() - started;
  // Start over: the kills begin from a fresh install.
  fs::remove_all(data);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // A run's length, from the last run that ended by itself (the machine's load changes it).
  long long runUs = std::chrono::duration_cast<std::chrono::microseconds>(fullRun).count();
  int draws = 0;
  auto at = [&](std::mt19937& r) {
    // Every other kill in the last 40 % of a run, where the order is paid, sold and collected.
    const long long from = ++draws % 2 ? 0 : runUs * 6 / 10;
    return std::uniform_int_distribution<long long>(from, runUs)(r);
  };

  // Episodes from a fresh install: each run resumes from what the last kill left, until a run
  // reaches the end of the road unkilled; then the next episode starts over.
#if defined(__SANITIZE_ADDRESS__)
  // A sanitized game starts ten times slower; fewer kills keep the run short.
  constexpr int kKills = 15;
#else
  constexpr int kKills = 60;
#endif
  constexpr int kKillsPerEpisode = 6;
  int episodeKills = 0;
  int killed = 0;
  int episodes = 0;
  int withUnsoldOrder = 0;
  bool fresh = true;
  for (int round = 0; killed < kKills && round < 4 * kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", episode " + std::to_string(episodes));
    if (fresh) {
      fs::remove_all(data);
      ++episodes;
    }
    const auto runStart = Clock::now();
    pid_t pid = StartGame(args, log);
    ASSERT_GT(pid, 0);
    const bool wasKilled = KillAt(pid, runStart + std::chrono::microseconds(at(rng)));
    if (wasKilled) {
      ++killed;
    } else {
      runUs =
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - runStart).count();
    }
    fresh = !wasKilled;

    engine::LogCapture capture;
    ASSERT_TRUE(engine::SaveFile::Open(data));
    ASSERT_TRUE(engine::Preferences::Open(data));
    // The open runs PRAGMA integrity_check; a failing file would be moved aside with a line.
    EXPECT_EQ(capture.Count("unreadable"), 0) << "a killed game left a damaged database";
    const Picture p = ReadPicture();
    engine::SaveFile::Close();
    engine::Preferences::Close();

    EXPECT_GE(p.total, kStartTotal) << "value lost: " << p.detail;
    EXPECT_EQ(p.total, kStartTotal + p.unsoldPaid)
        << "value made beyond the unsold order of " << p.unsoldPaid << ": " << p.detail;
    // The road's wood fills one order of 10, never the next of 15: a second sale is a double pay.
    EXPECT_LE(p.orders, 1) << p.detail;
    if (p.unsoldPaid) ++withUnsoldOrder;
    // The road is done once its order's money is in cash: later runs would only replay the end.
    if (p.cash >= kStartCash + kFirstOrder * kPlankValue) fresh = true;
    // Short episodes: a resumed road soon settles where the script no longer changes anything.
    if (++episodeKills >= kKillsPerEpisode) fresh = true;
    if (fresh) episodeKills = 0;
    if (std::getenv("WOODYARD_KILL_TEST_VERBOSE")) {
      std::printf("%s %d %s\n", wasKilled ? "killed" : "ended ", p.total, p.detail.c_str());
    }
    if (HasFailure()) {
      ADD_FAILURE() << "the killed run's warnings and errors:\n" << WarningsAndErrors(log);
      break;
    }
  }
  EXPECT_EQ(killed, kKills);
  for (const auto& entry : fs::directory_iterator(data)) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << entry.path();
  }
  std::printf(
      "[kill test] %d kills in %d episodes (a whole run %.0f ms); %d kills fell between "
      "a payment and its sale\n",
      killed, episodes, std::chrono::duration<double, std::milli>(fullRun).count(),
      withUnsoldOrder);
}

// ---- purchases: a pay pad, an unlock button and the area panel ----

// On a fresh folder seeded with this cash (no production: it is all the money there is), the
// script pays the North Grove on its pad, buys the Stone Field with its button and the saw line in
// the area panel (the first area still locked there), which also gives 20 XP and finishes the
// "Unlock 1 new area" task of a new player's first batch. Each run starts from the top on what
// the last one left: an open area's pad is hidden and its button does nothing. The payment runs
// at a tenth of the speed, so it fills as much of a run's wall time as the start does.
constexpr int kSeededCash = 700;
constexpr int kPanelXp = 20;
constexpr const char* kUnlockTaskId = "UnlockArea:1";
struct Area {
  const char* id;
  int price;
};
constexpr Area kPadArea = {"NorthGrove", 80};
constexpr Area kButtonArea = {"StoneField", 60};
constexpr Area kPanelArea = {"SawLine2", 500};
constexpr Area kAreas[] = {kPadArea, kButtonArea, kPanelArea};
constexpr const char* kPurchaseScript = R"(scene GamePlayEnv1
frames 2
walk-to "Areas/NorthGrove/PayPad" 0.3
timescale 0.1
run 22
timescale 1
walk-to "WorkerSeat" 0.5
press "PayPadLabels/StoneFieldButton"
frames 2
press "Canvas/HUD/AreasButton"
frames 2
press "PanelCanvas/AreaUnlockPanel/PanelRoot/PriceButton"
run 1
expect "Managers" CurrencyManager.Cash == 60
)";

struct Purchases {
  int cash = 0;
  int value = 0;  // cash + what each locked area has taken + the price of each open one
  bool open[3] = {};
  int paid[3] = {};
  int xp = 0;          // every level's requirement below the current one, plus the bar
  int unlockTask = 0;  // the area task's count
  std::string detail;
};

Purchases ReadPurchases() {
  Purchases p;
  p.cash = engine::SaveFile::Load(std::string("R1Cash"), kStartCash);
  p.value = p.cash;
  p.detail = "cash " + std::to_string(p.cash);
  for (int i = 0; i < 3; ++i) {
    const std::string key = std::string("R1") + kAreas[i].id;
    p.open[i] = !engine::SaveFile::Load(key, true);
    p.paid[i] = engine::SaveFile::Load(key + "paid", 0);
    p.value += p.open[i] ? kAreas[i].price : p.paid[i];
    p.detail += std::string(", ") + kAreas[i].id + (p.open[i] ? " open" : " locked") + " paid " +
                std::to_string(p.paid[i]);
  }
  // The table of PlayerLevelManager: 100 to leave level 1, 50 more for each level after.
  const int level = engine::Preferences::GetInt("PlayerLevel", 1);
  for (int l = 1; l < level; ++l) p.xp += 100 + 50 * (l - 1);
  p.xp += engine::Preferences::GetInt("PlayerExp", 0);
  if (auto tasks = engine::SaveFile::RawValue("TASKS_PROGRESS_V1"); tasks && tasks->is_array()) {
    for (const auto& task : *tasks) {
      if (task.value("id", "") == kUnlockTaskId) p.unlockTask = task.value("completedCount", 0);
    }
  }
  p.detail += ", xp " + std::to_string(p.xp) + ", area task " + std::to_string(p.unlockTask);
  return p;
}

TEST(RegionSaveKillTest, PurchasesNeverKeepBothTheCashAndWhatItBought) {
  ScratchDir dir;
  const fs::path data = dir.path() / "data";
  const fs::path log = dir.path() / "log.txt";
  const fs::path script = dir.path() / "purchases.scenario";
  std::ofstream(script) << kPurchaseScript;
  const std::vector<std::string> args = {"--scenario", script.string(), "--data-dir",
                                         data.string()};
  auto seed = [&] {
    fs::remove_all(data);
    ASSERT_TRUE(engine::SaveFile::Open(data));
    engine::SaveFile::Save(std::string("R1Cash"), kSeededCash);
    engine::SaveFile::Close();
  };

  // Whole runs first, their length here: the start alone (to the scene's first frames), then the
  // script, which must hold unkilled.
  auto wholeRun = [&](const std::vector<std::string>& runArgs) -> long long {
    const auto started = Clock::now();
    pid_t pid = StartGame(runArgs, log);
    EXPECT_GT(pid, 0);
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (waitpid(pid, &status, WNOHANG) != pid) {
      if (Clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the run never ended";
        return 0;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the script failed unkilled";
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
  };
  const fs::path startScript = dir.path() / "start.scenario";
  std::ofstream(startScript) << "scene GamePlayEnv1\nframes 2\n";
  seed();
  const long long startUs =
      wholeRun({"--scenario", startScript.string(), "--data-dir", data.string()});
  seed();
  long long runUs = wholeRun(args);
  ASSERT_FALSE(HasFailure());

  const unsigned rngSeed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(rngSeed));
  std::mt19937 rng(rngSeed);
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kKills = 12;
#else
  constexpr int kKills = 40;
#endif
  constexpr int kKillsPerEpisode = 5;
  int killed = 0;
  int episodeKills = 0;
  int episodes = 0;
  int midPayment = 0;
  int xpLost = 0;
  bool fresh = true;
  Purchases last;
  for (int round = 0; killed < kKills && round < 4 * kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (fresh) {
      seed();
      last = Purchases{};
      episodeKills = 0;
      ++episodes;
    }
    const auto runStart = Clock::now();
    pid_t pid = StartGame(args, log);
    ASSERT_GT(pid, 0);
    // Three kills in four past most of the start, where the purchases are.
    const long long from = round % 4 ? std::min(startUs * 8 / 10, runUs / 2) : 0;
    const long long at = std::uniform_int_distribution<long long>(from, runUs)(rng);
    const bool wasKilled = KillAt(pid, runStart + std::chrono::microseconds(at));
    if (wasKilled) {
      ++killed;
    } else {
      runUs =
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - runStart).count();
    }

    engine::LogCapture capture;
    ASSERT_TRUE(engine::SaveFile::Open(data));
    ASSERT_TRUE(engine::Preferences::Open(data));
    EXPECT_EQ(capture.Count("unreadable"), 0) << "a killed game left a damaged database";
    const Purchases p = ReadPurchases();
    engine::SaveFile::Close();
    engine::Preferences::Close();

    EXPECT_EQ(p.value, kSeededCash)
        << (p.value > kSeededCash ? "value made: " : "value lost: ") << p.detail;
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(p.paid[i] >= 0 && p.paid[i] <= kAreas[i].price) << p.detail;
      // Once open, open for good; a payment only grows.
      EXPECT_TRUE(p.open[i] || !last.open[i]) << kAreas[i].id << " closed again: " << p.detail;
      EXPECT_TRUE(p.open[i] || p.paid[i] >= last.paid[i]) << "payment shrank: " << p.detail;
    }
    // The pad opens its area only once the whole price is in; the others take nothing there.
    EXPECT_TRUE(!p.open[0] || p.paid[0] == kPadArea.price) << "open, not paid: " << p.detail;
    EXPECT_EQ(p.paid[1], 0) << p.detail;
    EXPECT_EQ(p.paid[2], 0) << p.detail;
    // The panel's purchase: its task count is in the same commit; its XP comes after that commit,
    // so a kill may lose it but never keep it without the area.
    EXPECT_EQ(p.unlockTask, p.open[2] ? 1 : 0) << p.detail;
    EXPECT_LE(p.xp, p.open[2] ? kPanelXp : 0) << "XP without its purchase: " << p.detail;
    EXPECT_GE(p.xp, last.xp) << p.detail;
    if (!p.open[0] && p.paid[0] > 0) ++midPayment;
    if (p.open[2] && p.xp == 0) ++xpLost;
    last = p;

    // An episode ends when a run ends unkilled or all is bought: later runs would replay nothing.
    fresh =
        !wasKilled || (p.open[0] && p.open[1] && p.open[2]) || ++episodeKills >= kKillsPerEpisode;
    if (std::getenv("WOODYARD_KILL_TEST_VERBOSE")) {
      std::printf("%s %s\n", wasKilled ? "killed" : "ended ", p.detail.c_str());
    }
    if (HasFailure()) {
      ADD_FAILURE() << "the killed run's warnings and errors:\n" << WarningsAndErrors(log);
      break;
    }
  }
  EXPECT_EQ(killed, kKills);
  std::printf(
      "[kill test] %d kills during purchases in %d episodes (a run %.0f ms, its start %.0f ms); "
      "%d left a payment half made, %d lost the panel's XP after its commit\n",
      killed, episodes, static_cast<double>(runUs) / 1000.0, static_cast<double>(startUs) / 1000.0,
      midPayment, xpLost);
}

TEST(RegionSaveKillTest, ASecondGameOnTheSameFolderExitsWithAClearMessage) {
  ScratchDir dir;
  const fs::path data = dir.path() / "data";
  pid_t first = StartGame({"--headless", "--scene", "GamePlayEnv1", "--seconds", "1000000",
                           "--data-dir", data.string()},
                          dir.path() / "first.txt");
  ASSERT_GT(first, 0);
  // Until the first game holds the folder.
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  for (;;) {
    engine::DataDirLock probe;
    if (fs::exists(data) && !probe.Acquire(data)) break;
    probe.Release();
    ASSERT_LT(Clock::now(), deadline) << "the first game never locked its folder";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const fs::path secondLog = dir.path() / "second.txt";
  pid_t second = StartGame({"--headless", "--frames", "5", "--data-dir", data.string()}, secondLog);
  int status = 0;
  waitpid(second, &status, 0);
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  std::ifstream in(secondLog);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("another process is using"), std::string::npos) << text;
  std::ifstream firstIn(dir.path() / "first.txt");
  const std::string firstText((std::istreambuf_iterator<char>(firstIn)),
                              std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("Headless run ended"), std::string::npos)
      << "the second game played; the first said:\n"
      << firstText;
}

}  // namespace
}  // namespace woodyard
