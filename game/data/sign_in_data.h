// The sign-in table: the rewards of each day of the seven-day calendar, ids 1
// to 7. A reward element is a reward id, or "<hero model id>^<reward id>": the
// hero, or that reward when a hero of the type is already owned.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class SignInData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/SignInData";
  static SignInData& Instance() { return TableInstance<SignInData>::Get(); }

  SignInData() : IData(kFileName) {}
  explicit SignInData(const TableSource& source) : IData(source) {}

  // One element of "RewardId": a reward id, and the hero model it stands in for (0: none).
  struct RewardElement {
    int modelId = 0;
    int rewardId = 0;
  };

  std::vector<std::string> GetRewardIdArr(int id) const;
  std::vector<int> GetRewardCountArr(int id) const;
  std::string GetTitle(int id) const;

  // "r" or "m^r"; nullopt for anything else.
  static std::optional<RewardElement> ParseRewardElement(std::string_view element);
};

}  // namespace game
