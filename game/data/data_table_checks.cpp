/*
 * Validates the game's data tables and the asset configuration, reporting each broken rule to a
 * TableChecker instead of stopping at the first one. A table check loads its table, gives up if
 * that yields null, runs per-column cell rules, and then tests what one cell cannot show: id
 * ranges, row order, paired lists and references into other tables. Small helpers read cells as
 * integers or lists and turn unparsable text into "no value" or an empty list, so the later steps
 * can run on a table whose cells already failed a rule. The functions keep no state of their own;
 * findings travel only through the checker passed in.
 */
#include "game/data/data_table_checks.h"

#include <climits>
#include <cmath>
#include <map>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "game/data/cell.h"
#include "game/data/daily_mission_data.h"
#include "game/data/daily_mission_type.h"
#include "game/data/des_code.h"
#include "game/data/game_level_model.h"
#include "game/data/guide_text_data.h"
#include "game/data/id_tool.h"
#include "game/data/item_group_data.h"
#include "game/data/item_type.h"
#include "game/data/level_data.h"
#include "game/data/sign_in_data.h"

namespace game {
namespace {

// Bounds the level part of a hero id as well as the MaxLevel and SkillLevel cells, so raising it
// also demands an extra row for every hero.
constexpr int kLevelsPerHero = 5;
// The endless mode races one hero of each of the types 1 to 5.
constexpr int kEndlessHeroTypes = 5;
// Serves twice in the level check: as the count given to the list rules and as the upper limit
// tested row by row.
constexpr int kMissionsPerLevel = 3;
constexpr int kStarAwards = 3;
// An upper limit only: a level may list fewer opponents, subject to the two-hero-type rule in
// CheckGameLevelData.
constexpr int kOpponentSlots = 4;
// The spawner lays this group ahead of the player on a fly-bomb or robot change.
constexpr int kInsertedGroupId = 5000;
// Road items: the pool whose templates the groups name, the lateral bound of
// the road's walls, and the names whose parameter text carries prop ids. The
// tutorial's trigger item has no template of the pool; the spawner skips it.
constexpr std::string_view kItemPoolPrefix = "ItemPool/";
// Compared with the absolute offset, so the permitted range is -18 to 18 with both ends included.
constexpr float kRoadHalfWidth = 18.0f;
// This name and the next decide which half of an object's "a&b" parameter CheckRoadItem looks up,
// so they must match the Content cells exactly.
constexpr std::string_view kPropBoxName = "RandomProp";
constexpr std::string_view kFixedPropName = "CommonProp";
constexpr std::string_view kGuideItemName = "GuideItem";

// Builds a rule that accepts a cell when the enum's name table can parse it; as in the other
// rules, nullopt means accepted and a string is the complaint. The table is captured by reference
// and must outlive the rule, which the namespace-scope name tables do. The description is copied
// into a string because the view passed in may not live that long.
template <typename E, std::size_t N>
CellRule MemberName(const EnumNames<E, N>& names, std::string_view what) {
  return [&names, what = std::string(what)](std::string_view text) -> std::optional<std::string> {
    if (names.Parse(text)) return std::nullopt;
    return fmt::format("\"{}\" is not {} name", text, what);
  };
}

// "reward=amount|reward=amount"; "" gives no entries.
std::optional<std::vector<std::pair<int, int>>> ParseRewardList(std::string_view text) {
  std::vector<std::pair<int, int>> entries;
  // An empty cell yields an engaged optional holding no entries, which callers can tell apart from
  // the nullopt of a malformed list.
  if (text.empty()) return entries;
  for (std::string_view entry : cell::Split(text, '|')) {
    const auto parts = cell::Split(entry, '=');
    // "5=100|7=2" gives the pairs (5, 100) and (7, 2), while "5" splits into one part and "5=1=2"
    // into three, and either rejects the whole list.
    if (parts.size() != 2) return std::nullopt;
    const auto id = cell::ParseInt(parts[0]);
    const auto amount = cell::ParseInt(parts[1]);
    // Only the amount has a range here. Whether the id exists is left to CheckLevelData, which has
    // the reward table at hand.
    if (!id || !amount || *amount <= 0) return std::nullopt;
    entries.emplace_back(*id, *amount);
  }
  return entries;
}

// Uses the same parser as the later reference check, so a cell that passes this rule is also one
// whose entries can be looked up. An empty cell passes, meaning no award.
CellRule RewardList() {
  return [](std::string_view text) -> std::optional<std::string> {
    if (ParseRewardList(text)) return std::nullopt;
    return fmt::format("\"{}\" is not a list of reward=amount entries (amounts above 0) separated by \"|\"",
                       text);
  };
}

// Gives nullopt when the cell is not an integer. Comparisons between two cells test for that first
// and are skipped, leaving the malformed cell to its column rule.
std::optional<int> IntCell(const IData& table, std::string_view column, std::string_view id) {
  return cell::ParseInt(CellOf(table, column, id));
}

// A list that does not parse comes back empty, so callers cannot tell it from an empty cell and
// must not treat emptiness as proof of a valid one.
std::vector<int> IntListCell(const IData& table, std::string_view column, std::string_view id) {
  return cell::ParseIntList(CellOf(table, column, id), '|').value_or(std::vector<int>{});
}

// Compares two parallel lists row by row and reports a mismatch on the second column. With "1|2|3"
// in the first and "10|20" in the second, the report says 2 entries against 3. A malformed list
// counts as 0 entries, so it can draw this report on top of its column rule's.
void CheckSameLength(TableChecker& checker, const IData& table, std::string_view first,
                     std::string_view second) {
  for (const TableRow& row : table.Text().Rows()) {
    const size_t a = IntListCell(table, first, row.id).size();
    const size_t b = IntListCell(table, second, row.id).size();
    if (a != b) {
      checker.Report(table, row.id, std::string(second),
                     fmt::format("has {} entries but {} has {}; they go in pairs", b, first, a));
    }
  }
}

}  // namespace

// Works in two passes: the first sorts the valid ids into a set of levels per hero, the second
// walks the heroes in order to find gaps, missing levels and cells that disagree between rows of
// one hero.
void CheckModelData(TableChecker& checker) {
  const IData* table = checker.Load("ModelData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"Name", rules::NonEmpty()},
                                   {"Desc", rules::AnyText()},
                                   {"PrefabName", rules::NonEmpty()},
                                   {"MechaPrefabName", rules::NonEmpty()},
                                   {"ValkorSound", rules::NonEmpty()},
                                   {"ChangeSound", rules::NonEmpty()},
                                   {"UpgradeCostType", rules::OneOf({"Coin", "Jewel"})},
                                   {"UpgradeCost", rules::Int(0, INT_MAX)},
                                   {"PlayerIcon", rules::NonEmpty()},
                                   {"RoleIcon", rules::NonEmpty()},
                                   {"RunSpeed", rules::Float(1.0f, 1000.0f)},
                                   {"Acceleration", rules::Float(0.001f, 100.0f)},
                                   {"OppRunSpeed", rules::Float(1.0f, 1000.0f)},
                                   {"OppAccleration", rules::Float(0.001f, 100.0f)},
                                   {"ShapeTime", rules::Float(0.0f, 600.0f)},
                                   {"MaxLevel", rules::Int(1, kLevelsPerHero)},
                                   {"SkillLevel", rules::Int(1, kLevelsPerHero)},
                                   {"LevelSkill", rules::AnyText()},
                                   {"LevelSkillIcon", rules::AnyText()},
                                   {"LevelSkillDesc", rules::AnyText()},
                                   {"IsUse", rules::Bool()},
                               });

