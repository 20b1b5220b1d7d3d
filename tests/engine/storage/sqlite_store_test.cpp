// SqliteStore: broken files are moved aside (and only broken ones), unreadable rows read as
// absent.
#include "engine/storage/sqlite_store.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/save_file.h"
#include "engine/storage/storage_test_support.h"

namespace engine::storage_test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged, which the before-and-after comparison of broken files
// needs. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// caller opens the file through SQLite.
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RawExec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // An ASSERT leaves only this function, not the test that called it, so callers that must stop
  // have to check for a fatal failure themselves.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
  // The message is allocated by SQLite and must go back through sqlite3_free, which accepts null
  // when there was no error.
  sqlite3_free(error);
  sqlite3_close(db);
}

// A real store file of several pages, closed cleanly.
void WriteHealthyStore(const fs::path& file) {
  SqliteStore store(file);
  ASSERT_TRUE(store.IsOpen());
  // 200 values of 400 bytes make about 80000 bytes, far more than the three 4096-byte spans that
  // the overwritten-page case needs. The store closes on return, so callers can damage the file
  // with no connection open.
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(store.Put("key" + std::to_string(i), StoredValue::String(std::string(400, 'w'))));
  }
}

// make gets a path in an empty folder and has to leave there the state that the store will meet
// when it opens.
struct BrokenFileCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

