// Object: base of game objects and components; owns its slot in the handle table.
#pragma once

#include "engine/core/ref.h"

namespace engine {

class Object {
 public:
  Object() : id_(ObjectTable::Register(this)) {}
  virtual ~Object() { ObjectTable::Invalidate(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId objectId() const { return id_; }
  // False once destroy was asked for, even before the memory goes at the end of the frame.
  bool IsAlive() const { return ObjectTable::Resolve(id_) == this; }

 protected:
  void InvalidateHandle() { ObjectTable::Invalidate(id_); }

 private:
  ObjectId id_;
};

template <class T>
Ref<T>::Ref(T* object) {
  if (object) id_ = static_cast<const Object*>(object)->objectId();
}

}  // namespace engine
