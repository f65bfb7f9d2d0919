/*
 * Rebuilds a group's traffic once for each time isExecute is set: Update clears the flag and calls
 * Build, which discards the group's children and fills a grid of cells with random cars from the
 * pool's prefab list, recording them in itemList.
 */
#include "game/props/group_car.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/props/item_prefabs_collection.h"
#include "game/props/prop_control.h"

namespace game {

void GroupCar::Update() {
  if (!isExecute) return;
  isExecute = false;
  Build();
}

void GroupCar::Build() {
  itemList.clear();
  for (engine::Transform* child : GetTransform().Children())
    engine::GameObject::Destroy(&child->GetGameObject());
  const engine::GameObject* pool = engine::GameObject::Find(PropControl::kItemPoolName);
  const ItemPrefabsCollection* prefabs = pool ? pool->GetComponent<ItemPrefabsCollection>() : nullptr;
  if (!prefabs || carPrefabName.empty()) return;
  int total = 0;
  // colCount counts the rows along Z, spaced lenZ apart.
  for (int row = 0; row < colCount; ++row) {
    int inRow = 0;
    for (int lane = -kLaneReach; lane <= kLaneReach; ++lane) {
      // Rows fill from 0 upwards and carCount is only a ceiling: with the defaults, 15 cells share
      // at most 2 cars, and unlucky draws give fewer.
      if (engine::Random::Value() <= kCarChance || inRow >= kMostCarsInARow || total >= carCount) continue;
      const std::string& name =
          carPrefabName[engine::Random::Range(0, static_cast<int>(carPrefabName.size()))];
      engine::GameObject* car = prefabs->getItemTransformByName(name, &GetTransform());
      // A null car leaves its cell empty and counts toward neither limit.
      if (!car) continue;
      car->GetTransform().SetLocalPosition(
          {lenX * static_cast<float>(lane), 0.0f, lenZ * static_cast<float>(row)});
      itemList.emplace_back(car);
      ++inRow;
      ++total;
    }
  }
}

}  // namespace game
