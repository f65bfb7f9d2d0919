/*
 * Lets the race flow act on the scene without holding its cars, camera or spawner. Requests go to
 * whichever instance is present at the time of the call and are skipped when there is none. Car
 * standings leave as plain copies from GetCarMoveSortList and come back through SetCarResult, with
 * the object id linking a copy to its car.
 */
#include "game/scenes/car_race_field.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/props/create_prop_manager.h"
#include "game/props/li_bao_prop.h"
#include "game/race/animator_manager.h"
#include "game/race/car_camera_follow.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"

namespace game {

namespace {

// Null if the manager, the player's car or its animator manager is missing, in which case the win
// or fail animation is skipped.
AnimatorManager* PlayerAnimations() {
  const CarManager* manager = CarManager::Instance;
  const CarMove* player = manager ? manager->playerCarMove.Get() : nullptr;
  return player ? player->animManager.Get() : nullptr;
}

}  // namespace

void CarRaceField::Awake() {
  Instance = this;
}

void CarRaceField::OnDestroy() {
  // Cleared only by the field that is registered, so destroying an older one does not remove its
  // successor.
  if (Instance == this) Instance = nullptr;
}

void CarRaceField::ShowStartAnim() {
  if (CarCameraFollow* camera = CarCameraFollow::Instance) {
    camera->ShowStartAnim();
  } else {
    engine::Log("CarRaceField: the race scene has no race camera for the opening sweep");
  }
}

void CarRaceField::SetFinalRank() {
  if (CarManager* manager = CarManager::Instance) manager->SetFinalRank();
}

void CarRaceField::Reborn() {
  if (CarManager* manager = CarManager::Instance) manager->Reborn();
}

void CarRaceField::PlayerWin() {
  if (AnimatorManager* animations = PlayerAnimations()) animations->Win();
}

void CarRaceField::PlayerFail() {
  if (AnimatorManager* animations = PlayerAnimations()) animations->Fail();
}

void CarRaceField::StopPickups() {
  // The spawner's whole object is switched off, which also stops its other components and its
  // children.
  if (CreatePropManager* spawner = CreatePropManager::Instance) spawner->GetGameObject()->SetActive(false);
}

void CarRaceField::ResetOncePerRaceFlags() {
  // The flag is static and outlives the scene's objects, so without this reset it would carry over
  // into the next race.
  LiBaoProp::isShow = false;
}

GameLevelModel CarRaceField::gameLevelModel() const {
  const CarManager* manager = CarManager::Instance;
  // Without a manager the race counts as a rank race.
  return manager ? manager->gameLevelModel : GameLevelModel::Rank;
}

RaceTime CarRaceField::playerUseTime() const {
  const CarManager* manager = CarManager::Instance;
  return manager ? manager->playerUseTime : RaceTime();
}

RaceTime CarRaceField::totalUseTime() const {
  const CarManager* manager = CarManager::Instance;
  return manager ? manager->totalUseTime : RaceTime();
}

// The manager's sorted order is kept. The entries are copies, so changing one has no effect on the
// race until it is handed to SetCarResult.
std::vector<RaceField::Car> CarRaceField::GetCarMoveSortList() const {
  std::vector<Car> cars;
  const CarManager* manager = CarManager::Instance;
  if (!manager) return cars;
  for (const auto& ref : manager->GetCarMoveSortList()) {
    const CarMove& car = *ref;
    cars.push_back({car.Id(), car.carId, car.moveLen, car.isFinish, car.runningTime, car.isPlayer});
  }
  return cars;
}

// Only the finish flag and the running time are written back. Changes to the other members of the
// copy, such as moveLen, are ignored. The cast gives null for an id that resolves to nothing or to
// an object that is not a CarMove, and the result is then dropped.
void CarRaceField::SetCarResult(const Car& result) {
  if (auto* car = dynamic_cast<CarMove*>(engine::Object::Resolve(result.id))) {
    car->isFinish = result.isFinish;
    car->runningTime = result.runningTime;
  }
}

}  // namespace game
