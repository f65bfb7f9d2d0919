// The lucky-numbers screen (module LuckyNumbers): one row per reward of
// LuckyNumbersData. An endless run whose distance ends in a lucky digit marks
// its reward reached in the profile; a reached row is claimed once and pays.
// With the host's switch off the screen builds no rows and counts nothing.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"
#include "game/liveops/activity_tables.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class LuckyNumbersItem : public engine::Component {
 public:
  enum class BtnState : int { UnFinishState = 0, ReciveState = 1 };

  engine::Ref<engine::ParticleSystem> uiJiangLiPs;
  engine::Ref<engine::ParticleSystem> uiFangkuangPs;
  engine::Ref<engine::UISprite> iconImage;
  engine::Ref<engine::UILabel> awardCount;
  engine::Ref<engine::UILabel> desc;
  engine::Ref<engine::GameObject> greenBtnImage;
  engine::Ref<engine::UIButton> yellowBtnImage;
  LuckyNumbersType luckyNumbersType = LuckyNumbersType::One;
  BtnState curBtnState = BtnState::UnFinishState;
  int AwardType = 0;
  int AwardCount = 0;

  void Init(int id);
  // The profile flag of the row's lucky number: reached and not yet claimed.
  bool GetBtnState() const;
  // Clears the flag and shows the row as claimed.
  void SetBtnState();
  // The claim: clears the flag first, then pays.
  void OnClick();

 private:
  void ShowFaces(bool claimable);
  bool bound_ = false;
};

class LuckyNumbersController : public UIBoxBase {
 public:
  static LuckyNumbersController* Instance;

  engine::Ref<engine::GameObject> contentTran;
  engine::Ref<engine::UIButton> closeButton;
  float ySpacing = 85.0f;

  void OnDestroy() override;
  void Init() override;
  void Hide() override;
  void Back() override;
  void Close();

  int TipCount() const { return _tipCount; }
  // Forced to 0 while the feature is off; marks the activity list's first row.
  void SetTipCount(int value);

  const std::vector<engine::Ref<LuckyNumbersItem>>& Items() const { return items_; }

 private:
  int _tipCount = 0;
  std::vector<engine::Ref<LuckyNumbersItem>> items_;
};

// Whether the host has switched the lucky numbers on.
bool LuckyNumbersIsOpen();

}  // namespace game
