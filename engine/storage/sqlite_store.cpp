// SqliteStore: opening (with the checks that decide whether a file is moved aside), and the
// prepared statements behind Get / Put / Erase / Clear.
#include "engine/storage/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// The smallest file SQLite writes: one page of the smallest page size.
constexpr std::uintmax_t kMinimumFileSize = 512;

constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
    "type TEXT NOT NULL DEFAULT '', value)";

struct ExpectedColumn {
  const char* name;
  const char* type;
  int pk;
};
constexpr ExpectedColumn kColumns[] = {
    {"key", "TEXT", 1}, {"kind", "TEXT", 0}, {"type", "TEXT", 0}, {"value", "", 0}};

// Statements are shared; this puts one back in its unbound, unstepped state on every path.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Errors that say nothing about the file's contents: such a file is left where it is.
bool IsTransient(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

std::string UtcTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof(buffer), "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  return std::filesystem::path(file.string() + std::string(suffix));
}

// SQLite's allocator: blocks in power-of-two size classes, kept on a free list per class when
// SQLite frees them and handed out again. A write's record buffers, the page cache and the
// checkpoint's work area are then recycled, so steady saves make no heap allocation (the
// system build of SQLite has no lookaside to do this). Blocks above the largest class go to the
// C allocator directly.
class SqliteMemory {
 public:
  static void Install() {
    static std::once_flag once;
    std::call_once(once, [] {
      static const sqlite3_mem_methods methods = {&Malloc,  &Free, &Realloc,  &Size,
                                                  &Roundup, &Init, &Shutdown, nullptr};
      // Refused when SQLite is already in use in this process: it then keeps its own.
      if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK) sqlite3_initialize();
    });
  }

 private:
  static constexpr int kMinShift = 5;   // 32-byte blocks
  static constexpr int kMaxShift = 17;  // 128 KiB blocks
  static constexpr int kClasses = kMaxShift - kMinShift + 1;
  static constexpr size_t kHeader = 16;  // keeps SQLite's 8-byte alignment, holds the size
  static constexpr uint64_t kLarge = ~uint64_t{0};

  struct FreeBlock {
    FreeBlock* next;
  };

  static std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
  }
  static FreeBlock** Lists() {
    static FreeBlock* lists[kClasses] = {};
    return lists;
  }
  static int ClassOf(size_t bytes) {
    int shift = kMinShift;
    while (shift <= kMaxShift && (size_t{1} << shift) < bytes + kHeader) ++shift;
    return shift <= kMaxShift ? shift - kMinShift : -1;
  }
  static uint64_t& HeaderOf(void* p) {
    return *reinterpret_cast<uint64_t*>(static_cast<char*>(p) - kHeader);
  }

  static void* Malloc(int n) {
    if (n <= 0) n = 1;
    const int cls = ClassOf(static_cast<size_t>(n));
    if (cls < 0) {
      auto* raw = static_cast<char*>(std::malloc(static_cast<size_t>(n) + kHeader));
      if (!raw) return nullptr;
      *reinterpret_cast<uint64_t*>(raw) = kLarge - static_cast<uint64_t>(n);
      return raw + kHeader;
    }
    char* raw = nullptr;
    {
      std::lock_guard lock(Lock());
      FreeBlock*& head = Lists()[cls];
      if (head) {
        raw = reinterpret_cast<char*>(head);
        head = head->next;
      }
    }
    if (!raw) raw = static_cast<char*>(std::malloc(size_t{1} << (cls + kMinShift)));
    if (!raw) return nullptr;
    *reinterpret_cast<uint64_t*>(raw) = static_cast<uint64_t>(cls);
    return raw + kHeader;
  }
  static void Free(void* p) {
    if (!p) return;
    const uint64_t header = HeaderOf(p);
    char* raw = static_cast<char*>(p) - kHeader;
    if (header >= static_cast<uint64_t>(kClasses)) {
      std::free(raw);
      return;
    }
    std::lock_guard lock(Lock());
    auto* block = reinterpret_cast<FreeBlock*>(raw);
    block->next = Lists()[header];
    Lists()[header] = block;
  }
  static int Size(void* p) {
    if (!p) return 0;
    const uint64_t header = HeaderOf(p);
    if (header >= static_cast<uint64_t>(kClasses)) return static_cast<int>(kLarge - header);
    return static_cast<int>((size_t{1} << (header + kMinShift)) - kHeader);
  }
  static void* Realloc(void* p, int n) {
    if (!p) return Malloc(n);
    if (n <= Size(p) && ClassOf(static_cast<size_t>(n)) == static_cast<int>(HeaderOf(p))) return p;
    void* grown = Malloc(n);
    if (!grown) return nullptr;
    std::memcpy(grown, p, static_cast<size_t>(std::min(Size(p), n)));
    Free(p);
    return grown;
  }
  static int Roundup(int n) {
    const int cls = ClassOf(static_cast<size_t>(std::max(n, 1)));
    if (cls < 0) return (n + 7) & ~7;
    return static_cast<int>((size_t{1} << (cls + kMinShift)) - kHeader);
  }
  static int Init(void*) { return SQLITE_OK; }
  static void Shutdown(void*) {}
};

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SqliteStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

