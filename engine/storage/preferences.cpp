// Preferences: typed reads and writes over the shared prefs.db store.
#include "engine/storage/preferences.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/storage/shared_store.h"

namespace engine {

namespace {

// Maps typed preference calls onto one process-wide SharedStore, created on first use. Getters go
// through GetKind, which yields a value only when the stored kind is the one asked for, and
// otherwise return the caller's default. Setters wrap their argument in a StoredValue and pass
// Write a callback that puts it into the SqliteStore. RawValue and SetRaw do the same for JSON,
// where the kind comes from the value instead of the caller.
SharedStore& Store() {
  static SharedStore store("Preferences");
  return store;
}

// The stored value when it has the wanted kind; otherwise nullopt, with a log line if the key
// holds something else.
std::optional<StoredValue> GetKind(std::string_view key, ValueKind wanted) {
  return Store().Read(std::optional<StoredValue>(), [&](SqliteStore& store) {
    std::optional<StoredValue> value = store.Get(key);
    // Kinds must match exactly and nothing is converted: a key written by SetInt reads as the
    // default through GetFloat.
    if (value && value->kind != wanted) {
      LogWarning("Preferences: key '" + std::string(key) + "' holds " + value->Describe() +
                 ", read as " + DescribeKind(wanted) + "; using the default");
      return std::optional<StoredValue>();
    }
    return value;
  });
}

bool Set(std::string_view key, const StoredValue& value) {
  return Store().Write(key, [&](SqliteStore& store) { return store.Put(key, value); });
}

}  // namespace

bool Preferences::Open(const std::filesystem::path& dataDir) {
  return Store().Open(dataDir, kFileName);
}

void Preferences::Close() {
  Store().Close();
}

bool Preferences::IsOpen() {
  return Store().IsOpen();
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  std::optional<StoredValue> value = GetKind(key, ValueKind::Int);
  if (!value) return defaultValue;
  // The store holds 64-bit integers, so the range is checked before narrowing: 3000000000 gives
  // the default, not a wrapped negative number.
  if (value->integer < std::numeric_limits<int>::min() ||
      value->integer > std::numeric_limits<int>::max()) {
    LogWarning("Preferences: key '" + std::string(key) + "' holds " +
               std::to_string(value->integer) + ", beyond the int range; using the default");
    return defaultValue;
  }
  return static_cast<int>(value->integer);
}

bool Preferences::SetInt(std::string_view key, int value) {
  return Set(key, StoredValue::Int(value));
}

bool Preferences::SetInts(std::string_view keyA, int a, std::string_view keyB, int b) {
  return Store().Write(keyA, [&](SqliteStore& store) {
    // Begins a transaction only when none is open. Inside an existing one both puts simply join
    // it, and committing is left to whoever began it.
    const bool own = !store.InTransaction() && store.Begin();
    const bool ok = store.Put(keyA, StoredValue::Int(a)) && store.Put(keyB, StoredValue::Int(b));
    // Commit stands before ok so that it runs even after a failed Put; the other way round, the
    // short circuit would leave the begun transaction open.
    return (own ? store.Commit() : true) && ok;
  });
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  std::optional<StoredValue> value = GetKind(key, ValueKind::Float);
  return value ? NarrowToFloat(value->real) : defaultValue;
}

bool Preferences::SetFloat(std::string_view key, float value) {
  return Set(key, StoredValue::Float(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  std::optional<StoredValue> value = GetKind(key, ValueKind::String);
  // The optional is a local copy, so its text can be moved out.
  return value ? std::move(value->text) : std::string(defaultValue);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  return Set(key, StoredValue::String(std::string(value)));
}

bool Preferences::HasKey(std::string_view key) {
  return Store().Read(false, [&](SqliteStore& store) { return store.Has(key); });
}

bool Preferences::DeleteKey(std::string_view key) {
  return Store().Write(key, [&](SqliteStore& store) { return store.Erase(key); });
}

bool Preferences::DeleteAll() {
  // No single key is concerned, so "*" is passed in the key's place.
  return Store().Write("*", [](SqliteStore& store) { return store.Clear(); });
}

std::optional<nlohmann::json> Preferences::RawValue(std::string_view key) {
  // Reads the store directly instead of through GetKind, because here no kind is expected and a
  // mismatch cannot arise.
  std::optional<StoredValue> value = Store().Read(
      std::optional<StoredValue>(), [&](SqliteStore& store) { return store.Get(key); });
  if (!value) return std::nullopt;
  return StoredValueToJson(*value, nullptr);
}

bool Preferences::SetRaw(std::string_view key, const nlohmann::json& value) {
  std::string error;
  std::optional<StoredValue> stored = StoredValueFromJson(value, &error);
  // GetInt would turn down such a value on every read, so it is refused at the write.
  if (stored && stored->kind == ValueKind::Int &&
      (stored->integer < std::numeric_limits<int>::min() ||
       stored->integer > std::numeric_limits<int>::max())) {
    error = "integer is beyond the int range";
    // Emptying the optional is how both checks refuse a value: it leads to the shared log line
    // below, with the reason in error.
    stored.reset();
  } else if (stored && stored->kind != ValueKind::Int && stored->kind != ValueKind::Float &&
             stored->kind != ValueKind::String) {
    // Built before the reset, because Describe needs the value.
    error = "preferences hold ints, floats and strings, not " + stored->Describe();
    stored.reset();
  }
  if (!stored) {
    LogWarning("Preferences: cannot set '" + std::string(key) + "' to " + value.dump() + " (" +
               error + ")");
    return false;
  }
  return Store().Write(key, [&](SqliteStore& store) { return store.Put(key, *stored); });
}

}  // namespace engine
