/*
 * Gives road items their default behaviour: Init shows the object and finds its pool once, while
 * the other hooks do nothing until a subclass overrides them.
 */
#include "game/props/item_base.h"

#include "engine/core/pool.h"
#include "game/props/prop_control.h"

namespace game {

void ItemBase::GetItem(PropControl& /*propCon*/) {}

void ItemBase::Init() {
  GetGameObject()->SetActive(true);
  if (!pool) pool = &engine::PoolManager::Pools(PropControl::kItemPoolName);
}

void ItemBase::Reset() {}

void ItemBase::UseAbsorbAnim(engine::Transform* /*target*/, float /*delay*/, float /*offsetZ*/) {}

}  // namespace game
