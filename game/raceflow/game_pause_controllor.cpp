/*
 * Stops the race when shown and offers three ways on. Continuing goes through Hide, which hands
 * over to the resume screen and does not unpause the race itself. Restarting and leaving do not
 * call Hide, so no countdown starts for them.
 */
#include "game/raceflow/game_pause_controllor.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/audio/audio_manger.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/race_screen_nodes.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"

namespace game {

namespace {

using namespace screen_nodes;

using Module = UISceneModuleType;

void ButtonClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
}

}  // namespace

GamePauseControllor* GamePauseControllor::Instance = nullptr;

void GamePauseControllor::OnDestroy() {
  // Leaves Instance alone when another screen's Init has replaced it.
  if (Instance == this) Instance = nullptr;
}

void GamePauseControllor::Init() {
  Instance = this;
  OnClick(continueBtn, [this] { ContinueBtnOnClick(); });
  OnClick(restartBtn, [this] { RestartBtnOnClick(); });
  OnClick(backMainUIBtn, [this] { BackMainUIBtnOnClick(); });
  UIBoxBase::Init();
}

void GamePauseControllor::Show() {
  UIBoxBase::Show();
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
  if (GameController* controller = GameController::Instance) controller->PauseGame();
}

void GamePauseControllor::Hide() {
  GetGameObject()->SetActive(false);
  GetTransform().SetLocalPosition(GlobalConst::LeftHidePos);
  if (GameUIManager* screens = GameUIManager::Instance) screens->HideModule(Module::GamePause);
  ShowModule(Module::GameResume);
}

void GamePauseControllor::ContinueBtnOnClick() {
  ButtonClick();
  Hide();
}

void GamePauseControllor::RestartBtnOnClick() {
  ButtonClick();
  PlayerData& profile = PlayerData::Instance();
  // Exactly 1 strength is enough and leaves 0. Below that nothing is taken, and the race stays
  // paused.
  if (profile.GetItemNum(ItemType::Strength) >= 1) {
    profile.ReduceItemNum(ItemType::Strength, 1);
    if (GameController* controller = GameController::Instance) controller->RestartGame();
    return;
  }
  // The strength offer opens over the pause screen, which stays.
  ShowModule(Module::GiftPackage);
}

void GamePauseControllor::BackMainUIBtnOnClick() {
  ButtonClick();
  PlayerData& profile = PlayerData::Instance();
  // The list alternates names and values: the game mode, then the selected level, written
  // "Level_3" for level 3.
  CollectInfoEvent::SendEvent(
      CollectInfoEvent::EventType::Level_Quit,
      {"关卡模式", profile.GetGameMode(), "选择关卡", "Level_" + std::to_string(profile.GetSelectedLevel())});
  // LoadScene takes no arguments: the scene and the screen to open there are handed over through
  // GlobalConst, so both are set before the call.
  GlobalConst::ShowModuleType = Module::MainInterface;
  GlobalConst::SceneName = SceneType::UIScene;
  LoadingPage::Instance()->LoadScene();
}

}  // namespace game
