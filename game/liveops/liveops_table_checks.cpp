/*
 * Checks the data behind the live-operation activities and hands each problem to a TableChecker,
 * going on after most of them so that one run can show several. A table check loads its table,
 * returns when Load gives none, tests the columns one by one, then tests what ties the rows to
 * each other or to RewardData. Each of the two JSON configurations has one function that loads the
 * asset and one that takes its text, so the text can be checked without the asset. A ParseError
 * ends the check of that text and is itself reported.
 */
#include "game/liveops/liveops_table_checks.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/resources.h"
#include "game/data/cell.h"
#include "game/data/item_type.h"
#include "game/liveops/activity_tables.h"
#include "game/liveops/smash_egg_data.h"
#include "game/liveops/turnplate_data.h"
#include "game/liveops/turnplate_json_data.h"

namespace game {
namespace {

// The sector count is applied to two sources: TurnplateData must have 8 rows, and both weight
// lists of the wheel's JSON must have 8 entries.
constexpr int kSectors = 8;
constexpr int kRedPapers = 5;
constexpr int kStages = 4;
// Limits for the award numbers in the AwardType columns of the lucky numbers, red envelopes and
// in-race activity. The wheel's ItemType column holds names and is checked against a list instead.
constexpr int kFirstItem = 1;
constexpr int kLastItem = 19;

// The wheel's ItemType column may hold an item type name or TurnplateData::kHuaFei, so that name
// is added to a copy of the list and the shared one stays as it is.
std::vector<std::string> ItemTypeNamesAndHuaFei() {
  std::vector<std::string> names(kItemTypeNames.names.begin(), kItemTypeNames.names.end());
  names.emplace_back(TurnplateData::kHuaFei);
  return names;
}

// Tests the exact number of rows and then the ids, whatever the first test gave. A wheel table
// with seven rows is reported as "has 7 rows; the wheel sectors need exactly 8", without a row or
// column because the problem belongs to the whole table.
void CheckRowCount(TableChecker& checker, const IData& table, int rows, std::string_view what) {
  if (table.GetDataRow() != rows) {
    checker.Report(table.GetFileName(), 0, "",
                   fmt::format("has {} rows; the {} need exactly {}", table.GetDataRow(), what, rows));
  }
  checker.CheckIdsFromOne(table, what);
}

// Makes three independent tests: no weight below 0, one weight per sector, and at least one weight
// above 0. A list can be reported more than once: an empty one fails both the count and the sum.
void CheckWeights(TableChecker& checker, std::string_view file, const char* key,
                  const std::vector<int>& weights) {
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] < 0)
      checker.ReportKey(std::string(file), fmt::format("{}/{}", key, i), "a weight below 0");
    // Negative weights count as 0, so they cannot cancel positive ones: 5 and -5 add up to 5, and
    // of the two only the negative entry is reported.
    sum += std::max(weights[i], 0);
  }
  if (weights.size() != static_cast<size_t>(kSectors)) {
    checker.ReportKey(std::string(file), key,
                      fmt::format("has {} weights; the wheel has {} sectors", weights.size(), kSectors));
  }
  if (sum <= 0) checker.ReportKey(std::string(file), key, "no sector has a weight above 0");
}

// The activity screens show the icon of RewardData's row of an award number
// and pay the ItemType of the same number: the two must name one item.
void CheckRewardShowsItem(TableChecker& checker, const IData& table, const std::string& id,
                          const char* column, int award) {
  if (!kItemTypeNames.IsMember(award)) return;  // the column's own rule reports it
  const IData* rewards = checker.Load("RewardData");
  // Without RewardData there is nothing to compare with, and the caller goes on with its other
  // checks.
  if (!rewards) return;
  const std::string_view paid = kItemTypeNames.NameOf(static_cast<ItemType>(award));
  // Rows are found by their id as text, so award 7 is looked up as "7". A number without a row and
  // a row naming another item get different reports, and a match stays silent.
  const std::optional<std::string_view> shown = rewards->Text().Find("ItemType", std::to_string(award));
  if (!shown) {
    checker.Report(table, id, column,
                   fmt::format("{} pays {}, but RewardData has no row {} for its icon", award, paid, award));
  } else if (cell::Trim(*shown) != paid) {
    checker.Report(table, id, column,
                   fmt::format("{} pays {}, but RewardData row {} is {}: the icon shows another item", award,
                               paid, award, cell::Trim(*shown)));
  }
}

// Reads AwardType as a list split at "|", so a column with one number and a column with several go
// through the same loop. Text that does not parse gives an empty list here and is left to the
// column's own rule.
void CheckRewardsShowItems(TableChecker& checker, const IData& table) {
  for (const TableRow& row : table.Text().Rows()) {
    const auto awards = cell::ParseIntList(CellOf(table, "AwardType", row.id), '|');
    for (int award : awards.value_or(std::vector<int>{})) {
      CheckRewardShowsItem(checker, table, std::string(row.id), "AwardType", award);
    }
  }
}

}  // namespace

