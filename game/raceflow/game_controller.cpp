/*
 * Moves the race scene from one step to the next, mostly by flipping GameData's pause switch and
 * choosing the screen module on top. StartFromLoading leaves the race paused and StartGo releases
 * it; Dead and Reborn then form a pair that freezes and resumes it. FinishGame hands the banner a
 * callback, which leads to AfterWinEffect and from there to the standings or straight to
 * ShowEndGame. The other singletons of the scene are looked up anew in each call, and where a
 * pointer is tested for null, that step is skipped.
 */
#include "game/raceflow/game_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "game/audio/audio_manger.h"
#include "game/frontend/auto_gift_checker.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/public_scene_object.h"
#include "game/platform/ads_manager.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/hint_in_game_controllor.h"
#include "game/raceflow/mission_board.h"
#include "game/raceflow/race_field.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"
#include "game/track/road_path_manager.h"

namespace game {

namespace {

// Goes through the setter so that the pause listeners are told, even when the value stays the
// same.
void SetPause(bool pause) {
  if (GameData* gameData = GameData::Instance) gameData->SetIsPause(pause);
}

void ShowModule(UISceneModuleType module) {
  if (GameUIManager* screens = GameUIManager::Instance) screens->ShowModule(module);
}

void SetEventLayer(EventLayer layer) {
  if (EventLayerController* layers = EventLayerController::Instance) layers->SetEventLayer(layer);
}

// The race field reached for one call; its absence is logged, not fatal.
RaceField* Field(const char* what) {
  RaceField* field = RaceField::Instance;
  if (!field) engine::Log("GameController: no race field for {}", what);
  return field;
}

}  // namespace

GameController* GameController::Instance = nullptr;

void GameController::Awake() {
  Instance = this;
}

void GameController::OnDestroy() {
  // Only the current holder clears the pointer: a controller destroyed after its successor's Awake
  // leaves the successor in place.
  if (Instance == this) Instance = nullptr;
}

void GameController::Start() {
  if (GameData* gameData = GameData::Instance) gameData->Init();
  if (GameUIManager* screens = GameUIManager::Instance) screens->Init();
  // Raised only after the counters and the screens have had their Init.
  GlobalConst::IsReady = true;
  if (RaceField* field = RaceField::Instance) field->ResetOncePerRaceFlags();
}

void GameController::StartFromLoading() {
  PlayerData& profile = PlayerData::Instance();
  // The WuJin mode reports level 0, the same number that the result screen's ShowClassicMode sends
  // to FinishLevel, so start and finish match.
  CollectInfoEvent::StartLevel(profile.IsWuJinGameMode() ? 0 : profile.GetSelectedLevel());
  if (RaceField* field = Field("the opening sweep")) field->ShowStartAnim();
  SetEventLayer(EventLayer::Nothing);
}

void GameController::StartGo() {
  SetPause(false);
}

// Tweens keep running here, unlike in Dead, which freezes them too.
void GameController::PauseGame() {
  SetPause(true);
  AudioManger& audio = *AudioManger::Instance();
  audio.PauseMusic();
  audio.PauseSound();
}

void GameController::ResumeGame() {
  SetPause(false);
  AudioManger& audio = *AudioManger::Instance();
  audio.UnPauseMusic();
  audio.UnPauseSound();
}

void GameController::Dead() {
  // A second rule check in the same step, or a death during a pause screen,
  // must not offer a second revive.
  if (const GameData* gameData = GameData::Instance; gameData && gameData->IsPause()) return;
  ++deadCount;
  SetPause(true);
  // Reborn is the counterpart that sets the tweens going again with PlayAll.
  engine::Tween::PauseAll();
  SetEventLayer(EventLayer::Nothing);
  StartSequence("IEShowReborn", IEShowReborn());
  PlayerData& profile = PlayerData::Instance();
  CollectInfoEvent::SendEvent(
      CollectInfoEvent::EventType::Dead,
      {"选择模式", profile.GetGameMode(), "选择关卡", std::to_string(profile.GetSelectedLevel())});
  AudioManger::Instance()->PlaySound(SoundName::HeroDeath);
}

engine::Sequence GameController::IEShowReborn() {
  co_await engine::WaitForSeconds(kRebornOfferDelay);
  ShowModule(UISceneModuleType::GameReborn);
}

// Tweens resume before the pause is lifted, so the pause listeners already find them running.
void GameController::Reborn() {
  engine::Tween::PlayAll();
  SetPause(false);
  if (RaceField* field = Field("the revive")) field->Reborn();
}

void GameController::FinishGame(bool isWin) {
  finishResults.push_back(isWin);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdds();
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(false);
  RaceField* field = Field("the finish");
  // The final place first: once IsWin is set the place no longer changes.
  if (field) field->SetFinalRank();
  if (GameData* gameData = GameData::Instance) gameData->IsWin = isWin;
  if (field) field->StopPickups();
  // Captures nothing and looks the controller up when the banner calls back, since this object may
  // be gone by then.
  const auto afterBanner = [] {
    if (GameController* controller = GameController::Instance) controller->AfterWinEffect();
  };
  HintInGameControllor* banner = HintInGameControllor::Instance;
  if (isWin) {
    // Checked on a win only, and before the result screen reads StarCount and completeMissionIds
    // from GameData.
    if (MissionBoard* missions = MissionBoard::Instance) missions->CheckMission();
    if (field) field->PlayerWin();
    if (banner) banner->InitData(HintInGameControllor::HintType::Win, afterBanner);
  } else {
    if (field) field->PlayerFail();
    if (banner) banner->InitData(HintInGameControllor::HintType::Fail, afterBanner);
  }
  ShowModule(UISceneModuleType::HintInGame);
}

// Only the WuJin mode goes straight to the result. In the other modes the standings come first and
// ShowEndGame waits for a later call.
void GameController::AfterWinEffect() {
  if (PlayerData::Instance().IsWuJinGameMode()) {
    ShowEndGame();
  } else {
    ShowModule(UISceneModuleType::GameRank);
  }
}

void GameController::ShowEndGame() {
  SetPause(true);
  ShowModule(UISceneModuleType::GameEndingScore);
  // An invoke, not a sequence: it must run although it deactivates this very object.
  Invoke("Hide3DObject", kHide3DObjectDelay, [this] { Hide3DObject(); });
}

void GameController::Hide3DObject() {
  // The road's resources go first, while both roots below are still active.
  if (RoadPathManager* road = RoadPathManager::Instance) road->DestoryResource();
  for (const char* name : {"/Car", "/Manager"}) {
    if (engine::GameObject* object = engine::GameObject::Find(name)) object->SetActive(false);
  }
}

void GameController::RestartGame() {
  // The menu is chosen only if all three tests hold; the gift check is not even asked outside the
  // "Level" mode.
  if (PlayerData::Instance().GetGameMode() == "Level" &&
      AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::DoubleCoin) &&
      AutoGiftChecker::iEnterLevelSelectTimes == 0) {
    GlobalConst::ShowModuleType = UISceneModuleType::LevelSelect;
    GlobalConst::SceneName = SceneType::UIScene;
  } else {
    GlobalConst::SceneName = SceneType::GameScene;
  }
  // LoadScene takes no destination, so SceneName, and ShowModuleType for the menu, must be stored
  // before this call.
  LoadingPage::Instance()->LoadScene();
}

}  // namespace game
