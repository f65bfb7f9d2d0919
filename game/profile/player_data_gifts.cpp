// Stored states of the offer and gift screens; their purchase logic lives with
// the screens.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "game/data/convert_tool.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_lists.h"

namespace game {
namespace {

// Each of these two keys holds its own list of level flags, so clearing or setting one gift leaves
// the other alone.
constexpr std::string_view kYizeGift = "YizeGiftGetedState";
constexpr std::string_view kPassGameGift = "PassGameGiftGetedState";
constexpr std::string_view kCommonGift = "CommonGift";
// Length of the lists written by the two Delete methods below. SetLevelGiftFlag does not use it.
constexpr int kLevelGiftEntries = 40;

}  // namespace

PlayerData::IntList PlayerData::GetHuiKuiBigGiftState() {
  return ReadIntList("HuiKuiBigGiftState");
}

// Searches by value: the list holds the ids of the gifts taken, not one flag per gift. With "3|7"
// stored, 7 gives true and 1 gives false. A null list means that none was taken.
bool PlayerData::CheckHasGetedHuiKuiBigGiftState(int huiKuiID) {
  const IntList taken = GetHuiKuiBigGiftState();
  return taken && std::find(taken->begin(), taken->end(), huiKuiID) != taken->end();
}

void PlayerData::SetHuiKuiBigGiftState(int huiKuiID) {
  WriteIntList("HuiKuiBigGiftState", ConvertTool::AnyTypeArrayAddItem(GetHuiKuiBigGiftState(), huiKuiID));
}

bool PlayerData::GetHuiKuiMiniGiftState() {
  return ReadBool("HuiKuiMiniGiftState");
}

void PlayerData::SetHuiKuiMiniGiftState(bool state) {
  SetProperty("HuiKuiMiniGiftState", ProfileValue(state));
}

bool PlayerData::GetValkBrotherState() {
  return ReadBool("ValkBrotherState");
}

void PlayerData::SetValkBrotherState(bool state) {
  SetProperty("ValkBrotherState", ProfileValue(state));
}

bool PlayerData::GetOneKeyToFullLevelGetedState() {
  return ReadBool("OneKeyToFullLevelState");
}

void PlayerData::SetOneKeyToFullLevelGetedState(bool state) {
  SetProperty("OneKeyToFullLevelState", ProfileValue(state));
}

// Any entry other than 0 counts as taken, though SetLevelGiftFlag writes just 0 or 1.
bool PlayerData::GetLevelGiftFlag(std::string_view key, int level) {
  return EntryAtLevel(ReadIntList(key), level) != 0;
}

void PlayerData::SetLevelGiftFlag(std::string_view key, int level, bool state) {
  // Checked before the list is read, so a level that is turned down leaves the profile as it was.
  if (!CheckLevel(level, key)) return;
  // A null list becomes an empty vector here, which lets the first flag be placed even when "" is
  // stored.
  std::vector<int> flags = ReadIntList(key).value_or(std::vector<int>{});
  PlaceAtLevel(flags, level, state ? 1 : 0, 0);
  WriteIntList(key, flags);
}

bool PlayerData::GetYizeGiftGetedState(int level) {
  return GetLevelGiftFlag(kYizeGift, level);
}

bool PlayerData::GetPassGameGiftGetedState(int level) {
  return GetLevelGiftFlag(kPassGameGift, level);
}

void PlayerData::SetYizeGiftGetedState(int level, bool state) {
  SetLevelGiftFlag(kYizeGift, level, state);
}

void PlayerData::SetPassGameGiftGetedState(int level, bool state) {
  SetLevelGiftFlag(kPassGameGift, level, state);
}

// Overwrites the list with 40 zeros and keeps the key. Removing the key would instead let the next
// read copy in whatever the default profile holds.
void PlayerData::DeleteLevelGiftState() {
  WriteIntList(kYizeGift, std::vector<int>(kLevelGiftEntries, 0));
}

void PlayerData::DeleteEndLevelGiftState() {
  WriteIntList(kPassGameGift, std::vector<int>(kLevelGiftEntries, 0));
}

bool PlayerData::GetIsShowedMonthCardGift() {
  // Read through its text, unlike the neighbouring flags, so a string that parses as a bool is
  // accepted as well. The setter stores a real bool.
  return ReadParsedBool("IsShowedMonthCardGift");
}

void PlayerData::SetIsShowedMonthCardGift(bool var) {
  SetProperty("IsShowedMonthCardGift", ProfileValue(var));
}

bool PlayerData::GetMonthCardGiftState() {
  return ReadBool("MonthCardGiftState");
}

bool PlayerData::GetMonthCardGiftAutoRenewState() {
  return ReadBool("MonthCardGiftAutoRenewState");
}

bool PlayerData::GetMonthCardGiftRewardsState() {
  return ReadBool("MonthCardGiftRewardsState");
}

// The month card's state, auto-renew and rewards flags and its date are four separate entries.
// None of the setters touches another, so a purchase has to write each one it affects.
void PlayerData::SetMonthCardGiftState(bool state) {
  SetProperty("MonthCardGiftState", ProfileValue(state));
}

void PlayerData::SetMonthCardGiftAutoRenewState(bool state) {
  SetProperty("MonthCardGiftAutoRenewState", ProfileValue(state));
}

void PlayerData::SetMonthCardGiftRewardsState(bool state) {
  SetProperty("MonthCardGiftRewardsState", ProfileValue(state));
}

int PlayerData::GetBuyMonthCardDate() {
  return ReadInt("BuyMonthCardDate");
}

void PlayerData::SetBuyMonthCardDate(int month) {
  SetProperty("BuyMonthCardDate", ProfileValue(month));
}

PayType PlayerData::GetCommonGiftType() {
  const std::string name = ReadString(kCommonGift, "GiftType");
  // An unknown name throws ParseError instead of falling back to some pay type. A value that is no
  // string fails earlier, in ReadString, with CastError.
  if (auto type = ParsePayType(name)) return *type;
  throw engine::ParseError(
      fmt::format("PlayerData: \"CommonGift\" / \"GiftType\" holds \"{}\", not a PayType member", name));
}

void PlayerData::SetCommonGiftType(PayType type) {
  // Stored by name, not by number, so reordering the PayType members leaves saved profiles
  // readable, while renaming one makes GetCommonGiftType throw on profiles that hold the old name.
  SetProperty(kCommonGift, "GiftType", ProfileValue(PayTypeName(type)));
}

bool PlayerData::GetCommonGiftIsBuy() {
  return ReadBool(kCommonGift, "IsBuy");
}

void PlayerData::SetCommonGiftIsBuy(bool state) {
  SetProperty(kCommonGift, "IsBuy", ProfileValue(state));
}

}  // namespace game
