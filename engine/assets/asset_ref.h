// AssetRef<T>: a shared handle to a data asset, a reflected struct (see struct_registry.h) loaded
// from a JSON file in the assets folder. In a scene or data file it is written
//
//   { "asset": "data/upgrades.json" }            the whole file is one object of T's fields
//   { "asset": "data/items.json", "id": 3 }      the entry of the file's "entries" list with that
//   id
//
// Loads are cached per type, file and id, so every AssetRef to the same entry shares one T. An
// entry's "id" key is kept when T has an "id" field and ignored otherwise.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/assets/field_codec.h"
#include "engine/core/log.h"

namespace engine {

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::shared_ptr<T> value, std::string file, Json id)
      : value_(std::move(value)), file_(std::move(file)), id_(std::move(id)) {}
  AssetRef(const AssetRef&) = default;
  AssetRef(AssetRef&&) noexcept = default;
  AssetRef& operator=(AssetRef&&) noexcept = default;
  // Pooled items are pointed at their definition again at every spawn; when it is the one they
  // already hold, the copy is skipped (copying the JSON id allocates).
  AssetRef& operator=(const AssetRef& other) {
    if (value_ != other.value_ || file_ != other.file_ || id_ != other.id_) {
      value_ = other.value_;
      file_ = other.file_;
      id_ = other.id_;
    }
    return *this;
  }

  T* get() const { return value_.get(); }
  T* operator->() const { return value_.get(); }
  T& operator*() const { return *value_; }
  explicit operator bool() const { return value_ != nullptr; }
  bool operator==(const AssetRef& other) const { return value_ == other.value_; }
  const std::shared_ptr<T>& shared() const { return value_; }
  const std::string& file() const { return file_; }
  const Json& id() const { return id_; }
  void reset() { *this = AssetRef(); }

  // Empty, with a log line, when the asset can't be loaded.
  static AssetRef Load(std::string_view file, const Json& id = nullptr) {
    AssetRef out;
    std::string error;
    if (!Load(file, id, 0, out, error)) LogError(error);
    return out;
  }

  // `depth` counts data files loading data files; false with "FILE: PATH: reason".
  static bool Load(std::string_view file, const Json& id, int depth, AssetRef& out,
                   std::string& error) {
    constexpr int kMaxDepth = 16;
    const std::string key = Assets::DataKey(std::type_index(typeid(T)), file, id);
    if (auto cached = Assets::CachedData(key)) {
      out = AssetRef(std::static_pointer_cast<T>(cached), std::string(file), id);
      return true;
    }
    const std::string name = Assets::DisplayName(Assets::Resolve(file));
    if (depth >= kMaxDepth) {
      error = name + ": data assets nest more than " + std::to_string(kMaxDepth) +
              " deep (do they refer to each other in a cycle?)";
      return false;
    }
    auto document = Assets::LoadJson(file, error);
    if (!document) return false;
    std::string where;
    const Json* fields = Assets::FindDataFields(*document, id, where, error);
    if (!fields) {
      error = name + ": " + error;
      return false;
    }
    Json withoutId;
    if (!id.is_null() && fields->is_object() && fields->contains("id")) {
      const StructTypeInfo* info = StructRegistry::Get().Find(std::type_index(typeid(T)));
      if (info && !info->FindField("id")) {
        withoutId = *fields;
        withoutId.erase("id");
        fields = &withoutId;
      }
    }
    auto value = std::make_shared<T>();
    LoadContext context(nullptr, nullptr, name);
    context.dataDepth = depth + 1;
    std::string inner;
    if (!FieldCodec<T>::Load(*value, *fields, context, inner)) {
      // "entries[3].cost: ..." for an entry, "cost: ..." for a whole file.
      std::string located = where.empty() ? inner : NestError(where, inner);
      if (!located.empty() && located[0] == '.') located.erase(0, 1);
      error = name + ": " + located;
      return false;
    }
    Assets::CacheData(key, value);
    out = AssetRef(std::move(value), std::string(file), id);
    return true;
  }

 private:
  std::shared_ptr<T> value_;
  std::string file_;
  Json id_;
};

template <class T>
struct FieldCodec<AssetRef<T>> {
  static bool Load(AssetRef<T>& out, const Json& value, LoadContext& context, std::string& error) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string()) {
      error = "expected { \"asset\": FILE [, \"id\": ID] }, got " + codec::Describe(value);
      return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() != "asset" && it.key() != "id") {
        error = "unexpected key '" + it.key() + "' in an asset ref (keys: asset, id)";
        return false;
      }
    }
    Json id = value.value("id", Json());
    if (!id.is_null() && !id.is_string() && !id.is_number_integer()) {
      error = ".id: expected a string or an integer, got " + codec::Describe(id);
      return false;
    }
    return AssetRef<T>::Load(value["asset"].get<std::string>(), id, context.dataDepth, out, error);
  }
  static Json Read(const AssetRef<T>& value) {
    if (!value) return nullptr;
    Json out{{"asset", value.file()}};
    if (!value.id().is_null()) out["id"] = value.id();
    return out;
  }
};

}  // namespace engine
