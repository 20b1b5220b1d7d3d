/*
 * Caches one key together with the prefix and id it was built from, and rebuilds it when either
 * differs. Callers get a reference to that cache, so a later call with another id changes the text
 * they hold.
 */
#include "game/core/region_key.h"

#include <charconv>

#include "game/core/game_manager.h"

namespace woodyard {

const std::string& RegionKey::Get(std::string_view id) const {
  static const std::string kNone;
  const GameManager* manager = GameManager::instance.get();
  if (!manager) return built_ && id_ == id ? key_ : kNone;
  if (!built_ || id_ != id || prefix_ != manager->saveKeyPrefix) {
    prefix_ = manager->saveKeyPrefix;
    id_.assign(id);
    key_ = prefix_ + word_ + id_;
    built_ = true;
  }
  return key_;
}

const std::string& RegionKey::Get(int id) const {
  // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes eleven.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
  return Get(std::string_view(digits, static_cast<size_t>(end - digits)));
}

}  // namespace woodyard
