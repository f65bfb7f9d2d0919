// A coin on the road. The player's car takes its coins (times the race's coin
// multiplier) and sees one icon fly to the coin bar; an opponent that drives
// through it only takes it away.
#pragma once

#include "game/props/props_base.h"

namespace game {

class CoinProp : public PropsBase {
 public:
  enum class CoinType { Big = 0, Small = 1 };

  // The effect played on the car that takes a coin, this far ahead of it.
  static constexpr char kTakeEffect[] = "FX_jinbi01_hg";
  static constexpr float kTakeEffectAhead = 3.5f;

  CoinType coinType = CoinType::Small;

  void GetItem(PropControl& propCon) override;
};

}  // namespace game
