// Weak, generation-checked handles. An object registers in a slot table when it is created;
// destroying it bumps the slot's generation, so every Ref to it tests false at once while its
// memory lives on until the end of the frame. Main thread only.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Object;

struct ObjectId {
  uint32_t index = 0;  // 0 is the null slot
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class ObjectTable {
 public:
  static ObjectId Register(Object* object);
  // After this the id resolves to null; the slot is reused only after many others.
  static void Invalidate(ObjectId id);
  // Inline: every handle and life check of a frame comes through here.
  static Object* Resolve(ObjectId id) {
    if (id.index == 0 || id.index >= slotCount_) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 private:
  friend struct ObjectTableStorage;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // The table's storage as object.cpp last grew it.
  static inline const Slot* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;
};

template <class T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* object);
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(ObjectTable::Resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
