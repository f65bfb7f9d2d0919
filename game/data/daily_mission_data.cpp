/*
 * Reads daily-mission columns by row id, with text returned as stored and typed cells parsed on
 * each call. A malformed type, target or reward cell throws engine::ParseError.
 */
#include "game/data/daily_mission_data.h"

#include "game/data/cell.h"

namespace game {

std::string DailyMissionData::GetMissionName(int id) const {
  return GetProperty("missionName", id);
}
std::string DailyMissionData::GetMissionDes(int id) const {
  return GetProperty("missionDes", id);
}
DailyMissionType DailyMissionData::GetMissionType(int id) const {
  return cell::Reader(*this, "missionType", id).Enum(kDailyMissionTypeNames);
}
int DailyMissionData::GetMissionTarget(int id) const {
  return cell::Reader(*this, "missonTarget", id).Int();
}
std::string DailyMissionData::GetMissionIcon(int id) const {
  return GetProperty("missionIcon", id);
}

// "1*500" gives type 1 and count 500; an empty cell or a third number gives nullopt.
std::optional<DailyMissionData::Reward> DailyMissionData::ParseReward(std::string_view text) {
  const auto values = cell::ParseIntList(text, '*');
  if (!values || values->size() != 2) return std::nullopt;
  return Reward{(*values)[0], (*values)[1]};
}

DailyMissionData::Reward DailyMissionData::GetMissionReward(int id) const {
  const cell::Reader reward(*this, "missionReward", id);
  if (auto value = ParseReward(reward.Text())) return *value;
  // Fail throws and is marked noreturn, so no return statement has to follow it.
  reward.Fail("two integers joined by \"*\"");
}

}  // namespace game
