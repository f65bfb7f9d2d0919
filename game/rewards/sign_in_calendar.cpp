/*
 * Works out where the player stands in the sign-in streak and pays the day's rewards. The
 * constructor reads the profile once and settles SignInCount, DeltaDay and IsSignIn for the given
 * time, which the other methods rely on. SignIn then advances the count, lists the rewards, pays
 * them and stores the new count and date.
 */
#include "game/rewards/sign_in_calendar.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/id_tool.h"
#include "game/data/model_data.h"
#include "game/data/reward_data.h"
#include "game/data/sign_in_data.h"
#include "game/profile/player_data.h"

namespace game {

SignInCalendar::SignInCalendar(const engine::LocalDateTime& now) : nowTime(now) {
  PlayerData& profile = PlayerData::Instance();
  SignInCount = profile.GetSignInTimes();
  const std::string last = profile.GetLastSignInDate();
  const auto lastTime = engine::LocalDateTime::Parse(last);
  // A day number outside the week could only pay rows the table lacks.
  if (last.empty() || SignInCount <= 0 || SignInCount > kDays || !lastTime) {
    if (!last.empty() && !lastTime) engine::Log("Sign-in: \"{}\" is no date; the streak starts again", last);
    IsSignIn = false;
    SignInCount = 0;
    return;
  }
  // Elapsed time decides, not the calendar: 23:00 to 01:00 is about 0.08 days and still counts as
  // signed in. A clock set back gives a negative value and lands there too.
  DeltaDay = static_cast<double>(now.SecondsSinceEpoch() - lastTime->SecondsSinceEpoch()) / 86400.0;
  if (DeltaDay < 1.0) {
    IsSignIn = true;
  } else if (DeltaDay < 2.0) {
    IsSignIn = false;
    // A completed round starts over, so the next sign-in is day 1.
    if (SignInCount == kDays) SignInCount = 0;
  } else {
    IsSignIn = false;
    SignInCount = 0;
  }
}

int SignInCalendar::TodayIndex() const {
  // Rewards taken before today's. A count of 3 gives day 3 if today is signed in and day 4 if not,
  // so the index stays the same when SignIn raises the count.
  const int taken = IsSignIn ? SignInCount - 1 : SignInCount;
  return (taken % kDays) + 1;
}

int SignInCalendar::TomorrowIndex() const {
  const int taken = IsSignIn ? SignInCount - 1 : SignInCount;
  return ((taken + 1) % kDays) + 1;
}

int SignInCalendar::SignIn() {
  if (IsSignIn) return 0;
  SignInCount = (DeltaDay >= 1.0 && DeltaDay <= 2.0) ? SignInCount + 1 : 1;
  // Listed before paying: once a hero is added to the profile, RewardsOf would find it owned and
  // list the item instead.
  paidRewards = RewardsOf(SignInCount);
  rewardHint = PayRewards(paidRewards);
  PlayerData& profile = PlayerData::Instance();
  profile.SetSignInTimes(SignInCount);
  profile.SetLastSignInDate(nowTime.ToString());
  IsSignIn = true;
  return SignInCount;
}

std::vector<SignInReward> SignInCalendar::RewardsOf(int index) {
  const SignInData& table = SignInData::Instance();
  const RewardData& rewards = RewardData::Instance();
  const std::vector<std::string> elements = table.GetRewardIdArr(index);
  const std::vector<int> counts = table.GetRewardCountArr(index);
  const std::vector<int> heroes = PlayerData::Instance().GetModelState().value_or(std::vector<int>{});
  std::vector<SignInReward> list;
  for (size_t i = 0; i < elements.size() && i < counts.size(); ++i) {
    const auto element = SignInData::ParseRewardElement(elements[i]);
    if (!element) {
      engine::Log("Sign-in: day {} has the reward \"{}\", which is no reward id", index, elements[i]);
      // One unreadable element is skipped and the rest of the day still pays.
      continue;
    }
    SignInReward reward;
    const bool owned = std::any_of(heroes.begin(), heroes.end(), [&](int hero) {
      // Model types are compared, not ids, so owning the same type under another id is enough to
      // get the item instead.
      return IDTool::GetModelType(hero) == IDTool::GetModelType(element->modelId);
    });
    if (element->modelId != 0 && !owned) {
      reward.modelId = element->modelId;
      reward.amount = 1;
      reward.icon = ModelData::Instance().GetPlayerIcon(element->modelId);
      reward.countText = "+1";
      reward.hint = ModelData::Instance().GetName(element->modelId) + "x1";
    } else {
      reward.itemType = rewards.GetItemType(element->rewardId);
      reward.amount = counts[i];
      reward.icon = rewards.GetIconName(element->rewardId);
      reward.countText = fmt::format("+{}", counts[i]);
      reward.hint = fmt::format("{}x{}", rewards.GetName(element->rewardId), counts[i]);
    }
    list.push_back(std::move(reward));
  }
  return list;
}

std::string SignInCalendar::PayRewards(const std::vector<SignInReward>& rewards) {
  PlayerData& profile = PlayerData::Instance();
  std::string text = "Congratulations：";
  bool first = true;
  for (const SignInReward& reward : rewards) {
    // A modelId of 0 marks an item reward; RewardsOf sets it for heroes alone.
    if (reward.modelId != 0) {
      profile.UpdateModelState(reward.modelId);
    } else {
      profile.AddItemNum(reward.itemType, reward.amount);
    }
    if (!first) text += "、";
    text += reward.hint;
    first = false;
  }
  return text;
}

}  // namespace game
