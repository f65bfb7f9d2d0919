/*
 * Folds the cars of a race into one running 64-bit value. Add walks the manager's list and feeds
 * each field through AddFloat or AddBits into hash_, which carries over from call to call. Since
 * each byte is mixed into the result of those before it, the order of cars, fields and calls is
 * part of the value: reorder the fields and values from before the change no longer compare.
 */
#include "game/scenes/race_state_hash.h"

#include <bit>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"

namespace game {

template <int Bytes>
void RaceStateHash::AddBits(uint64_t bits) {
  // Byte by byte from the lowest; with the count known the loop unrolls and
  // the hash stays in a register.
  uint64_t hash = hash_;
#pragma GCC unroll 8
  for (int i = 0; i < Bytes; ++i) {
    hash ^= bits & 0xffu;
    hash *= 1099511628211ull;
    bits >>= 8;
  }
  hash_ = hash;
}

void RaceStateHash::AddFloat(float value) {
  // The bit pattern goes in, not the number, so 0.0f and -0.0f give different hashes though they
  // compare equal.
  AddBits<4>(std::bit_cast<uint32_t>(value));
}

void RaceStateHash::Add(const CarManager& manager) {
  AddBits<1>(manager.carMoveList.size());
  for (const auto& ref : manager.carMoveList) {
    const CarMove* car = ref.Get();
    if (!car) {
      // A car that is gone still adds a zero byte, so its place in the list counts.
      AddBits<1>(0);
      continue;
    }
    AddFloat(car->moveLen);
    AddFloat(car->xOffset);
    AddFloat(car->speed);
    AddFloat(car->maxSpeed);
    AddFloat(car->changeSpeed);
    AddFloat(car->changeAngle);
    AddFloat(car->vertigoTime);
    AddBits<4>(static_cast<uint32_t>(car->circleCount));
    AddBits<8>(static_cast<uint64_t>(car->runningTime.Microseconds()));
    // One bit per flag: a finished car turning left gives 1 + 32 = 33. All seven together make
    // 127, which still fits the single byte folded below.
    const unsigned flags = (car->isFinish ? 1u : 0u) | (car->isRunning ? 2u : 0u) |
                           (car->isCarExplode ? 4u : 0u) | (car->isSliping ? 8u : 0u) |
                           (car->isLighting ? 16u : 0u) | (car->isTurnLeft ? 32u : 0u) |
                           (car->isTurnRight ? 64u : 0u);
    AddBits<1>(flags);
    const engine::Transform& transform = car->GetTransform();
    const engine::Vector3 position = transform.Position();
    const engine::Quaternion rotation = transform.Rotation();
    for (const float value :
         {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w})
      AddFloat(value);
  }
}

std::string RaceStateHash::Text() const {
  return fmt::format("{:016x}", hash_);
}

}  // namespace game
