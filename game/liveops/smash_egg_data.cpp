/*
 * Serves the settings and awards of one JSON resource, which is loaded on first use and then
 * shared by the whole process. Each member is checked only when a getter asks for it, so a bad
 * entry shows up as a ParseError at that call. Single settings go through Setting. Awards go from
 * ParseAwards to GetItemList, which drops the real gifts and turns weights into probabilities, and
 * on to GetProbabilityList. The results of those last two are kept per instance, so Unload does
 * not clear them.
 */
#include "game/liveops/smash_egg_data.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/data/cell.h"
#include "game/liveops/daily_turns.h"
#include "game/profile/player_data.h"

namespace game {
namespace {

constexpr std::string_view kResourcePath = "Data/SmashEggData";

[[noreturn]] void Bad(std::string_view key, std::string_view what) {
  throw engine::ParseError(fmt::format("{} key {}: {}", kResourcePath, key, what));
}

std::string TextOf(const nlohmann::json& object, const char* key, std::string_view where) {
  const auto member = object.find(key);
  if (member == object.end() || !member->is_string()) Bad(where, "missing or not a text");
  return member->get<std::string>();
}

int IntOf(const nlohmann::json& object, const char* key, std::string_view where) {
  // Numbers are stored as texts: "5" passes, while a bare JSON 5 is already refused by TextOf.
  const std::string text = TextOf(object, key, where);
  const auto value = cell::ParseInt(text);
  if (!value) Bad(where, fmt::format("\"{}\" is not an integer", text));
  return *value;
}

bool BoolOf(const nlohmann::json& object, const char* key, std::string_view where) {
  const std::string text = TextOf(object, key, where);
  const auto value = cell::ParseBool(text);
  if (!value) Bad(where, fmt::format("\"{}\" is not True or False", text));
  return *value;
}

}  // namespace

void SmashEggData::Awake() {
  if (!miniOriginalFileJsonData) Init();
}

void SmashEggData::Init() {
  InitFromText(engine::LoadTextAssetOrThrow("Data/" + DataFileName));
}

void SmashEggData::InitFromText(std::string_view text) {
  // With exceptions switched off, broken JSON yields a discarded value, which the object test
  // below also refuses. Parsing into a local first means that a failure leaves the earlier
  // resource in place.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) Bad("(file)", "not a JSON object");
  miniJsonData = std::move(parsed);
  miniOriginalFileJsonData = &miniJsonData;
}

void SmashEggData::Unload() {
  miniJsonData = nlohmann::json();
  // The pointer doubles as the loaded flag: Awake and Resource load again only when it is null.
  miniOriginalFileJsonData = nullptr;
}

const nlohmann::json& SmashEggData::Resource() {
  // A static method has no DataFileName to read, so this path is fixed; a different file name
  // takes effect only through Init.
  if (!miniOriginalFileJsonData) InitFromText(engine::LoadTextAssetOrThrow(kResourcePath));
  return *miniOriginalFileJsonData;
}

// A scalar setting sits one level down, under a member of its own name.
std::string SmashEggData::Setting(const char* member) {
  const nlohmann::json& resource = Resource();
  const auto outer = resource.find(member);
  if (outer == resource.end() || !outer->is_object()) Bad(member, "missing or not an object");
  return TextOf(*outer, member, fmt::format("{}/{}", member, member));
}

bool SmashEggData::GetIsOpen() {
  const std::string text = Setting("isOpen");
  const auto value = cell::ParseBool(text);
  if (!value) Bad("isOpen/isOpen", fmt::format("\"{}\" is not True or False", text));
  return *value;
}

std::string SmashEggData::GetTitle() {
  return Setting("title");
}

std::string SmashEggData::GetDes() {
  return Setting("Des");
}

int SmashEggData::GetTotalTime() {
  const std::string text = Setting("TotalTime");
  const auto value = cell::ParseInt(text);
  if (!value) Bad("TotalTime/TotalTime", fmt::format("\"{}\" is not an integer", text));
  return *value;
}

int SmashEggData::GetIntervalTime() {
  const std::string text = Setting("IntervalTime");
  if (!cell::ParseIntList(text, '|') || text.empty()) {
    Bad("IntervalTime/IntervalTime", fmt::format("\"{}\" is not a list of seconds separated by \"|\"", text));
  }
  return IntervalAt(text, PlayerData::Instance().GetUseSmashTime());
}

std::vector<SmashEggData::AwardItemStruct> SmashEggData::ParseAwards(const nlohmann::json& resource) {
  const auto awards = resource.find("AwardItem");
  if (awards == resource.end() || !awards->is_array()) Bad("AwardItem", "missing or not an array");
  std::vector<AwardItemStruct> parsed;
  for (size_t i = 0; i < awards->size(); ++i) {
    const nlohmann::json& award = (*awards)[i];
    // The index tells which entry failed, for example "AwardItem/2/weight".
    const std::string where = fmt::format("AwardItem/{}", i);
    if (!award.is_object()) Bad(where, "not an object");
    AwardItemStruct item;
    item.name = TextOf(award, "name", where + "/name");
    item.rewardId = IntOf(award, "rewardId", where + "/rewardId");
    item.rewardCount = IntOf(award, "rewardCount", where + "/rewardCount");
    item.weight = IntOf(award, "weight", where + "/weight");
    item.isTrueGift = BoolOf(award, "isTrueGift", where + "/isTrueGift");
    parsed.push_back(std::move(item));
  }
  return parsed;
}

std::vector<SmashEggData::AwardItemStruct> SmashEggData::GetItemList() {
  // A list of 0 or 1 entries counts as not built, so it is parsed again on each call. Clearing the
  // list and the total first keeps a rebuild from counting weights twice.
  if (itemList.size() < 2) {
    itemList.clear();
    totalWeight = 0.0f;
    for (AwardItemStruct& award : ParseAwards(Resource())) {
      if (award.isTrueGift) continue;
      totalWeight += static_cast<float>(award.weight);
      itemList.push_back(std::move(award));
    }
    for (AwardItemStruct& award : itemList) {
      // Needs a second pass because the total is known only after the first. Weights 1 and 3
      // beside a real gift of 6 give a total of 4 and probabilities 0.25 and 0.75; a total of 0
      // gives 0 instead of a division by zero.
      award.probability = totalWeight > 0.0f ? static_cast<float>(award.weight) / totalWeight : 0.0f;
    }
  }
  return itemList;
}

std::vector<float> SmashEggData::GetProbabilityList() {
  if (bActivityEnabled && iUserState == -1 && !serverProbabiliryList.empty()) {
    engine::Log("User Server");
    return serverProbabiliryList;
  }
  if (probabiliryList.size() < 2) {
    probabiliryList.clear();
    // Keeps the order of itemList, so an index drawn from this list fits both.
    for (const AwardItemStruct& award : GetItemList()) probabiliryList.push_back(award.probability);
    engine::Log("User Local");
  }
  return probabiliryList;
}

}  // namespace game
