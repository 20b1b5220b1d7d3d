// PooledRef: a weak handle to a component of a pooled object, for the life the object had when
// the handle was made. It tests false once the object is destroyed, and also once it went back
// to the pool and was spawned again (a new life): delayed work scheduled for one life of an item
// must never reach the next. For an object not from a pool it is a plain weak handle.
#pragma once

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/pool/object_pool.h"

namespace engine {

template <class T>
class PooledRef {
 public:
  PooledRef() = default;
  explicit PooledRef(T* item) : ref_(item), life_(item ? Pool::LifeOf(ObjectOf(*item)) : 0) {}

  // Null when gone or in another life.
  T* get() const {
    T* item = ref_.get();
    return item && Pool::LifeOf(ObjectOf(*item)) == life_ ? item : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }

 private:
  static const GameObject& ObjectOf(const GameObject& object) { return object; }
  template <class C>
  static const GameObject& ObjectOf(const C& component) {
    return component.gameObject();
  }

  Ref<T> ref_;
  uint32_t life_ = 0;
};

}  // namespace engine
