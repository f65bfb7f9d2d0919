#include "game/raceflow/game_reborn_controllor.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/audio/audio_manger.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"

namespace game {

GameRebornControllor* GameRebornControllor::Instance = nullptr;

void GameRebornControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameRebornControllor::Init() {
  Instance = this;
  if (engine::UIButton* button = goRebornBtn.Get()) button->onClick.push_back([this] { RebornBtnOnClick(); });
  if (engine::UIButton* button = goCloseBtn.Get()) button->onClick.push_back([this] { CloseBtnOnClick(); });
  UIBoxBase::Init();
}

void GameRebornControllor::Show() {
  UIBoxBase::Show();
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
}

void GameRebornControllor::Hide() {
  GetGameObject()->SetActive(false);
  GetTransform().SetLocalPosition(GlobalConst::LeftHidePos);
  AudioManger::Instance()->StopSound(SoundName::HeroDeath);
  if (GameUIManager* screens = GameUIManager::Instance) screens->HideModule(UISceneModuleType::GameReborn);
}

void GameRebornControllor::RebornBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Reborn();
}

void GameRebornControllor::CloseBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
  if (GameUIManager* screens = GameUIManager::Instance)
    screens->ShowModule(UISceneModuleType::GameEndingScore);
}

void GameRebornControllor::Reborn() {
  RebornCall("Success");
}

void GameRebornControllor::RebornCall(std::string_view result) {
  if (result != "Success") return;
  Hide();
  if (GameController* controller = GameController::Instance) controller->Reborn();
}

}  // namespace game
