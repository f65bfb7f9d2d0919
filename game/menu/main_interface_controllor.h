// The main menu, the home screen of the menu scene: one hero at a time in a
// carousel with its name, level and description, a page indicator, the
// upgrade or buy button with its price, the campaign and endless-mode entries
// and the buttons of every other menu feature, with their count badges.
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

// The endless mode opens from this challenge level on.
inline constexpr int kUnlockWujinLevel = 8;

class MainInterfaceControllor : public UIBoxBase {
 public:
  static MainInterfaceControllor* Instance;

  // The menu's buttons, by their names under the panel's "Buttons".
  static constexpr const char* kButtonsPath = "Buttons";

  engine::Ref<engine::UIButton> goZaohuanButton;
  engine::Ref<engine::UIButton> goMaxLevelButton;
  engine::Ref<engine::GameObject> goWinnerDisplay;
  engine::Ref<engine::GameObject> goActivityButton;
  // The activity button's marker: something waits to be collected in an activity.
  engine::Ref<engine::GameObject> ActivityTips;
  HeroPriceDisplay price;
  engine::Ref<engine::UILabel> AchievementCountText;
  engine::Ref<engine::UILabel> TaskCountText;
  engine::Ref<engine::UILabel> ConvertCountText;
  engine::Ref<engine::UILabel> TurnplateCountText;
  engine::Ref<engine::UILabel> UpgradeCountText;
  engine::Ref<engine::UILabel> exchangeActivityCountText;
  engine::Ref<engine::UILabel> smashEggCountText;
  engine::Ref<engine::UILabel> NameText;
  engine::Ref<engine::UILabel> DescText;
  PagePoint pagePoint;
  engine::Ref<engine::ParticleSystem> ChangePlayerParticle;
  engine::Ref<engine::ParticleSystem> classGameBtnParticle;
  engine::Ref<engine::ParticleSystem> levelGameBtnParticle;
  engine::Ref<engine::ParticleSystem> upgradeBtnParticle;

  HeroCarousel carousel;
  // The 3D heroes on the stage, on render layer 15.
  HeroModelStage stage;
  engine::Vector2 downPos;
  engine::Vector2 upPos;
  int modelLevel = 0;
  int modelType = 0;
  int maxLevel = 0;
  std::string upgradeType;
  int upgradeCount = 0;

  void OnEnable() override;
  void OnDestroy() override;
  void Init() override;
  void InitData();
  void Show() override;
  void Hide() override;
  void Back() override;
  void SetButtonData();
  void SetModelIndex(int index);
  void UpgradeModel(int modelId);
  void UpgradeModelEvent();
  void TurnToLeft();
  void TurnToRight();
  void LeftOnClick() { TurnToLeft(); }
  void RightOnClick() { TurnToRight(); }
  void SlideOnDown(engine::Vector2 position) { downPos = position; }
  void SlideOnUp(engine::Vector2 position);
  // The shown hero's next showcase animation.
  void PlayModelAnim();
  void SetUpgradeCount();
  // Hides the finger hint over the campaign button.
  void HideFingerGuide();
  // The tutorial's steps of the main menu, when one is due (the first that is).
  void ShowGuide();
  // The upgrade step with its bubble, and the hero-change step with the mask
  // under the heroes; both hide the finger hint.
  void ShowUpgradeGuide();
  void ShowLeftRoleGuide();
  void SetAchievementCount(int count) { SetBadge(AchievementCountText.Get(), count, std::to_string(count)); }
  void SetTaskCount(int count) { SetBadge(TaskCountText.Get(), count, std::to_string(count)); }
  void SetConvertCount(int count) { SetBadge(ConvertCountText.Get(), count, std::to_string(count)); }
  void SetTurnplateCount(int count);
  void SetExchangeActivityCount(int count) {
    SetBadge(exchangeActivityCountText.Get(), count, std::to_string(count));
  }
  void SetSmashEggCount(int count) { SetBadge(smashEggCountText.Get(), count, std::to_string(count)); }

  void ZaohuanOnClick();
  void MaxLevelOnClick();
  void LevelGameOnClick();
  void ClassicGameOnClick();
  void ValkorFamilyOnClick();
  // The feature buttons that only open their module.
  void OpenModuleOnClick(UISceneModuleType module);

 private:
  void TurnTo(int step);
  void StartIdleAnimation();
  void ShakeActivityButton();
  int upgradeHandler_ = -1;
};

}  // namespace game