TEST(SqliteStoreTest, BrokenFileIsMovedAsideWithOneLineAndTheStoreStartsEmpty) {
  const BrokenFileCase cases[] = {
      {"garbage",
       [](const fs::path& f) {
         // The text is 15 bytes long, so this gives 12000 bytes, several pages' worth, with no
         // SQLite header at the front.
         std::string bytes;
         for (int i = 0; i < 800; ++i) bytes += "not a database ";
         WriteFile(f, bytes);
       }},
      {"truncated",
       [](const fs::path& f) {
         WriteHealthyStore(f);
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"cut inside the header",
       [](const fs::path& f) {
         WriteHealthyStore(f);
         // The header of an SQLite file is 100 bytes, so a cut at 60 leaves it incomplete.
         fs::resize_file(f, 60);
       }},
      {"overwritten page",
       [](const fs::path& f) {
         WriteHealthyStore(f);
         std::string bytes = ReadFile(f);
         // This keeps the fill below inside the string and leaves some of the file after the
         // damage.
         ASSERT_GT(bytes.size(), 3u * 4096);
         // The fill covers offsets 4096 to 12287. The first 4096 bytes, with the header and the
         // start of the schema, stay valid, so looking at the header alone would not find the
         // damage.
         std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xA5');
         WriteFile(f, bytes);
       }},
      // Pages intact but the last one short: only the full integrity check sees the index.
      {"cut by one byte",
       [](const fs::path& f) {
         WriteHealthyStore(f);
         fs::resize_file(f, fs::file_size(f) - 1);
       }},
      {"zero bytes", [](const fs::path& f) { WriteFile(f, ""); }},
      {"one byte", [](const fs::path& f) { WriteFile(f, "S"); }},
      {"foreign schema", [](const fs::path& f) { RawExec(f, "CREATE TABLE scores (x INTEGER)"); }},
      // Writes that the file itself refuses or rewrites.
      {"trigger",
       [](const fs::path& f) {
         // The database is intact and readable here; only an insert into entries makes the trigger
         // abort. The store has to try a write to find out.
         WriteHealthyStore(f);
         RawExec(f,
                 "CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'no'); "
                 "END");
       }},
      {"check(0) table",
       [](const fs::path& f) {
         // The columns are named as the store expects, but CHECK(0) is false for every row, so no
         // insert can succeed.
         RawExec(f,
                 "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
                 "type TEXT NOT NULL DEFAULT '', value, CHECK(0))");
       }},
      {"-shm is a directory",
       [](const fs::path& f) {
         WriteHealthyStore(f);
         // SQLite uses the -shm name for shared memory in WAL mode. The inner x makes the
         // directory non-empty, so a plain remove of it would fail.
         fs::create_directories(f.string() + "-shm/x");
       }},
      {"entries of another layout",
       [](const fs::path& f) { RawExec(f, "CREATE TABLE entries (key TEXT, value)"); }},
      {"directory in the way", [](const fs::path& f) { fs::create_directories(f / "x"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case means that the moved-aside files counted below belong to this
    // case.
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    c.make(file);
    // A failed ASSERT in make returns only from that lambda, so without this check the test would
    // go on with a file that was never prepared.
    ASSERT_FALSE(HasFatalFailure());
    const bool isFile = fs::is_regular_file(file);
    // The bytes are read before the store touches the file, for comparison with the copy moved
    // aside. The directory case has no bytes to compare.
    const std::string original = isFile ? ReadFile(file) : std::string();

    LogCapture capture;
    {
      SqliteStore store(file);
      ASSERT_TRUE(store.IsOpen());
      // key0 is in every file made by WriteHealthyStore, so its absence shows that the store began
      // anew and salvaged nothing.
      EXPECT_FALSE(store.Get("key0").has_value());
      EXPECT_TRUE(store.Put("fresh", StoredValue::Int(1)));
    }
    // One line names the file, and the next check makes it the only line, so a recovery in several
    // steps still logs once.
    EXPECT_EQ(capture.Count(file.string()), 1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);

    // The broken file itself; its journal files (a -shm in the way) go aside beside it.
    auto aside = dir.FilesStartingWith("store.db.corrupt-");
    // Journal files are dropped from the list so that it holds just the main file, whatever moved
    // along with it.
    std::erase_if(aside, [](const fs::path& p) {
      const std::string name = p.filename().string();
      return name.ends_with("-shm") || name.ends_with("-wal");
    });
    ASSERT_EQ(aside.size(), 1u);
    if (isFile) {
      // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
      EXPECT_TRUE(ReadFile(aside[0]) == original) << "the broken file is kept as it was";
    }

    // The fresh file is healthy: reopening logs nothing and keeps what was written.
    capture.Clear();
    SqliteStore reopened(file);
    ASSERT_TRUE(reopened.IsOpen());
    ASSERT_TRUE(reopened.Get("fresh").has_value());
    EXPECT_EQ(reopened.Get("fresh")->integer, 1);
    EXPECT_TRUE(capture.Lines().empty());
    // aside had its journal files removed, so those that still exist are added back. With a moved
    // -shm, for example, the expected total is 1 + 1 = 2.
    EXPECT_EQ(dir.FilesStartingWith("store.db.corrupt-").size(),
              aside.size() + (fs::exists(aside[0].string() + "-shm") ? 1 : 0) +
                  (fs::exists(aside[0].string() + "-wal") ? 1 : 0))
        << "reopening moves nothing more aside";
  }
}

TEST(SqliteStoreTest, EmptyOrTablelessFileIsUsedInPlace) {
  const BrokenFileCase cases[] = {
      // What a process killed between creating the file and creating the table leaves.
      {"no tables yet",
       [](const fs::path& f) { RawExec(f, "PRAGMA journal_mode=WAL; PRAGMA user_version=1"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    c.make(file);
    LogCapture capture;
    {
      SqliteStore store(file);
      ASSERT_TRUE(store.IsOpen());
      // The write needs the entries table, so its success with no line logged shows that the table
      // was added to the existing file.
      EXPECT_TRUE(store.Put("k", StoredValue::Bool(true)));
    }
    SqliteStore reopened(file);
    EXPECT_TRUE(reopened.Has("k"));
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(dir.FilesStartingWith("store.db.corrupt-").empty());
  }
}

// The checks are a function of their own so that they can run either in the test process or in a
// forked child.
void ReadOnlyFileAndFolderChecks() {
  {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    WriteHealthyStore(file);
    // The file refuses writes, but its folder does not. Renaming needs rights on the folder alone,
    // so the store can still move the file away and create a new one.
    fs::permissions(file, fs::perms::owner_read);
    LogCapture capture;
    SqliteStore store(file);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.Put("fresh", StoredValue::Int(1)));
    EXPECT_EQ(capture.Count(file.string()), 1);
    // The file itself, with the journal files it had, moved aside.
    const auto aside = dir.FilesStartingWith("store.db.corrupt-");
    EXPECT_EQ(std::count_if(aside.begin(), aside.end(),
                            [](const fs::path& p) {
                              return !p.string().ends_with("-shm") && !p.string().ends_with("-wal");
                            }),
              1);
  }
  {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    WriteHealthyStore(file);
    // Read and execute let the folder be listed and entered, but nothing in it can be created,
    // renamed or removed, so moving the file aside cannot work.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture capture;
    {
      SqliteStore store(file);
      EXPECT_FALSE(store.IsOpen());
      EXPECT_FALSE(store.Put("fresh", StoredValue::Int(1)));
      // The second refused write must add no line; the single line counted below covers the
      // opening and both writes.
      EXPECT_FALSE(store.Put("again", StoredValue::Int(2)));
    }
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Count("continuing without saving"), 1);
    // Write permission has to return before the folder's contents can be removed. The checks above
    // are EXPECTs, so a failure among them does not skip this line.
    fs::permissions(dir.path(), fs::perms::owner_all);
  }
}

TEST(SqliteStoreTest, ReadOnlyFileIsMovedAsideAndReadOnlyFolderRunsWithoutSaving) {
  if (geteuid() != 0) {
    ReadOnlyFileAndFolderChecks();
    return;
  }
  // Permissions do not bind root: the checks run in a child that has become an ordinary user.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    // The group must change first, because after setuid the process no longer has the right to
    // change it. Exit code 2 keeps a failed switch apart from failed checks, which give 1.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    ReadOnlyFileAndFolderChecks();
    // Failures recorded in the child stay in its memory, so the exit code carries them to the
    // parent. _exit also stops the child from returning into the test runner and running the
    // remaining tests again.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code, so this has to hold before WEXITSTATUS means
  // anything.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks failed as an ordinary user (see above)";
}

TEST(SqliteStoreTest, AWriteRefusedByTheFileStopsWritesWithOneLine) {
  TempDir dir;
  const fs::path file = dir.path() / "store.db";
  SqliteStore store(file);
  // The key must exist before the trigger does, because the trigger fires on UPDATE and a first
  // Put of the key would be an insert.
  ASSERT_TRUE(store.Put("Cash", StoredValue::Int(70)));
  // Another program changes the file under the open store.
  RawExec(file,
          "CREATE TRIGGER refuse BEFORE UPDATE ON entries BEGIN SELECT RAISE(ABORT, 'no'); END");
  LogCapture capture;
  EXPECT_FALSE(store.Put("Cash", StoredValue::Int(71)));
  EXPECT_FALSE(store.Put("Cash", StoredValue::Int(72)));
  // The trigger does not cover deletes, so this false comes from the store itself, which stops all
  // writes after the first refusal.
  EXPECT_FALSE(store.Erase("Cash"));
  EXPECT_TRUE(store.WritesRefused());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Count("continuing without saving"), 1);
  // Reads go on working after writes have stopped, and they give the last value that was stored,
  // 70 and not 71 or 72.
  EXPECT_EQ(store.Get("Cash")->integer, 70);
}

TEST(SqliteStoreTest, WritesBetweenBeginAndCommitLandTogether) {
  TempDir dir;
  const fs::path file = dir.path() / "store.db";
  SqliteStore store(file);
  // From here on the writes stay in one open transaction: visible through this store, but not
  // through other connections until Commit.
  ASSERT_TRUE(store.Begin());
  EXPECT_TRUE(store.InTransaction());
  ASSERT_TRUE(store.Put("a", StoredValue::Int(1)));
  ASSERT_TRUE(store.Put("b", StoredValue::Int(2)));
  EXPECT_EQ(store.Get("a")->integer, 1) << "the held writes read back";
  {
    // Another connection sees none of them until the commit.
    SqliteStore other(file);
    EXPECT_FALSE(other.Has("a"));
  }
  ASSERT_TRUE(store.Commit());
  EXPECT_FALSE(store.InTransaction());
  // This connection is opened after the commit, so finding both keys shows that they landed in the
  // file itself.
  SqliteStore other(file);
  EXPECT_TRUE(other.Has("a"));
  EXPECT_TRUE(other.Has("b"));
}

TEST(SqliteStoreTest, SaveFileMovesABrokenSaveAsideAndStartsFromDefaults) {
  TempDir dir;
  // SaveFile's open store is shared by the whole process and this test has no fixture, so it first
  // closes whatever an earlier test may have left open.
  SaveFile::Close();
  // 5000 equal bytes carry no SQLite header, so the file cannot pass as a database.
  WriteFile(dir.path() / SaveFile::kFileName, std::string(5000, '\x7f'));
  LogCapture capture;
  ASSERT_TRUE(SaveFile::Open(dir));
  EXPECT_EQ(SaveFile::Load("Cash", 60), 60);
  EXPECT_TRUE(SaveFile::Save("Cash", 70));
  SaveFile::Close();
  EXPECT_EQ(capture.Count((dir.path() / SaveFile::kFileName).string()), 1);
  EXPECT_EQ(dir.FilesStartingWith("save.db.corrupt-").size(), 1u);
  ASSERT_TRUE(SaveFile::Open(dir));
  // The default is 60, so 70 can only come from the file that replaced the broken one.
  EXPECT_EQ(SaveFile::Load("Cash", 60), 70);
  SaveFile::Close();
}

TEST(SqliteStoreTest, FileLockedByAnotherProcessIsLeftInPlace) {
  TempDir dir;
  const fs::path file = dir.path() / "store.db";
  {
    // The inner scope closes this store before the other connection asks for its exclusive lock.
    SqliteStore store(file);
    ASSERT_TRUE(store.Put("Cash", StoredValue::Int(70)));
  }
  // Another connection holding the file exclusively, as a process that has not exited yet.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // In EXCLUSIVE locking mode the lock outlives the COMMIT and lasts until the connection closes.
  // The update to 71 leaves a trace to look for later.
  ASSERT_EQ(sqlite3_exec(holder,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "UPDATE entries SET value = 71 WHERE key = 'Cash'; COMMIT",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  LogCapture capture;
  {
    SqliteStore store(file);
    // A locked file is busy and not broken, so the store stays closed and moves nothing. Treating
    // the lock as damage would put a good save out of use.
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.Get("Cash").has_value());
    EXPECT_FALSE(store.Put("Cash", StoredValue::Int(1)));
  }
  // Closing the holder frees the lock, which the reopen further down needs.
  sqlite3_close(holder);
  EXPECT_EQ(capture.Count(file.string()), 1);
  EXPECT_TRUE(dir.FilesStartingWith("store.db.corrupt-").empty());

  SqliteStore store(file);
  ASSERT_TRUE(store.IsOpen());
  ASSERT_TRUE(store.Get("Cash").has_value());
  // 71 is the value the other connection wrote, so the original file is still in use. Neither the
  // old 70 nor the refused 1 may appear.
  EXPECT_EQ(store.Get("Cash")->integer, 71);
}

// The name doubles as the row's key. The columns are written directly, so a case can combine a
// kind and a value that SaveFile itself would not produce.
struct BadRowCase {
  const char* name;
  const char* kind;
  const char* type;
  const char* valueSql;  // SQL literal for the value column
  std::function<bool(const std::string&)> loadsDefault;
};

TEST(SqliteStoreTest, UnreadableRowsReadAsAbsentWithOneLineNamingTheKey) {
  const Crate fallback{-1, "default", {}};
  // The defaults separate absent from converted: the text '12' must give 5 and not 12, and a bool
  // of 7 must give false, though a test for non-zero would make it true.
  const BadRowCase cases[] = {
      {"int stored as text", "int", "", "'12'",
       [](const std::string& k) { return SaveFile::Load(k, 5) == 5; }},
      {"bool of 7", "bool", "", "7",
       [](const std::string& k) { return !SaveFile::Load(k, false); }},
      {"float stored as blob", "float", "", "x'00ff'",
       [](const std::string& k) { return SaveFile::Load(k, 0.5f) == 0.5f; }},
      {"string stored as null", "string", "", "NULL",
       [](const std::string& k) { return SaveFile::Load(k, "d") == "d"; }},
      {"unknown kind", "decimal", "", "1",
       [](const std::string& k) { return SaveFile::Load(k, 5) == 5; }},
      {"record cut short", "record", "Crate", "'{\"serial\": 1, \"lab'",
       [&](const std::string& k) { return SaveFile::Load(k, fallback) == fallback; }},
      {"list that is an object", "list", "Crate", "'{\"serial\": 1}'",
       [](const std::string& k) { return SaveFile::Load(k, std::vector<Crate>{}).empty(); }},
  };
  TempDir dir;
  SaveFile::Close();
  // Opening and closing once creates the file with its entries table, which the inserts below
  // need.
  ASSERT_TRUE(SaveFile::Open(dir));
  SaveFile::Close();
  for (const auto& c : cases) {
    // The strings are pasted into the SQL, so names must not contain a single quote. valueSql goes
    // in bare and brings its own quotes, which is what makes '12' text and 7 a number.
    RawExec(dir.path() / SaveFile::kFileName,
            std::string("INSERT INTO entries (key, kind, type, value) VALUES ('") + c.name +
                "', '" + c.kind + "', '" + c.type + "', " + c.valueSql + ")");
  }
  ASSERT_TRUE(SaveFile::Open(dir));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    EXPECT_TRUE(c.loadsDefault(c.name));
    EXPECT_EQ(capture.Count(std::string("'") + c.name + "'"), 1);
    // Both counts are taken before RawValue runs, so they measure the typed load alone.
    EXPECT_EQ(capture.Lines().size(), 1u);
    // The raw read has to treat the row as absent too, so that tools do not see a value the typed
    // load refuses.
    EXPECT_EQ(SaveFile::RawValue(c.name), std::nullopt);
  }
  SaveFile::Close();
  EXPECT_TRUE(dir.FilesStartingWith("save.db.corrupt-").empty()) << "a bad row is not a bad file";
}

}  // namespace
}  // namespace engine::storage_test
