/*
 * Reads and writes both reward counters straight through the settings store, so nothing is cached
 * here and an unset counter reads as 100.
 */
#include "game/platform/constants.h"

#include <algorithm>

#include "engine/core/settings.h"

namespace game {

int Constants::Cash() {
  return engine::Settings::Instance().GetInt(kCashKey, kStartingCash);
}

void Constants::SetCash(int value) {
  engine::Settings::Instance().SetInt(kCashKey, std::max(value, 0));
}

int Constants::Coins() {
  return engine::Settings::Instance().GetInt(kCoinsKey, kStartingCoins);
}

void Constants::SetCoins(int value) {
  engine::Settings::Instance().SetInt(kCoinsKey, value);
}

}  // namespace game
