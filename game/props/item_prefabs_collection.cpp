/*
 * Creates a road item by name, but only when itemPrefabs lists it: a template that is registered
 * yet unlisted gives null, so the list decides what builders can place.
 */
#include "game/props/item_prefabs_collection.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "game/props/prop_control.h"

namespace game {

engine::GameObject* ItemPrefabsCollection::getItemTransformByName(std::string_view name,
                                                                  engine::Transform* parent) const {
  if (std::ranges::find(itemPrefabs, name) == itemPrefabs.end()) return nullptr;
  return engine::Templates::TryInstantiate(std::string(PropControl::kItemPoolName) + "/" + std::string(name),
                                           parent);
}

}  // namespace game
