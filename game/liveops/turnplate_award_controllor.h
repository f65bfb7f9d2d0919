// The lucky wheel's prize dialog (module TurnplateAward): the prize's icon and
// amount (no amount for phone credit); taking it calls the wheel back.
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class TurnplateAwardControllor : public UIBoxBase {
 public:
  static TurnplateAwardControllor* Instance;

  engine::Ref<engine::UIButton> goGetButton;
  engine::Ref<engine::UISprite> imageIcon;
  engine::Ref<engine::UILabel> textCount;
  engine::Ref<engine::ParticleSystem> particle;
  std::function<void()> TurnplateAwardEvent;

  void OnDestroy() override;
  void Init() override;
  void InitData(int AwardID, std::function<void()> callBack);
  void Show() override;
  void Hide() override;
  void Back() override {}
  void GetButtonOnClick();
};

}  // namespace game
