/*
 * Gives a traffic car its coin value from the prop table, pays that value out and sets the car
 * moving at its place on the road.
 */
#include "game/props/normal_car_item.h"

#include "engine/core/game_object.h"
#include "game/data/prop_config_data.h"
#include "game/props/drop_item_manage.h"
#include "game/props/props_base.h"
#include "game/race/car_move.h"

namespace game {

void NormalCarItem::Init() {
  ItemBase::Init();
  if (id != 0) addCoin = PropConfigData::Instance().GetAddCoin(id);
}

void NormalCarItem::AddCoinByID() {
  AddRaceCoins(addCoin);
  if (DropItemManage* drops = DropItemManage::Instance) drops->DropCoin(GetTransform().Position(), addCoin);
}

void NormalCarItem::InitNormalCarPos(float moveLen, float xOffset) {
  CarMove* car = GetComponent<CarMove>();
  if (!car) return;
  // Start distance, current distance and offset are all written before StartRun, so the car starts
  // from its new place.
  car->startPosLen = moveLen;
  car->moveLen = moveLen;
  car->xOffset = xOffset;
  car->StartRun();
}

}  // namespace game
