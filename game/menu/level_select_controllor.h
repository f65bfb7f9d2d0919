// The campaign map: one button per level on a horizontally scrolling map.
// Levels before the current challenge level are completed and show their
// stars, the current one is highlighted, later ones are locked. Pressing an
// open level opens its level info.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine

namespace game {

class LevelSelectItem : public engine::Component {
 public:
  engine::Ref<engine::UIButton> goLevelButton;
  engine::Ref<engine::UISprite> IconHeadImage;
  engine::Ref<engine::UISprite> IconHeadGrayImage;
  engine::Ref<engine::UISprite> IconImage;
  engine::Ref<engine::GameObject> LevelPS;
  engine::Ref<engine::GameObject> StarContainer;
  engine::Ref<engine::GameObject> YellowStarTran;
  engine::Ref<engine::UILabel> LevelText;
  int levelId = 0;
  bool lockFlag = false;

  void SetLevelText(int level);
  void SetButtonEnable(bool enable);
  void SetLockFlag(bool locked) { lockFlag = locked; }
  void SetIconImage(const std::string& sprite);
  void SetIconHeadImage(const std::string& sprite);
  void SetIconHeadGrayImage(const std::string& sprite);
  void ShowLevelPS();
  void ShowStar(bool show);
  void SetStarCount(int count);
  void LevelOnClick();
};

class LevelSelectControllor : public UIBoxBase {
 public:
  static LevelSelectControllor* Instance;

  bool bMainInterfaceEnter = false;
  engine::Ref<engine::UIButton> goBackButton;
  engine::Ref<engine::UIButton> goNewPlayerGiftButton;
  engine::Ref<engine::UIButton> goThreeStarBtn;
  engine::Ref<engine::UIButton> goFourStarBtn;
  engine::Ref<engine::UIButton> goFiveStarBtn;
  engine::Ref<engine::UIScrollView> scrollArea;
  engine::Ref<engine::GameObject> ItemContainer;
  engine::Ref<engine::GameObject> LevelItemContainer;
  engine::Ref<engine::GameObject> RoadItemContainer;
  engine::Ref<engine::GameObject> DianJiPS;
  int CurChallengeLevel = 1;
  engine::Ref<engine::GameObject> itemTran;

  static constexpr float kVisibleLength = 800.0f;
  static constexpr float kContentLength = 7900.0f;

  void OnDestroy() override;
  void Init() override;
  void InitData();
  void Show() override;
  void Hide() override;
  void Back() override;
  void BackOnClick();
  // Scrolls the map so that the item's level (or the current level) is in view.
  void SetCenterPosition(engine::UIButton* item);
  void PlayDianJiPS(engine::Vector3 position);
  void DelayShowLevelInfo();

  // The level buttons' positions read from "Data/LevelItemJsonData"; throws
  // engine::ParseError for a malformed file.
  static std::vector<engine::Vector3> ReadLevelPositions(const std::string& json);
};

}  // namespace game
