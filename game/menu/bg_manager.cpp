/*
 * Fetches the background panel from its pool on waking and keeps a reference through which it is
 * later switched on and off.
 */
#include "game/menu/bg_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/templates.h"

namespace game {

BGManager* BGManager::Instance = nullptr;

void BGManager::Awake() {
  Instance = this;
  engine::SpawnPool& pool = engine::PoolManager::Pools("UIModulesPool");
  // Without the template `bg` stays empty, and Show and Hide then do nothing.
  if (!engine::Templates::Has(pool.Name() + "/" + kPanelName)) {
    engine::Log("BGManager: there is no \"{}\" panel", kPanelName);
    return;
  }
  bg = pool.Spawn(kPanelName, GetGameObject());
  Show();
}

void BGManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void BGManager::Show() {
  if (engine::GameObject* panel = bg.Get()) panel->SetActive(true);
}

void BGManager::Hide() {
  if (engine::GameObject* panel = bg.Get()) panel->SetActive(false);
}

}  // namespace game
