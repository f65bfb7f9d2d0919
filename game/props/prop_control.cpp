// The slot, the dispatch from prop kind to effect and the hit rules.
#include "game/props/prop_control.h"

#include "engine/core/pool.h"
#include "game/race/car_move.h"
#include "game/race/car_particle_control.h"
#include "game/raceflow/game_data.h"

namespace game {

void PropControl::Init() {
  itemPool = &engine::PoolManager::Pools(kItemPoolName);
  carMove = GetComponent<CarMove>();
  carParticleControl = GetComponent<CarParticleControl>();
}

void PropControl::GetProp(int propId) {
  curHavePropId = propId;
}

void PropControl::UseCurProp() {
  if (curHavePropId == 0) return;
  UsePropByType(static_cast<PropType>(curHavePropId));
  curHavePropId = 0;
}

void PropControl::UsePropByType(PropType propType) {
  GameData* data = GameData::Instance;
  const auto time = [data](float GameData::*field) { return data ? data->*field : 0.0f; };
  switch (propType) {
    case PropType::SpeedUp:
      StartSpeedUp(time(&GameData::SpeedUpTime));
      break;
    case PropType::FlyBmob:
      StartFlyBomb(3);
      break;
    case PropType::Shield:
      StartShield(time(&GameData::ShieldTime));
      break;
    case PropType::ShapeShift:
      StartShapeShift(time(&GameData::ShapeTime));
      break;
    case PropType::Missile:
      StartSequence("IEStartMissile", IEStartMissile(1));
      break;
    case PropType::BananaPeel:
      StartBananaPeel();
      break;
    case PropType::Mushroom:
      StartMushroom(time(&GameData::MushroomTime));
      break;
    case PropType::FireBall:
      StartFireBall(time(&GameData::FireBallTime));
      break;
    case PropType::Mine:
      StartMine();
      break;
    case PropType::Gloves:
      StartGloves();
      break;
    case PropType::CuttleFish:
      StartCuttleFish();
      break;
    case PropType::GreenTurtleShell:
      StartGreenTurtleShell();
      break;
    case PropType::RedTurtleShell:
      StartRedTurtleShell();
      break;
    case PropType::Lighting:
      StartLighting();
      break;
    case PropType::SpeedAdd:
      StartSpeedAdd(time(&GameData::SpeedAddTime));
      break;
  }
  if (isPlayer && data) data->SetItemUseCount(data->itemUseCount() + 1);
}

void PropControl::StartInvincible() {}
void PropControl::MissileHit() {}
void PropControl::FlyBombHit() {}
void PropControl::FireBallHit() {}
void PropControl::MushroomHit() {}
void PropControl::GlovesHit() {}
void PropControl::SlipHit() {}
void PropControl::LightingHit() {}
void PropControl::TurtleShellHit() {}
void PropControl::MineHit() {}
void PropControl::CuttleFishHit() {}
void PropControl::OnTriggerEnter(engine::Collider& /*other*/) {}

}  // namespace game