  // Hero ids are type x 100 + level, five rows per hero, heroes 1, 2, 3 ...
  std::map<int, std::set<int>> levelsByType;
  for (int id : checker.IntegerIds(*table)) {
    const int type = IDTool::GetModelType(id);
    const int level = IDTool::GetModelLevel(id);
    // Id 302 is hero 3 at level 2. Id 306 would be level 6 and id 5 would be hero 0, and both are
    // reported.
    if (type < 1 || level < 1 || level > kLevelsPerHero) {
      checker.Report(
          *table, fmt::format("{}", id), "",
          fmt::format("hero ids are type x 100 + level 1 to {}; {} is not one", kLevelsPerHero, id));
      // Skipped ids never enter the map, so a stray id cannot count as a hero or trigger follow-up
      // reports about its missing levels.
      continue;
    }
    levelsByType[type].insert(level);
  }
  // The map iterates in ascending order, so one running number is enough to find gaps.
  int expectedType = 1;
  for (const auto& [type, levels] : levelsByType) {
    // A gap is reported once, by its first missing number: with heroes 1, 2 and 5 the report names
    // hero 3, and the count then resumes at 6.
    if (type != expectedType) {
      checker.Report(
          table->GetFileName(), 0, "",
          fmt::format("heroes are numbered from 1 without gaps: hero {} is missing", expectedType));
    }
    expectedType = type + 1;
    for (int level = 1; level <= kLevelsPerHero; ++level) {
      if (!levels.contains(level)) {
        checker.Report(table->GetFileName(), 0, "",
                       fmt::format("hero {} has no row of id {} (every hero has levels 1 to {})", type,
                                   type * 100 + level, kLevelsPerHero));
      }
    }
    // One hero, one maximum and one skill level, whichever row is asked.
    const std::string first = fmt::format("{}", type * 100 + 1);
    // The level 1 row is the reference for the whole hero. If its MaxLevel does not parse, the
    // three comparisons below are skipped for every row of that hero.
    const auto maxLevel = IntCell(*table, "MaxLevel", first);
    for (int level : levels) {
      const std::string id = fmt::format("{}", type * 100 + level);
      const auto rowMax = IntCell(*table, "MaxLevel", id);
      if (maxLevel && rowMax && *rowMax != *maxLevel) {
        checker.Report(*table, id, "MaxLevel",
                       fmt::format("{} differs from {} on line {} (id {}) of the same hero", *rowMax,
                                   *maxLevel, table->Text().LineOf(first), first));
      }
      const auto skillLevel = IntCell(*table, "SkillLevel", id);
      // Measured against the reference maximum from the level 1 row, not the MaxLevel of the row
      // being checked.
      if (maxLevel && skillLevel && *skillLevel > *maxLevel) {
        checker.Report(*table, id, "SkillLevel",
                       fmt::format("{} is above the hero's maximum level {}", *skillLevel, *maxLevel));
      }
      const auto cost = IntCell(*table, "UpgradeCost", id);
      // Rows at or above the maximum may cost 0 because there is no next level to sell. With a
      // maximum of 5, ids 301 to 304 need a price above 0 and 305 does not.
      if (maxLevel && cost && level < *maxLevel && *cost <= 0) {
        checker.Report(*table, id, "UpgradeCost",
                       "the price of the next level (or of the hero) must be above 0");
      }
    }
  }
  // This counts distinct heroes, not their numbers; the gap check above is what makes five heroes
  // mean heroes 1 to 5.
  if (static_cast<int>(levelsByType.size()) < kEndlessHeroTypes) {
    checker.Report(table->GetFileName(), 0, "",
                   fmt::format("the endless mode races heroes 1 to {}; only {} heroes are listed",
                               kEndlessHeroTypes, levelsByType.size()));
  }
}

