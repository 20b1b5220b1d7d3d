// ResourceDatabase lookups.
#include "game/production/resource_database.h"

namespace woodyard {

void ResourceDatabase::Init() const {
  ResourceDataSODict.emplace();
  for (size_t i = 0; i < ResourceDataSos.size(); ++i) {
    if (!ResourceDataSos[i]) continue;  // an entry that failed to load was logged by the loader
    // Assignment, not emplace: a later definition with the same id replaces the earlier one.
    (*ResourceDataSODict)[ResourceDataSos[i]->id] = i;
  }
}

ResourceDataRef ResourceDatabase::GetById(std::string_view id) const {
  if (!ResourceDataSODict) Init();
  auto it = ResourceDataSODict->find(std::string(id));
  if (it == ResourceDataSODict->end() || it->second >= ResourceDataSos.size()) return {};
  return ResourceDataSos[it->second];
}

}  // namespace woodyard
