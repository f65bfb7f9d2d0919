#include "engine/core/block_heap.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MECHAKART_BLOCK_FREE_LISTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MECHAKART_BLOCK_FREE_LISTS 0
#endif
#endif
#ifndef MECHAKART_BLOCK_FREE_LISTS
#define MECHAKART_BLOCK_FREE_LISTS 1
#endif

namespace engine {
namespace {

// Blocks are multiples of 16 bytes carved from 64 KB chunks, so that each is
// as aligned as what malloc returns.
constexpr size_t kGranule = 16;
constexpr size_t kLargestPooled = 1024;
[[maybe_unused]] constexpr size_t kChunkBytes = 64 * 1024;

struct FreeEntry {
  FreeEntry* next;
};

// Plain data, initialised before any code runs and never destroyed: blocks
// freed at exit, after other statics have gone, still find it whole.
struct BlockHeap {
  FreeEntry* freeBlocks[kLargestPooled / kGranule + 1];
  char* cursor;
  char* end;
};
[[maybe_unused]] constinit BlockHeap heap{};

[[maybe_unused]] size_t SizeClass(size_t size) {
  return (size + kGranule - 1) / kGranule;
}

}  // namespace

void* AllocateBlock(size_t size) {
#if MECHAKART_BLOCK_FREE_LISTS
  if (size > kLargestPooled || size == 0) return ::operator new(size);
  const size_t sizeClass = SizeClass(size);
  if (FreeEntry* block = heap.freeBlocks[sizeClass]) {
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

void FreeBlock(void* block, [[maybe_unused]] size_t size) {
#if MECHAKART_BLOCK_FREE_LISTS
  if (size > kLargestPooled || size == 0) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeEntry*>(block);
  const size_t sizeClass = SizeClass(size);
  freed->next = heap.freeBlocks[sizeClass];
  heap.freeBlocks[sizeClass] = freed;
#else
  ::operator delete(block);
#endif
}

}  // namespace engine
