/*
 * Plays the start countdown and then starts the race. Show launches a sequence that, once per
 * step, swaps the sprite's image, grows and fades it, and plays a sound. After the last step it
 * calls StartGo and hides the box.
 */
#include "game/raceflow/game_skill_control.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_ui_manager.h"

namespace game {

namespace {
constexpr float kEndAlpha = 0.5f;
constexpr float kEndScale = 1.5f;
}  // namespace

GameSkillControl* GameSkillControl::Instance = nullptr;

void GameSkillControl::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameSkillControl::Init() {
  Instance = this;
  UIBoxBase::Init();
}

void GameSkillControl::Show() {
  UIBoxBase::Show();
  StartSequence("IECountDown", IECountDown());
}

void GameSkillControl::Hide() {
  UIBoxBase::Hide();
  GetGameObject()->SetActive(false);
  if (GameUIManager* screens = GameUIManager::Instance) screens->HideModule(UISceneModuleType::GameSkill);
}

engine::Sequence GameSkillControl::IECountDown() {
  // Counts on a copy, so Duration is unchanged for the next Show.
  float count = Duration;
  engine::UISprite* sprite = CountDownSprite.Get();
  if (sprite) sprite->GetGameObject()->SetActive(true);
  AudioManger::Instance()->PlaySound(SoundName::StartGo);
  while (count > 0.0f) {
    // Fetched anew at each step, because the sprite may have gone during the wait.
    sprite = CountDownSprite.Get();
    engine::GameObject* spriteObject = sprite ? sprite->GetGameObject() : nullptr;
    if (spriteObject) spriteObject->SetActive(true);
    const float old = count;
    count -= 1.0f;
    AudioManger::Instance()->PlaySound(SoundName::CountDown);
    if (sprite) {
      // The image follows the count after the decrement: with Duration 4 the steps show 3, 2 and
      // 1, and the fourth, where old is 1, shows "go". At 0.85 s each that takes 3.4 s.
      sprite->SetSpriteName(old <= 1.0f ? std::string("Countdown_go") : fmt::format("Countdown_{}", count));
      spriteObject->GetTransform().SetLocalScale(engine::Vector3::Zero());
      ColorA = 1.0f;
      sprite->SetColor(engine::Color::White());
      // The tweens outlive this step's raw pointers, so they hold a Ref and check it on each use.
      const engine::Ref<engine::UISprite> target = sprite;
      engine::Tween::Value(this, ColorA, kEndAlpha, kStepTime, [this, target](float alpha) {
        ColorA = alpha;
        if (engine::UISprite* live = target.Get()) live->SetColor({1.0f, 1.0f, 1.0f, alpha});
      }).SetEase(engine::Ease::Linear);
      const engine::Ref<engine::GameObject> hideTarget = spriteObject;
      // Growing takes as long as the step itself. The image is switched off at the end, and the
      // next step has to switch it on again.
      engine::Tween::ScaleTo(*spriteObject, engine::Vector3(kEndScale, kEndScale, kEndScale), kStepTime)
          .SetEase(engine::Ease::Linear)
          .OnComplete([hideTarget] {
            if (engine::GameObject* live = hideTarget.Get()) live->SetActive(false);
          });
    }
    co_await engine::WaitForSeconds(kStepTime);
  }
  if (GameController* controller = GameController::Instance) controller->StartGo();
  Hide();
}

}  // namespace game
