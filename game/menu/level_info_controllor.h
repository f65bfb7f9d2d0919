// The level-info dialog: the level's three missions with their state, its
// possible drops, and the hero carousel to choose the car. A hero not owned
// can be bought on the spot; the start button spends one strength point and
// loads the race through the loading page.
#pragma once

#include <string>

#include "engine/core/ref.h"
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
}  // namespace engine

namespace game {

class LevelInfoControllor : public UIBoxBase {
 public:
  static LevelInfoControllor* Instance;

  engine::Ref<engine::GameObject> TaskContainer;
  engine::Ref<engine::GameObject> DropContainer;
  engine::Ref<engine::GameObject> IconImageTran;
  engine::Ref<engine::UILabel> LevelText;
  engine::Ref<engine::UIButton> goBackButton;
  engine::Ref<engine::UIButton> goStartButton;
  engine::Ref<engine::UIButton> goZaohuanButton;
  engine::Ref<engine::UIButton> goLeftButton;
  engine::Ref<engine::UIButton> goRightButton;
  engine::Ref<engine::GameObject> LeftContent;
  engine::Ref<engine::GameObject> RightContent;
  engine::Ref<engine::UILabel> NameText;
  engine::Ref<engine::UILabel> ZaohuanCountText;
  engine::Ref<engine::GameObject> EventMask;
  engine::Ref<engine::ParticleSystem> OnClickParticle;
  HeroPriceDisplay price;
  PagePoint pagePoint;

  HeroCarousel carousel;
  // The 3D heroes on the stage, on render layer 16, hidden until shown.
  HeroModelStage stage;
  engine::Vector2 downPos;
  engine::Vector2 upPos;
  int modelLevel = 0;
  int modelType = 0;
  std::string upgradeType;
  int upgradeCount = 0;
  int levelId = 1;

  void OnDestroy() override;
  void Init() override;
  // The heroes of the carousel.
  void InitData();
  // The level shown.
  void InitData(int level);
  void SetModelIndex(int index) { carousel.modelIndex = index; }
  void Show() override;
  void Hide() override;
  void Back() override;
  void BackOnClick();
  void StartOnClick();
  void ZaohuanOnClick();
  void ZaohuanEvent();
  void LeftOnClick();
  void RightOnClick();
  void SlideOnDown(engine::Vector2 position) { downPos = position; }
  void SlideOnUp(engine::Vector2 position);
  // The robot's showcase now and once more after 4 to 7 s.
  void ShowModelAnim();
  void UpgradeModel(int modelId);
  void SetButtonData();
  void SetUpgradeCount();
  void LoadScene();

 private:
  int upgradeHandler_ = -1;
};

}  // namespace game
