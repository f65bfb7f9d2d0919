/*
 * Runs a prize wheel from the button press to the payout. InitTimeRecover decides from the
 * profile's use count and time stamp whether a spin is ready, waiting or used up. StartTurnplate
 * spends the turn, draws AwardId at once and starts a tween on fRotateSpeed; from then on Update
 * only steers the wheel to the sector already drawn, and FinishSpin aligns it and pays. bIsRolling
 * covers the spin up to the payout, turning_ the part moved by Update. The buttons stay disabled
 * longer, until the prize dialog calls CompleteShowAwardCall.
 */
#include "game/liveops/turnplate_controllor.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/frontend/public_scene_object.h"
#include "game/liveops/daily_turns.h"
#include "game/liveops/turnplate_award_controllor.h"
#include "game/liveops/turnplate_data.h"
#include "game/liveops/turnplate_json_data.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"

namespace game {
namespace {

// Shared by the speed-up, the slow-down and the final alignment; each stops the tween of this name
// first, so that only one moves the wheel.
constexpr const char* kSpeedTween = "TurnplateSpeed";
constexpr const char* kHintTween = "TurnplateHint";
constexpr const char* kHideHint = "HideCoinLessHint";
// Degrees on either side of the drawn sector's angle. At 765 degrees a second and 60 frames a
// second the wheel moves 12.75 degrees a frame, more than this window's width of 10, so it may
// pass the sector and need another round.
constexpr float kStartSlowingWindow = 5.0f;
constexpr float kStopWindow = 3.0f;
// Must stay above fMinRotateSpeed (9): the slow-down ends at that speed, and Update stops the
// wheel only below this one.
constexpr float kCrawlSpeed = 12.0f;
constexpr float kAwardDelay = 0.5f;
constexpr float kFastestFlash = 0.09f;
constexpr float kFlashSpeedUpStep = 0.065f;
constexpr float kFlashSlowDownStep = 0.035f;

// Signed distance from b to a on the circle, in (-180, 180].
float AngleBetween(float a, float b) {
  // fmod keeps the sign of a - b, so one correction at most is needed: 350 against 10 gives 340
  // and then -20.
  float diff = std::fmod(a - b, 360.0f);
  if (diff > 180.0f) diff -= 360.0f;
  if (diff <= -180.0f) diff += 360.0f;
  return diff;
}

}  // namespace

TurnplateControllor* TurnplateControllor::Instance = nullptr;

void TurnplateControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TurnplateControllor::Init() {
  Instance = this;
  CreateFlashPoints();
  bIsRolling = false;
  try {
    InitTimeRecover();
  } catch (const engine::EngineError& error) {
    // A configuration that does not read leaves the wheel waiting.
    engine::Log("Turnplate: {}", error.what());
  }
  SetBadge(isCanTurnplate);
  const auto bind = [](engine::Ref<engine::UIButton>& ref, std::function<void()> fn) {
    if (engine::UIButton* button = ref.Get()) button->onClick.push_back(std::move(fn));
  };
  bind(goCloseBtn, [this] { CloseBtnOnClick(); });
  bind(goStartTurnplateBt, [this] { StartTurnplateBtOnClick(); });
  bind(goHuaFeiCheckBt, [this] { HuaFeiCheckBtOnClick(); });
  bind(goHistoricCheckBt, [this] { HistoricCheckBtOnClick(); });
  bind(goAddCoinBt, [this] { AddCoinBtOnClick(); });
  UIBoxBase::Init();
}

void TurnplateControllor::Show() {
  UIBoxBase::Show();
  InitTimeRecover();
  SetBadge(isCanTurnplate);
  StartSequence("FlashPoints", FlashPoints());
  if (engine::GameObject* hint = CoinLessHint.Get()) hint->SetActive(false);
}

void TurnplateControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::Turnplate);
}

void TurnplateControllor::Back() {
  // The wheel is not left while it turns: its prize is still to come.
  if (bIsRolling) return;
  CloseBtnOnClick();
}

void TurnplateControllor::CloseBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void TurnplateControllor::OnApplicationPause(bool /*paused*/) {
  InitTimeRecover();
  SetBadge(isCanTurnplate);
}

void TurnplateControllor::SetBadge(bool ready) {
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance)
    menu->SetTurnplateCount(ready ? 1 : 0);
}