// One row describes one sector. Probability may be 0, but AwardCount must be at least 1.
void CheckTurnplateData(TableChecker& checker) {
  const IData* table = checker.Load("TurnplateData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"AwardName", rules::NonEmpty()},
                                   {"ItemType", rules::OneOf(ItemTypeNamesAndHuaFei())},
                                   {"AwardCount", rules::Int(1, INT_MAX)},
                                   {"SpriteName", rules::NonEmpty()},
                                   {"Probability", rules::Int(0, INT_MAX)},
                               });
  CheckRowCount(checker, *table, kSectors, "wheel sectors");
}

// Builds a local TurnplateJsonData and tests both weight lists: GetProbability(false) is reported
// under NoMoneyProbability, GetProbability(true) under MoneyProbability. The constructor and the
// getters share one try block, so a ParseError from either becomes a report with an empty key.
void CheckTurnplateJsonText(TableChecker& checker, std::string_view file, std::string_view text) {
  try {
    const TurnplateJsonData config(file, text);
    CheckWeights(checker, file, "NoMoneyProbability", config.GetProbability(false));
    CheckWeights(checker, file, "MoneyProbability", config.GetProbability(true));
    if (config.GetTotalTime() < 0) checker.ReportKey(std::string(file), "TotalTime", "below 0");
    // Each negative entry gets its own report, so "60|-5|-1" gives two.
    for (int seconds : cell::ParseIntList(config.IntervalTimeText(), '|').value_or(std::vector<int>{})) {
      if (seconds < 0) checker.ReportKey(std::string(file), "IntervalTime", "a waiting time below 0");
    }
  } catch (const engine::ParseError& error) {
    checker.ReportKey(std::string(file), "", error.what());
  }
}

// The asset is loaded by its name without an extension; ".json" is added only for the reports. A
// missing asset gives one report and its content is not checked.
void CheckTurnplateJsonData(TableChecker& checker) {
  const std::string file = std::string(TurnplateJsonData::kFileName) + ".json";
  const auto text = engine::LoadTextAsset(TurnplateJsonData::kFileName);
  if (!text) {
    checker.Report(file, 0, "", "is missing");
    return;
  }
  CheckTurnplateJsonText(checker, file, *text);
}

// Loads the text into the static state of SmashEggData, tests the settings and awards there, and
// unloads it at the end. The unload stands after the ParseError handler, so it also follows a text
// that failed halfway. Callers must not expect SmashEggData to be loaded afterwards.
void CheckSmashEggText(TableChecker& checker, std::string_view file, std::string_view text) {
  const std::string name(file);
  try {
    SmashEggData::InitFromText(text);
    if (!cell::ParseBool(SmashEggData::Setting("isOpen"))) {
      checker.ReportKey(name, "isOpen/isOpen", "is not True or False");
    }
    if (SmashEggData::Setting("title").empty()) checker.ReportKey(name, "title/title", "is empty");
    SmashEggData::Setting("Des");
    const auto total = cell::ParseInt(SmashEggData::Setting("TotalTime"));
    if (!total || *total < 0)
      checker.ReportKey(name, "TotalTime/TotalTime", "is not an integer of 0 or more");
    const std::string intervals = SmashEggData::Setting("IntervalTime");
    const auto seconds = cell::ParseIntList(intervals, '|');
    // The test for a missing value comes first because the later ones read the list. An empty list
    // fails too, as at least one waiting time is needed: "0|30" passes, "30|-1" does not.
    if (!seconds || seconds->empty() ||
        std::any_of(seconds->begin(), seconds->end(), [](int s) { return s < 0; })) {
      checker.ReportKey(
          name, "IntervalTime/IntervalTime",
          fmt::format("\"{}\" is not a list of waiting times (0 or more) separated by \"|\"", intervals));
    }
    const std::vector<SmashEggData::AwardItemStruct> awards =
        SmashEggData::ParseAwards(SmashEggData::miniJsonData);
    // If RewardData does not load, only the reward id test in the loop drops out; weights and
    // counts are still checked.
    const IData* rewards = checker.Load("RewardData");
    int drawable = 0;
    for (size_t i = 0; i < awards.size(); ++i) {
      const SmashEggData::AwardItemStruct& award = awards[i];
      const std::string where = fmt::format("AwardItem/{}", i);
      if (award.weight < 0) checker.ReportKey(name, where + "/weight", "below 0");
      if (award.rewardCount < 1) checker.ReportKey(name, where + "/rewardCount", "below 1");
      if (rewards && rewards->Text().LineOf(std::to_string(award.rewardId)) == 0) {
        checker.ReportKey(name, where + "/rewardId",
                          fmt::format("{} is not a reward id of RewardData", award.rewardId));
      }
      // Real gifts add nothing to the drawable weight: a real gift of weight 90 beside ordinary
      // awards of weight 0 leaves the total at 0, and the list is reported.
      if (!award.isTrueGift) drawable += std::max(award.weight, 0);
    }
    if (drawable <= 0)
      checker.ReportKey(name, "AwardItem", "no award that can be drawn has a weight above 0");
  } catch (const engine::ParseError& error) {
    checker.ReportKey(name, "", error.what());
  }
  SmashEggData::Unload();
}

