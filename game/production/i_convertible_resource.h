// IConvertibleResource: an item the converter can turn into its product.
#pragma once

namespace woodyard {

class Resource;

class IConvertibleResource {
 public:
  virtual ~IConvertibleResource() = default;
  // Spawns and returns the product item; the caller returns this item to the pool.
  virtual Resource* Convert() = 0;
};

}  // namespace woodyard