SqliteStore::SqliteStore(std::filesystem::path file) : file_(std::move(file)) {
  SqliteMemory::Install();
  Open();
}

SqliteStore::~SqliteStore() {
  // Closing is an orderly end: what the open transaction holds is kept.
  if (InTransaction()) Commit();
  Reset();
}

bool SqliteStore::InTransaction() const {
  return db_ && sqlite3_get_autocommit(db_.get()) == 0;
}

bool SqliteStore::Begin() {
  if (!begin_ || writesRefused_) return false;
  if (InTransaction()) return true;
  StatementUse use(begin_.get());
  return Execute(begin_.get(), "starting a transaction", {});
}

bool SqliteStore::Commit() {
  if (!commit_ || !InTransaction()) return true;
  bool ok;
  {
    StatementUse use(commit_.get());
    ok = Execute(commit_.get(), "committing", {});
  }
  if (!ok && InTransaction()) {
    // A commit that cannot finish is undone, so the next one starts from the last good picture.
    StatementUse use(rollback_.get());
    sqlite3_step(rollback_.get());
  }
  return ok;
}

void SqliteStore::Reset() {
  // Statements first: a connection with live statements does not close.
  get_.reset();
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  has_.reset();
  put_.reset();
  erase_.reset();
  clear_.reset();
  db_.reset();
}

void SqliteStore::Open() {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

  std::string reason;
  OpenResult result = TryOpen(reason);
  if (result == OpenResult::Ok) return;
  Reset();
  if (result == OpenResult::Unavailable) {
    LogError("Storage: cannot use " + file_.string() + " (" + reason +
             "); continuing without saving to it, values read as defaults");
    return;
  }
  if (!MoveAside(reason)) return;
  result = TryOpen(reason);
  if (result != OpenResult::Ok) {
    Reset();
    LogError("Storage: cannot create a fresh database at " + file_.string() + " (" + reason +
             "); continuing without saving to it");
  }
}

