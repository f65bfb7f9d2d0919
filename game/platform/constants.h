// The two counters that the rewarded videos credit, kept in the engine's
// settings store ("Cash", "Coins"), apart from the profile's currencies; no
// screen shows them.
#pragma once

#include <string_view>

namespace game {

class Constants {
 public:
  static constexpr std::string_view kCashKey = "Cash";
  static constexpr std::string_view kCoinsKey = "Coins";
  static constexpr int kStartingCash = 100;
  static constexpr int kStartingCoins = 100;

  static int Cash();
  // A value below 0 is stored as 0.
  static void SetCash(int value);
  static int Coins();
  static void SetCoins(int value);
};

}  // namespace game
