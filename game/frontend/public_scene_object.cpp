#include "game/frontend/public_scene_object.h"

#include "engine/core/game_object.h"

namespace game {

void PublicSceneObject::Awake() {
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void PublicSceneObject::AddAndroidBackKeyEvent(std::function<void()> handler) {
  if (handler) AndroidBackKeyEvent.push_back(std::move(handler));
}

void PublicSceneObject::RegisterBoxAllButton(const ButtonList& buttons, int layerMask) {
  ButtonList& list = layerBtnDic[layerMask];
  list.insert(list.end(), buttons.begin(), buttons.end());
}

}  // namespace game