void TurnplateControllor::SetStatus(const char* text) {
  if (engine::UILabel* label = CurCoinText.Get()) label->SetText(text);
}

void TurnplateControllor::InitTimeRecover() {
  PlayerData& profile = PlayerData::Instance();
  const engine::LocalDateTime now = engine::Clock::Now();
  // The reset also stamps the present time, so the first spin of a day waits for the interval of
  // use 0, unless one was still ready.
  if (IsNewDay(profile.GetLastTurnplateDate(), now)) {
    profile.SetUseTurnplateTime(0);
    profile.SetLastTurnplateRecoverLT(now.Ticks());
    profile.SetLastTurnplateDate();
  }
  const TurnplateJsonData& config = TurnplateJsonData::Instance();
  // leftUseTime holds the spins already used today, as the comparison with TotalTime shows.
  leftUseTime = profile.GetUseTurnplateTime();
  intervalSecond = config.GetIntervalTime(leftUseTime);
  TotalTime = config.GetTotalTime();
  if (leftUseTime >= TotalTime) {
    isCanTurnplate = false;
    CancelInvoke(kCountdown);
    SetStatus(kExhaustedText);
    return;
  }
  // While turns are left, a ready spin stays ready whatever the clock says; StartTurnplate must
  // therefore clear the flag before it calls this method.
  if (isCanTurnplate) return;
  // Measured from the stored time stamp and not by counting ticks: an interval of 300 with 120
  // elapsed leaves 180.
  const std::int64_t elapsed = WholeSecondsSince(profile.GetLastTurnplateRecoverLT(), now);
  if (elapsed < intervalSecond) {
    leftSecond = static_cast<int>(intervalSecond - elapsed);
    SetBadge(false);
    // A countdown already running is kept and only gets the corrected leftSecond; the delay of 0
    // shows the time at once.
    if (!IsInvoking(kCountdown)) InvokeRepeating(kCountdown, 0.0f, 1.0f, [this] { UpdateTimeRecorver(); });
  } else {
    isCanTurnplate = true;
    SetStatus(kReadyText);
    SetBadge(true);
    CancelInvoke(kCountdown);
  }
}

void TurnplateControllor::UpdateTimeRecorver() {
  // Shows the value before lowering it: from 2 the label goes 2, 1, and the tick at 0 replaces it
  // with the ready text.
  if (engine::UILabel* label = CurCoinText.Get()) label->SetText(SecondsToTimeStr(leftSecond));
  if (leftSecond < 1) {
    CancelInvoke(kCountdown);
    isCanTurnplate = true;
    SetStatus(kReadyText);
    SetBadge(true);
  }
  leftSecond -= 1;
}

void TurnplateControllor::StartTurnplateBtOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  StartTurnplate();
}

void TurnplateControllor::StartTurnplate() {
  if (bIsRolling) return;
  if (!isCanTurnplate) {
    ShowHint();
    return;
  }
  PlayerData& profile = PlayerData::Instance();
  SetBadge(false);
  isCanTurnplate = false;
  // Count, stamp and flag are set before InitTimeRecover, which reads them to start the wait for
  // the next spin or to report the day as used up.
  leftUseTime += 1;
  profile.SetUseTurnplateTime(leftUseTime);
  profile.SetLastTurnplateRecoverLT(engine::Clock::Now().Ticks());
  InitTimeRecover();
  bCompleteGetProbability = false;
  GetProbability();
  profile.ReduceItemNum(ItemType::Score, turnPrice);
  bIsRolling = true;
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  SetButtonsEnabled(false);

  bSlowingDown = false;
  flashSpeedUp = true;
  turning_ = true;
  awarded_ = false;
  spinTime_ = 0.0f;
  fRotateSpeed = fMinRotateSpeed;
  engine::Tween::StopByName(kSpeedTween);
  // InQuad starts gently: halfway through the 3 seconds the speed is 9 + 756 * 0.25 = 198. Update
  // waits the same fWaitTime before it may slow down.
  engine::Tween::Value(this, fMinRotateSpeed, fMaxRotateSpeed, fWaitTime,
                       [this](float v) { fRotateSpeed = v; })
      .SetEase(engine::Ease::InQuad)
      .SetName(kSpeedTween);
}

