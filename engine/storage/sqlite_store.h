// SqliteStore: one key/value SQLite database file, the common ground of the preferences store and
// the save file. Internal to engine/storage; game code uses Preferences and SaveFile.
//
// The file runs in WAL mode with synchronous=NORMAL: a commit is in the WAL once the write
// call returns, so a killed process loses nothing committed (only a power cut could drop the
// last commits). A write outside Begin/Commit is one statement in autocommit, hence one
// transaction; between Begin and Commit the writes land together or not at all.
//
// A file that cannot be opened or read, is shorter than a database can be, fails
// `PRAGMA integrity_check`, holds another schema (other tables, triggers, constraints) or
// refuses a test write (read-only file or folder, a journal that cannot be made) is moved aside
// to "<file>.corrupt-<UTC timestamp>" (with its -wal and -shm) and the store starts empty, so a
// broken file never stops the game and is still there for inspection. A write that fails for a
// reason other than a busy or full disk stops the store's writes, with one log line.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore {
 public:
  // Opens or creates the file, moving a broken one aside first. Check IsOpen(): a store that
  // could not be opened at all (unwritable folder, file locked by another process) reads as
  // empty and refuses writes.
  explicit SqliteStore(std::filesystem::path file);
  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& File() const { return file_; }

  // nullopt when the key is absent, or when its row is unreadable (unknown kind, payload of the
  // wrong storage class); the latter logs one line naming the key.
  std::optional<StoredValue> Get(std::string_view key);
  bool Has(std::string_view key);
  // Each returns false (with a log line) when the write did not commit.
  bool Put(std::string_view key, const StoredValue& value);
  // A String, Record or List value given as views, so the caller's buffers are bound as they are.
  bool PutText(std::string_view key, ValueKind kind, std::string_view type, std::string_view text);
  bool Erase(std::string_view key);
  bool Clear();

  // One transaction for the writes up to Commit; Begin inside one does nothing. A kill before
  // Commit leaves none of them. A failed Commit undoes them (with a log line).
  bool Begin();
  bool Commit();
  bool InTransaction() const;
  // True once a write failed in a way that later writes would too; they are then refused.
  bool WritesRefused() const { return writesRefused_; }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

  enum class OpenResult { Ok, Broken, Unavailable };

  void Open();
  void Reset();
  OpenResult TryOpen(std::string& reason);
  void CreateFresh();
  bool MoveAside(const std::string& reason);
  bool Execute(sqlite3_stmt* stmt, std::string_view action, std::string_view key);

  std::filesystem::path file_;
  Db db_;
  Stmt get_;
  Stmt has_;
  Stmt put_;
  Stmt erase_;
  Stmt clear_;
  Stmt begin_;
  Stmt commit_;
  Stmt rollback_;
  bool writesRefused_ = false;
  bool failureLogged_ = false;
};

}  // namespace engine
