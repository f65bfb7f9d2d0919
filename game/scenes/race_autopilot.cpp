#include "game/scenes/race_autopilot.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/raceflow/game_data.h"

namespace game {

namespace {

// Offsets kept off the road's edge when passing.
constexpr float kEdgeMargin = 1.0f;

// The nearest car ahead of `car` within kLookAhead in its lane, or null.
CarMove* CarInTheWay(const CarManager& manager, const CarMove& car) {
  CarMove* nearest = nullptr;
  float nearestGap = RaceAutopilot::kLookAhead;
  for (const auto& ref : manager.carMoveList) {
    CarMove* other = ref.Get();
    if (!other || other == &car || !other->GetGameObject()->ActiveInHierarchy()) continue;
    const float gap = other->moveLen - car.moveLen;
    if (gap <= 0.0f || gap > nearestGap) continue;
    if (std::fabs(other->xOffset - car.xOffset) >= RaceAutopilot::kLaneWidth) continue;
    nearest = other;
    nearestGap = gap;
  }
  return nearest;
}

}  // namespace

void RaceAutopilot::Start() {
  car_ = GetComponent<CarMove>();
}

void RaceAutopilot::FixedUpdate() {
  CarMove* car = car_.Get();
  if (!car) return;
  const GameData* gameData = GameData::Instance;
  const CarManager* manager = CarManager::Instance;
  if ((gameData && gameData->IsPause()) || !manager) {
    Steer(*car, false, false);
    return;
  }
  if (CarMove* blocker = CarInTheWay(*manager, *car)) {
    if (blocker != passing_.Get()) {
      passing_ = blocker;
      // The side nearer the middle, unless it runs off the road.
      const float left = blocker->xOffset + kPassGap;
      const float right = blocker->xOffset - kPassGap;
      const bool leftFits = left <= car->maxXOffset - kEdgeMargin;
      const bool rightFits = right >= car->minXOffset + kEdgeMargin;
      const bool preferLeft = std::fabs(left - kRacingLine) < std::fabs(right - kRacingLine);
      passOffset_ = (preferLeft && leftFits) || !rightFits ? left : right;
    }
    targetOffset = passOffset_;
  } else {
    passing_.Reset();
    targetOffset = kRacingLine;
  }
  const float toGo = targetOffset - car->xOffset;
  // Positive offsets lie to the left.
  Steer(*car, toGo > kDeadBand, toGo < -kDeadBand);
}

void RaceAutopilot::Steer(CarMove& car, bool left, bool right) {
  car.isTurnLeft = left;
  car.isTurnRight = right;
}

}  // namespace game