void CheckRewardData(TableChecker& checker) {
  const IData* table = checker.Load("RewardData");
  if (!table) return;
  // Name is listed twice so that two rules apply to it: it must not be empty, and it must not
  // contain the separators used by the reward lists.
  checker.CheckColumns(*table, {
                                   {"Name", rules::NonEmpty()},
                                   {"Name", rules::Without("=|")},
                                   {"ItemType", MemberName(kItemTypeNames, "an ItemType")},
                                   {"IconName", rules::NonEmpty()},
                               });
  checker.IntegerIds(*table);
  // Screens use an item type's value as its reward id (icons, pay-outs).
  for (int value = kItemTypeNames.first;
       value < kItemTypeNames.first + static_cast<int>(kItemTypeNames.names.size()); ++value) {
    // The enum value itself serves as the row id, so adding or renumbering an ItemType changes
    // which rows this table must have.
    const std::string id = fmt::format("{}", value);
    const std::string_view name = kItemTypeNames.NameOf(static_cast<ItemType>(value));
    // LineOf gives 0 for an id without a row. The branches are exclusive, so a missing row draws
    // one report and not a second about its ItemType.
    if (table->Text().LineOf(id) == 0) {
      checker.Report(table->GetFileName(), 0, "",
                     fmt::format("there is no reward {} for the item type {}", id, name));
    } else if (CellOf(*table, "ItemType", id) != name) {
      checker.Report(*table, id, "ItemType",
                     fmt::format("reward {} must pay {}, the item type of that value", id, name));
    }
  }
}

// Together the required ids and the range test below pin the table to exactly the ids 11 to 25:
// the first finds missing props, the second finds extra ones.
void CheckPropConfigData(TableChecker& checker) {
  const IData* table = checker.Load("PropConfigData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"AddCoin", rules::Int(0, INT_MAX)},
                                   {"SkillTime", rules::Float(0.0f, 600.0f)},
                                   {"VertigoTime", rules::Float(0.0f, 60.0f)},
                                   {"IconName", rules::AnyText()},
                                   {"PropRate", rules::Float(0.0f, 1.0f)},
                                   {"NPCPropRate", rules::Float(0.0f, 1.0f)},
                               });
  std::vector<int> expected;
  for (int id = 11; id <= 25; ++id) expected.push_back(id);
  checker.CheckHasIds(*table, expected, "the prop");
  for (int id : checker.IntegerIds(*table)) {
    if (id < 11 || id > 25) {
      checker.Report(*table, fmt::format("{}", id), "",
                     fmt::format("prop ids are 11 to 25; {} is not a prop", id));
    }
  }
  // Prop boxes draw the kinds 14 to 25 by these weights; past a sum of 1 the
  // later kinds can never come out.
  for (const char* column : {"PropRate", "NPCPropRate"}) {
    // Adds twelve weights per column; props 11 to 13 stay out of the sum. A cell that is no number
    // adds 0, so it cannot hide an excess in the others.
    float sum = 0.0f;
    for (int id = 14; id <= 25; ++id)
      sum += cell::ParseFloat(CellOf(*table, column, fmt::format("{}", id))).value_or(0);
    // The small margin absorbs float rounding, since weights such as 0.1 have no exact binary form
    // and a sum meant to be 1 may land slightly above it. Sums below 1 are accepted.
    if (sum > 1.0001f) {
      checker.Report(table->GetFileName(), 0, column,
                     fmt::format("the draw weights of props 14 to 25 add up to {}, more than 1", sum));
    }
  }
}

