// The achievement slots and the daily missions: lists with one element per
// slot or table row, kept in step with the checkers that read them.
#include <fmt/format.h>

#include "engine/core/errors.h"
#include "game/data/convert_tool.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_lists.h"

namespace game {
namespace {

// Under this key lie the lists Ids, CurrentNum, State and AlreadyIsGet, which the checkIndex
// methods address by the same slot number. Each list is written separately, so a change in the
// number of slots has to be made in all of them.
constexpr std::string_view kAchievement = "Achievement";
constexpr std::string_view kDailyMission = "DailyMission";

}  // namespace

PlayerData::IntList PlayerData::GetAchievementIds() {
  return ReadIntList(kAchievement, "Ids");
}

void PlayerData::SetAchievementIds(const IntList& ids) {
  // The profile is written first, so a checker that reads it back during RefreshIds finds the new
  // list.
  WriteIntList(kAchievement, "Ids", ids);
  if (achievementListener) achievementListener->RefreshIds(ids);
}

void PlayerData::SetAchievementIds(int checkIndex, int value) {
  // Through the whole-list setter, so the checker sees the new id at once.
  IntList ids = GetAchievementIds();
  if (OverwriteSlot(ids, checkIndex, value)) SetAchievementIds(ids);
}

PlayerData::FloatList PlayerData::GetAchievementCurrentNum() {
  const std::string text = ReadString(kAchievement, "CurrentNum");
  try {
    // Parsed here because ReadIntList handles integers only. The separator is the same "|", and
    // the error is likewise rethrown with the key and the stored text.
    return ConvertTool::StringToAnyTypeArray<float>(std::string_view(text), '|');
  } catch (const engine::ParseError& e) {
    throw engine::ParseError(fmt::format("PlayerData: \"CurrentNum\" holds \"{}\": {}", text, e.what()));
  }
}

float PlayerData::GetAchievementCurrentNum(int checkIndex) {
  return SlotOrZero(GetAchievementCurrentNum(), checkIndex);
}

void PlayerData::SetAchievementCurrentNum(const FloatList& currentNum) {
  // fmt writes each float as its shortest round-trip text, as the profile's JSON does.
  SetProperty(kAchievement, "CurrentNum",
              ProfileValue(ConvertTool::AnyTypeArrayToString(currentNum, "|").value_or(std::string())));
}

// Reads, edits and rewrites the whole list: with "1.5|0" stored, slot 1 and value 2.5 give
// "1.5|2.5".
void PlayerData::SetAchievementCurrentNum(int checkIndex, float value) {
  FloatList progress = GetAchievementCurrentNum();
  if (OverwriteSlot(progress, checkIndex, value)) SetAchievementCurrentNum(progress);
}

PlayerData::IntList PlayerData::GetAchievementState() {
  return ReadIntList(kAchievement, "State");
}

int PlayerData::GetAchievementState(int checkIndex) {
  return SlotOrZero(GetAchievementState(), checkIndex);
}

// Unlike the setters for Ids and AlreadyIsGet, this one does not call the achievement listener.
void PlayerData::SetAchievementState(const IntList& state) {
  WriteIntList(kAchievement, "State", state);
}

void PlayerData::SetAchievementState(int checkIndex, int value) {
  IntList state = GetAchievementState();
  if (OverwriteSlot(state, checkIndex, value)) SetAchievementState(state);
}

PlayerData::IntList PlayerData::GetAchievementAreadyIsGet() {
  return ReadIntList(kAchievement, "AlreadyIsGet");
}

int PlayerData::GetAchievementAreadyIsGet(int checkIndex) {
  return SlotOrZero(GetAchievementAreadyIsGet(), checkIndex);
}

void PlayerData::SetAchievementAreadyIsGet(const IntList& areadyIsGet) {
  WriteIntList(kAchievement, "AlreadyIsGet", areadyIsGet);
  // Passes on the list as it was given, which may be null. The listener pointer is null until one
  // has been set, hence the test.
  if (achievementListener) achievementListener->RefreshAlreadyDone(areadyIsGet);
}

void PlayerData::SetAchievementAreadyIsGet(int checkIndex, int value) {
  IntList done = GetAchievementAreadyIsGet();
  // Goes through the whole-list setter so that the listener is refreshed for a change to a single
  // slot too.
  if (OverwriteSlot(done, checkIndex, value)) SetAchievementAreadyIsGet(done);
}

PlayerData::IntList PlayerData::GetDailyMissionCurNum() {
  return ReadIntList(kDailyMission, "CurNum");
}

void PlayerData::SetDailyMissionCurNum(const IntList& state) {
  // A null list or one with fewer than two entries is ignored: {5} neither changes the profile nor
  // raises the event, while {3, 0} is stored as "3|0" and announced. The single-slot overload ends
  // here as well and is bound by the same rule.
  if (!state || state->size() < 2) return;
  WriteIntList(kDailyMission, "CurNum", state);
  DailyMissionStateChangeEvent.Invoke(*state);
}

void PlayerData::SetDailyMissionCurNum(int index, int value) {
  IntList progress = GetDailyMissionCurNum();
  if (OverwriteSlot(progress, index, value)) SetDailyMissionCurNum(progress);
}

PlayerData::IntList PlayerData::GetDailyMissionState() {
  return ReadIntList(kDailyMission, "State");
}

int PlayerData::GetDailyMissionState(int index) {
  return SlotOrZero(GetDailyMissionState(), index);
}

void PlayerData::SetDailyMissionState(const IntList& state) {
  WriteIntList(kDailyMission, "State", state);
  // The event carries a reference to a vector, so a null list is announced as an empty one. That
  // vector is a temporary which lives until Invoke returns; a handler that needs the values later
  // must copy them.
  DailyMissionStateChangeEvent.Invoke(state.value_or(std::vector<int>{}));
}

void PlayerData::SetDailyMissionState(int index, int value) {
  IntList state = GetDailyMissionState();
  // A slot that OverwriteSlot turns down causes neither a write nor an event.
  if (OverwriteSlot(state, index, value)) SetDailyMissionState(state);
}

std::string PlayerData::GetDailyMissionDateTime() {
  return ReadString(kDailyMission, "DateTime");
}

// Kept as plain text with no check of its format, so whoever compares dates must write and read
// them in the same form.
void PlayerData::SetDailyMissionDateTime(std::string_view dateTime) {
  SetProperty(kDailyMission, "DateTime", ProfileValue(dateTime));
}

PlayerData::IntList PlayerData::GetDailMissionCurMissionId() {
  return ReadIntList(kDailyMission, "CurMissionId");
}

// Replaces the mission ids without raising an event and without resetting CurNum or State. A
// caller that deals out new missions writes those lists too, and their setters are what notify the
// screens.
void PlayerData::SetDailyMissionCurMissionId(const IntList& id) {
  WriteIntList(kDailyMission, "CurMissionId", id);
}

}  // namespace game
