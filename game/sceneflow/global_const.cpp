#include "game/sceneflow/global_const.h"

namespace game {

void GlobalConst::Reset() {
  FirstIn = true;
  IsSignIn = false;
  ShowModuleType = UISceneModuleType::MainInterface;
  SceneName = SceneType::UIScene;
  IsReady = false;
  IsUIReady = false;
}

}  // namespace game