// The energy packs 1, 2 and 3 must exist, while further rows are allowed and only have to pass the
// column rules.
void CheckStrengthData(TableChecker& checker) {
  const IData* table = checker.Load("StrengthData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"Count", rules::Int(1, INT_MAX)},
                                   {"CostCount", rules::Int(1, INT_MAX)},
                                   {"TypeName", rules::NonEmpty()},
                                   {"ItemType", MemberName(kItemTypeNames, "an ItemType")},
                               });
  checker.IntegerIds(*table);
  checker.CheckHasIds(*table, {1, 2, 3}, "the energy pack");
}

void CheckBuySkillData(TableChecker& checker) {
  const IData* table = checker.Load("BuySkillData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"BuyType", rules::OneOf({"Jewel", "Coin"})},
                                   {"Cost", rules::Int(1, INT_MAX)},
                               });
  checker.IntegerIds(*table);
  // Rows are keyed by the numeric value of the item type, so renumbering these enumerators also
  // moves the ids that the table must provide.
  checker.CheckHasIds(*table,
                      {static_cast<int>(ItemType::FlyBomb), static_cast<int>(ItemType::ProtectShield),
                       static_cast<int>(ItemType::SpeedUp)},
                      "the in-race price of item type");
}

void CheckGuideTextData(TableChecker& checker) {
  const IData* table = checker.Load("GuideTextData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"Text", rules::NonEmpty()},
                                   {"Position",
                                    [](std::string_view text) -> std::optional<std::string> {
                                      // Delegates to the parser of GuideTextData, so this rule
                                      // changes along with the format that parser accepts.
                                      if (GuideTextData::ParsePosition(text)) return std::nullopt;
                                      return fmt::format("\"{}\" is not label*x*y*z", text);
                                    }},
                                   {"XScale", rules::Float(-10.0f, 10.0f)},
                               });
  checker.IntegerIds(*table);
  std::vector<int> steps;
  // Steps 1 to 14 inclusive need a row; a longer tutorial needs this limit raised or its new steps
  // go unchecked.
  for (int step = 1; step <= 14; ++step) steps.push_back(step);
  checker.CheckHasIds(*table, steps, "the bubble of tutorial step");
}

// One object of a group: a road item of a known name, inside the walls, and
// for a prop box or fixed prop, prop ids of the prop table.
void CheckRoadItem(TableChecker& checker, const IData& table, const IData* props, std::string_view id,
                   size_t index, const ItemContentStru& item) {
  const std::string& name = item.prefabName;
  // Prefixes each message with the object's place and name, because one Content cell holds many
  // objects and the row and column alone would not locate the culprit. The index is expected to
  // count from 1.
  const auto report = [&](const std::string& what) {
    checker.Report(table, id, "Content", fmt::format("object {} ({}) {}", index, name, what));
  };
  if (name != kGuideItemName && !engine::Templates::Has(std::string(kItemPoolPrefix) + name)) {
    report("is no road item of the \"ItemPool\"");
  }
  if (std::fabs(item.pos.x) > kRoadHalfWidth) {
    report(fmt::format("lies at offset {}, outside the walls (-{} to {})", item.pos.x, kRoadHalfWidth,
                       kRoadHalfWidth));
  }
  const bool propBox = name == kPropBoxName;
  // An empty parameter text is accepted for both prop names, and for other objects the text is not
  // examined at all.
  if (item.otherInfo.empty() || (!propBox && name != kFixedPropName)) return;
  const auto parts = cell::Split(item.otherInfo, '&');
  // The size test comes first so that parts[0] and parts[1] are read only when both exist; "14" or
  // "1&2&3" leaves both values empty and ends in the format report below.
  const auto first = parts.size() == 2 ? cell::ParseInt(parts[0]) : std::nullopt;
  const auto second = parts.size() == 2 ? cell::ParseInt(parts[1]) : std::nullopt;
  if (!first || !second) {
    report(fmt::format("has \"{}\" where two integers joined by \"&\" belong", item.otherInfo));
    return;
  }
  // Without the prop table the ids cannot be looked up, but the name, offset and format checks
  // above have already run.
  if (!props) return;
  // A prop box's id is set when it is taken and its fixed prop may be 0 (a
  // random draw); a fixed prop gives its id.
  const auto checkProp = [&](int prop, bool zeroAllowed, const char* what) {
    if (prop == 0 && zeroAllowed) return;
    if (props->Text().LineOf(fmt::format("{}", prop)) == 0) {
      report(fmt::format("names {} {}, which the prop table has no row for", what, prop));
    }
  };
  // The two kinds read different halves. For a prop box "0&17" looks up 17 and "0&0" passes as a
  // random draw; for a fixed prop "17&0" looks up 17, and a leading 0 is reported unless the table
  // has a row 0. The unused half must still be an integer.
  if (propBox) {
    checkProp(*second, true, "the fixed prop");
  } else {
    checkProp(*first, false, "the prop");
  }
}

