#include "game/raceflow/game_ending_score_controllor.h"

#include "engine/core/game_object.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"

namespace game {

GameEndingScoreControllor* GameEndingScoreControllor::Instance = nullptr;

void GameEndingScoreControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameEndingScoreControllor::Init() {
  Instance = this;
  UIBoxBase::Init();
}

void GameEndingScoreControllor::Show() {
  UIBoxBase::Show();
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
}

void GameEndingScoreControllor::Hide() {
  GetGameObject()->SetActive(false);
  GetTransform().SetLocalPosition(GlobalConst::LeftHidePos);
  if (GameUIManager* screens = GameUIManager::Instance)
    screens->HideModule(UISceneModuleType::GameEndingScore);
}

}  // namespace game
