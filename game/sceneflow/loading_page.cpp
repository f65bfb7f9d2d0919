#include "game/sceneflow/loading_page.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/frontend/public_scene_object.h"
#include "game/sceneflow/global_const.h"

namespace game {

void LoadingPage::InitScene() {
  instance = this;
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(false);
}

void LoadingPage::LoadScene() {
  ++loadSceneCount;
  const std::string_view scene = SceneTypeName(GlobalConst::SceneName);
  // A scene that is not registered is not loaded: the current scene stays as it is.
  if (!engine::SceneManager::HasScene(scene)) {
    engine::Log("LoadingPage: there is no scene \"{}\" to load", scene);
    return;
  }
  GlobalConst::IsReady = false;
  GlobalConst::IsUIReady = false;
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(false);
  engine::SceneManager::LoadSceneAsync(scene);
}

}  // namespace game
