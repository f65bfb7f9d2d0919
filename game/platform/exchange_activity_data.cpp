/*
 * Keeps the exchange activity's offers in a JSON store seeded from the shipped defaults, and
 * builds the award and user reports meant for its server. Instance loads the store on first use,
 * and the later reads, writes and saves go through it. GetItemList parses the offers anew on each
 * call, while SetItemData writes back just the received mark. Reports end in PostToServer, which
 * sends nothing and returns an empty answer, so both saved flags come out false.
 */
#include "game/platform/exchange_activity_data.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/data/cell.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_json.h"

namespace game {
namespace {

std::string ItemKey(int awardId) {
  return fmt::format("Item{}", awardId);
}

// Being noreturn, it can end the parsing lambdas in GetItemList, which have no value to return
// after a failed parse.
[[noreturn]] void NotParsable(std::string_view key, std::string_view member, std::string_view text,
                              std::string_view expected) {
  throw engine::ParseError(fmt::format("ExchangeActivityData: {} holds \"{}\", which is not {}",
                                       JsonStore::KeyPath(key, member), text, expected));
}

}  // namespace

// The names double as the store keys of the addresses, so a change here must be matched in the
// shipped defaults and in stores already saved.
std::string_view ExchangeActivityData::UrlTypeName(UrlType type) {
  switch (type) {
    case UrlType::PostPhoneInfoUrl:
      return "PostPhoneInfoUrl";
    case UrlType::GetDataStateInfoUrl:
      return "GetDataStateInfoUrl";
    case UrlType::GetUserStateUrl:
      return "GetUserStateUrl";
    case UrlType::PostAwardInfoUrl:
      return "PostAwardInfoUrl";
    case UrlType::PostUserInfoUrl:
      return "PostUserInfoUrl";
  }
  return "";
}

ExchangeActivityData* ExchangeActivityData::Instance() {
  ExchangeActivityData* data = MonoSingletonBase<ExchangeActivityData>::Instance();
  // Tested on each call, but the load runs only until one has succeeded.
  if (!data->loaded) data->InitData(data->DataFileName);
  return data;
}

void ExchangeActivityData::Awake() {
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void ExchangeActivityData::OnApplicationPause(bool paused) {
  // Saves on entering the pause, not on leaving it, and only once the store has been loaded.
  if (paused && loaded) TrySaveData();
}

// ---- Store ----

void ExchangeActivityData::InitData(std::string_view fileName) {
  // The view may point into DataFileName itself, as it does when Instance calls; the temporary
  // string copies the text before the member changes.
  DataFileName = std::string(fileName);
  store.Load(DataFileName, engine::LoadTextAssetOrThrow(kDefaultResource));
  // Set last, so that a load that throws leaves it false and the next Instance call tries again.
  loaded = true;
}

void ExchangeActivityData::SaveData() {
  store.Save();
}

// Turns an EngineError into a notice and false, for callers such as the pause handler that have no
// use for an exception; SaveData lets it through.
bool ExchangeActivityData::TrySaveData() {
  try {
    SaveData();
    return true;
  } catch (const engine::EngineError& error) {
    engine::Notice("The exchange activity could not be saved: {}", error.what());
    return false;
  }
}

ProfileValue ExchangeActivityData::GetProperty(std::string_view keyName) {
  return store.Lookup(keyName);
}

ProfileValue ExchangeActivityData::GetProperty(std::string_view keyName, std::string_view secondKeyName) {
  return store.Lookup(keyName, secondKeyName);
}

void ExchangeActivityData::SetProperty(std::string_view keyName, ProfileValue value) {
  store.Set(keyName, std::move(value));
}

void ExchangeActivityData::SetProperty(std::string_view keyName, std::string_view secondKeyName,
                                       ProfileValue value) {
  store.Set(keyName, secondKeyName, std::move(value));
}

// ---- Offers ----

std::string ExchangeActivityData::GetTimeString() {
  return store.Lookup("DataTime").ToText();
}

// One value that does not parse throws out of the whole call, so the caller gets the full list or
// none.
std::vector<ExchangeActivityData::DataStruct> ExchangeActivityData::GetItemList() {
  std::vector<DataStruct> items;
  items.reserve(kItemCount);
  for (int i = 1; i <= kItemCount; ++i) {
    const std::string key = ItemKey(i);
    const auto text = [&](std::string_view member) { return store.Lookup(key, member).ToText(); };
    const auto integer = [&](std::string_view member) {
      const std::string value = text(member);
      if (auto parsed = cell::ParseInt(value)) return *parsed;
      NotParsable(key, member, value, "an integer");
    };
    const auto boolean = [&](std::string_view member) {
      const std::string value = text(member);
      if (auto parsed = cell::ParseBool(value)) return *parsed;
      NotParsable(key, member, value, "True or False");
    };
    DataStruct data;
    data.isTrueGift = boolean("IsTrueGift");
    data.awardId = integer("AwardId");
    data.name = text("Name");
    data.price = integer("Price");
    data.rest = integer("Rest");
    data.award = text("Award");
    data.isGet = boolean("IsGet");
    items.push_back(std::move(data));
  }
  return items;
}

// "12*3" gives reward id 12 and count 3; "12" and "1*2*3" do not split into two parts and throw. A
// count of 0 is accepted here, and only the table check reports it.
ExchangeActivityData::Award ExchangeActivityData::ParseAward(std::string_view award) {
  const auto parts = cell::Split(award, '*');
  const auto rewardId = parts.size() == 2 ? cell::ParseInt(parts[0]) : std::nullopt;
  const auto count = parts.size() == 2 ? cell::ParseInt(parts[1]) : std::nullopt;
  if (!rewardId || !count) {
    throw engine::ParseError(
        fmt::format("ExchangeActivityData: the award \"{}\" is not \"<reward id>*<count>\"", award));
  }
  return {*rewardId, *count};
}

void ExchangeActivityData::SetItemData(const DataStruct& data) {
  // Finds the offer by awardId, not by its place in the list, and leaves the other members alone.
  // SaveData is not called here.
  store.Set(ItemKey(data.awardId), "IsGet", ProfileValue(data.isGet));
}

// ---- Server state ----

float ExchangeActivityData::GetProbability() const {
  // The second entry is read as a percentage, so 25 gives 0.25. No list, or one with fewer than
  // two entries, gives 0.
  if (!iArrServerProbability || iArrServerProbability->size() < 2) return 0.0f;
  return (*iArrServerProbability)[1] / 100.0f;
}

int ExchangeActivityData::GetServerProbability(int index) const {
  // A negative index is ruled out before the cast to size_t, which would turn it into a huge one.
  // The 0 returned for a bad index looks the same as a stored 0.
  if (!iArrServerProbability || index < 0 || index >= static_cast<int>(iArrServerProbability->size()))
    return 0;
  return (*iArrServerProbability)[static_cast<size_t>(index)];
}

void ExchangeActivityData::InitFromServer() const {
  engine::Log("Disable InitFromServer");
}

std::string ExchangeActivityData::CombineJsonData(std::string_view firstJson, std::string_view secondJson) {
  const std::string_view first = firstJson.empty() ? firstJson : firstJson.substr(0, firstJson.size() - 1);
  // Joins two objects by dropping the closing brace of the first and the opening brace of the
  // second: {"a":1} and {"b":2} become {"a":1,"b":2}. The braces are assumed, not checked. The
  // test for empty text is needed because substr(1) on an empty view throws.
  const std::string_view second = secondJson.empty() ? secondJson : secondJson.substr(1);
  return fmt::format("{},{}", first, second);
}

void ExchangeActivityData::SendAwardInfo(int awardId) {
  const std::string phoneInfo = PlatformSetting::GetPhoneInfoJsonData();
  // The record outlives the call, so the id of an earlier award is replaced and the other entries
  // stay.
  awardRecord.insert_or_assign("AwardID", ProfileValue(awardId));
  lastAwardReport = CombineJsonData(phoneInfo, WriteProfileJson(awardRecord));
  bAwardInfoSaved = !PostToServer(UrlType::PostAwardInfoUrl, lastAwardReport).empty();

  // The user report repeats the award id and adds the player's phone number.
  userRecord.insert_or_assign("AwardID", ProfileValue(awardId));
  userRecord.insert_or_assign("PhoneNum", ProfileValue(PlayerData::Instance().GetPhoneNumber()));
  lastUserReport = CombineJsonData(phoneInfo, WriteProfileJson(userRecord));
  bUserInfoSaved = !PostToServer(UrlType::PostUserInfoUrl, lastUserReport).empty();
}

std::string ExchangeActivityData::PostToServer(UrlType type, const std::string& report) {
  // The address is read even while nothing is sent: a store without it is broken.
  const std::string url = store.Lookup(UrlTypeName(type)).ToText();
  // The flag decides only whether a line is logged. That line gives the report's size, not its
  // content, which holds the phone number in a user report.
  if (bActivityEnabled) {
    engine::Log(
        "ExchangeActivityData: {} bytes for \"{}\" are not sent: the game has no client for the "
        "activity's server",
        report.size(), url);
  }
  return {};
}

}  // namespace game