void CheckItemGroupData(TableChecker& checker) {
  const IData* table = checker.Load("ItemGroupData");
  if (!table) return;
  // Loaded once for all rows and passed on as a pointer that may be null; a missing prop table
  // limits CheckRoadItem but does not stop the group checks.
  const IData* props = checker.Load("PropConfigData");
  checker.CheckColumns(*table, {{"Note", rules::AnyText()}, {"Content", rules::NonEmpty()}});
  checker.IntegerIds(*table);
  checker.CheckHasIds(*table, {kInsertedGroupId}, "the inserted group");
  for (const TableRow& row : table->Text().Rows()) {
    const std::string_view content = CellOf(*table, "Content", row.id);
    // An empty cell already breaks the NonEmpty rule, so parsing it would only add a second report
    // for the same cause.
    if (content.empty()) continue;
    std::string error;
    const auto list = ItemGroupData::ParseContent(content, &error);
    if (!list) {
      checker.Report(*table, row.id, "Content", error);
      // The order, length and object checks below need the parsed list, so a row that fails to
      // parse ends here with the parser's own message.
      continue;
    }
    // Objects are spawned in cell order as the player nears them, so the
    // distances must not go back; the last one is the group's length.
    for (size_t i = 1; i < list->size(); ++i) {
      if ((*list)[i].pos.z < (*list)[i - 1].pos.z) {
        checker.Report(*table, row.id, "Content",
                       fmt::format("object {} ({}) lies before the one ahead of it in the list", i + 1,
                                   (*list)[i].prefabName));
        // One report per group is enough, since a single misplaced object can put several later
        // ones out of order too.
        break;
      }
    }
    if (ItemGroupData::GetGroupLen(*list) <= 0.0f) {
      checker.Report(*table, row.id, "Content",
                     "the group has no length: its last object must lie beyond distance 0");
    }
    // Every object is checked even when the order or length failed above, so one run shows all the
    // problems of the group.
    for (size_t i = 0; i < list->size(); ++i)
      CheckRoadItem(checker, *table, props, row.id, i + 1, (*list)[i]);
  }
}

void CheckLevelData(TableChecker& checker) {
  const IData* table = checker.Load("LevelData");
  if (!table) return;
  // Kept in a vector, not passed as a literal list, so that the star award columns can be appended
  // in the loop below.
  std::vector<ColumnRule> columns = {
      {"DropItemRewardIdList", rules::IntList(3, 1, INT_MAX)},
      {"DropItemRewardIdListCount", rules::IntList(3, 1, INT_MAX)},
      {"MissionIdList", rules::IntList(kMissionsPerLevel, 1, INT_MAX)},
      {"MissionNumList", rules::IntList(kMissionsPerLevel, 0, INT_MAX)},
      {"LevelIcon", rules::NonEmpty()},
      {"AheadDis", rules::Float(0.0f, 100000.0f)},
      {"LastDis", rules::Float(0.0f, 100000.0f)},
      {"YizeGiftState", rules::Int(0, INT_MAX)},
      {"FreeYizeGiftState", rules::Int(0, 1)},
      {"PassGameGiftState", rules::Int(0, 1)},
  };
  // Column names come from LevelData, so the check follows the names that class defines for 1 to 3
  // stars.
  for (int stars = 1; stars <= kStarAwards; ++stars)
    columns.push_back({LevelData::LevelAwardColumn(stars), RewardList()});
  checker.CheckColumns(*table, columns);
  checker.IntegerIds(*table);
  checker.CheckIdsFromOne(*table, "levels");
  // Element i of one list belongs to element i of the other, so unequal lengths would leave a
  // reward without an amount or the reverse.
  CheckSameLength(checker, *table, "DropItemRewardIdList", "DropItemRewardIdListCount");
  CheckSameLength(checker, *table, "MissionIdList", "MissionNumList");
  for (const TableRow& row : table->Text().Rows()) {
    // The upper limit is tested separately from the list rule, and only on MissionIdList; the
    // pairing check above ties MissionNumList to the same length.
    if (IntListCell(*table, "MissionIdList", row.id).size() > kMissionsPerLevel) {
      checker.Report(*table, row.id, "MissionIdList",
                     fmt::format("a level has {} missions, one per star", kMissionsPerLevel));
    }
  }

  if (const IData* rewards = checker.Load("RewardData")) {
    checker.CheckReferences(*table, "DropItemRewardIdList", *rewards, "a reward id");
    for (int stars = 1; stars <= kStarAwards; ++stars) {
      const std::string column = LevelData::LevelAwardColumn(stars);
      for (const TableRow& row : table->Text().Rows()) {
        // A malformed cell gives no entries here because its column rule covers it. Here value_or
        // returns a vector by value, which the loop keeps alive; iterating over a reference into
        // the temporary optional could leave it dangling.
        for (const auto& [id, amount] :
             ParseRewardList(CellOf(*table, column, row.id)).value_or(std::vector<std::pair<int, int>>{})) {
          if (rewards->Text().LineOf(fmt::format("{}", id)) == 0) {
            checker.Report(
                *table, row.id, column,
                fmt::format("{} is not a reward id (no row of that id in {})", id, rewards->GetFileName()));
          }
        }
      }
    }
  }
  // When a mission table ships, the level's mission ids must be in it.
  if (TableChecker::Ships("Data/MissionData")) {
    // Load is reached only after Ships has confirmed the table, so an absent mission table leaves
    // the ids unchecked and the level check still completes.
    if (const IData* missions = checker.Load("MissionData")) {
      checker.CheckReferences(*table, "MissionIdList", *missions, "a mission id");
    }
  }
}

