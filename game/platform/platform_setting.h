// PlatformSetting: the host application's switches of the live-operation
// features, read by the screens that the host can switch on and off.
#pragma once

#include "engine/core/component.h"

namespace game {

class PlatformSetting : public engine::Component {
 public:
  static inline PlatformSetting* Instance = nullptr;

  bool isOpenActivity = false;
  bool isOpenExchangeActivity = false;
  bool isOpenSmashEgg = false;
  bool isOpenLuckyNumbersActivity = false;
  bool isOpenClearanceRedPaper = false;
  bool isOpenGamePlayingActivity = false;
};

}  // namespace game