void TurnplateControllor::GetProbability() {
  const std::vector<int>& weights = TurnplateJsonData::Instance().GetProbability(false);
  // Slots beyond the configured weights stay 0 and so have no chance in the draw.
  AwardIdRandom.fill(0);
  for (size_t k = 0; k < weights.size() && k < AwardIdRandom.size(); ++k) AwardIdRandom[k] = weights[k];
  const WeightedDraw draw = DrawByWeight(std::vector<int>(AwardIdRandom.begin(), AwardIdRandom.end()));
  for (size_t k = 0; k < AwardIdRandomSum.size(); ++k) AwardIdRandomSum[k] = draw.runningSums[k];
  temp_id = draw.ticket;
  if (draw.index < 0) {
    // No sector has a chance: the wheel stops on the first one.
    engine::Log("TurnplateJsonData: no sector has a positive weight; the wheel stops on sector 0");
    AwardId = 0;
  } else {
    AwardId = draw.index;
  }
  bCompleteGetProbability = true;
}

void TurnplateControllor::Update() {
  if (!turning_) return;
  const float dt = engine::World::Instance().DeltaTime();
  spinTime_ += dt;
  SetWheelAngle(wheelAngle_ + fRotateSpeed * dt);
  const float target = static_cast<float>(AwardId) * perAwardAngle;
  const float off = std::fabs(AngleBetween(wheelAngle_, target));
  if (bCompleteGetProbability && spinTime_ >= fWaitTime && !bSlowingDown && off <= kStartSlowingWindow) {
    flashSpeedUp = false;
    bSlowingDown = true;
    engine::Tween::StopByName(kSpeedTween);
    // With the default values this covers about (765 + 9) / 2 * 1.81 = 700 degrees, some 20 short
    // of two rounds; the wheel crawls the rest at 9 degrees a second until the branch below stops
    // it.
    engine::Tween::Value(this, fRotateSpeed, fMinRotateSpeed, SlowDownTime,
                         [this](float v) { fRotateSpeed = v; })
        .SetEase(engine::Ease::Linear)
        .SetName(kSpeedTween);
  } else if (bSlowingDown && fRotateSpeed < kCrawlSpeed && off <= kStopWindow) {
    // Cleared first, so that the next frame cannot start a second FinishSpin.
    turning_ = false;
    StartSequence("FinishSpin", FinishSpin());
  }
}

engine::Sequence TurnplateControllor::FinishSpin() {
  const float from = wheelAngle_;
  // Goes the short way round: from 359 to sector 0 the difference is -1 and the goal 360, which
  // SetWheelAngle wraps to 0. A goal of 0 would turn the wheel back through 359 degrees.
  const float to = from - AngleBetween(from, static_cast<float>(AwardId) * perAwardAngle);
  engine::Tween::StopByName(kSpeedTween);
  engine::Tween::Value(this, from, to, fRotateSpeed, [this](float v) {
    SetWheelAngle(v);
  }).SetName(kSpeedTween);
  co_await engine::WaitForSeconds(kAwardDelay);
  // The prize is paid once even if the wheel's angle tween is still settling.
  engine::Tween::StopByName(kSpeedTween);
  SetWheelAngle(static_cast<float>(AwardId) * perAwardAngle);
  if (!awarded_) {
    awarded_ = true;
    DealWithAwardData(AwardId);
  }
  bIsRolling = false;
}

void TurnplateControllor::SetWheelAngle(float angle) {
  // fmod can return a negative angle: -30 becomes 330. The angle is kept even without a circle
  // object, so a spin still runs to its end.
  angle = std::fmod(angle, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  wheelAngle_ = angle;
  if (engine::GameObject* circle = tranTurnplateCircle.Get()) {
    circle->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
  }
}

void TurnplateControllor::DealWithAwardData(int s) {
  // Pays before the dialog opens, so the prize does not depend on the player closing it.
  TurnplateData::Instance().AddAward(s);
  if (TurnplateAwardControllor* dialog = TurnplateAwardControllor::Instance) {
    dialog->InitData(s, [this] { CompleteShowAwardCall(); });
  }
  ShowModuleInScene(UISceneModuleType::TurnplateAward);
}

void TurnplateControllor::CompleteShowAwardCall() {
  AudioManger::Instance()->PlaySound(SoundName::CashMachine);
  SetButtonsEnabled(true);
  // AwardId still names the paid sector, because the start button was disabled until now.
  if (TurnplateData::Instance().IsHuaFei(AwardId) && PlayerData::Instance().GetPhoneNumber().empty()) {
    ShowModuleInScene(UISceneModuleType::PhoneNumberInput);
  }
}

void TurnplateControllor::SetButtonsEnabled(bool enabled) {
  for (engine::Ref<engine::UIButton>* ref :
       {&goCloseBtn, &goStartTurnplateBt, &goHuaFeiCheckBt, &goHistoricCheckBt}) {
    if (engine::UIButton* button = ref->Get()) button->SetIsEnabled(enabled);
  }
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(enabled);
}

void TurnplateControllor::SetTurnTimes() {
  // Whole division: at the price of 20000 a stock of 39999 gives 1 and 19999 gives 0.
  const int spins = PlayerData::Instance().GetItemNum(ItemType::Score) / turnPrice;
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance)
    menu->SetTurnplateCount(spins >= 1 ? 1 : 0);
}

