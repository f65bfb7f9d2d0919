// One offer slot of the exchange screen: title, price, remaining count and
// either the get button or the greyed one. A game-item offer pays at once; a
// real gift takes the phone number first and is then reported.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"
#include "game/platform/exchange_activity_data.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class ExchangeActivityItem : public UIBase {
 public:
  engine::Ref<engine::UILabel> titleText;
  engine::Ref<engine::UILabel> priceText;
  engine::Ref<engine::UILabel> restText;
  engine::Ref<engine::UILabel> grayBtnText;
  engine::Ref<engine::UIButton> GetBtn;
  engine::Ref<engine::UIButton> GrayBtn;
  std::string award;
  ExchangeActivityData::DataStruct data;

  // Whether the activity's server lets the real gift be taken at all: the
  // activity runs and the award's availability is 1 or more.
  static bool ServerOffers(const ExchangeActivityData::DataStruct& offer);
  void SetData(ExchangeActivityData::DataStruct data);
  // The get button: nothing happens without enough eggs. engine::ParseError
  // when the offer's award text is malformed; nothing has changed then.
  void OnClick();
  // The real gift's completion, once the number is stored.
  void InPutCallBack();
};

}  // namespace game
