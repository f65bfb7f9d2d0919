// The lucky wheel's configuration "Data/TurnplateJsonData", read once at first
// use: the sector weights of the draw, the waiting times after each spin of
// the day and the spins allowed per day.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/table_instance.h"

namespace game {

class TurnplateJsonData {
 public:
  static constexpr std::string_view kFileName = "Data/TurnplateJsonData";
  // The weights hold one entry per sector, at most this many.
  static constexpr size_t kMaxWeights = 12;

  static TurnplateJsonData& Instance() { return TableInstance<TurnplateJsonData>::Get(); }

  // Reads kFileName; engine::ResourceError when it is missing, engine::ParseError
  // naming the file and the member when it is no such object.
  TurnplateJsonData();
  // The same from a text already in memory.
  TurnplateJsonData(std::string_view fileName, std::string_view text);

  // "MoneyProbability" when money is true, else "NoMoneyProbability".
  const std::vector<int>& GetProbability(bool money) const {
    return money ? moneyProbability : noMoneyProbability;
  }
  // The waiting time before the next spin, indexed by the spins used today.
  int GetIntervalTime() const;
  int GetIntervalTime(int usedToday) const;
  int GetTotalTime() const { return totalTime; }
  const std::string& IntervalTimeText() const { return intervalTime; }

 private:
  void Parse(std::string_view fileName, std::string_view text);

  std::vector<int> noMoneyProbability;
  std::vector<int> moneyProbability;
  std::string intervalTime;
  int totalTime = 0;
};

}  // namespace game
