/*
 * Passes the in-race display's questions and requests on to the player's car, the car manager and
 * the pickup spawner. Each call looks its target up again from the static instances and keeps no
 * pointer between calls, so the display may ask before the cars exist or after they are gone. When
 * a link is missing, questions get a neutral answer and requests do nothing. Awake and OnDestroy
 * publish and withdraw the one instance the display reaches.
 */
#include "game/scenes/car_hud_field.h"

#include "game/props/create_prop_manager.h"
#include "game/props/prop_control.h"
#include "game/race/animator_manager.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/player_car_control.h"

namespace game {

namespace {

// Null both when there is no car manager and when the manager's reference to the player's car is
// empty. Callers have to test the result.
CarMove* Player() {
  const CarManager* manager = CarManager::Instance;
  return manager ? manager->playerCarMove.Get() : nullptr;
}

// Adds one more link to Player(): a car without a prop control also gives null, so the speed-up
// and shield questions then answer false.
PropControl* PlayerProps() {
  const CarMove* car = Player();
  return car ? car->propCon.Get() : nullptr;
}

}  // namespace

void CarHudField::Awake() {
  Instance = this;
}

void CarHudField::OnDestroy() {
  // Another field may have woken and taken over Instance before this one is destroyed. The test
  // keeps that newer registration in place.
  if (Instance == this) Instance = nullptr;
}

bool CarHudField::HasPlayer() const {
  return Player() != nullptr;
}

float CarHudField::PlayerSpeed() const {
  const CarMove* car = Player();
  return car ? car->speed : 0.0f;
}

RaceHudField::Lane CarHudField::PlayerLane() const {
  const CarMove* car = Player();
  return car ? Lane{car->xOffset, car->minXOffset, car->maxXOffset} : Lane{};
}

// Both flags are written together, so passing false twice ends a turn to either side.
void CarHudField::SetPlayerTurn(bool isTurnLeft, bool isTurnRight) {
  if (CarMove* car = Player()) {
    car->isTurnLeft = isTurnLeft;
    car->isTurnRight = isTurnRight;
  }
}

void CarHudField::PlayerSteerMove(SteerMove move) {
  CarMove* car = Player();
  // The animations need both a car and its animator manager. If either is missing, the move is
  // dropped and not kept for later.
  AnimatorManager* animations = car ? car->animManager.Get() : nullptr;
  if (!animations) return;
  switch (move) {
    case SteerMove::LeftMove:
      animations->LeftMove();
      break;
    case SteerMove::LeftMoveBack:
      animations->LeftMoveBack();
      break;
    case SteerMove::RightMove:
      animations->RightMove();
      break;
    case SteerMove::RightMoveBack:
      animations->RightMoveBack();
      break;
  }
}

// Read from the player's car control and not from the car, so it can answer 0 even while
// HasPlayer() is true.
float CarHudField::PlayerPathPercent() const {
  const PlayerCarControl* control = PlayerCarControl::Instance;
  return control ? control->GetPathPercent() : 0.0f;
}

bool CarHudField::PlayerIsSpeedUp() const {
  const PropControl* props = PlayerProps();
  return props && props->isSpeedUp;
}

bool CarHudField::PlayerIsShield() const {
  const PropControl* props = PlayerProps();
  return props && props->isShield;
}

void CarHudField::UsePlayerCurProp() {
  if (PropControl* props = PlayerProps()) props->UseCurProp();
}

void CarHudField::UsePlayerPropByType(PropType propType) {
  if (PropControl* props = PlayerProps()) props->UsePropByType(propType);
}

int CarHudField::GetPlayerRank() const {
  const CarManager* manager = CarManager::Instance;
  // Without a manager the place shown is 1, since places count from first and 0 would not be one.
  return manager ? manager->GetPlayerRank() : 1;
}

RaceTime CarHudField::totalUseTime() const {
  const CarManager* manager = CarManager::Instance;
  return manager ? manager->totalUseTime : RaceTime();
}

RaceTime CarHudField::playerUseTime() const {
  const CarManager* manager = CarManager::Instance;
  return manager ? manager->playerUseTime : RaceTime();
}

bool CarHudField::isFinish() const {
  const CarManager* manager = CarManager::Instance;
  return manager && manager->isFinish;
}

// Entries follow the order of carMoveList. A car that is gone still takes its slot with 0, so the
// positions of the others do not shift. A car 150 along a path of 600 gives 0.25. The share is not
// capped here, so a car beyond the path's length gives more than 1.
std::vector<float> CarHudField::CarPathPercents() const {
  std::vector<float> shares;
  const CarManager* manager = CarManager::Instance;
  if (!manager) return shares;
  for (const auto& ref : manager->carMoveList) {
    const CarMove* car = ref.Get();
    // A race without a length (the elimination) has no progress to show.
    shares.push_back(car && manager->totalPathLen > 0.0f ? car->moveLen / manager->totalPathLen : 0.0f);
  }
  return shares;
}

void CarHudField::InsertGruop() {
  if (CreatePropManager* spawner = CreatePropManager::Instance) spawner->InsertGruop();
}

}  // namespace game
