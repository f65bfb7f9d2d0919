// The award dialog (module AwardItemBox): the icon and count of what a trade
// or a smashed egg paid, with a particle effect while shown. Its get button
// closes it and runs the caller's handler; the back key does not close it.
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class ParticleSystem;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

using AwardHander = std::function<void()>;

class AwardItemBoxControllor : public UIBoxBase {
 public:
  using AwardHander = game::AwardHander;
  static inline AwardItemBoxControllor* Instance = nullptr;

  AwardHander AwardEvent;
  engine::Ref<engine::UIButton> goGetButton;
  engine::Ref<engine::UISprite> imageIcon;
  engine::Ref<engine::UILabel> textCount;
  engine::Ref<engine::ParticleSystem> particle;

  void Init() override;
  void OnDestroy() override;
  // The reward's icon and "X<count>"; the caller then opens the module.
  void InitData(int AwardID, int AwardCount, AwardHander callBack);
  void Show() override;
  void Hide() override;
  void GetButtonOnClick();
  void Back() override {}
};

}  // namespace game
