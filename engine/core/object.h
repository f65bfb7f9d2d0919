// The common base of game objects and components: it gives each one an
// ObjectId in the process-wide slot table for as long as it lives, which is
// what lets weak handles (Ref) read as absent once it is gone.
//
// Their memory comes from the block heap (block_heap.h): a scene load makes
// and frees thousands of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/object_id.h"

namespace engine {

class Object;

namespace detail {

// One entry of the slot table: the object living in it and the generation
// its id carries.
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};

// Where the slot table's entries are, kept up to date by the table (slot 0
// is never handed out, so an empty table and a zero index both resolve to
// nothing). Read inline by Object::Resolve: weak handles are followed a
// million times a race.
struct ObjectSlots {
  const ObjectSlot* data = nullptr;
  uint32_t count = 0;
};
extern constinit ObjectSlots objectSlots;

}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size);
  // Types aligned beyond 16 bytes take their memory from the global heap.
  static void* operator new(size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
  }
  static void operator delete(void* block, size_t /*size*/, std::align_val_t alignment) {
    ::operator delete(block, alignment);
  }

  ObjectId Id() const { return id_; }

  // The live object with this id, or nullptr when it has been destroyed (or
  // the id is null).
  static Object* Resolve(ObjectId id) {
    const detail::ObjectSlots& slots = detail::objectSlots;
    if (id.index == 0 || id.index >= slots.count) return nullptr;
    const detail::ObjectSlot& slot = slots.data[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  // The number of live objects (game objects and components together).
  static int LiveCount();

 protected:
  Object();
  virtual ~Object();

 private:
  ObjectId id_;
};

}  // namespace engine
