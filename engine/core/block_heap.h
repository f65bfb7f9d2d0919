// Free lists of small memory blocks, kept per block size (multiples of 16
// bytes, up to 1 KB) for what a scene makes and frees by the thousand:
// objects, components and the objects' component lists. A freed block is
// what the next request of that size gets; blocks are never handed back to
// the system. Larger requests go to the global heap, and so does everything
// in builds with the address sanitizer, so that it still sees each block's
// use after free.
#pragma once

#include <cstddef>

namespace engine {

// At least 16-byte aligned, as malloc's blocks are.
void* AllocateBlock(size_t size);
// size is what was asked of AllocateBlock.
void FreeBlock(void* block, size_t size);

// A standard allocator over the block heap, for containers of such objects.
template <typename T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <typename U>
  BlockAllocator(const BlockAllocator<U>& /*other*/) {}
  T* allocate(size_t count) { return static_cast<T*>(AllocateBlock(count * sizeof(T))); }
  void deallocate(T* block, size_t count) { FreeBlock(block, count * sizeof(T)); }
  template <typename U>
  bool operator==(const BlockAllocator<U>& /*other*/) const {
    return true;
  }
};

}  // namespace engine
