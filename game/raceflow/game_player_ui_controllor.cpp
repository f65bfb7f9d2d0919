#include "game/raceflow/game_player_ui_controllor.h"

#include "engine/core/game_object.h"
#include "game/audio/audio_manger.h"
#include "game/raceflow/game_ui_manager.h"

namespace game {

GamePlayerUIControllor* GamePlayerUIControllor::Instance = nullptr;

void GamePlayerUIControllor::Awake() {
  Instance = this;
}

void GamePlayerUIControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GamePlayerUIControllor::Init() {
  Instance = this;
  GetTransform().SetLocalPosition(engine::Vector3::Zero());
  SetPropIcon("");
  isPropLock = false;
  UIBoxBase::Init();
}

void GamePlayerUIControllor::Hide() {
  GetGameObject()->SetActive(false);
  if (GameUIManager* screens = GameUIManager::Instance) screens->HideModule(UISceneModuleType::GamePlayerUI);
}

void GamePlayerUIControllor::Back() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  if (GameUIManager* screens = GameUIManager::Instance) screens->ShowModule(UISceneModuleType::GamePause);
}

void GamePlayerUIControllor::ShowOpponentTips(int carId, float xPercent, float distance) {
  if (engine::GameObject* tip = opponentTipsGO.Get()) tip->SetActive(true);
  lastTip = {carId, xPercent, distance};
}

void GamePlayerUIControllor::HideOpponentTips() {
  if (engine::GameObject* tip = opponentTipsGO.Get()) tip->SetActive(false);
}

void GamePlayerUIControllor::SetPropIcon(std::string_view iconName) {
  propIconName = iconName;
}

void GamePlayerUIControllor::SetPropLock(bool lockFlag) {
  isPropLock = lockFlag;
  if (engine::GameObject* lock = lockGO.Get()) lock->SetActive(lockFlag);
}

}  // namespace game
