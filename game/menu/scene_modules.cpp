/*
 * Picks the manager by reading GlobalConst::SceneName on each call, so a scene change redirects
 * the next request with nothing to reset here. A show or hide request made while the chosen
 * manager does not exist is dropped without a log line.
 */
#include "game/menu/scene_modules.h"

#include "game/menu/ui_manager.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"

namespace game {

bool InMenuScene() {
  return GlobalConst::SceneName == SceneType::UIScene;
}

void ShowModuleInScene(UISceneModuleType boxType) {
  if (InMenuScene()) {
    if (UIManager* menu = UIManager::Instance) menu->ShowModule(boxType);
  } else if (GameUIManager* race = GameUIManager::Instance) {
    race->ShowModule(boxType);
  }
}

void HideModuleInScene(UISceneModuleType boxType) {
  if (InMenuScene()) {
    if (UIManager* menu = UIManager::Instance) menu->HideModule(boxType);
  } else if (GameUIManager* race = GameUIManager::Instance) {
    race->HideModule(boxType);
  }
}

UISceneModuleType CurrentModuleInScene() {
  if (InMenuScene())
    return UIManager::Instance ? UIManager::Instance->curBoxType : UISceneModuleType::MainInterface;
  // In a race without a manager the answer is GamePlayerUI, while the menu falls back to
  // MainInterface.
  return GameUIManager::Instance ? GameUIManager::Instance->curBoxType : UISceneModuleType::GamePlayerUI;
}

}  // namespace game
