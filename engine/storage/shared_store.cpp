// SharedStore: opening and closing the process-wide store of a facade.
#include "engine/storage/shared_store.h"

#include <system_error>

#include "engine/core/log.h"

namespace engine {

bool SharedStore::Open(const std::filesystem::path& dataDir, const char* fileName) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    LogError(std::string(owner_) + ": cannot create the data folder " + dataDir.string() + " (" +
             ec.message() + ")");
  }
  std::lock_guard lock(mutex_);
  store_.reset();  // close the old file before the new one opens; they may be the same file
  store_ = std::make_unique<SqliteStore>(dataDir / fileName);
  // The store has said why it cannot be used; one line is enough.
  warnedDropped_ = !store_->IsOpen();
  return store_->IsOpen();
}

void SharedStore::SetBatching(bool on) {
  std::lock_guard lock(mutex_);
  batching_ = on;
  if (!on && store_) store_->Commit();
}

bool SharedStore::Commit() {
  std::lock_guard lock(mutex_);
  const bool failed = batchFailed_;
  batchFailed_ = false;
  const bool committed = !store_ || store_->Commit();
  return committed && !failed;
}

bool SharedStore::HasUncommitted() {
  std::lock_guard lock(mutex_);
  return store_ && store_->InTransaction();
}

bool SharedStore::IsBatching() {
  std::lock_guard lock(mutex_);
  return batching_;
}

void SharedStore::Close() {
  std::lock_guard lock(mutex_);
  store_.reset();
}

bool SharedStore::IsOpen() {
  std::lock_guard lock(mutex_);
  return store_ && store_->IsOpen();
}

void SharedStore::WarnDropped(std::string_view key) {
  if (warnedDropped_.exchange(true)) return;
  LogWarning(std::string(owner_) + ": no store is open; dropping the write of '" +
             std::string(key) + "' and any later ones");
}

}  // namespace engine
