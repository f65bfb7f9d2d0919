// The list of road item templates that the scene object "ItemPool" offers to
// the level designers' builders, looked up by exact name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ItemPrefabsCollection : public engine::Component {
 public:
  // Template names of the pool "ItemPool".
  std::vector<std::string> itemPrefabs;

  // A new object of the listed template of that exact name under parent;
  // null when the list has no such name.
  engine::GameObject* getItemTransformByName(std::string_view name, engine::Transform* parent) const;
};

}  // namespace game
