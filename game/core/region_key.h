// RegionKey: a save key of the region, prefix + word + id, built from the region's GameManager and
// kept. Saving then builds no string; a changed prefix or id rebuilds it; and while the region is
// torn down after its manager, the key it last gave for the same id still answers.
#pragma once

#include <string>
#include <string_view>

namespace woodyard {

class RegionKey {
 public:
  explicit RegionKey(std::string word) : word_(std::move(word)) {}

  // The key for `id`; empty while no region manager has given a prefix for it.
  const std::string& Get(std::string_view id) const;
  const std::string& Get(int id) const;

 private:
  std::string word_;
  mutable std::string key_;
  mutable std::string prefix_;
  mutable std::string id_;
  mutable bool built_ = false;
};

}  // namespace woodyard