void CheckSmashEggData(TableChecker& checker) {
  const std::string file = "Data/SmashEggData.json";
  const auto text = engine::LoadTextAsset("Data/SmashEggData");
  if (!text) {
    checker.Report(file, 0, "", "is missing");
    return;
  }
  CheckSmashEggText(checker, file, *text);
}

void CheckLuckyNumbersData(TableChecker& checker) {
  const IData* table = checker.Load("LuckyNumbersData");
  if (!table) return;
  std::vector<std::string> types(kLuckyNumbersTypeNames.names.begin(), kLuckyNumbersTypeNames.names.end());
  checker.CheckColumns(*table, {
                                   {"AwardType", rules::Int(kFirstItem, kLastItem)},
                                   {"AwardCount", rules::Int(1, INT_MAX)},
                                   {"Desc", rules::NonEmpty()},
                                   {"LuckyNumbersType", rules::OneOf(types)},
                               });
  checker.CheckIdsFromOne(*table, "lucky-number rewards");
  CheckRewardsShowItems(checker, *table);
  // Each type may have only one row, because the claim state in the profile is one flag per type
  // and two rows would share it. The first row of a type passes and each later one is reported.
  std::set<std::string> seen;
  for (const TableRow& row : table->Text().Rows()) {
    const std::string type(CellOf(*table, "LuckyNumbersType", row.id));
    if (!seen.insert(type).second) {
      checker.Report(*table, row.id, "LuckyNumbersType", fmt::format("a second row for {}", type));
    }
  }
}

void CheckClearanceRedPaperData(TableChecker& checker) {
  const IData* table = checker.Load("ClearanceRedPaperData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"TargetLevel", rules::Int(1, INT_MAX)},
                                   {"AwardType", rules::IntList(1, kFirstItem, kLastItem)},
                                   {"AwardCount", rules::IntList(1, 1, INT_MAX)},
                               });
  CheckRowCount(checker, *table, kRedPapers, "red envelopes");
  CheckRewardsShowItems(checker, *table);
  std::set<int> targets;
  for (const TableRow& row : table->Text().Rows()) {
    const auto types = cell::ParseIntList(CellOf(*table, "AwardType", row.id), '|');
    const auto counts = cell::ParseIntList(CellOf(*table, "AwardCount", row.id), '|');
    // The two columns are parallel lists: types "3|5" need two amounts, such as "10|1". Lengths
    // are compared only when both parse, since a length means nothing for unreadable text.
    if (types && counts && types->size() != counts->size()) {
      checker.Report(*table, row.id, "AwardCount",
                     fmt::format("{} amounts for {} reward types", counts->size(), types->size()));
    }
    // Envelopes are told apart by their target level in the profile.
    if (const auto target = cell::ParseInt(CellOf(*table, "TargetLevel", row.id))) {
      if (!targets.insert(*target).second) {
        checker.Report(*table, row.id, "TargetLevel", fmt::format("a second envelope for level {}", *target));
      }
    }
  }
}

void CheckGamePlayingActivityData(TableChecker& checker) {
  const IData* table = checker.Load("GamePlayingActivityData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"AwardType", rules::Int(kFirstItem, kLastItem)},
                                   {"AwardCount", rules::Int(1, INT_MAX)},
                                   {"Score", rules::Int(1, INT_MAX)},
                               });
  CheckRowCount(checker, *table, kStages, "stages");
  CheckRewardsShowItems(checker, *table);
  // The comparison starts at 0 and moves on to each readable score, even a reported one: 100, 300,
  // 200, 250 gives one report, for 200, because 250 is then compared with 200. Equal scores are
  // reported too, and an unreadable score leaves the reference unchanged.
  int previous = 0;
  for (const TableRow& row : table->Text().Rows()) {
    const auto scoreValue = cell::ParseInt(CellOf(*table, "Score", row.id));
    if (!scoreValue) continue;
    if (*scoreValue <= previous)
      checker.Report(*table, row.id, "Score", "the scores must rise from stage to stage");
    previous = *scoreValue;
  }
}

}  // namespace game