void CheckGameLevelData(TableChecker& checker) {
  const IData* table = checker.Load("GameLevelData");
  if (!table) return;
  // The allowed modes are copied from the enum's name table, so a new mode is accepted here as
  // soon as it has a name there.
  std::vector<std::string> modes(kGameLevelModelNames.names.begin(), kGameLevelModelNames.names.end());
  // The lower bound of 101 for opponents is the smallest possible hero id, hero 1 at level 1.
  // Whether the id really exists is settled by the reference check against ModelData further down.
  checker.CheckColumns(*table, {
                                   {"Note", rules::AnyText()},
                                   {"Content", rules::IntList(1, INT_MIN, INT_MAX)},
                                   {"UseTime", rules::Int(0, INT_MAX)},
                                   {"CircleCount", rules::Int(1, 99)},
                                   {"OpponentList", rules::IntList(1, 101, INT_MAX)},
                                   {"GameLevelModel", rules::OneOf(modes)},
                                   {"SceneType", rules::NonEmpty()},
                                   {"RoadModelName", rules::NonEmpty()},
                                   {"RoadPointID", rules::Int(0, INT_MAX)},
                               });
  checker.IntegerIds(*table);
  checker.CheckIdsFromOne(*table, "levels");

  for (const TableRow& row : table->Text().Rows()) {
    const auto mode = ParseGameLevelModel(CellOf(*table, "GameLevelModel", row.id));
    const auto useTime = IntCell(*table, "UseTime", row.id);
    // The name is valid for the column rule, which lists all modes, so this mode has to be turned
    // away separately for campaign levels.
    if (mode == GameLevelModel::WuJing) {
      checker.Report(*table, row.id, "GameLevelModel",
                     "the endless rules can never be won; a campaign level needs another mode");
    }
    // The column rule admits a UseTime of 0 because the other modes may leave it there; only these
    // two need a positive time.
    if ((mode == GameLevelModel::Weedout || mode == GameLevelModel::LimitTime) && useTime && *useTime <= 0) {
      checker.Report(*table, row.id, "UseTime", "this mode is timed: the time must be above 0");
    }
    const std::vector<int> opponents = IntListCell(*table, "OpponentList", row.id);
    if (opponents.size() > kOpponentSlots) {
      checker.Report(
          *table, row.id, "OpponentList",
          fmt::format("{} opponents, but a race has {} opponent slots", opponents.size(), kOpponentSlots));
    }
    // The opponent of the player's own hero type stays home, so a level needs
    // two hero types to race whoever the player drives.
    std::set<int> types;
    // Levels of one hero collapse into one type: opponents 101 and 205 give types 1 and 2 and
    // pass, while 101 and 103 give only type 1 and are reported.
    for (int id : opponents) types.insert(IDTool::GetModelType(id));
    // An empty list is left out because it has no opponents to compare and its column rule already
    // asks for at least one.
    if (!opponents.empty() && types.size() < 2) {
      checker.Report(*table, row.id, "OpponentList",
                     "all opponents are one hero type; a player driving that hero would race alone");
    }
  }

  if (const IData* levels = checker.Load("LevelData")) {
    std::vector<int> ids;
    // Collects the level ids in use so that each of them is required here as well. Ids that are
    // not integers are dropped, since CheckLevelData examines that table's ids itself.
    for (const TableRow& row : levels->Text().Rows()) {
      if (auto id = cell::ParseInt(row.id)) ids.push_back(*id);
    }
    checker.CheckHasIds(*table, ids, "the race set-up of level");
  }
  if (const IData* heroes = checker.Load("ModelData")) {
    checker.CheckReferences(*table, "OpponentList", *heroes, "a hero model id");
  }
  if (const IData* groups = checker.Load("ItemGroupData")) {
    checker.CheckReferences(*table, "Content", *groups, "an item group id");
  }
}

// Only row 1 is required, but the list and order checks run over all rows present.
void CheckWuJingConfigData(TableChecker& checker) {
  const IData* table = checker.Load("WuJingConfigData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"IDList", rules::IntList(1, INT_MIN, INT_MAX)},
                                   {"RewardDis", rules::IntList(1, 0, INT_MAX)},
                                   {"RewardJewelCount", rules::IntList(1, 0, INT_MAX)},
                               });
  checker.CheckHasIds(*table, {1}, "the endless settings");
  CheckSameLength(checker, *table, "RewardDis", "RewardJewelCount");
  for (const TableRow& row : table->Text().Rows()) {
    const std::vector<int> distances = IntListCell(*table, "RewardDis", row.id);
    for (size_t i = 1; i < distances.size(); ++i) {
      // The rise must be strict: 500, 1000, 1000 is reported at the third entry, because two
      // rewards at one distance would not be separate goals. The first offence ends the row.
      if (distances[i] <= distances[i - 1]) {
        checker.Report(*table, row.id, "RewardDis", "the distances must rise from one to the next");
        break;
      }
    }
  }
  if (const IData* groups = checker.Load("ItemGroupData")) {
    checker.CheckReferences(*table, "IDList", *groups, "an item group id");
  }
}

