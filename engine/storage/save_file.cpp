// SaveFile: typed saves and loads over the shared save.db store.
#include "engine/storage/save_file.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/storage/shared_store.h"

namespace engine {

namespace {

// Stores and loads typed values by key over one process-wide SharedStore, created on first use.
// Scalars pass through Put and Get as StoredValues; records and lists travel as JSON text labelled
// with a type name, which the header's templates produce and convert back. A load checks the kind
// and type name first, then the JSON, then the conversion, and a failure at any of these steps is
// logged and ends in the caller's default. Writes and deletions alike go through
// SharedStore::Write, so batching is decided there and not here.
SharedStore& Store() {
  static SharedStore store("SaveFile");
  return store;
}

bool Put(std::string_view key, const StoredValue& value) {
  return Store().Write(key, [&](SqliteStore& store) { return store.Put(key, value); });
}

void ReportMismatch(std::string_view key, const StoredValue& found, ValueKind wanted,
                    std::string_view type) {
  LogWarning("SaveFile: key '" + std::string(key) + "' holds " + found.Describe() + ", loaded as " +
             DescribeKind(wanted, type) + "; using the default");
}

// The stored value when it has the wanted kind and record type; otherwise nullopt, with a log
// line if the key holds something else.
std::optional<StoredValue> Get(std::string_view key, ValueKind wanted, std::string_view type = {}) {
  return Store().Read(std::optional<StoredValue>(), [&](SqliteStore& store) {
    std::optional<StoredValue> value = store.Get(key);
    // Both parts must match: a record saved as "Crate" is refused when loaded under another type
    // name, and so is a list of "Crate" loaded as a single record. Scalar loads pass no type, so
    // they accept only values whose type name is empty.
    if (value && (value->kind != wanted || value->type != type)) {
      ReportMismatch(key, *value, wanted, type);
      return std::optional<StoredValue>();
    }
    return value;
  });
}

// Stored integers have 64 bits while the interface deals in int, so this check comes before a
// narrowing load and before a raw integer is written.
bool FitsInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

bool SaveFile::Open(const std::filesystem::path& dataDir) {
  return Store().Open(dataDir, kFileName);
}

void SaveFile::Close() {
  Store().Close();
}

bool SaveFile::IsOpen() {
  return Store().IsOpen();
}

void SaveFile::SetBatching(bool on) {
  Store().SetBatching(on);
}

bool SaveFile::Commit() {
  return Store().Commit();
}

bool SaveFile::HasUncommitted() {
  return Store().HasUncommitted();
}

bool SaveFile::IsBatching() {
  return Store().IsBatching();
}

bool SaveFile::KeyExists(std::string_view key) {
  return Store().Read(false, [&](SqliteStore& store) { return store.Has(key); });
}

bool SaveFile::DeleteKey(std::string_view key) {
  return Store().Write(key, [&](SqliteStore& store) { return store.Erase(key); });
}

bool SaveFile::DeleteAll() {
  // No single key is concerned, so "*" is passed in the key's place.
  return Store().Write("*", [](SqliteStore& store) { return store.Clear(); });
}

bool SaveFile::Save(std::string_view key, int value) {
  return Put(key, StoredValue::Int(value));
}
bool SaveFile::Save(std::string_view key, bool value) {
  return Put(key, StoredValue::Bool(value));
}
bool SaveFile::Save(std::string_view key, float value) {
  return Put(key, StoredValue::Float(value));
}
bool SaveFile::Save(std::string_view key, const std::string& value) {
  return Put(key, StoredValue::String(value));
}

int SaveFile::Load(std::string_view key, int defaultValue) {
  std::optional<StoredValue> value = Get(key, ValueKind::Int);
  if (!value) return defaultValue;
  // Checked apart from the kind, since a value such as 3000000000 is a valid stored Int that would
  // change its meaning if cast.
  if (!FitsInt(value->integer)) {
    LogWarning("SaveFile: key '" + std::string(key) + "' holds " + std::to_string(value->integer) +
               ", beyond the int range; using the default");
    return defaultValue;
  }
  return static_cast<int>(value->integer);
}

bool SaveFile::Load(std::string_view key, bool defaultValue) {
  std::optional<StoredValue> value = Get(key, ValueKind::Bool);
  // Bools are kept in the integer field, and anything but zero counts as true.
  return value ? value->integer != 0 : defaultValue;
}

float SaveFile::Load(std::string_view key, float defaultValue) {
  std::optional<StoredValue> value = Get(key, ValueKind::Float);
  return value ? NarrowToFloat(value->real) : defaultValue;
}

std::string SaveFile::Load(std::string_view key, const std::string& defaultValue) {
  std::optional<StoredValue> value = Get(key, ValueKind::String);
  return value ? std::move(value->text) : defaultValue;
}

// Takes the text by value so that SaveJson can move its dumped string through into the StoredValue
// without copying it.
bool SaveFile::SaveText(std::string_view key, bool list, std::string_view type, std::string text) {
  return Put(key, list ? StoredValue::List(std::string(type), std::move(text))
                       : StoredValue::Record(std::string(type), std::move(text)));
}

bool SaveFile::SaveRecordJson(std::string_view key, std::string_view typeName,
                              std::string_view json) {
  // Uses PutText with the caller's views rather than Put, which would need a StoredValue owning
  // copies of the type name and text.
  return Store().Write(key, [&](SqliteStore& store) {
    return store.PutText(key, ValueKind::Record, typeName, json);
  });
}

bool SaveFile::SaveRecordJson(std::string_view key, std::string_view typeName,
                              const JsonWriter& json) {
  // The writer's text is still well-formed JSON after a bad string, since a replacement character
  // was written, so only this flag reveals that the data was altered.
  if (!json.ok()) {
    LogWarning("SaveFile: key '" + std::string(key) + "' not saved: its '" + std::string(typeName) +
               "' record holds a string that is not valid UTF-8");
    return false;
  }
  return SaveRecordJson(key, typeName, json.text());
}

// An empty result has already been logged where there was something to report: Get covers a wrong
// kind or type, and the branch below covers text that does not parse. A key that is simply absent
// gives nullopt without a log line from here, so the callers return their default without logging
// again.
std::optional<nlohmann::json> SaveFile::LoadJson(std::string_view key, bool list,
                                                 std::string_view type) {
  std::optional<StoredValue> value = Get(key, list ? ValueKind::List : ValueKind::Record, type);
  if (!value) return std::nullopt;
  std::string error;
  std::optional<nlohmann::json> json = StoredValueToJson(*value, &error);
  if (!json) {
    LogWarning("SaveFile: key '" + std::string(key) + "' holds " + value->Describe() + " but " +
               error + "; using the default");
  }
  return json;
}

// Shared by both directions: SaveJson calls it when to_json or dump throws, and the Load templates
// when from_json does. That is why the message says "to or from".
void SaveFile::ReportUnconvertible(std::string_view key, std::string_view type, const char* what) {
  LogWarning("SaveFile: key '" + std::string(key) + "' does not convert to or from '" +
             std::string(type) + "' (" + what + "); using the default");
}

std::optional<nlohmann::json> SaveFile::RawValue(std::string_view key) {
  // Bypasses Get because no kind or type is expected here. Whatever the key holds is converted,
  // and text that does not parse is logged and gives nullopt.
  std::optional<StoredValue> value = Store().Read(
      std::optional<StoredValue>(), [&](SqliteStore& store) { return store.Get(key); });
  if (!value) return std::nullopt;
  std::string error;
  std::optional<nlohmann::json> json = StoredValueToJson(*value, &error);
  if (!json) {
    LogWarning("SaveFile: key '" + std::string(key) + "' holds " + value->Describe() + " but " +
               error);
  }
  return json;
}

bool SaveFile::SaveRaw(std::string_view key, const nlohmann::json& value) {
  std::string error;
  std::optional<StoredValue> stored = StoredValueFromJson(value, &error);
  // An integer that Load could not return as an int is refused here, before it reaches the store.
  // The other kinds that StoredValueFromJson yields pass unchanged.
  if (stored && stored->kind == ValueKind::Int && !FitsInt(stored->integer)) {
    error = "integer is beyond the int range";
    // Emptying the optional sends this case through the same refusal as a failed conversion, with
    // the reason kept in error for the log line.
    stored.reset();
  }
  if (!stored) {
    LogWarning("SaveFile: cannot save '" + std::string(key) + "' as " + value.dump() + " (" +
               error + ")");
    return false;
  }
  return Store().Write(key, [&](SqliteStore& store) { return store.Put(key, *stored); });
}

}  // namespace engine
