/*
 * Hands out a prop, empties the box and refills it after a wait. The box counts as full or empty
 * by its child models alone: ShowModels switches them, IsFull reads them, and no separate flag is
 * kept.
 */
#include "game/props/random_prop.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/audio/audio_manger.h"
#include "game/props/drop_item_manage.h"
#include "game/props/prop_control.h"
#include "game/race/car_particle_control.h"
#include "game/raceflow/game_data.h"

namespace game {

void RandomProp::Init() {
  PropsBase::Init();
  ShowModels(true);
  StartSequence("IEReShow", IEReShow());
}

// The base version is not called, as it would switch off the whole object; here the models go and
// the object stays active while IEReShow counts.
void RandomProp::GetItem(PropControl& propCon) {
  ShowModels(false);
  // The result is kept in id, so a random box overwrites it at each pick-up; propId stays
  // untouched.
  id = propId != 0 ? propId : DropItemManage::GetRandomPropId(propCon.isPlayer);
  propCon.GetProp(id);
  carParticleCon = propCon.GetComponent<CarParticleControl>();
  if (CarParticleControl* effects = carParticleCon.Get()) {
    effects->PlayParticle(CarParticleType::RandomProp, true, kPickEffectTime);
  }
  if (propCon.isPlayer) AudioManger::Instance()->PlaySound(SoundName::GetScore);
  StartSequence("IEReShow", IEReShow());
}

bool RandomProp::IsFull() const {
  for (engine::Transform* child : GetTransform().Children()) {
    if (!child->GetGameObject().ActiveSelf()) return false;
  }
  // A box without children also counts as full.
  return true;
}

void RandomProp::ShowModels(bool show) {
  for (engine::Transform* child : GetTransform().Children()) child->GetGameObject().SetActive(show);
}

engine::Sequence RandomProp::IEReShow() {
  float waited = 0.0f;
  while (waited < kReShowTime) {
    co_await engine::WaitForNextFrame();
    const GameData* gameData = GameData::Instance;
    if (!gameData || !gameData->IsPause()) waited += engine::World::Instance().DeltaTime();
  }
  ShowModels(true);
}

}  // namespace game
