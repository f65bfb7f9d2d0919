// Typed design tables from arbitrary text through the real loader: the text is
// read as the hero table (ModelData) and as the level table (LevelData), and
// every getter is asked about every row. A bad cell is a ParseError; nothing
// else may go wrong.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "game/data/cell.h"
#include "game/data/level_data.h"
#include "game/data/model_data.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using fuzz::Ask;

// The row ids that read as integers, in table order and with duplicates kept. Other rows are
// passed over, since the getters can only be asked by number.
std::vector<int> NumericIds(const game::IData& table) {
  std::vector<int> ids;
  for (const game::TableRow& row : table.Text().Rows()) {
    if (std::optional<int> id = game::cell::ParseInt(row.id)) ids.push_back(*id);
  }
  return ids;
}

void AskModelData(const game::ModelData& model) {
  Ask([&] { model.GetUseModelDataCount(); });
  for (const int id : NumericIds(model)) {
    // Level 0 (a hero not owned) is answered with level 1: ask both.
    for (const int asked : {id, id - id % 100}) {
      // For an id of 1203 the loop asks 1203 and then 1200. Taking off the remainder moves towards
      // zero, so it cannot overflow even for the extreme ids a text may hold. Each getter has its
      // own Ask, so a throw cuts short one question and not a run of them.
      Ask([&] { model.GetName(asked); });
      Ask([&] { model.GetDesc(asked); });
      Ask([&] { model.GetPrefabName(asked); });
      Ask([&] { model.GetMechaPrefabName(asked); });
      Ask([&] { model.GetValkorSound(asked); });
      Ask([&] { model.GetChangeSound(asked); });
      Ask([&] { model.GetUpgradeCostType(asked); });
      Ask([&] { model.GetZhaohuanCostType(asked); });
      Ask([&] { model.GetUpgradeCost(asked); });
      Ask([&] { model.GetZhaohuanCost(asked); });
      Ask([&] { model.GetPlayerIcon(asked); });
      Ask([&] { model.GetRoleIcon(asked); });
      Ask([&] { model.GetRunSpeed(asked); });
      Ask([&] { model.GetNextRunSpeed(asked); });
      Ask([&] { model.GetMaxRunSpeed(asked); });
      Ask([&] { model.GetAcceleration(asked); });
      Ask([&] { model.GetNextAcceleration(asked); });
      Ask([&] { model.GetMaxAcceleration(asked); });
      Ask([&] { model.GetOppRunSpeed(asked); });
      Ask([&] { model.GetOppAcceleration(asked); });
      Ask([&] { model.GetShapeTime(asked); });
      Ask([&] { model.GetNextShapeTime(asked); });
      Ask([&] { model.GetMaxShapeTime(asked); });
      Ask([&] { model.GetMaxLevel(asked); });
      Ask([&] { model.GetSkillLevel(asked); });
      Ask([&] { model.GetLevelSkill(asked); });
      Ask([&] { model.GetLevelSkillIcon(asked); });
      Ask([&] { model.GetLevelSkillDesc(asked); });
      Ask([&] { model.GetIsUse(asked); });
    }
  }
}

void AskLevelData(const game::LevelData& level) {
  for (const int id : NumericIds(level)) {
    Ask([&] { level.GetDropItemRewardIdList(id); });
    Ask([&] { level.GetDropItemRewardIdListCount(id); });
    Ask([&] { level.GetMissionIdList(id); });
    Ask([&] { level.GetMissionNumList(id); });
    // Star counts are 1 to 3 whatever the text holds; only the id comes from the input.
    for (int stars = 1; stars <= 3; ++stars) Ask([&] { level.GetLevelAwardStarStr(stars, id); });
    Ask([&] { level.GetLevelIcon(id); });
    Ask([&] { level.GetAheadDis(id); });
    Ask([&] { level.GetLastDis(id); });
    Ask([&] { level.GetYizeGiftState(id); });
    Ask([&] { level.GetFreeYizeGiftState(id); });
    Ask([&] { level.GetPassGameGiftState(id); });
  }
}

}  // namespace

// libFuzzer calls this once, before the first input, so the environment is set up a single time
// and shared by all runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An owned copy of the input, from which both tables are built.
  const std::string text(fuzz::AsText(data, size));
  try {
    // The constructor reads the text and throws if it is no table. The level table is then not
    // tried with this input.
    const game::ModelData model(game::TableSource{std::string(game::ModelData::kFileName), text});
    AskModelData(model);
    // Reached only with text that was accepted as a hero table. Its columns need not suit a level
    // table, which is a good source of odd cells.
    const game::LevelData level(game::TableSource{std::string(game::LevelData::kFileName), text});
    AskLevelData(level);
  } catch (const engine::ResourceError&) {
    // The text is not a table (TableLoadError).
  }
  // Text that is no table is an ordinary result and also ends here. An exception of another kind
  // would leave the function, and libFuzzer would report it as a crash.
  return 0;
}
