// Generation-checked identity of a scene object or component. The index starts
// at one so that a zero id can stand for "none"; the generation changes every
// time a slot is reused, so an id never names a later object by accident.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return index == 0; }
  constexpr explicit operator bool() const { return index != 0; }
  friend constexpr bool operator==(ObjectId a, ObjectId b) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(engine::ObjectId id) const noexcept {
    return std::hash<uint64_t>{}((uint64_t{id.generation} << 32) | id.index);
  }
};
