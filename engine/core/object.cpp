#include "engine/core/object.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

// The slot table; ObjectTable's inline lookup reads its slots through a pointer kept up to date
// here.
struct ObjectTableStorage {
  using Slot = ObjectTable::Slot;

  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays null
  std::deque<uint32_t> freeSlots;                  // FIFO, so a freed slot rests before reuse

  void Publish() {
    ObjectTable::slots_ = slots.data();
    ObjectTable::slotCount_ = static_cast<uint32_t>(slots.size());
  }
};

namespace {

// Never destroyed: objects held by statics may still go during static destruction, and the
// inline lookup must not read a freed table.
ObjectTableStorage& GetTable() {
  static auto* table = new ObjectTableStorage();
  return *table;
}

// A freed slot is reused only once this many others are free: a stale handle would need the
// generation to wrap around as well to alias a new object.
constexpr size_t kMinFreeBeforeReuse = 1024;

}  // namespace

ObjectId ObjectTable::Register(Object* object) {
  ObjectTableStorage& t = GetTable();
  uint32_t index;
  if (t.freeSlots.size() > kMinFreeBeforeReuse) {
    index = t.freeSlots.front();
    t.freeSlots.pop_front();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
    t.Publish();
  }
  t.slots[index].object = object;
  return {index, t.slots[index].generation};
}

void ObjectTable::Invalidate(ObjectId id) {
  ObjectTableStorage& t = GetTable();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& slot = t.slots[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  t.freeSlots.push_back(id.index);
}

}  // namespace engine
