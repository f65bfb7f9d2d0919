/*
 * Decides in Init, by the activity's state and a random draw, whether the egg shows, and on pickup
 * raises the race's egg count, plays a sound and asks for a label.
 */
#include "game/props/color_egg_prop.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/audio/audio_manger.h"
#include "game/platform/exchange_activity_data.h"
#include "game/props/drop_item_manage.h"
#include "game/raceflow/game_data.h"

namespace game {

void ColorEggProp::Init() {
  PropsBase::Init();
  const ExchangeActivityData& activity = *ExchangeActivityData::Instance();
  const bool shown = activity.GetActivityEnable() && engine::Random::Value() <= activity.GetProbability();
  // Set for both outcomes, so an egg hidden by one Init shows again when a later draw succeeds.
  GetGameObject()->SetActive(shown);
}

void ColorEggProp::GetItem(PropControl& propCon) {
  PropsBase::GetItem(propCon);
  if (GameData* gameData = GameData::Instance) ++gameData->curEggCount;
  AudioManger::Instance()->PlaySound(SoundName::GetCoin);
  if (DropItemManage* drops = DropItemManage::Instance) drops->ShowGetColorEgg();
}

}  // namespace game
