// The activity screens' records: lucky numbers, the play-to-win activity and
// the level-clear red envelopes.
#include "game/profile/player_data.h"
#include "game/profile/profile_lists.h"

namespace game {
namespace {

// These names are keys of the saved profile. After a rename the value under the old key is no
// longer read, and the lookup falls back to the default profile, which then needs the new key too.
constexpr std::string_view kLuckyNumbers = "LuckyNumbersActivity";
constexpr std::string_view kGamePlaying = "GamePlayingActivity";
constexpr std::string_view kRedPaper = "ClearanceRedPaper";

}  // namespace

// The four lucky number flags are independent entries. Setting One, Six and Eight does not turn on
// OneSixEight; the caller has to set that one itself.
bool PlayerData::GetLuckyNumbersOneState() {
  return ReadBool(kLuckyNumbers, "NumberOneState");
}

bool PlayerData::GetLuckyNumbersSixState() {
  return ReadBool(kLuckyNumbers, "NumberSixState");
}

bool PlayerData::GetLuckyNumbersEightState() {
  return ReadBool(kLuckyNumbers, "NumberEightState");
}

bool PlayerData::GetLuckyNumbersOneSixEightState() {
  return ReadBool(kLuckyNumbers, "NumberOneSixEightState");
}

void PlayerData::SetLuckyNumbersOneState(bool state) {
  // Wrapped as a bool so that the stored kind matches what ReadBool demands. Storing 1 instead
  // would make the next read throw CastError.
  SetProperty(kLuckyNumbers, "NumberOneState", ProfileValue(state));
}

void PlayerData::SetLuckyNumbersSixState(bool state) {
  SetProperty(kLuckyNumbers, "NumberSixState", ProfileValue(state));
}

void PlayerData::SetLuckyNumbersEightState(bool state) {
  SetProperty(kLuckyNumbers, "NumberEightState", ProfileValue(state));
}

void PlayerData::SetLuckyNumbersOneSixEightState(bool state) {
  SetProperty(kLuckyNumbers, "NumberOneSixEightState", ProfileValue(state));
}

int PlayerData::GetGamePlayingActivityStage() {
  return ReadInt(kGamePlaying, "Stage");
}

// Stored as given, with no range check and no change to the score or the flags of the same
// activity, so a caller that moves to a new stage resets those itself.
void PlayerData::SetGamePlayingActivityStage(int stage) {
  SetProperty(kGamePlaying, "Stage", ProfileValue(stage));
}

bool PlayerData::GetGamePlayingActivityAchievie() {
  // The spelling "Achievie" is part of the stored key and has to stay the same in the getter, the
  // setter and the default profile.
  return ReadBool(kGamePlaying, "Achievie");
}

bool PlayerData::GetGamePlayingActivityAllAchievie() {
  return ReadBool(kGamePlaying, "AllAchievie");
}

bool PlayerData::GetGamePlayingActivityInit() {
  return ReadBool(kGamePlaying, "Init");
}

void PlayerData::SetGamePlayingActivityAchievie(bool state) {
  SetProperty(kGamePlaying, "Achievie", ProfileValue(state));
}

void PlayerData::SetGamePlayingActivityAllAchievie(bool state) {
  SetProperty(kGamePlaying, "AllAchievie", ProfileValue(state));
}

void PlayerData::SetGamePlayingActivityInit(bool state) {
  SetProperty(kGamePlaying, "Init", ProfileValue(state));
}

int PlayerData::GetGamePlayingActivityScore() {
  return ReadInt(kGamePlaying, "Score");
}

void PlayerData::SetGamePlayingActivityScore(int value) {
  SetProperty(kGamePlaying, "Score", ProfileValue(value));
}

bool PlayerData::GetClearanceRedInit() {
  return ReadBool(kRedPaper, "IsInit");
}

// Marks the record only. The three lists are written by their own setters, so the flag says
// nothing about them unless the caller keeps the two in step.
void PlayerData::SetClearanceRedInit(bool state) {
  SetProperty(kRedPaper, "IsInit", ProfileValue(state));
}

// Ids, State and AlreadyIsGet are separate strings in the profile. Each setter replaces one of
// them, so a caller that changes the number of entries must write all three to keep their indexes
// aligned.
PlayerData::IntList PlayerData::GetClearanceRedIds() {
  return ReadIntList(kRedPaper, "Ids");
}

void PlayerData::SetClearanceRedIds(const IntList& ids) {
  WriteIntList(kRedPaper, "Ids", ids);
}

PlayerData::IntList PlayerData::GetClearanceRedState() {
  return ReadIntList(kRedPaper, "State");
}

int PlayerData::GetClearanceRedState(int index) {
  // The whole list is parsed again on each call. Code that walks over many slots does better to
  // fetch the list once.
  return SlotOrZero(GetClearanceRedState(), index);
}

void PlayerData::SetClearanceRedState(const IntList& state) {
  WriteIntList(kRedPaper, "State", state);
}

void PlayerData::SetClearanceRedState(int index, int value) {
  IntList state = GetClearanceRedState();
  // Changes one slot by reading, editing and writing back the full list. With "0|0|1" stored,
  // index 1 and value 2 give "0|2|1". When OverwriteSlot returns false nothing is written.
  if (OverwriteSlot(state, index, value)) SetClearanceRedState(state);
}

PlayerData::IntList PlayerData::GetClearanceRedAlreadyIsGet() {
  return ReadIntList(kRedPaper, "AlreadyIsGet");
}

int PlayerData::GetClearanceRedAlreadyIsGet(int index) {
  return SlotOrZero(GetClearanceRedAlreadyIsGet(), index);
}

void PlayerData::SetClearanceRedAlreadyIsGet(const IntList& alreadyIsGet) {
  WriteIntList(kRedPaper, "AlreadyIsGet", alreadyIsGet);
}

// Leaves State untouched, so a caller that collects an envelope and also wants its state changed
// makes both calls.
void PlayerData::SetClearanceRedAlreadyIsGet(int index, int value) {
  IntList collected = GetClearanceRedAlreadyIsGet();
  if (OverwriteSlot(collected, index, value)) SetClearanceRedAlreadyIsGet(collected);
}

}  // namespace game
