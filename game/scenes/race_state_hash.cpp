#include "game/scenes/race_state_hash.h"

#include <bit>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"

namespace game {

void RaceStateHash::AddBits(uint64_t bits, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    hash_ ^= (bits >> (8 * i)) & 0xffu;
    hash_ *= 1099511628211ull;
  }
}

void RaceStateHash::AddFloat(float value) {
  AddBits(std::bit_cast<uint32_t>(value), 4);
}

void RaceStateHash::Add(const CarManager& manager) {
  AddBits(manager.carMoveList.size(), 1);
  for (const auto& ref : manager.carMoveList) {
    const CarMove* car = ref.Get();
    if (!car) {
      AddBits(0, 1);
      continue;
    }
    AddFloat(car->moveLen);
    AddFloat(car->xOffset);
    AddFloat(car->speed);
    AddFloat(car->maxSpeed);
    AddFloat(car->changeSpeed);
    AddFloat(car->changeAngle);
    AddFloat(car->vertigoTime);
    AddBits(static_cast<uint32_t>(car->circleCount), 4);
    AddBits(static_cast<uint64_t>(car->runningTime.Microseconds()), 8);
    const unsigned flags = (car->isFinish ? 1u : 0u) | (car->isRunning ? 2u : 0u) |
                           (car->isCarExplode ? 4u : 0u) | (car->isSliping ? 8u : 0u) |
                           (car->isLighting ? 16u : 0u) | (car->isTurnLeft ? 32u : 0u) |
                           (car->isTurnRight ? 64u : 0u);
    AddBits(flags, 1);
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
