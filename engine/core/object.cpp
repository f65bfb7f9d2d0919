#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};

// Slot 0 is never handed out, so a zero index always means "none".
struct SlotTable {
  std::vector<Slot> slots = std::vector<Slot>(1);
  uint32_t firstFree = 0;
  int live = 0;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& table = Table();
  uint32_t index = table.firstFree;
  if (index != 0) {
    table.firstFree = table.slots[index].nextFree;
  } else {
    index = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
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

Object* Object::Resolve(ObjectId id) {
  const SlotTable& table = Table();
  if (id.index == 0 || id.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

int Object::LiveCount() {
  return Table().live;
}

}  // namespace engine
