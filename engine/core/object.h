// The common base of game objects and components: it gives each one an
// ObjectId in the process-wide slot table for as long as it lives, which is
// what lets weak handles (Ref) read as absent once it is gone.
#pragma once

#include "engine/core/object_id.h"

namespace engine {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

  // The live object with this id, or nullptr when it has been destroyed (or
  // the id is null).
  static Object* Resolve(ObjectId id);
  // The number of live objects (game objects and components together).
  static int LiveCount();

 protected:
  Object();
  virtual ~Object();

 private:
  ObjectId id_;
};

}  // namespace engine
