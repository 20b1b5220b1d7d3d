#include "engine/core/object.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays null
  std::deque<uint32_t> freeSlots;                  // FIFO, so a freed slot rests before reuse
};

Table& GetTable() {
  static Table table;
  return table;
}

// A freed slot is reused only once this many others are free: a stale handle would need the
// generation to wrap around as well to alias a new object.
constexpr size_t kMinFreeBeforeReuse = 1024;

}  // namespace

ObjectId ObjectTable::Register(Object* object) {
  Table& t = GetTable();
  uint32_t index;
  if (t.freeSlots.size() > kMinFreeBeforeReuse) {
    index = t.freeSlots.front();
    t.freeSlots.pop_front();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = object;
  return {index, t.slots[index].generation};
}

void ObjectTable::Invalidate(ObjectId id) {
  Table& t = GetTable();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& slot = t.slots[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  t.freeSlots.push_back(id.index);
}

Object* ObjectTable::Resolve(ObjectId id) {
  Table& t = GetTable();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
