/*
 * Looks up one column of a track row by its id. Names are handed back as the row's text from
 * GetProperty, while the path id and the clock values pass through cell::Reader, which gives them
 * as int or float.
 */
#include "game/track/wu_jing_scenepath_data.h"

#include "game/data/cell.h"

namespace game {

std::string WuJingScenepathData::GetSceneName(int id) const {
  return GetProperty("SceneName", id);
}
std::string WuJingScenepathData::GetPathModelName(int id) const {
  return GetProperty("PathModelName", id);
}
int WuJingScenepathData::GetPathID(int id) const {
  return cell::Reader(*this, "PathId", id).Int();
}
float WuJingScenepathData::GetInitTime(int id) const {
  return cell::Reader(*this, "InitTime", id).Float();
}
float WuJingScenepathData::GetReduceTime(int id) const {
  return cell::Reader(*this, "ReduceTime", id).Float();
}
float WuJingScenepathData::GetMinTime(int id) const {
  return cell::Reader(*this, "MinTime", id).Float();
}

}  // namespace game
