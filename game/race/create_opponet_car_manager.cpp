/*
 * Fills the road with one group of opponent cars at start. Each table entry is spawned from the
 * item pool, checked for both a car and a driver component, placed on the road, given its progress
 * values and only then handed to its driver. Without a road nothing is spawned.
 */
#include "game/race/create_opponet_car_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "game/data/item_group_data.h"
#include "game/race/car_move.h"
#include "game/race/opponenet_car_control.h"
#include "game/track/road_path_manager.h"

namespace game {

CreateOpponetCarManager* CreateOpponetCarManager::Instance = nullptr;

void CreateOpponetCarManager::Awake() {
  Instance = this;
}

// Clears the pointer only if it is still this object, so a manager that has since taken over stays
// reachable.
void CreateOpponetCarManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CreateOpponetCarManager::Start() {
  itemPool = &engine::PoolManager::Pools("ItemPool");
  CreateByID(carGroupID);
}

void CreateOpponetCarManager::CreateByID(int Id) {
  const RoadPathManager* road = RoadPathManager::Instance;
  if (!road) {
    engine::Log("CreateOpponetCarManager: no road to place group {} on", Id);
    return;
  }
  // Covers a call made before Start.
  if (!itemPool) itemPool = &engine::PoolManager::Pools("ItemPool");
  engine::Transform& parent = GetTransform();
  for (const ItemContentStru& entry : ItemGroupData::Instance().GetContentList(Id)) {
    engine::GameObject* object = itemPool->Spawn(entry.prefabName, &parent);
    CarMove* car = object->GetComponent<CarMove>();
    OpponenetCarControl* driver = object->GetComponent<OpponenetCarControl>();
    if (!car || !driver) {
      // Not a car: leave it in the pool rather than start half a car.
      engine::Log("CreateOpponetCarManager: \"{}\" of group {} is not an opponent car", entry.prefabName, Id);
      itemPool->Despawn(object);
      continue;
    }
    const float len = entry.pos.z;
    const float offset = entry.pos.x;
    const engine::Vector3 at = road->GetPointByLen(len, offset);
    engine::Transform& placed = object->GetTransform();
    placed.SetLocalPosition(at);
    // Faces the point one unit further on at the same offset: an entry at 50 looks toward 51.
    placed.SetRotation(engine::Quaternion::LookRotation(road->GetPointByLen(len + 1.0f, offset) - at));
    car->startPosLen = len;
    car->moveLen = len;
    car->xOffset = offset;
    driver->Init();
  }
}

}  // namespace game
