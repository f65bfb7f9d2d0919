/*
 * Holds the wheel's configuration, read and checked in full when the object is built. Parse throws
 * engine::ParseError for a member that is missing or of the wrong kind, so a finished object has
 * two readable weight lists, a list of waiting times and a daily total. The waiting times stay
 * text and are looked up at each GetIntervalTime call.
 */
#include "game/liveops/turnplate_json_data.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/resources.h"
#include "game/data/cell.h"
#include "game/liveops/daily_turns.h"
#include "game/profile/player_data.h"

namespace game {
namespace {

[[noreturn]] void Bad(std::string_view file, std::string_view key, std::string_view what) {
  throw engine::ParseError(fmt::format("{} key {}: {}", file, key, what));
}

std::vector<int> Weights(std::string_view file, const nlohmann::json& root, const char* key) {
  const auto member = root.find(key);
  if (member == root.end() || !member->is_array()) Bad(file, key, "missing or not an array of weights");
  // The wheel copies the weights into arrays of 12 slots, so a longer list is refused here instead
  // of being cut short there.
  if (member->size() > TurnplateJsonData::kMaxWeights) Bad(file, key, "more than 12 weights");
  std::vector<int> weights;
  for (const nlohmann::json& weight : *member) {
    // Refuses 5.5 and the text "5" alike; get<int> alone would quietly drop the fraction.
    if (!weight.is_number_integer()) Bad(file, key, "a weight is not an integer");
    weights.push_back(weight.get<int>());
  }
  return weights;
}

std::string Text(std::string_view file, const nlohmann::json& root, const char* key) {
  const auto member = root.find(key);
  if (member == root.end() || !member->is_string()) Bad(file, key, "missing or not a text");
  return member->get<std::string>();
}

}  // namespace

TurnplateJsonData::TurnplateJsonData() {
  Parse(kFileName, engine::LoadTextAssetOrThrow(kFileName));
}

TurnplateJsonData::TurnplateJsonData(std::string_view fileName, std::string_view text) {
  Parse(fileName, text);
}

void TurnplateJsonData::Parse(std::string_view fileName, std::string_view text) {
  // Broken JSON gives a discarded value instead of the library's own exception, so the next line
  // reports it as a ParseError.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) Bad(fileName, "(file)", "not a JSON object");
  noMoneyProbability = Weights(fileName, root, "NoMoneyProbability");
  moneyProbability = Weights(fileName, root, "MoneyProbability");
  intervalTime = Text(fileName, root, "IntervalTime");
  // Only a check: the parsed list is dropped and the text is kept for IntervalAt.
  if (!cell::ParseIntList(intervalTime, '|') || intervalTime.empty()) {
    Bad(fileName, "IntervalTime",
        fmt::format("\"{}\" is not a list of seconds separated by \"|\"", intervalTime));
  }
  const std::string total = Text(fileName, root, "TotalTime");
  const auto parsed = cell::ParseInt(total);
  if (!parsed) Bad(fileName, "TotalTime", fmt::format("\"{}\" is not an integer", total));
  totalTime = *parsed;
}

int TurnplateJsonData::GetIntervalTime() const {
  return GetIntervalTime(PlayerData::Instance().GetUseTurnplateTime());
}

int TurnplateJsonData::GetIntervalTime(int usedToday) const {
  return IntervalAt(intervalTime, usedToday);
}

}  // namespace game
