#include "game/frontend/public_scene_object.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/profile/player_data.h"

namespace game {

namespace {

constexpr int kFrameRate = 30;

void SaveProfileInUse() {
  if (PlayerData::HasInstance()) PlayerData::Instance().SaveData();
}

}  // namespace

void PublicSceneObject::Awake() {
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void PublicSceneObject::OnApplicationPause(bool paused) {
  engine::World::Instance().SetTargetFrameRate(paused ? 0 : kFrameRate);
  if (paused) SaveProfileInUse();
}

void PublicSceneObject::OnDisable() {
  SaveProfileInUse();
}

void PublicSceneObject::AddAndroidBackKeyEvent(std::function<void()> handler) {
  if (handler) AndroidBackKeyEvent.push_back(std::move(handler));
}

void PublicSceneObject::RegisterBoxAllButton(const ButtonList& buttons, int layerMask) {
  ButtonList& list = layerBtnDic[layerMask];
  list.insert(list.end(), buttons.begin(), buttons.end());
}

}  // namespace game
