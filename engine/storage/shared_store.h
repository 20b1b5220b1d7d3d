// SharedStore: the process-wide slot behind a static store facade (Preferences, SaveFile): the
// open SqliteStore, if any, and the lock that lets the facade be called from any thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/storage/sqlite_store.h"

namespace engine {

class SharedStore {
 public:
  explicit SharedStore(const char* owner) : owner_(owner) {}

  // Creates the data folder and opens "<dataDir>/<fileName>", replacing any open store.
  bool Open(const std::filesystem::path& dataDir, const char* fileName);
  void Close();
  bool IsOpen();

  // Runs read(store) under the lock; with no store open, returns `fallback` untouched.
  template <typename Result, typename Fn>
  Result Read(Result fallback, Fn&& read) {
    std::lock_guard lock(mutex_);
    if (!store_ || !store_->IsOpen()) return fallback;
    return read(*store_);
  }

  // Runs write(store) under the lock; with no store open the write is dropped, and the first
  // dropped write of the process says so (unless opening already did). While batching, the
  // first write opens a transaction that the later ones join until Commit.
  template <typename Fn>
  bool Write(std::string_view key, Fn&& write) {
    std::lock_guard lock(mutex_);
    if (!store_ || !store_->IsOpen()) {
      WarnDropped(key);
      return false;
    }
    if (batching_ && !store_->InTransaction() && !store_->Begin()) batchFailed_ = true;
    const bool ok = write(*store_);
    if (!ok && batching_) batchFailed_ = true;
    return ok;
  }

  // While on, writes are held in one transaction until Commit (turning it off commits).
  void SetBatching(bool on);
  // Commits the held writes; true when there were none or they committed, false also when a
  // write of the batch failed (the caller then writes its whole picture again).
  bool Commit();
  // Writes are held that a Commit would make durable.
  bool HasUncommitted();
  bool IsBatching();

 private:
  void WarnDropped(std::string_view key);

  const char* owner_;
  std::mutex mutex_;
  std::unique_ptr<SqliteStore> store_;
  bool batching_ = false;
  bool batchFailed_ = false;
  std::atomic<bool> warnedDropped_{false};
};

}  // namespace engine
