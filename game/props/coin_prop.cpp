/*
 * Counts a taken coin and plays its effect for whichever car drove through it; the coin's value,
 * the flying icon and the sound follow for the player alone.
 */
#include "game/props/coin_prop.h"

#include "engine/core/game_object.h"
#include "game/audio/audio_manger.h"
#include "game/props/drop_item_manage.h"
#include "game/props/prop_control.h"
#include "game/props/scene_particle_controller.h"

namespace game {

void CoinProp::GetItem(PropControl& propCon) {
  PropsBase::GetItem(propCon);
  ++propCon.stats.coins;
  engine::Transform& car = propCon.GetTransform();
  if (SceneParticleController* effects = SceneParticleController::Instance) {
    effects->PlayParticle(kTakeEffect, car.Position() + car.Forward() * kTakeEffectAhead, &car, 0.0f);
  }
  // An opponent's coin ends here, after the count in its stats and the effect.
  if (!propCon.isPlayer) return;
  AddValueByID();
  if (DropItemManage* drops = DropItemManage::Instance) drops->DropCoin(GetTransform().Position(), 1);
  AudioManger::Instance()->PlaySound(coinType == CoinType::Big ? SoundName::GetCoin : SoundName::Get);
}

}  // namespace game
