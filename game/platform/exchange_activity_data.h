// The exchange activity's state as the race reads it: whether the activity
// runs and how likely a colour egg is to lie on the road. The activity's
// server status is never fetched, so the activity is off and eggs never show.
#pragma once

#include <vector>

#include "engine/core/log.h"

namespace game {

class ExchangeActivityData {
 public:
  static ExchangeActivityData& Instance() {
    static ExchangeActivityData instance;
    return instance;
  }

  bool bActivityEnabled = false;
  int iUserState = 0;
  // Per-award availability from the server, in hundredths.
  std::vector<int> iArrServerProbability;

  bool GetActivityEnable() const { return bActivityEnabled && iUserState == -1; }
  // The refresh from the activity's server, which is not fetched: it only logs.
  void InitFromServer() const { engine::Log("Disable InitFromServer"); }
  // The chance of a colour egg, from 0 to 1.
  float GetProbability() const {
    return iArrServerProbability.size() >= 2 ? iArrServerProbability[1] / 100.0f : 0.0f;
  }
};

}  // namespace game