void CheckAssetsConfig(TableChecker& checker) {
  const auto text = engine::LoadTextAsset("config");
  if (!text) return;  // the built-in values apply
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value that the
  // next test catches instead of a throw.
  const auto config = nlohmann::json::parse(*text, nullptr, false);
  if (config.is_discarded() || !config.is_object()) {
    checker.Report("config.json", 0, "", "is not a JSON object");
    return;
  }
  // A configuration without this key is accepted; only a key that is present has to be well
  // formed.
  if (const auto keys = config.find("DesKeys"); keys != config.end()) {
    // The type test must come first: get would throw on a number or an object, and the short
    // circuit keeps it from being called.
    const bool valid = keys->is_string() && DesCode::ParseKeys(keys->get<std::string>());
    if (!valid) checker.Report("config.json", 0, "DesKeys", "must be 16 hex digits (8 bytes)");
  }
}

// The reward lists of a row: "RewardId" elements that name rows of the reward
// table and "RewardCount" amounts in the same number.
void CheckRewardPairs(TableChecker& checker, const IData& table) {
  CheckSameLength(checker, table, "RewardId", "RewardCount");
  // When the reward table cannot be loaded only the id lookup is dropped; the length comparison
  // has already been made.
  if (const IData* rewards = checker.Load("RewardData")) {
    checker.CheckReferences(table, "RewardId", *rewards, "a reward id");
  }
}

void CheckDailyMissionData(TableChecker& checker) {
  const IData* table = checker.Load("DailyMissionData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"missionName", rules::AnyText()},
                                   {"missionDes", rules::NonEmpty()},
                                   {"missionType", MemberName(kDailyMissionTypeNames, "a DailyMissionType")},
                                   {"missonTarget", rules::Int(1, INT_MAX)},
                                   {"missionReward",
                                    [](std::string_view text) -> std::optional<std::string> {
                                      // The parser alone does not settle the amount, so it is
                                      // tested here as well, and both failures share one message.
                                      const auto reward = DailyMissionData::ParseReward(text);
                                      if (reward && reward->count > 0) return std::nullopt;
                                      return fmt::format("\"{}\" is not kind*amount (amount above 0)", text);
                                    }},
                                   {"missionIcon", rules::AnyText()},
                               });
  // A mission's place in the checker's list is its id minus one.
  checker.CheckIdsFromOne(*table, "mission");
  // The day's three slots start at missions 1, 3 and 5, so these rows must exist whatever the
  // length of the table.
  checker.CheckHasIds(*table, {1, 3, 5}, "the first mission of a day's slot");
  // A chain's targets rise, so that the next mission is not already done by the claim itself.
  const auto& rows = table->Text().Rows();
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::string_view type = CellOf(*table, "missionType", rows[i].id);
    // Neighbouring rows of one type form a chain, and a change of type starts a new one with no
    // target to beat. Missions of one type separated by another type are therefore not compared.
    if (type != CellOf(*table, "missionType", rows[i - 1].id)) continue;
    const auto target = IntCell(*table, "missonTarget", rows[i].id);
    const auto before = IntCell(*table, "missonTarget", rows[i - 1].id);
    // Equal targets fail too: 3 then 5 passes, while 5 then 5 would let the second mission be
    // complete as soon as the first is claimed.
    if (target && before && *target <= *before) {
      checker.Report(
          *table, rows[i].id, "missonTarget",
          fmt::format("{} does not rise above {}, the target before it in the chain", *target, *before));
    }
  }
  std::set<std::string_view> kinds;
  for (const TableRow& row : rows) kinds.insert(CellOf(*table, "missionType", row.id));
  // Looks the other way round from the column rule: that one rejects unknown types, this one finds
  // a known type that no row uses.
  for (std::string_view name : kDailyMissionTypeNames.names) {
    if (!kinds.contains(name)) {
      checker.Report(table->GetFileName(), 0, "missionType", fmt::format("no mission counts {}", name));
    }
  }
}