void SqliteStore::CreateFresh() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(file_, ec) || ec) return;
  // A new file is made whole beside its place and renamed into it, so a kill while it is made
  // never leaves an empty file that would later read as one cut short.
  const fs::path fresh = WithSuffix(file_, ".new");
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    fs::remove(WithSuffix(fresh, suffix), ec);
  }
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(fresh.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return;
  const std::string sql = std::string("PRAGMA journal_mode=WAL; ") + kCreateTable;
  rc = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr);
  db.reset();  // a clean close folds the journal into the file and removes it
  if (rc == SQLITE_OK && !fs::exists(WithSuffix(fresh, "-wal"), ec)) {
    fs::rename(fresh, file_, ec);
  }
  if (rc != SQLITE_OK || ec) fs::remove(fresh, ec);
}

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& reason) {
  CreateFresh();
  {
    // SQLite takes a file shorter than its header for a new database and would start it over
    // without a word; such a file was cut short.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file_, ec)) {
      const auto size = std::filesystem::file_size(file_, ec);
      if (!ec && size < kMinimumFileSize) {
        reason = "the file is " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
                 " long, too short to be a database";
        return OpenResult::Broken;
      }
    }
  }
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // a failed open still hands back a handle that must be closed
  auto fail = [&](int code, std::string what) {
    reason = std::move(what);
    return IsTransient(code) ? OpenResult::Unavailable : OpenResult::Broken;
  };
  if (rc != SQLITE_OK) {
    return fail(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  }
  sqlite3_extended_result_codes(db_.get(), 1);
  // Another program holding the file must not stall a frame for long: a busy write fails soon
  // and is logged; the data folder lock keeps a second game away altogether.
  sqlite3_busy_timeout(db_.get(), 100);

  // Runs one statement and collects the first column of every row.
  auto query = [&](const char* sql, std::vector<std::string>& rows) {
    rows.clear();
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), sql, -1, &stmt, nullptr);
    Stmt owned(stmt);
    while (code == SQLITE_OK) {
      int step = sqlite3_step(stmt);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) {
        code = step;
        break;
      }
      rows.push_back(ColumnText(stmt, 0));
    }
    return code;
  };

  std::vector<std::string> rows;
  // The first statement reads the header: a file that is not a database fails here. Nothing is
  // written before the checks pass, so a file moved aside is the file as it was found. The full
  // check, not quick_check: a file cut short can have intact pages but a broken index, which
  // would let a key hold two rows. The files are small, so it costs little.
  rc = query("PRAGMA integrity_check", rows);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_.get()));
  if (rows.size() != 1 || rows[0] != "ok") {
    return fail(SQLITE_CORRUPT,
                "integrity_check: " + (rows.empty() ? std::string("no result") : rows[0]));
  }

  // SQLite writes whole pages only; a file cut inside its last page still reads (the missing
  // bytes read as zeros), so the length itself is checked.
  rc = query("PRAGMA page_size", rows);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_.get()));
  {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file_, ec);
    const long long page = rows.empty() ? 0 : std::atoll(rows[0].c_str());
    if (!ec && page > 0 && size % static_cast<std::uintmax_t>(page) != 0) {
      return fail(SQLITE_CORRUPT, "the file is " + std::to_string(size) +
                                      " bytes long, not a whole number of " + std::to_string(page) +
                                      "-byte pages");
    }
  }

  // Our file holds the entries table, its key index and nothing else (no trigger, view or
  // constraint that could refuse or rewrite a write); an empty file gets the table.
  rc = query("SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master", rows);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_.get()));
  if (rows.empty()) {
    rc = sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_.get()));
  } else {
    const std::string table = std::string("table entries ") + kCreateTable;
    const std::string index = "index sqlite_autoindex_entries_1 ";
    const bool known = rows.size() == 2 && ((rows[0] == table && rows[1] == index) ||
                                            (rows[1] == table && rows[0] == index));
    if (!known) {
      // A layout check below names a changed entries table more precisely.
      bool onlyEntries = true;
      for (const std::string& row : rows) {
        if (row.rfind("table entries ", 0) != 0 && row != index) onlyEntries = false;
      }
      if (!onlyEntries) return fail(SQLITE_CORRUPT, "unknown schema");
    }
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_.get(), "PRAGMA table_info(entries)", -1, &stmt, nullptr);
    Stmt info(stmt);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_.get()));
    size_t column = 0;
    bool matches = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (column >= std::size(kColumns) || ColumnText(stmt, 1) != kColumns[column].name ||
          ColumnText(stmt, 2) != kColumns[column].type ||
          sqlite3_column_int(stmt, 5) != kColumns[column].pk) {
        matches = false;
      }
      ++column;
    }
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_.get()));
    if (!matches || column != std::size(kColumns) || !known) {
      return fail(SQLITE_CORRUPT, "the entries table has another layout");
    }
  }

  rc = query("PRAGMA journal_mode=WAL", rows);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_.get()));
  bool wal = !rows.empty() && rows[0] == "wal";
  if (!wal) {
    LogWarning("Storage: " + file_.string() +
               " cannot use WAL mode; falling back to a rollback journal with full sync");
  }
  rc = sqlite3_exec(db_.get(), wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_.get()));

  // A file that reads but cannot be written (read-only file or folder, a journal that cannot be
  // created) would fail every save later, one by one: find out now with a write that is undone.
  if (sqlite3_db_readonly(db_.get(), "main") == 1) {
    return fail(SQLITE_READONLY, "the file is read-only");
  }
  rc = sqlite3_exec(db_.get(),
                    "BEGIN IMMEDIATE; INSERT INTO entries (key, kind, value) VALUES "
                    "(x'00', 'Int', 0) ON CONFLICT(key) DO NOTHING",
                    nullptr, nullptr, nullptr);
  const std::string probeError = rc == SQLITE_OK ? std::string() : sqlite3_errmsg(db_.get());
  if (!sqlite3_get_autocommit(db_.get())) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) return fail(rc, "a test write failed: " + probeError);

  auto prepare = [&](const char* sql, Stmt& out) {
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    out.reset(stmt);
    return code;
  };
  struct Statement {
    const char* sql;
    Stmt& out;
  };
  for (Statement s : {
           Statement{"SELECT kind, type, value FROM entries WHERE key = ?1", get_},
           Statement{"SELECT 1 FROM entries WHERE key = ?1", has_},
           Statement{"INSERT INTO entries (key, kind, type, value) VALUES (?1, ?2, ?3, ?4) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                     "type = excluded.type, value = excluded.value",
                     put_},
           Statement{"DELETE FROM entries WHERE key = ?1", erase_},
           Statement{"DELETE FROM entries", clear_},
           Statement{"BEGIN IMMEDIATE", begin_},
           Statement{"COMMIT", commit_},
           Statement{"ROLLBACK", rollback_},
       }) {
    rc = prepare(s.sql, s.out);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_.get()));
  }
  return OpenResult::Ok;
}

