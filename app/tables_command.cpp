// `mechakart tables check`: loads every shipped table and resource, checks each
// one's columns, ids and cross-references, and lists every problem with its
// file, line, row id and column. A new table or resource adds one line to kChecks.
#include <iostream>

#include <fmt/format.h>

#include "app/command.h"
#include "engine/core/paths.h"
#include "game/audio/audio_container_check.h"
#include "game/data/balance_band_data.h"
#include "game/data/data_table_checks.h"
#include "game/data/table_checker.h"
#include "game/data/table_place.h"
#include "game/exchange/exchange_table_checks.h"
#include "game/liveops/liveops_table_checks.h"
#include "game/platform/exchange_activity_check.h"
#include "game/profile/profile_check.h"
#include "game/props/hazard_templates.h"
#include "game/props/pickup_templates.h"
#include "game/track/road_table_checks.h"

namespace app {
namespace {

// clang-format off
const game::TableCheckEntry kChecks[] = {
    {"ModelData", game::CheckModelData},
    {"RewardData", game::CheckRewardData},
    {"PropConfigData", game::CheckPropConfigData},
    {"StrengthData", game::CheckStrengthData},
    {"BuySkillData", game::CheckBuySkillData},
    {"GuideTextData", game::CheckGuideTextData},
    {"ItemGroupData", game::CheckItemGroupData},
    {"LevelData", game::CheckLevelData},
    {"MissionData", game::CheckMissionData},
    {"GameLevelData", game::CheckGameLevelData},
    {"WuJingConfigData", game::CheckWuJingConfigData},
    {"DailyMissionData", game::CheckDailyMissionData},
    {"AchievementData", game::CheckAchievementData},
    {"SignInData", game::CheckSignInData},
    {"RoadData", game::CheckRoadData},
    {"WuJingScenepathData", game::CheckWuJingScenepathData},
    {"TurnplateData", game::CheckTurnplateData},
    {"TurnplateJsonData", game::CheckTurnplateJsonData},
    {"SmashEggData", game::CheckSmashEggData},
    {"LuckyNumbersData", game::CheckLuckyNumbersData},
    {"ClearanceRedPaperData", game::CheckClearanceRedPaperData},
    {"GamePlayingActivityData", game::CheckGamePlayingActivityData},
    {"BalanceBandData", game::CheckBalanceBandData},
    {"config.json", game::CheckAssetsConfig},
    {"PlayerData", game::CheckPlayerData},
    {"AudioContainer", game::CheckAudioContainer},
    {"ExchangeActivityData", game::CheckExchangeActivityData},
    {"ActivityData", game::CheckActivityData},
    {"ConvertCenterData", game::CheckConvertCenterData},
};
// clang-format on

int RunCheck() {
  std::cout << fmt::format("Checking the tables in {}\n", engine::AssetsRoot().string());
  // The item groups name road items by their templates.
  game::RegisterPickupTemplates();
  game::RegisterHazardTemplates();
  // One checker serves the whole table of checks and gathers their problems in a single growing
  // list, so the problems of one check have to be told from those before it by position.
  game::TableChecker checker;
  // How many of the gathered problems have been printed so far.
  size_t reported = 0;
  for (const auto& entry : kChecks) {
    entry.check(checker);
    const auto& problems = checker.Problems();
    // The list held reported entries before this check, so the rest are its own: with 3 printed
    // earlier and a size of 5 now, found is 2 and the loop below prints entries 3 and 4.
    const size_t found = problems.size() - reported;
    // The check's own line comes before its problems, and says ok for a check that added nothing
    // even when earlier ones failed.
    std::cout << fmt::format("  {:<18} {}\n", entry.name,
                             found == 0 ? "ok" : fmt::format("{} problem(s)", found));
    // The loop advances reported itself and leaves it equal to the list's size, which is the
    // starting point the next check needs.
    for (; reported < problems.size(); ++reported) {
      const game::TableProblem& problem = problems[reported];
      // A problem without a key is printed with its place alone.
      const std::string key = problem.key.empty() ? "" : " key " + problem.key;
      std::cout << fmt::format("    {}{}: {}\n", game::Describe(problem.place), key, problem.message);
    }
  }
  // The verdict is taken on the whole list after the last check, so one bad table gives status 1
  // without keeping the later ones from being checked.
  if (checker.Problems().empty()) {
    std::cout << fmt::format("All {} checks passed.\n", std::size(kChecks));
    return 0;
  }
  std::cout << fmt::format("{} problem(s) found.\n", checker.Problems().size());
  return 1;
}

}  // namespace

Command AddTablesCommand(CLI::App& root) {
  CLI::App* node = root.add_subcommand("tables", "Check the shipped design tables");
  // Plain `tables` is therefore a parse error, which RunCommandLine turns into status 2.
  node->require_subcommand(1);
  CLI::App* check = node->add_subcommand("check",
                                         "Load every shipped table and resource; check columns, ids and "
                                         "cross-references. Prints each problem with its "
                                         "file, line, row id and column; exits 0 only when there is "
                                         "none.");
  // parsed() is asked when the command runs, because the command line has not been read when this
  // callback is made. The root owns its subcommands, so the captured pointer holds as long as the
  // root does. node is handed back rather than check, since it is the direct child of the root.
  return {node, [check] { return check->parsed() ? RunCheck() : 2; }};
}

}  // namespace app
