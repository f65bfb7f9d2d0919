// Hero and level progress: the selected hero and level, owned heroes, stars,
// missions and play counts per level, the game mode.
#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/log.h"
#include "game/data/cell.h"
#include "game/data/enum_names.h"
#include "game/data/id_tool.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_lists.h"
#include "game/profile/saturating.h"

namespace game {
namespace {

// SetGameMode accepts only names from this table and IsWuJinGameMode takes its text from it, so
// the stored text and the comparison can't drift apart.
constexpr EnumNames<PlayerData::GameMode, 2> kGameModeNames{0, {"WuJin", "Level"}};

}  // namespace

int PlayerData::GetSelectedModel() {
  return ReadInt("SelectedModel");
}

void PlayerData::SetSelectedModel(int modelId) {
  SetProperty("SelectedModel", ProfileValue(modelId));
}

PlayerData::IntList PlayerData::GetModelState() {
  return ReadIntList("ModelState");
}

// The achievement gets the size of the whole list, not an increment, so writing the same list
// again reports the same total. A nullopt list reports 0.
void PlayerData::SetModelState(const IntList& modelState) {
  WriteIntList("ModelState", modelState);
  ReportAchievement(AchievementType::Role_Count_Total, modelState ? static_cast<int>(modelState->size()) : 0);
}

// Keeps one id per hero: the first owned id with the same GetModelType is replaced in place, so a
// hero's new level takes over the old entry, and an unknown hero is appended. With no stored list
// it starts from an empty one.
void PlayerData::UpdateModelState(int modelId) {
  std::vector<int> models = GetModelState().value_or(std::vector<int>{});
  const auto sameHero = std::find_if(models.begin(), models.end(), [modelId](int id) {
    return IDTool::GetModelType(id) == IDTool::GetModelType(modelId);
  });
  if (sameHero != models.end()) {
    *sameHero = modelId;
  } else {
    models.push_back(modelId);
  }
  // The list is written before the event fires, so listeners run after the new id has been stored.
  SetModelState(models);
  UpdateModelChangeEvent.Invoke(modelId);
  ReportAchievement(AchievementType::AnyRole_Level, IDTool::GetModelLevel(modelId));
}

int PlayerData::GetSelectedLevel() {
  return ReadInt("SelectedLevel");
}

void PlayerData::SetSelectedLevel(int levelId) {
  SetProperty("SelectedLevel", ProfileValue(levelId));
}

int PlayerData::GetCurrentChallengeLevel() {
  return ReadInt("CurrentChallengeLevel");
}

void PlayerData::SetCurrentChallengeLevel(int levelId) {
  SetProperty("CurrentChallengeLevel", ProfileValue(levelId));
}

PlayerData::IntList PlayerData::GetLevelStarState() {
  return ReadIntList("LevelStarState");
}

int PlayerData::GetLevelStarState(int level) {
  return EntryAtLevel(GetLevelStarState(), level);
}

void PlayerData::SetLevelStarState(const IntList& state) {
  WriteIntList("LevelStarState", state);
}

// Rewrites the whole list to change one level. A level that CheckLevel refuses leaves the profile
// untouched. starNum is passed on as given, without comparing it with the stored count.
void PlayerData::SetLevelStarState(int level, int starNum) {
  if (!CheckLevel(level, "star count")) return;
  std::vector<int> stars = GetLevelStarState().value_or(std::vector<int>{});
  PlaceAtLevel(stars, level, starNum, 0);
  SetLevelStarState(stars);
}

std::string PlayerData::GetLevelMissionState() {
  return ReadString("LevelMissionState");
}

// Levels are separated by "|" and the mission ids within a level by "*". In "1*3|2", level 1 has
// missions 1 and 3 and level 2 has mission 2, so (1, 3) is true, (2, 3) is false, and level 3 is
// false because there are only two entries.
bool PlayerData::GetLevelMissionState(int level, int missionId) {
  const std::string text = GetLevelMissionState();
  if (text.empty() || level < 1) return false;
  const auto levels = cell::Split(text, '|');
  if (levels.size() < static_cast<size_t>(level)) return false;
  const std::string_view entry = levels[static_cast<size_t>(level - 1)];
  if (entry.empty()) return false;
  // Ids are compared as whole text, so mission 1 does not match an entry "12".
  const std::string wanted = std::to_string(missionId);
  for (std::string_view id : cell::Split(entry, '*')) {
    if (id == wanted) return true;
  }
  return false;
}

// A nullopt state and an empty vector both store the empty string, which the per-level getter
// reads as no mission done.
void PlayerData::SetLevelMissionState(const std::optional<std::vector<std::string>>& state) {
  SetProperty("LevelMissionState", state ? fmt::format("{}", fmt::join(*state, "|")) : std::string());
}

// Merges instead of replacing: ids already stored for the level stay. With "1*3|2" stored, level 1
// and ids {3, 4} give "1*3*4|2".
void PlayerData::SetLevelMissionState(int level, const std::vector<int>& missionIds) {
  if (!CheckLevel(level, "mission state")) return;
  const std::string text = GetLevelMissionState();
  std::vector<std::string> levels;
  // Empty text is not split, so levels stays empty and a valid level takes the first branch below.
  if (!text.empty()) levels = cell::SplitToStrings(text, '|');

  const auto index = static_cast<size_t>(level - 1);
  if (levels.size() <= index) {
    PlaceAtLevel(levels, level, fmt::format("{}", fmt::join(missionIds, "*")), std::string());
  } else {
    std::vector<std::string> done;
    if (!levels[index].empty()) done = cell::SplitToStrings(levels[index], '*');
    for (int missionId : missionIds) {
      std::string id = std::to_string(missionId);
      if (std::find(done.begin(), done.end(), id) == done.end()) done.push_back(std::move(id));
    }
    levels[index] = fmt::format("{}", fmt::join(done, "*"));
  }
  SetLevelMissionState(levels);
}

// The level is the one selected at the time of the call, so SetSelectedLevel has to run before the
// counts are read or added to.
int PlayerData::GetSelectedLevelCount(std::string_view key) {
  return EntryAtLevel(ReadIntList(key), GetSelectedLevel());
}

void PlayerData::AddSelectedLevelCount(std::string_view key, int count) {
  const int level = GetSelectedLevel();
  if (!CheckLevel(level, key)) return;
  std::vector<int> counts = ReadIntList(key).value_or(std::vector<int>{});
  const auto index = static_cast<size_t>(level - 1);
  // A list shorter than the level has no count for it yet, so count itself becomes the value. With
  // {4, 2} and count 1, level 2 becomes 3 and level 3 starts at 1.
  const int value = counts.size() > index ? SaturatingAdd(counts[index], count) : count;
  PlaceAtLevel(counts, level, value, 0);
  WriteIntList(key, counts);
}

int PlayerData::GetLevePlayCount() {
  return GetSelectedLevelCount("LevelCount");
}

// Takes no value: it adds one to the selected level's count.
void PlayerData::SetLevelPlayCount() {
  AddSelectedLevelCount("LevelCount", 1);
}

int PlayerData::GetEachLevelFailCount() {
  return GetSelectedLevelCount("EachLevelFailCount");
}

// The count is added to the stored one for the selected level; it does not replace it.
void PlayerData::SetEachLevelFailCount(int count) {
  AddSelectedLevelCount("EachLevelFailCount", count);
}

std::string PlayerData::GetGameMode() {
  return ReadString("GameMode");
}

// Text that is not a name in kGameModeNames is dropped without a message and the stored mode
// stays.
void PlayerData::SetGameMode(std::string_view gameMode) {
  if (!kGameModeNames.Parse(gameMode)) return;
  SetProperty("GameMode", ProfileValue(gameMode));
}

bool PlayerData::IsWuJinGameMode() {
  return GetGameMode() == kGameModeNames.NameOf(GameMode::WuJin);
}

int PlayerData::GetForeverDoubleCoin() {
  return ReadParsedInt("ForeverDoubleCoin");
}

// The callback may be unset, hence the test. It runs after the write, so a display that reads the
// state back does so once the new one is stored.
void PlayerData::SetForeverDoubleCoin(int state) {
  SetProperty("ForeverDoubleCoin", ProfileValue(state));
  if (RefreshShopDoubleCoinDisplay) RefreshShopDoubleCoinDisplay();
}

}  // namespace game