bool SqliteStore::MoveAside(const std::string& reason) {
  namespace fs = std::filesystem;
  std::string stamp = ".corrupt-" + UtcTimestamp();
  fs::path target = WithSuffix(file_, stamp);
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n) {
    target = WithSuffix(file_, stamp + "-" + std::to_string(n));
  }
  if (!fs::exists(file_, ec)) {
    LogError("Storage: cannot create " + file_.string() + " (" + reason +
             "); continuing without saving to it, values read as defaults");
    return false;
  }
  fs::rename(file_, target, ec);
  if (ec) {
    LogError("Storage: " + file_.string() + " is unreadable (" + reason +
             ") and could not be moved aside (" + ec.message() +
             "); continuing without saving to it");
    return false;
  }
  // The journal files belong to the broken file; a fresh database must not pick them up.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path side = WithSuffix(file_, suffix);
    if (fs::exists(side, ec)) fs::rename(side, WithSuffix(target, suffix), ec);
  }
  LogWarning("Storage: " + file_.string() + " is unreadable (" + reason + "); moved it to " +
             target.filename().string() + " and started empty");
  return true;
}

std::optional<StoredValue> SqliteStore::Get(std::string_view key) {
  if (!get_) return std::nullopt;
  sqlite3_stmt* stmt = get_.get();
  StatementUse use(stmt);
  BindKey(stmt, key);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    LogError("Storage: reading '" + std::string(key) + "' from " + file_.string() +
             " failed: " + sqlite3_errmsg(db_.get()));
    return std::nullopt;
  }

  std::string kindName = ColumnText(stmt, 0);
  std::optional<ValueKind> kind = ParseValueKind(kindName);
  int storage = sqlite3_column_type(stmt, 2);
  auto unreadable = [&](std::string_view why) {
    LogWarning("Storage: key '" + std::string(key) + "' in " + file_.filename().string() +
               " is unreadable (" + std::string(why) + "); reading it as absent");
    return std::nullopt;
  };
  if (!kind) return unreadable("unknown kind '" + kindName + "'");

  StoredValue value;
  value.kind = *kind;
  value.type = ColumnText(stmt, 1);
  switch (*kind) {
    case ValueKind::Int:
    case ValueKind::Bool:
      if (storage != SQLITE_INTEGER) return unreadable(kindName + " value is not an integer");
      value.integer = sqlite3_column_int64(stmt, 2);
      if (*kind == ValueKind::Bool && value.integer != 0 && value.integer != 1) {
        return unreadable("bool value is not 0 or 1");
      }
      break;
    case ValueKind::Float:
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
        return unreadable("float value is not a number");
      }
      value.real = sqlite3_column_double(stmt, 2);
      break;
    case ValueKind::String:
    case ValueKind::Record:
    case ValueKind::List:
      if (storage != SQLITE_TEXT) return unreadable(kindName + " value is not text");
      value.text = ColumnText(stmt, 2);
      break;
  }
  return value;
}

