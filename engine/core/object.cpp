#include "engine/core/object.h"

#include <vector>

#include "engine/core/block_heap.h"

namespace engine {

namespace detail {
constinit ObjectSlots objectSlots;
}  // namespace detail

namespace {

using Slot = detail::ObjectSlot;

// Slot 0 is never handed out, so a zero index always means "none".
struct SlotTable {
  std::vector<Slot> slots = std::vector<Slot>(1);
  uint32_t firstFree = 0;
  int live = 0;

  SlotTable() { Publish(); }
  ~SlotTable() { detail::objectSlots = {}; }
  // Tells Resolve where the entries now are.
  void Publish() { detail::objectSlots = {slots.data(), static_cast<uint32_t>(slots.size())}; }
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

void* Object::operator new(size_t size) {
  return AllocateBlock(size);
}

void Object::operator delete(void* block, size_t size) {
  if (block) FreeBlock(block, size);
}

Object::Object() {
  SlotTable& table = Table();
  uint32_t index = table.firstFree;
  if (index != 0) {
    table.firstFree = table.slots[index].nextFree;
  } else {
    index = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
    table.Publish();
  }
  Slot& slot = table.slots[index];
  slot.object = this;
  slot.nextFree = 0;
  ++table.live;
  id_ = {index, slot.generation};
}

Object::~Object() {
  SlotTable& table = Table();
  Slot& slot = table.slots[id_.index];
  slot.object = nullptr;
  // Generation zero is skipped so that a default ObjectId never matches.
  if (++slot.generation == 0) slot.generation = 1;
  slot.nextFree = table.firstFree;
  table.firstFree = id_.index;
  --table.live;
}

int Object::LiveCount() {
  return Table().live;
}

}  // namespace engine
