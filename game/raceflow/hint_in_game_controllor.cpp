/*
 * Shows a short banner during the race and reports when it has gone. InitData picks the effects,
 * the display time and the callback for one kind of hint, and has to come before Show, which
 * starts the timer. Hide, reached from the timer or the back key, restores the module below and
 * runs the callback.
 */
#include "game/raceflow/hint_in_game_controllor.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/render/particle_system.h"
#include "game/audio/audio_manger.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {

constexpr float kWinShowTime = 3.0f;
constexpr float kShortShowTime = 2.0f;
constexpr float kFireworksDelay = 0.8f;
constexpr float kFailPopTime = 0.4f;

void SetShown(const engine::Ref<engine::ParticleSystem>& effect, bool shown) {
  if (engine::ParticleSystem* live = effect.Get()) live->GetGameObject()->SetActive(shown);
}

}  // namespace

HintInGameControllor* HintInGameControllor::Instance = nullptr;

void HintInGameControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void HintInGameControllor::Init() {
  Instance = this;
  UIBoxBase::Init();
}

void HintInGameControllor::InitData(HintType type, HideEventHander callBack) {
  switch (type) {
    case HintType::RoleRelay:
    case HintType::DeadFly:
      modelDelayHideTime = kShortShowTime;
      // Switched off because an earlier win hint leaves both effects active.
      SetShown(psWin, false);
      SetShown(psLihua, false);
      break;
    case HintType::Win:
      AudioManger::Instance()->PlaySound(SoundName::WinCheer);
      modelDelayHideTime = kWinShowTime;
      SetShown(psHint, true);
      SetShown(psWin, true);
      SetShown(psLihua, true);
      AudioManger::Instance()->PlaySound(SoundName::CompleteLevel);
      // An invoke, not a sequence: the banner is not shown yet.
      Invoke("PlayFireworks", kFireworksDelay, [this] {
        if (engine::ParticleSystem* fireworks = psLihua.Get()) fireworks->Play();
      });
      break;
    case HintType::Fail:
      if (engine::GameObject* banner = failGO.Get()) {
        banner->SetActive(true);
        // Starts from nothing so that the banner grows to full size within 0.4 s.
        banner->GetTransform().SetLocalScale(engine::Vector3::Zero());
        engine::Tween::ScaleTo(*banner, engine::Vector3::One(), kFailPopTime);
      }
      break;
  }
  // Replaces the callback of the previous hint; an empty one is allowed, as Hide tests it.
  HideHintTextEvent = std::move(callBack);
}

void HintInGameControllor::Show() {
  UIBoxBase::Show();
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
  if (engine::ParticleSystem* banner = psHint.Get()) banner->Play();
  // Comes after the base Show because a sequence needs the banner to be shown, unlike the invoke
  // in InitData.
  StartSequence("IEDelayHide", IEDelayHide());
}

engine::Sequence HintInGameControllor::IEDelayHide() {
  co_await engine::WaitForSeconds(modelDelayHideTime);
  if (engine::ParticleSystem* banner = psHint.Get()) banner->Stop();
  Hide();
}

void HintInGameControllor::Hide() {
  // Hidden once only: the back key and the timer may both ask.
  if (!GetGameObject()->ActiveSelf()) return;
  UIBoxBase::Hide();
  // This also makes the check at the top turn away a second call, so the callback runs once for
  // each showing.
  GetGameObject()->SetActive(false);
  if (GameUIManager* screens = GameUIManager::Instance) screens->HideModule(UISceneModuleType::HintInGame);
  // Runs last, with the module below already current, so the callback can open another screen on
  // top of it.
  if (HideHintTextEvent) HideHintTextEvent();
}

}  // namespace game
