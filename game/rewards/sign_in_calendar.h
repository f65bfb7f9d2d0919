// The seven-day sign-in: the day check of a menu load and the pay-out of one
// sign-in. Consecutive days run 1 to 7 and start over; a gap of two days or
// more starts over at day 1. Days are counted in 24-hour steps from the last
// sign-in, not by calendar date.
#pragma once

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/data/item_type.h"

namespace game {

// One reward of a sign-in day, resolved against the heroes the player owns.
struct SignInReward {
  // A hero granted instead of an item (0: an item).
  int modelId = 0;
  ItemType itemType = ItemType::Coin;
  int amount = 0;
  std::string icon;
  // "+amount", "+1" for a hero.
  std::string countText;
  // "name" + "x" + amount, for the reward dialog's line.
  std::string hint;
};

class SignInCalendar {
 public:
  static constexpr int kDays = 7;

  // The day check at now from the profile's "SignInTimes" and "LastSignInDate".
  // A clock that reads earlier than the last sign-in counts as the same day:
  // signed in, nothing paid, the streak kept.
  explicit SignInCalendar(const engine::LocalDateTime& now);

  engine::LocalDateTime nowTime;
  // Whether today's sign-in is taken.
  bool IsSignIn = false;
  // The day number of the last sign-in that still counts (0: none).
  int SignInCount = 0;
  // Days since the last sign-in, with fractions.
  double DeltaDay = 0.0;

  // What the last sign-in paid and the text that lists it (for the reward dialog).
  std::vector<SignInReward> paidRewards;
  std::string rewardHint;

  // The days the two rows show: today's (the one already taken when signed in) and tomorrow's.
  int TodayIndex() const;
  int TomorrowIndex() const;

  // Signs in: pays the day's rewards, stores the day and nowTime, and returns
  // the day paid; 0, doing nothing, when today's sign-in is already taken.
  int SignIn();

  // The rewards of day index as they would be paid now.
  static std::vector<SignInReward> RewardsOf(int index);
  // Pays them and returns the dialog's text: "Congratulations：" and the hints joined by "、".
  static std::string PayRewards(const std::vector<SignInReward>& rewards);
};

}  // namespace game
