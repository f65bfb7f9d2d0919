// Design table speed: parsing a large table text, one typed getter, and
// loading every shipped table from disk.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "engine/core/paths.h"
#include "game/data/buy_skill_data.h"
#include "game/data/game_level_data.h"
#include "game/data/guide_text_data.h"
#include "game/data/i_data.h"
#include "game/data/item_group_data.h"
#include "game/data/level_data.h"
#include "game/data/model_data.h"
#include "game/data/prop_config_data.h"
#include "game/data/reward_data.h"
#include "game/data/strength_data.h"
#include "game/data/wu_jing_config_data.h"

namespace {

// A table of about 10 MB shaped like the shipped ones: an id, numbers, short
// names, a list cell and a longer text.
const std::string& LargeTable() {
  // Built on the first call only and kept for the whole run; the benchmark fetches it before its
  // timed loop, so generating the text is not measured.
  static const std::string text = [] {
    std::string t = "Id,Name,Speed,Acceleration,Cost,Type,List,Icon,Desc,IsUse\r\n";
    // The size is tested before each row, so the text ends on a whole row, at or just past 10 MiB.
    for (int id = 1; t.size() < 10 * 1024 * 1024; ++id) {
      // The remainders vary the cells from row to row: id 1 gives speed 41.5, acceleration 0.1,
      // cost 100 and list 1|1|1, while id 50 gives cost 0.
      t += fmt::format(
          "{},Hero{},{}.5,0.{},{},Coin,{}|{}|{},icon_{},A fast car with a robot form number {},True\r\n", id,
          id % 97, 40 + id % 20, id % 9, 100 * (id % 50), id % 7, id % 11, id % 13, id % 31, id);
    }
    return t;
  }();
  return text;
}

void BM_ParseLargeTable(benchmark::State& state) {
  const std::string& text = LargeTable();
  for (auto _ : state) {
    // Constructed anew in each pass, so the time covers building and destroying the table.
    game::IData table(game::TableSource{"Data/Large", text});
    benchmark::DoNotOptimize(table.GetDataRow());
  }
  // Widened to 64 bits before multiplying, since passes times 10 MiB soon exceeds 32 bits.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLargeTable)->Unit(benchmark::kMillisecond);

void BM_TypedGetter(benchmark::State& state) {
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  // Loaded once, outside the timed loop, after the assets root is set.
  const game::ModelData heroes;
  int id = 301;
  for (auto _ : state) {
    benchmark::DoNotOptimize(heroes.GetRunSpeed(id));
    // Cycles through ids 301 to 305, so successive lookups ask for different rows.
    id = id == 305 ? 301 : id + 1;
  }
}
BENCHMARK(BM_TypedGetter);

void BM_LoadShippedTables(benchmark::State& state) {
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  // All ten tables are also destroyed within each pass, so freeing them counts too.
  for (auto _ : state) {
    game::ModelData heroes;
    game::LevelData levels;
    game::RewardData rewards;
    game::GameLevelData races;
    game::ItemGroupData groups;
    game::WuJingConfigData endless;
    game::PropConfigData props;
    game::StrengthData strength;
    game::BuySkillData prices;
    game::GuideTextData guides;
    benchmark::DoNotOptimize(heroes.GetDataRow() + levels.GetDataRow() + groups.GetDataRow());
  }
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
