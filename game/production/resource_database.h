// ResourceDatabase: a region's data asset listing every item definition it can save, with the
// lookup by id that reloading stacks use. Each definition is a data asset of its own (an entry of
// data/resource_items.json), so every reference to one kind shares one ResourceDataSO. The
// dictionary is built on the first lookup.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "game/production/resource_data_so.h"

namespace woodyard {

using ResourceDataRef = engine::AssetRef<ResourceDataSO>;

class ResourceDatabase {
 public:
  std::vector<ResourceDataRef> ResourceDataSos;

  // The definition with that id, or an empty ref. A later definition with the same id wins.
  ResourceDataRef GetById(std::string_view id) const;
  // (Re)builds the dictionary from ResourceDataSos.
  void Init() const;

 private:
  // Indices rather than pointers, so a copied database never points into another's list. The
  // lookup is a cache of the authored list, hence mutable behind a shared asset.
  mutable std::optional<std::unordered_map<std::string, size_t>> ResourceDataSODict;
};

}  // namespace woodyard
