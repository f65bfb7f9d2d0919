// The two read-only phone-credit dialogs: the credit held with the number it
// is paid to (module HuaFeiDisplay) and the credit earned in total (module
// HistoricHuaFeiDisplay). Amounts show as the shortest decimal text of the
// float followed by "usd" (5usd, 2.5usd).
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

// "5usd" for 5, "2.5usd" for 2.5.
std::string HuaFeiAmountText(float amount);

class HuaFeiManager : public UIBoxBase {
 public:
  engine::Ref<engine::UIButton> goCloseBt;
  engine::Ref<engine::GameObject> HuaFeiHint;
  engine::Ref<engine::GameObject> NoHuaFeiHint;
  engine::Ref<engine::UILabel> PhoneNumberText;
  engine::Ref<engine::UILabel> HuaFeiAmountText;

  void Init() override;
  // With no credit the no-credit block shows and the texts keep what they had.
  void Show() override;
  void Back() override;
  void CloseBtnOnClick();
  void Hide() override;
};

class HistoricRecordManager : public UIBoxBase {
 public:
  engine::Ref<engine::UIButton> goCloseBt;
  engine::Ref<engine::UILabel> HuaFeiAmountText;

  void Init() override;
  void Show() override;
  void Back() override;
  void CloseBtnOnClick();
  void Hide() override;
};

}  // namespace game
