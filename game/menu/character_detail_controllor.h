// The hero garage: one hero with its three performance values as current and
// next-level bars, its level skill, and the buy or upgrade button paid with
// coins or jewels. In the race scene (from the revive screen) the hero cannot
// be changed: the arrows are greyed and inert.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/audio/sound_name.h"
#include "game/frontend/ui_box_base.h"
#include "game/menu/hero_carousel.h"
#include "game/menu/hero_model_stage.h"
#include "game/menu/hero_price_display.h"
#include "game/menu/page_point.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class CharacterDetailControllor : public UIBoxBase {
 public:
  static CharacterDetailControllor* Instance;

  engine::Ref<engine::UIButton> goBackButton;
  engine::Ref<engine::GameObject> LeftContent;
  engine::Ref<engine::GameObject> RightContent;
  engine::Ref<engine::GameObject> SlideArea;
  engine::Ref<engine::UIButton> goLeftButton;
  engine::Ref<engine::UIButton> goRightButton;
  engine::Ref<engine::UIButton> goZaohuanButton;
  engine::Ref<engine::UIButton> goOneKeyToFullButton;
  engine::Ref<engine::UIButton> goMaxLevelButton;
  HeroPriceDisplay price;
  engine::Ref<engine::UILabel> ZaohuanCountText;
  engine::Ref<engine::UILabel> textTitle;
  engine::Ref<engine::UILabel> textRunSpeedValue;
  engine::Ref<engine::UILabel> textAccelerationValue;
  engine::Ref<engine::UILabel> textShapeTimeValue;
  engine::Ref<engine::UISprite> imageRunSpeedCurLevel;
  engine::Ref<engine::UISprite> imageRunSpeedNextLevel;
  engine::Ref<engine::UISprite> imageAccelerationCurLevel;
  engine::Ref<engine::UISprite> imageAccelerationNextLevel;
  engine::Ref<engine::UISprite> imageShapeTimeCurLevel;
  engine::Ref<engine::UISprite> imageShapeTimeNextLevel;
  engine::Ref<engine::UILabel> textBuff1Name;
  engine::Ref<engine::UILabel> textBuff1Info;
  engine::Ref<engine::UISprite> imageBuff1Icon;
  engine::Ref<engine::UILabel> enableDesc1Text;
  engine::Ref<engine::ParticleSystem> upgradeParticle;
  engine::Ref<engine::ParticleSystem> upgradeBtnParticle;
  PagePoint pagePoint;

  HeroCarousel carousel;
  // The 3D heroes on the stage, on render layer 16, hidden until shown.
  HeroModelStage stage;
  engine::Vector2 downPos;
  engine::Vector2 upPos;
  int iCurModelId = 0;
  int maxLevel = 0;
  int skillLevel = 0;
  int modelType = 0;
  int modelLevel = 0;
  std::string upgradeType;
  int upgradeCount = 0;
  // The sound of the last upgrade (for the screen's listeners and tests).
  SoundName lastUpgradeSound = SoundName::ButtonClick;

  void OnDestroy() override;
  void Init() override;
  void InitData();
  void SetModelIndex(int index);
  void Show() override;
  void Hide() override;
  // The panel goes once its halves are out.
  void HideCallBack();
  void Back() override;
  void BackOnClick();
  void TurnToLeft();
  void TurnToRight();
  void LeftOnClick() { TurnToLeft(); }
  void RightOnClick() { TurnToRight(); }
  void SlideOnDown(engine::Vector2 position) { downPos = position; }
  void SlideOnUp(engine::Vector2 position);
  void SetButtonData();
  void SetModelInfo(int id);
  void SetUpgradeCount();
  void UpgradeModel(int modelId);
  void UpgradeModelEvent();
  void ZaohuanOnClick();

 private:
  int upgradeHandler_ = -1;
};

}  // namespace game
