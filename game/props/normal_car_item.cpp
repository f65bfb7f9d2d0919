#include "game/props/normal_car_item.h"

#include "game/raceflow/game_data.h"

namespace game {

void NormalCarItem::AddCoinByID() {
  GameData* gameData = GameData::Instance;
  if (!gameData) return;
  gameData->SetCurCoin(gameData->curCoin() + gameData->curMulti * addCoin);
}

}  // namespace game