bool SqliteStore::Has(std::string_view key) {
  if (!has_) return false;
  sqlite3_stmt* stmt = has_.get();
  StatementUse use(stmt);
  BindKey(stmt, key);
  return sqlite3_step(stmt) == SQLITE_ROW;
}

bool SqliteStore::Put(std::string_view key, const StoredValue& value) {
  if (!put_ || writesRefused_) return false;
  if (value.kind == ValueKind::String || value.kind == ValueKind::Record ||
      value.kind == ValueKind::List) {
    return PutText(key, value.kind, value.type, value.text);
  }
  if (value.kind == ValueKind::Float && std::isnan(value.real)) {
    // SQLite would store NaN as NULL, which then reads back as a broken row.
    LogWarning("Storage: not storing NaN under key '" + std::string(key) + "'");
    return false;
  }
  sqlite3_stmt* stmt = put_.get();
  StatementUse use(stmt);
  BindKey(stmt, key);
  sqlite3_bind_text(stmt, 2, ValueKindName(value.kind), -1, SQLITE_STATIC);
  sqlite3_bind_text(stmt, 3, value.type.data(), static_cast<int>(value.type.size()), SQLITE_STATIC);
  if (value.kind == ValueKind::Float) {
    sqlite3_bind_double(stmt, 4, value.real);
  } else {
    sqlite3_bind_int64(stmt, 4, value.integer);
  }
  return Execute(stmt, "writing", key);
}

bool SqliteStore::PutText(std::string_view key, ValueKind kind, std::string_view type,
                          std::string_view text) {
  if (!put_) return false;
  sqlite3_stmt* stmt = put_.get();
  StatementUse use(stmt);
  // The views outlive the step, so SQLite need not copy them.
  BindKey(stmt, key);
  sqlite3_bind_text(stmt, 2, ValueKindName(kind), -1, SQLITE_STATIC);
  sqlite3_bind_text(stmt, 3, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
  sqlite3_bind_text(stmt, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  return Execute(stmt, "writing", key);
}

bool SqliteStore::Erase(std::string_view key) {
  if (!erase_) return false;
  sqlite3_stmt* stmt = erase_.get();
  StatementUse use(stmt);
  BindKey(stmt, key);
  return Execute(stmt, "deleting", key);
}

bool SqliteStore::Clear() {
  if (!clear_) return false;
  sqlite3_stmt* stmt = clear_.get();
  StatementUse use(stmt);
  return Execute(stmt, "clearing", {});
}

bool SqliteStore::Execute(sqlite3_stmt* stmt, std::string_view action, std::string_view key) {
  if (writesRefused_) return false;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) {
    failureLogged_ = false;
    return true;
  }
  // One line per run of failures, not one per write: a store that fails keeps failing.
  std::string what =
      key.empty() ? std::string(action) : std::string(action) + " '" + std::string(key) + "'";
  if (!IsTransient(rc)) {
    // The file changed under us (made read-only, its journal taken away): nothing later can
    // be trusted to land, so the store stops writing and says so once.
    writesRefused_ = true;
    LogError("Storage: " + what + " in " + file_.string() + " failed (" +
             sqlite3_errmsg(db_.get()) + "); continuing without saving to it");
    return false;
  }
  if (!failureLogged_) {
    failureLogged_ = true;
    LogError("Storage: " + what + " in " + file_.string() + " failed: " +
             sqlite3_errmsg(db_.get()) + " (later failures are not logged until a write succeeds)");
  }
  return false;
}

}  // namespace engine