// The position of a row carries meaning here, so beyond the column rules the check derives kind
// and level from the row index and compares them with the cells.
void CheckAchievementData(TableChecker& checker) {
  const IData* table = checker.Load("AchievementData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"TitleName", rules::NonEmpty()},
                                   {"IconName", rules::NonEmpty()},
                                   {"Desc", rules::NonEmpty()},
                                   {"CheckType", rules::Int(1, 12)},
                                   {"IsCumulative", rules::Bool()},
                                   {"Level", rules::Int(1, 3)},
                                   {"TargetNum", rules::Int(1, INT_MAX)},
                                   {"RewardId", rules::IntList(2, 1, INT_MAX)},
                                   {"RewardCount", rules::IntList(2, 0, INT_MAX)},
                               });
  checker.CheckIdsFromOne(*table, "achievement level");
  CheckRewardPairs(checker, *table);
  const auto& rows = table->Text().Rows();
  // A wrong count is reported but does not end the check; the loop below still tests the rows that
  // are there.
  if (rows.size() != 36) {
    checker.Report(table->GetFileName(), 0, "",
                   fmt::format("has {} rows; twelve kinds of three levels make 36 (other counts reset the "
                               "achievements at every menu load)",
                               rows.size()));
  }
  // Row 3k + l is level l of the kind in slot k; the levels of a kind rise.
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string_view id = rows[i].id;
    // Integer division gives the slot and the remainder the level: row index 7 is slot 2, level 2,
    // so its CheckType must be 3. One inserted or missing row shifts everything after it and draws
    // a report for each shifted row.
    const int slot = static_cast<int>(i / 3);
    const int level = static_cast<int>(i % 3) + 1;
    // A cell that is no integer compares unequal to the expected number, so it is reported here as
    // well as by its column rule. The Level test below behaves the same way.
    if (IntCell(*table, "CheckType", id) != slot + 1) {
      checker.Report(*table, id, "CheckType", fmt::format("must be {}, the kind of slot {}", slot + 1, slot));
    }
    if (IntCell(*table, "Level", id) != level) {
      checker.Report(*table, id, "Level", fmt::format("must be {}, its place among the kind's rows", level));
    }
    // Above level 1 the index is at least 1 and the row before belongs to the same slot, so
    // reading rows[i - 1] stays in range and never compares two kinds.
    if (level > 1) {
      const std::string_view before = rows[i - 1].id;
      const auto target = IntCell(*table, "TargetNum", id);
      const auto previous = IntCell(*table, "TargetNum", before);
      if (target && previous && *target <= *previous) {
        checker.Report(*table, id, "TargetNum",
                       fmt::format("{} does not rise above {}, the level before", *target, *previous));
      }
      // Compares the cell texts, so two different spellings of the same truth value would count as
      // a difference.
      if (CellOf(*table, "IsCumulative", id) != CellOf(*table, "IsCumulative", before)) {
        checker.Report(*table, id, "IsCumulative", "differs from the kind's other levels");
      }
    }
  }
}

void CheckSignInData(TableChecker& checker) {
  const IData* table = checker.Load("SignInData");
  if (!table) return;
  // RewardId gets only a NonEmpty rule because its elements may be plain ids or hero^reward pairs,
  // which an integer list rule would refuse; the loop below parses them one by one.
  checker.CheckColumns(*table, {
                                   {"RewardId", rules::NonEmpty()},
                                   {"RewardCount", rules::IntList(1, 1, INT_MAX)},
                                   {"Title", rules::AnyText()},
                               });
  checker.CheckIdsFromOne(*table, "sign-in day");
  if (table->Text().Rows().size() != 7) {
    checker.Report(table->GetFileName(), 0, "",
                   fmt::format("has {} days; the calendar has 7", table->Text().Rows().size()));
  }
  // Either table may be null; the lookups against it are then skipped while the format and pairing
  // checks go on.
  const IData* rewards = checker.Load("RewardData");
  const IData* heroes = checker.Load("ModelData");
  for (const TableRow& row : table->Text().Rows()) {
    const std::string_view text = CellOf(*table, "RewardId", row.id);
    const auto elements = cell::Split(text, '|');
    const size_t counts = IntListCell(*table, "RewardCount", row.id).size();
    // An empty RewardId is left to its column rule. Otherwise a RewardCount that does not parse
    // counts as 0 amounts and is reported here too.
    if (!text.empty() && counts != elements.size()) {
      checker.Report(*table, row.id, "RewardCount",
                     fmt::format("has {} amounts for {} rewards; they go in pairs", counts, elements.size()));
    }
    for (std::string_view piece : elements) {
      // Blanks around an element are trimmed before parsing, while the message below quotes the
      // piece as it stands in the cell.
      const auto element = SignInData::ParseRewardElement(cell::Trim(piece));
      if (!element) {
        checker.Report(*table, row.id, "RewardId",
                       fmt::format("\"{}\" is not a reward id or hero^reward", piece));
        // Without a parsed element there are no ids to look up, but the remaining elements of the
        // day are still checked.
        continue;
      }
      if (rewards && rewards->Text().LineOf(fmt::format("{}", element->rewardId)) == 0) {
        checker.Report(*table, row.id, "RewardId", fmt::format("{} is not a reward id", element->rewardId));
      }
      // A model id of 0 marks an element without a hero, so only the reward id is looked up for
      // it.
      if (element->modelId != 0 && heroes &&
          heroes->Text().LineOf(fmt::format("{}", element->modelId)) == 0) {
        checker.Report(*table, row.id, "RewardId",
                       fmt::format("{} is not a hero model id", element->modelId));
      }
    }
  }
}

}  // namespace game
