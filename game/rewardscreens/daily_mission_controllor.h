// The daily-mission screen of the menu (module DailyMission): three rows, one
// per slot of today's missions, each with its progress and its claim button.
// Creating the screen (every menu load) runs the checker's day check.
#pragma once

#include <vector>

#include <string>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/frontend/ui_box_base.h"
#include "game/rewards/daily_mission_check_manager.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

namespace game {

class DailyMissionItem : public engine::Component {
 public:
  enum class State : int { Lock = 0, Unfinished = 1, CanGet = 2, HasGot = 3 };

  engine::Ref<engine::UISprite> rewardTypeImage;
  engine::Ref<engine::UISprite> countTypeImage;
  engine::Ref<engine::UILabel> descText;
  engine::Ref<engine::UILabel> rewardCount;
  engine::Ref<engine::UILabel> countText;
  engine::Ref<engine::UIProgressBar> progressBar;
  engine::Ref<engine::UIButton> getBtnGo;
  engine::Ref<engine::UIButton> beforeGetBtnGo;
  engine::Ref<engine::GameObject> afterGetBtnGo;
  engine::Ref<engine::ParticleSystem> RewardCoinParticle;
  engine::Ref<engine::ParticleSystem> RewardJewelParticle;
  engine::Ref<engine::ParticleSystem> OnClickParticle;

  // How the row slides out and back when its slot moves on to the next mission.
  static constexpr float kSlideX = 500.0f;
  static constexpr float kSlideOutTime = 0.25f;
  static constexpr float kSlideBackDelay = 0.26f;
  static constexpr float kSlideBackTime = 0.2f;

  int missionId = 0;
  State getState = State::Unfinished;

  // Connects the buttons (once, when the screen is created).
  void Bind();
  // Shows one mission of the checker's list.
  void SetData(int id);
  void GetOnClick();
  // The greyed claim button: changes nothing.
  void GreyGetOnClick() {}

 private:
  void SlideToNextMission();
  // The coin or jewel effect, once the frame of the claim has been drawn.
  engine::Sequence ShowRewardEffect(bool coins);
};

class DailyMissionControllor : public UIBoxBase {
 public:
  static DailyMissionControllor* Instance;

  engine::Ref<DailyMissionItem> item1;
  engine::Ref<DailyMissionItem> item2;
  engine::Ref<DailyMissionItem> item3;
  engine::Ref<engine::UIButton> goCloseButton;
  std::vector<int> curMissionIds;

  void Awake() override;
  void OnDestroy() override;

  void Init() override;
  // The day check.
  void InitData();
  // Redraws the three rows and passes the claimable count to the main menu's badge.
  void SetData();
  void SetTipsCount();
  void Show() override;
  void Hide() override;
  void Back() override;
  void CloseBtnOnClick();
};

// A reward dialog of the daily tasks (module DailyMissionReward): the reward's
// icon and count, and a button that confirms it. The task screen pays its
// rewards itself and does not open it.
class DailyMissionRewardControllor : public UIBoxBase {
 public:
  static DailyMissionRewardControllor* Instance;

  engine::Ref<engine::UISprite> imageIcon;
  engine::Ref<engine::UILabel> textCount;
  engine::Ref<engine::UIButton> goGetButton;

  void Awake() override;
  void OnDestroy() override;

  void Init() override;
  void InitData(const std::string& iconName, int rewardCount);
  void Hide() override;
  // The back key leaves the dialog open.
  void Back() override {}
  void GetButtonOnClick();
};

}  // namespace game
