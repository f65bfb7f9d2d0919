/*
 * Starts the player's car, announces its laps and works out its progress along the race. Init
 * fetches the components and sets the car running; FixedUpdate then compares the car's lap count
 * with preCircleCount to notice a new lap. Both FixedUpdate and GetPathPercent read the game mode
 * from CarManager and do without a result while the car or the manager is absent.
 */
#include "game/race/player_car_control.h"

#include "engine/core/game_object.h"
#include "game/audio/audio_manger.h"
#include "game/data/game_level_model.h"
#include "game/props/drop_item_manage.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/car_particle_control.h"
#include "game/track/road_path_manager.h"

namespace game {

PlayerCarControl* PlayerCarControl::Instance = nullptr;

void PlayerCarControl::Awake() {
  Instance = this;
}

void PlayerCarControl::OnDestroy() {
  // Clears the pointer only if it is still this object, so a newer control that has already taken
  // over stays registered.
  if (Instance == this) Instance = nullptr;
}

void PlayerCarControl::Init() {
  carMove = GetComponent<CarMove>();
  propCon = GetComponent<PropControl>();
  carParticleCon = GetComponent<CarParticleControl>();
  if (PropControl* props = propCon.Get()) props->Init();
  if (CarParticleControl* particles = carParticleCon.Get()) particles->Init();
  if (CarMove* car = carMove.Get()) car->StartRun();
  // Lap 1 counts as announced, so the first announcement comes with lap 2.
  preCircleCount = 1;
}

void PlayerCarControl::FixedUpdate() {
  const CarMove* car = carMove.Get();
  const CarManager* manager = CarManager::Instance;
  if (!car || !manager || car->circleCount <= preCircleCount) return;
  // Stored before the mode checks, so a new lap is handled once even in a mode that shows nothing.
  preCircleCount = car->circleCount;
  const GameLevelModel mode = manager->gameLevelModel;
  if (mode == GameLevelModel::WuJing) return;
  DropItemManage* labels = DropItemManage::Instance;
  if (mode == GameLevelModel::Weedout) {
    // An elimination race has no lap count to stop at.
    if (labels) labels->ShowCircleCount(preCircleCount);
    return;
  }
  if (preCircleCount > manager->circleCount) return;
  if (labels) labels->ShowCircleCount(preCircleCount);
  if (preCircleCount == manager->circleCount - 1) AudioManger::Instance()->PlaySound(SoundName::LastLap);
}

float PlayerCarControl::GetPathPercent() const {
  const CarMove* car = carMove.Get();
  const CarManager* manager = CarManager::Instance;
  if (!car || !manager) return 0.0f;
  if (manager->gameLevelModel == GameLevelModel::Weedout) return -1.0f;
  float done = car->moveLen;
  float total = manager->totalPathLen;
  if (manager->gameLevelModel == GameLevelModel::WuJing) {
    const RoadPathManager* road = RoadPathManager::Instance;
    // Lap counts start at 1, hence the - 1. With loops of 1000, lap 3, 2300 driven and a total of
    // 3000, taking off 2000 leaves 300 of 1000, or 0.3.
    const float finishedLoops = road ? road->pathLen * static_cast<float>(car->circleCount - 1) : 0.0f;
    done -= finishedLoops;
    total -= finishedLoops;
  }
  // Before the race distance is known, or in the step between the car's lap
  // count and the loop budget moving on, there is nothing to divide by.
  return total > 0.0f ? done / total : 0.0f;
}

}  // namespace game
