// The lucky wheel (module Turnplate): eight prize sectors, a number of spins
// per calendar day and a waiting time after each spin with a once-a-second
// countdown. A spin draws the prize by weight at once, speeds the wheel up,
// waits for the drawn sector to come round, slows the wheel onto it and then
// pays the prize and shows it in the prize dialog (TurnplateAwardControllor).
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class TurnplateControllor : public UIBoxBase {
 public:
  static TurnplateControllor* Instance;

  static constexpr const char* kCountdown = "UpdateTimeRecorver";
  static constexpr const char* kReadyText = "Starting !";
  static constexpr const char* kExhaustedText = "No turn today";

  engine::Ref<engine::UIButton> goCloseBtn;
  engine::Ref<engine::UIButton> goStartTurnplateBt;
  engine::Ref<engine::UIButton> goHuaFeiCheckBt;
  engine::Ref<engine::UIButton> goHistoricCheckBt;
  engine::Ref<engine::UIButton> goAddCoinBt;
  engine::Ref<engine::GameObject> tranTurnplateCircle;
  engine::Ref<engine::GameObject> tranFlashPointContainer;
  engine::Ref<engine::GameObject> CoinLessHint;
  engine::Ref<engine::UILabel> CurCoinText;

  float perAwardAngle = 45.0f;
  int turnPrice = 20000;
  std::array<int, 12> AwardIdRandom{};
  std::array<int, 12> AwardIdRandomSum{};
  int AwardId = 0;
  int temp_id = 0;
  bool bIsRolling = false;
  int intervalSecond = 0;
  int TotalTime = 0;
  int leftUseTime = 0;
  bool isCanTurnplate = false;
  int leftSecond = 0;
  float fRotateSpeed = 0.0f;
  float fMinRotateSpeed = 9.0f;
  float fMaxRotateSpeed = 765.0f;
  float fWaitTime = 3.0f;
  float SlowDownTime = 1.81f;
  bool bSlowingDown = false;
  bool bCompleteGetProbability = false;
  int flashPointCount = 30;
  float circleRadius = 182.0f;
  engine::Vector3 centerPos{0.0f, 5.0f, 0.0f};
  float ShowFlashPointTime = 0.6f;
  bool flashSpeedUp = false;
  bool flashDoubleNum = true;

  void OnDestroy() override;
  // Availability is checked again whenever the application comes back or goes away.
  void OnApplicationPause(bool paused) override;
  void Update() override;

  void Init() override;
  void Show() override;
  void Hide() override;
  void Back() override;
  void CloseBtnOnClick();
  void StartTurnplateBtOnClick();
  void StartTurnplate();
  // The badge by the Score stock: shown while it pays for a spin.
  void SetTurnTimes();
  void AddCoinBtOnClick();
  void HuaFeiCheckBtOnClick() {}
  void HistoricCheckBtOnClick() {}

  // The day's reset, then whether a spin is ready or how long to wait.
  void InitTimeRecover();
  // The countdown's once-a-second tick.
  void UpdateTimeRecorver();
  // Draws the prize sector from the weights of the configuration.
  void GetProbability();
  void DealWithAwardData(int s);
  void CompleteShowAwardCall();

  // The wheel's angle about its z axis, degrees in [0, 360).
  float WheelAngle() const { return wheelAngle_; }

 private:
  void SetBadge(bool ready);
  void SetStatus(const char* text);
  void SetButtonsEnabled(bool enabled);
  void ShowHint();
  void CreateFlashPoints();
  void SetWheelAngle(float angle);
  engine::Sequence FlashPoints();
  engine::Sequence FinishSpin();

  std::vector<engine::Ref<engine::GameObject>> flashPoints_;
  float wheelAngle_ = 0.0f;
  float spinTime_ = 0.0f;
  bool turning_ = false;
  bool awarded_ = false;
};

}  // namespace game
