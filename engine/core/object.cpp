#include "engine/core/object.h"

#include <vector>

// The free lists stand aside when the address sanitizer watches the heap.
#if defined(__SANITIZE_ADDRESS__)
#define MECHAKART_OBJECT_FREE_LISTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MECHAKART_OBJECT_FREE_LISTS 0
#endif
#endif
#ifndef MECHAKART_OBJECT_FREE_LISTS
#define MECHAKART_OBJECT_FREE_LISTS 1
#endif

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

// ---- the objects' memory

// Blocks are multiples of 16 bytes carved from 64 KB chunks, so that each is
// as aligned as what malloc returns.
constexpr size_t kGranule = 16;
constexpr size_t kLargestPooled = 1024;
constexpr size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, initialised before any code runs and never destroyed: objects
// freed at exit, after other statics have gone, still find it whole.
struct ObjectHeap {
  FreeBlock* freeBlocks[kLargestPooled / kGranule + 1];
  char* cursor;
  char* end;
};
[[maybe_unused]] constinit ObjectHeap heap{};

[[maybe_unused]] size_t SizeClass(size_t size) {
  return (size + kGranule - 1) / kGranule;
}

}  // namespace

void* Object::operator new(size_t size) {
#if MECHAKART_OBJECT_FREE_LISTS
  if (size > kLargestPooled) return ::operator new(size);
  const size_t sizeClass = SizeClass(size);
  if (FreeBlock* block = heap.freeBlocks[sizeClass]) {
    heap.freeBlocks[sizeClass] = block->next;
    return block;
  }
  const size_t bytes = sizeClass * kGranule;
  if (static_cast<size_t>(heap.end - heap.cursor) < bytes) {
    // What is left of the old chunk (less than one block) stays unused.
    heap.cursor = static_cast<char*>(::operator new(kChunkBytes));
    heap.end = heap.cursor + kChunkBytes;
  }
  void* block = heap.cursor;
  heap.cursor += bytes;
  return block;
#else
  return ::operator new(size);
#endif
}

void Object::operator delete(void* block, size_t size) {
  if (!block) return;
#if MECHAKART_OBJECT_FREE_LISTS
  if (size > kLargestPooled) {
    ::operator delete(block, size);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  const size_t sizeClass = SizeClass(size);
  freed->next = heap.freeBlocks[sizeClass];
  heap.freeBlocks[sizeClass] = freed;
#else
  ::operator delete(block, size);
#endif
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
