// The screen the player sees while driving (module GamePlayerUI): the box
// itself, the tip that an opponent is close behind and the three stock-item
// buttons whose sweep a revive restarts.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"
#include "game/raceflow/ui_item_data.h"

namespace game {

class GamePlayerUIControllor : public UIBoxBase {
 public:
  struct OpponentTip {
    int carId = 0;
    float xPercent = 0.0f;
    float distance = 0.0f;
  };

  // The race scene's display while it exists.
  static GamePlayerUIControllor* Instance;

  void Awake() override;
  void OnDestroy() override;

  void Init() override;
  void Hide() override;
  // The back key opens the pause screen.
  void Back() override;

  // The opponent-behind tip, shown and hidden by the car manager every step.
  engine::Ref<engine::GameObject> opponentTipsGO;
  engine::Ref<UIItemData> SpeedUpItemData;
  engine::Ref<UIItemData> FlyBombItemData;
  engine::Ref<UIItemData> ShieldItemData;

  void ShowOpponentTips(int carId, float xPercent, float distance);
  void HideOpponentTips();

  // The cuttlefish's full-screen ink overlay.
  engine::Ref<engine::GameObject> inkSprite;
  // The lock shown over the prop button.
  engine::Ref<engine::GameObject> lockGO;
  // The prop button is locked.
  bool isPropLock = false;
  // The sprite of the prop in the slot; empty while the slot is empty.
  std::string propIconName;

  // The prop slot display: the icon of the held prop, none for an empty name.
  void SetPropIcon(std::string_view iconName);
  void SetPropLock(bool lockFlag);

  // The tip last shown.
  OpponentTip lastTip;
};

}  // namespace game