void TurnplateControllor::AddCoinBtOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  ShowModuleInScene(UISceneModuleType::GiftPackage);
}

void TurnplateControllor::ShowHint() {
  engine::GameObject* hint = CoinLessHint.Get();
  if (!hint) return;
  // A press while the hint is still up restarts it; an old timer left running would hide it too
  // early.
  engine::Tween::StopByName(kHintTween);
  CancelInvoke(kHideHint);
  hint->GetTransform().SetLocalPosition({10.0f, 10.0f, 0.0f});
  hint->SetActive(true);
  engine::Tween::MoveLocal(*hint, engine::Vector3{10.0f, 90.0f, 0.0f} + GlobalConst::ShowPos, 0.3f)
      .SetName(kHintTween);
  engine::Ref<engine::GameObject> shown(hint);
  Invoke(kHideHint, 1.0f, [shown] {
    if (engine::GameObject* object = shown.Get()) object->SetActive(false);
  });
}

void TurnplateControllor::CreateFlashPoints() {
  engine::GameObject* container = tranFlashPointContainer.Get();
  if (!container || !flashPoints_.empty()) return;
  for (int i = 0; i < flashPointCount; ++i) {
    engine::GameObject* light =
        engine::Templates::TryInstantiate("UIScene/FlashPoint", &container->GetTransform());
    if (!light) return;
    light->SetName("FlashPoint" + std::to_string(i));
    if (auto* sprite = light->GetComponent<engine::UISprite>()) {
      sprite->SetSpriteName(i % 2 == 0 ? "turnplate_light_pink" : "turnplate_light_yellow");
    }
    // The default 30 lights stand 12 degrees apart, the first at (182, 5). An even count lets the
    // two colours alternate where the circle closes.
    const float theta =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(flashPointCount);
    light->GetTransform().SetLocalPosition(
        {std::cos(theta) * circleRadius + centerPos.x, std::sin(theta) * circleRadius + centerPos.y, 0.0f});
    flashPoints_.emplace_back(light);
  }
}

engine::Sequence TurnplateControllor::FlashPoints() {
  float interval = ShowFlashPointTime;
  for (;;) {
    if (flashPoints_.size() > 1) {
      // Each light takes its successor's place and the last takes the first's. The places are
      // copied beforehand because the first light has already moved when the last one needs its
      // old place.
      std::vector<engine::Vector3> places;
      for (auto& light : flashPoints_) {
        places.push_back(light.Get() ? light.Get()->GetTransform().LocalPosition() : engine::Vector3{});
      }
      for (size_t i = 0; i < flashPoints_.size(); ++i) {
        if (engine::GameObject* light = flashPoints_[i].Get()) {
          light->GetTransform().SetLocalPosition(places[(i + 1) % places.size()]);
        }
      }
    }
    co_await engine::WaitForSeconds(interval);
    if (!bIsRolling) {
      interval = ShowFlashPointTime;
    } else if (flashSpeedUp) {
      // From 0.6 eight steps lead to 0.08, since the last one starts at 0.145, still above the
      // limit. Slowing down climbs back by 0.035 a step, and the first pass after the spin sets
      // 0.6 again.
      if (interval > kFastestFlash) interval -= kFlashSpeedUpStep;
    } else if (interval < ShowFlashPointTime) {
      interval += kFlashSlowDownStep;
    }
  }
}

}  // namespace game
