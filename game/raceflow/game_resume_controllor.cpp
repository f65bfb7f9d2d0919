/*
 * Counts down after a pause and then lets the race continue. Show blocks the back key and starts
 * the sequence, which writes iCount to the label at each step. CountDownIECall ends it by resuming
 * the race, giving the back key back and hiding the panel.
 */
#include "game/raceflow/game_resume_controllor.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_label.h"
#include "game/audio/audio_manger.h"
#include "game/frontend/public_scene_object.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_ui_manager.h"

namespace game {

namespace {

// The name lets each step find and stop the tween of the number before it.
constexpr char kTweenName[] = "ResumeCountDown";

}  // namespace

GameResumeControllor* GameResumeControllor::Instance = nullptr;

void GameResumeControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameResumeControllor::Init() {
  Instance = this;
  UIBoxBase::Init();
}

void GameResumeControllor::Show() {
  UIBoxBase::Show();
  // Only CountDownIECall switches the key on again, so the sequence has to run to its end.
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(false);
  if (engine::UILabel* text = textCountDown.Get()) text->GetGameObject()->SetActive(true);
  iCount = kCountFrom;
  StartSequence("IECountDown", IECountDown());
}

engine::Sequence GameResumeControllor::IECountDown() {
  while (iCount > 0) {
    if (engine::UILabel* text = textCountDown.Get()) {
      text->SetText(std::to_string(iCount));
      engine::GameObject& object = *text->GetGameObject();
      // Every number starts at double size and settles at 1.2 within 0.8 s, well inside its 1.5 s
      // step. Three steps make 4.5 s.
      object.GetTransform().SetLocalScale(engine::Vector3::One() * kPopScale);
      engine::Tween::StopByName(kTweenName);
      engine::Tween::ScaleTo(object, engine::Vector3::One() * kRestScale, kPopTime)
          .SetEase(engine::Ease::OutBack)
          .SetName(kTweenName);
    }
    AudioManger::Instance()->PlaySound(SoundName::CountDown);
    co_await engine::WaitForSeconds(kStepTime);
    --iCount;
  }
  CountDownIECall();
}

void GameResumeControllor::CountDownIECall() {
  if (GameController* controller = GameController::Instance) controller->ResumeGame();
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(true);
  Hide();
}

void GameResumeControllor::Hide() {
  GetGameObject()->SetActive(false);
  // The panel is already off; this makes the module below it current again.
  if (GameUIManager* screens = GameUIManager::Instance) screens->HideModule(UISceneModuleType::GameResume);
}

}  // namespace game
