// ResourceType: the kinds of item that move through the production chain, as a flag set so that
// a store can name several kinds in one mask.
#pragma once

#include <cstdint>

namespace woodyard {

enum class ResourceType : int32_t {
  None = 0,
  Wood = 1,
  Stone = 2,
  Plank = 4,
  Money = 8,
  All = -1,  // every bit set
};

constexpr ResourceType operator|(ResourceType a, ResourceType b) {
  return static_cast<ResourceType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ResourceType operator&(ResourceType a, ResourceType b) {
  return static_cast<ResourceType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// A store whose mask is `mask` takes an item of `type` only when every bit of the type lies in
// the mask: None goes everywhere, All takes everything, a combined type needs all its bits.
constexpr bool MaskAccepts(ResourceType mask, ResourceType type) {
  return (type & mask) == type;
}

}  // namespace woodyard
