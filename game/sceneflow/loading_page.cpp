/*
 * Drives a scene change with two named sequences that follow each other. IEProgress starts the
 * load and plays the bar, then LoadSceneComplete starts IEWaitForReady, which hides the page and
 * hands over to the start function registered for the scene. GlobalConst::SceneName selects both
 * the scene to load and the start function to run, so callers set it before LoadScene. The first
 * entry takes the same path without a load. IsReady and IsUIReady are cleared here and have to be
 * set by the entered scene, or the page stays up.
 */
#include "game/sceneflow/loading_page.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "game/audio/audio_manger.h"
#include "game/frontend/public_scene_object.h"
#include "game/platform/collect_info_event.h"
#include "game/platform/exchange_activity_data.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {

// The sequences are started and stopped by these names, so the same constant has to be used for
// both.
constexpr char kProgressSequence[] = "IELoadScene";
constexpr char kReadySequence[] = "IEWaitForReady";
// The pause after the bar is full, and between two looks at the readiness flags.
constexpr float kSettleSeconds = 0.2f;
constexpr float kReadyPollSeconds = 0.2f;

}  // namespace

// The function is kept in a static member, so it belongs to no particular page and can be
// registered before one exists. A later registration replaces the earlier one.
void LoadingPage::RegisterGameSceneStart(std::function<void()> start) {
  gameSceneStart = std::move(start);
}

void LoadingPage::RegisterUISceneStart(std::function<void()> start) {
  uiSceneStart = std::move(start);
}

LoadingPage* LoadingPage::RunFirstEntry(SceneType scene) {
  GlobalConst::FirstIn = false;
  // The platform settings are optional: without their resource the entry simply goes on.
  if (engine::GameObject* settings = engine::Templates::TryInstantiate("UIScene/PlatformSetting")) {
    settings->SetActive(true);
  }
  // If the resource is missing or carries no LoadingPage, the singleton's own instance takes over,
  // so the entry still runs, though the page's look may be absent.
  engine::GameObject* pageObject = engine::Templates::TryInstantiate("UIScene/LoadingPage");
  LoadingPage* page = pageObject ? pageObject->GetComponent<LoadingPage>() : nullptr;
  if (!page) page = Instance();
  // The scene is recorded before InitScene because the loading report sent there includes its
  // name.
  GlobalConst::SceneName = scene;
  page->InitScene();
  return page;
}

// Both sets of listeners are dropped before the save, so a SaveData that throws still leaves none
// of the old scene's listeners behind.
void LoadingPage::LeaveScene() {
  PlayerData& profile = PlayerData::Instance();
  profile.ClearPlayerDataChangeEvent();
  PublicSceneObject::Instance()->ClearAndroidBackKeyEvent();
  profile.SaveData();
}

void LoadingPage::InitScene() {
  instance = this;
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(false);
  ReportLoading("start  level");
  StopSequence(kReadySequence);
  StartSequence(kProgressSequence, IEProgress(false));
}

void LoadingPage::LoadScene() {
  // Counted before the scene is looked up, so a request for an unregistered scene counts too.
  ++loadSceneCount;
  const std::string_view scene = SceneTypeName(GlobalConst::SceneName);
  // A scene that is not registered is not loaded: the current scene stays as it is.
  if (!engine::SceneManager::HasScene(scene)) {
    engine::Log("LoadingPage: there is no scene \"{}\" to load", scene);
    return;
  }
  // A save that fails must not strand the player: the change goes on, and the
  // profile in memory stays as it is for the next save.
  lastSaveError.clear();
  try {
    LeaveScene();
  } catch (const engine::EngineError& error) {
    lastSaveError = error.what();
    engine::Notice("The profile could not be saved: {}", lastSaveError);
  }
  // Both flags still hold what the scene being left had set. They are cleared before the new load
  // begins, otherwise the readiness wait could end at once on the old values.
  GlobalConst::IsReady = false;
  GlobalConst::IsUIReady = false;
  // The page carries the change, so it must outlive the scene it unloads.
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  // A readiness wait of an earlier change must not open this one's scene early.
  StopSequence(kReadySequence);
  StartSequence(kProgressSequence, IEProgress(true));
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(false);
  ReportLoading("start level");
}

// From 0, ten steps of 5 reach 50. At exactly 50 the test fails and the step becomes 1, so fifty
// more reach 100: 60 frames in all. The label and the bar are each optional, and the bar takes a
// share from 0 to 1, so 50 points are passed as 0.5.
void LoadingPage::SetProgress() {
  curProgress += curProgress < 50.0f ? 5.0f : 1.0f;
  if (engine::UILabel* text = ProgressText.Get()) text->SetText(fmt::format("{}%", curProgress));
  if (engine::UIProgressBar* bar = ProgressBar.Get()) bar->SetValue(curProgress / 100.0f);
}

void LoadingPage::LoadSceneComplete() {
  ReportLoading("end level");
  ExchangeActivityData::Instance().InitFromServer();
  // An earlier wait is ended first, so that two waits cannot both open the scene.
  StopSequence(kReadySequence);
  StartSequence(kReadySequence, IEWaitForReady());
}

void LoadingPage::LoadUISceneComplete() {
  if (uiSceneStart) {
    uiSceneStart();
  } else {
    engine::Log("LoadingPage: nothing opens the menu's screens");
  }
  // The music plays even when no start function is registered.
  AudioManger::Instance()->PlaySceneMusic("UIScene");
}

void LoadingPage::LoadGameSceneComplete() {
  if (gameSceneStart) {
    gameSceneStart();
  } else {
    engine::Log("LoadingPage: nothing starts the race scene");
  }
  AudioManger::Instance()->PlaySceneMusic("GameScene");
}

void LoadingPage::ShowPage(bool shown) {
  if (engine::GameObject* panel = pagePanel.Get()) panel->SetActive(shown);
}

// With level 3 selected and the race scene as target, "start level" is sent as "start level3
// To:GameScene".
void LoadingPage::ReportLoading(const char* what) const {
  CollectInfoEvent::SendEvent(
      CollectInfoEvent::EventType::Loading,
      {"state", fmt::format("{}{} To:{}", what, PlayerData::Instance().GetSelectedLevel(),
                            SceneTypeName(GlobalConst::SceneName))});
}

engine::Sequence LoadingPage::IEProgress(bool loadScene) {
  state = State::Progressing;
  AudioManger::Instance()->StopAll();
  ShowPage(true);
  curProgress = 0.0f;
  // The loop below does not look at this handle. The bar can fill before the load is done, and the
  // readiness flags alone decide when the page goes.
  if (loadScene) Async = engine::SceneManager::LoadSceneAsync(SceneTypeName(GlobalConst::SceneName));
  while (curProgress < 100.0f) {
    SetProgress();
    co_await engine::WaitForEndOfFrame();
  }
  state = State::Settling;
  co_await engine::WaitForSeconds(kSettleSeconds);
  LoadSceneComplete();
}

engine::Sequence LoadingPage::IEWaitForReady() {
  state = State::WaitingForReady;
  while (!GlobalConst::IsReady || !GlobalConst::IsUIReady) co_await engine::WaitForSeconds(kReadyPollSeconds);
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(true);
  ShowPage(false);
  // The state returns to idle before the registered start function runs, so IsLoading() already
  // answers false inside it.
  state = State::Idle;
  // Any scene but the race scene is treated as the menu, the same fallback SceneTypeName uses.
  if (GlobalConst::SceneName == SceneType::GameScene) {
    LoadGameSceneComplete();
  } else {
    LoadUISceneComplete();
  }
}

}  // namespace game
