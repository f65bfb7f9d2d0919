// The clearance red paper (module ClearanceRedPaper): five red envelopes,
// each unlocked by getting past its target campaign level and collected once.
// The envelopes' states live in the profile. With the host's switch off the
// screen creates no rows and counts nothing.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIButton;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine

namespace game {

class ClearanceRedPaperItem : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> uiFangkuangPs;
  engine::Ref<engine::ParticleSystem> uiHongbaoPs;
  engine::Ref<engine::ParticleSystem> uiJinagliPs;
  engine::Ref<engine::ParticleSystem> uiDianjiPs;
  engine::Ref<engine::UIButton> getBtnTran;
  engine::Ref<engine::GameObject> beforeGetTran;
  engine::Ref<engine::UISprite> beforeGetSpite;
  engine::Ref<engine::UILabel> targetLevelText;
  std::vector<engine::Ref<engine::UISprite>> awardTypeSprit;
  std::vector<engine::Ref<engine::UILabel>> awardCountText;
  std::vector<int> awardTypeIds;
  std::vector<int> awardCount;
  int targetLevelId = 0;
  int index = 0;

  void Init(int id);
  void SetBtnState();
  // Collects the envelope: pays every reward of the row once.
  void OnClick();

 private:
  void ShowState(const char* sprite);
  engine::Sequence CollectEffect();
  bool bound_ = false;
};

class ClearanceRedPaper : public UIBoxBase {
 public:
  static ClearanceRedPaper* Instance;
  static constexpr int itemCount = 5;

  engine::Ref<engine::GameObject> ItemContainer;
  engine::Ref<engine::UIScrollView> scroll;
  engine::Ref<engine::UIButton> closeButton;
  float ItemLength = 110.0f;
  float posY = 0.0f;
  engine::Ref<engine::GameObject> itemTran;
  engine::Ref<ClearanceRedPaperItem> itemScript;

  void OnDestroy() override;
  void Init() override;
  void Hide() override;
  void Back() override;
  void Close();
  // The first record of the envelopes' target levels, made once.
  void InitData();

  int TipCount() const { return _tipCount; }
  // Forced to 0 while the switch is off; marks the activity list's fourth row.
  void SetTipCount(int value);

  const std::vector<engine::Ref<ClearanceRedPaperItem>>& Items() const { return items_; }

 private:
  int _tipCount = 0;
  std::vector<engine::Ref<ClearanceRedPaperItem>> items_;
};

bool ClearanceRedPaperIsOpen();

}  // namespace game
