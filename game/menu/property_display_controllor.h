// The currency bar on top of the menus: strength with its regeneration
// countdown, coins and jewels. It owns the regeneration clock: the profile
// keeps the moment of the last regeneration step in ticks of the local clock,
// so time spent with the game closed is credited when the bar is created or
// the game resumes, and a clock moved backwards gives nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class PropertyDisplayControllor : public UIBoxBase {
 public:
  static PropertyDisplayControllor* Instance;

  engine::Ref<engine::UILabel> StrengthCountText;
  engine::Ref<engine::UILabel> StrengthRecoverCountTimeText;
  engine::Ref<engine::UILabel> CoinCountText;
  engine::Ref<engine::UILabel> JewelCountText;
  engine::Ref<engine::UIButton> goAddStrengthButton;
  engine::Ref<engine::UIButton> goAddCoinButton;
  engine::Ref<engine::UIButton> goAddJewelButton;
  engine::Ref<engine::UIButton> goPlayerLevelButton;

  int strengthCount = 0;
  int coinCount = 0;
  int jewelCount = 0;
  int recoverTime = 300;
  int addStrengthEachTime = 1;
  int strengthRecoverLimit = 10;
  int countDownTime = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void Init() override;
  void InitData();
  void Show() override;
  void Hide() override;
  void ChangeLayer();
  static void ChangeLayer(engine::GameObject& node, int layer);
  void ChangeStrength(int n);
  void ChangeCoin(int n);
  void ChangeJewel(int n);
  void UpdataStrengthRecoverTime(const std::string& text);
  void AddStrengthOnClick();
  void AddCoinOnClick();
  void AddJewelOnClick();
  void ShowPlayerLevelOnClick();
  void InitStrengthRecover();
  void CheckStrength(int n);
  void StrengthRecoverCountDown();
  bool CountDownRunning() const;

  static std::string SecondsToTimeStr(int sec);
  static int64_t SystemTicksToSecond(int64_t ticks) { return ticks / kTicksPerSecond; }
  static int64_t SystemSecondToTicks(int64_t seconds) { return seconds * kTicksPerSecond; }
  static constexpr int64_t kTicksPerSecond = 10'000'000;

 private:
  void StartCountDown();
  void StopCountDown();
  void CountTo(engine::UILabel* label, int to, const char* tweenId);
  void RefreshUpgradeBadges();
  int strengthHandler_ = -1;
  int coinHandler_ = -1;
  int jewelHandler_ = -1;
};

}  // namespace game
