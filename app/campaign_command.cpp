// `mechakart campaign`: a whole campaign played as a player would, from a
// first start. Each race is the profile's next level with the selected hero,
// raced headless through the loading page and the real result screen, which
// pays into the profile; one strength point pays for it, as the level's start
// button and the result screen's restart take one. Between races the player
// spends in the garage (upgrading the selected hero or summoning a faster one
// whenever the coins or jewels are there, and once its hero is at the top,
// saving up for a hero whose top level is faster; it races the fastest hero
// it owns), buys strength when rich and
// otherwise puts the game away until its next sitting (09:00, 13:00 or 19:00),
// by when the strength has come back; all on the engine's clock, which the
// campaign fixes and moves on by each race's time, the menus and the breaks.
// It reports the races, the in-game days and the coins it took, where the
// player got stuck and the hero levels over time. The same seed gives the same
// report.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/command.h"
#include "app/fastest_owned_hero.h"
#include "app/option_checks.h"
#include "app/scratch_save_folder.h"
#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/data/game_level_data.h"
#include "game/data/id_tool.h"
#include "game/data/item_type.h"
#include "game/data/model_data.h"
#include "game/data/strength_data.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_file.h"
#include "game/scenes/headless_race.h"

namespace app {
namespace {

constexpr int kRefused = 2;
constexpr int kMaxRacesLimit = 100000;
// The property bar's strength regeneration: a point every 300 s up to 10.
constexpr int64_t kStrengthStepSeconds = 300;
constexpr int kStrengthCap = 10;
constexpr int64_t kTicksPerSecond = 10000000;
// Time in the menus around each race: the result screen, the level map and
// the level info.
constexpr int64_t kMenuSeconds = 40;
// The strength pack bought when the player is rich enough: the energy shop's
// first, bought when the coins are at least this many times its price.
constexpr int kStrengthPack = 1;
constexpr int kRichFactor = 3;
constexpr char kCampaignStart[] = "2026-01-05 09:00:00";
// The hours of the day at which the player sits down to play, the first of
// them the campaign's start.
constexpr int kSittingHours[] = {9, 13, 19};
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;

struct CampaignOptions {
  std::string skill = "average";
  uint64_t seed = 1;
  int maxRaces = 3000;
  bool fromProfile = false;
  bool json = false;
};

struct HeroChange {
  int race = 0;
  int level = 0;
  int hero = 0;
  std::string how;  // "upgrade" or "summon"
  int cost = 0;
  std::string currency;
};

struct LevelRecord {
  int level = 0;
  int races = 0;
  // The hero that won it and the in-game day it was won on (0 = not won).
  int hero = 0;
  double day = 0.0;
};

struct CampaignReport {
  std::string skill;
  uint64_t seed = 0;
  bool finished = false;
  int levels = 0;
  int races = 0;
  int wins = 0;
  double days = 0.0;
  int64_t waitedSeconds = 0;
  int breaks = 0;
  int strengthBought = 0;
  int coinsEarned = 0;
  int coinsSpent = 0;
  int jewelsSpent = 0;
  std::vector<LevelRecord> perLevel;
  std::vector<HeroChange> heroChanges;
  int finalHero = 0;
};

// The clock as the profile's strength timer reads it.
int64_t NowTicks() {
  return engine::Clock::Now().Ticks();
}

// Strength earned while the clock moved on, by the property bar's rules: a
// point per full step below the cap; the part of a step already run is kept.
void CreditStrength(game::PlayerData& profile) {
  const int64_t now = NowTicks();
  int64_t last = profile.GetStrengthRecoverLT();
  if (last < 500) last = now;
  const int64_t seconds = std::max<int64_t>(0, (now - last) / kTicksPerSecond);
  const int64_t steps = seconds / kStrengthStepSeconds;
  const int strength = profile.GetItemNum(game::ItemType::Strength);
  if (strength >= kStrengthCap) {
    profile.SetStrengthRecoverLT(now);
    return;
  }
  if (steps > 0) {
    const int64_t gained = std::min<int64_t>(steps, kStrengthCap - strength);
    profile.AddItemNum(game::ItemType::Strength, static_cast<int>(gained));
  }
  profile.SetStrengthRecoverLT(now - (seconds % kStrengthStepSeconds) * kTicksPerSecond);
}

// Seconds until the next strength point.
int64_t SecondsToNextStrength(game::PlayerData& profile) {
  const int64_t since = (NowTicks() - profile.GetStrengthRecoverLT()) / kTicksPerSecond;
  return std::max<int64_t>(1, kStrengthStepSeconds - since % kStrengthStepSeconds);
}

void Advance(int64_t seconds, game::PlayerData& profile) {
  engine::Clock::Advance(seconds);
  CreditStrength(profile);
}

// Seconds from now to the next sitting.
int64_t SecondsToNextSitting() {
  const engine::LocalDateTime now = engine::Clock::Now();
  const int64_t intoDay = now.hour * kSecondsPerHour + now.minute * 60 + now.second;
  for (const int hour : kSittingHours) {
    if (hour * kSecondsPerHour > intoDay) return hour * kSecondsPerHour - intoDay;
  }
  return kSecondsPerDay - intoDay + kSittingHours[0] * kSecondsPerHour;
}

// One strength point for the next race: bought when the player is rich;
// otherwise the player puts the game away until the next sitting.
void GetStrength(game::PlayerData& profile, CampaignReport& report) {
  CreditStrength(profile);
  if (profile.GetItemNum(game::ItemType::Strength) >= 1) return;
  const game::StrengthData& packs = game::StrengthData::Instance();
  const game::ItemType currency = packs.GetItemType(kStrengthPack);
  const int price = packs.GetCostCount(kStrengthPack);
  if (profile.GetItemNum(currency) >= kRichFactor * price) {
    profile.ReduceItemNum(currency, price);
    profile.AddItemNum(game::ItemType::Strength, packs.GetCount(kStrengthPack));
    (currency == game::ItemType::Coin ? report.coinsSpent : report.jewelsSpent) += price;
    ++report.strengthBought;
    return;
  }
  const int64_t away = SecondsToNextSitting();
  report.waitedSeconds += away;
  ++report.breaks;
  Advance(away, profile);
  // A sitting comes at least a strength step after the last, so this is a guard.
  while (profile.GetItemNum(game::ItemType::Strength) < 1) {
    const int64_t wait = SecondsToNextStrength(profile);
    report.waitedSeconds += wait;
    Advance(wait, profile);
  }
}

struct Purchase {
  int newHero = 0;
  int cost = 0;
  game::ItemType currency = game::ItemType::Coin;
  const char* how = "";
};

// The garage's best buy now: upgrading the selected hero, or summoning a hero
// that would be faster than it; the one that leaves the fastest hero.
std::optional<Purchase> BestPurchase(game::PlayerData& profile) {
  const game::ModelData& heroes = game::ModelData::Instance();
  const int selected = profile.GetSelectedModel();
  const std::vector<int> owned = profile.GetModelState().value_or(std::vector<int>{});
  std::optional<Purchase> best;
  float bestSpeed = heroes.GetRunSpeed(selected);
  const auto consider = [&](int newHero, int priceRow, const char* how) {
    const std::optional<game::ItemType> currency =
        game::kItemTypeNames.Parse(heroes.GetUpgradeCostType(priceRow));
    if (!currency) return;
    const int cost = heroes.GetUpgradeCost(priceRow);
    const float speed = heroes.GetRunSpeed(newHero);
    if (profile.GetItemNum(*currency) < cost || speed <= bestSpeed) return;
    bestSpeed = speed;
    best = Purchase{newHero, cost, *currency, how};
  };
  if (game::IDTool::GetModelLevel(selected) < heroes.GetMaxLevel(selected))
    consider(selected + 1, selected, "upgrade");
  for (const auto& row : heroes.Text().Rows()) {
    const std::optional<int> id = ParseWholeNumber<int>(row.id);
    if (!id || game::IDTool::GetModelLevel(*id) != 1) continue;
    const bool have = std::any_of(owned.begin(), owned.end(), [&](int mine) {
      return game::IDTool::GetModelType(mine) == game::IDTool::GetModelType(*id) &&
             game::IDTool::GetModelLevel(mine) > 0;
    });
    if (have) {
      // An owned hero other than the selected one: upgrading it and racing it.
      for (int mine : owned) {
        if (game::IDTool::GetModelType(mine) != game::IDTool::GetModelType(*id) || mine == selected) continue;
        if (game::IDTool::GetModelLevel(mine) < heroes.GetMaxLevel(mine)) consider(mine + 1, mine, "upgrade");
      }
      continue;
    }
    // The summon's price is the first upgrade's.
    consider(*id, *id, "summon");
  }
  return best;
}

// Saving up for a faster hero once the hero raced is at its top level: the
// next step (the summon or the next upgrade) of the hero whose top level is
// the fastest of those paid in one currency and faster than the hero raced,
// when it is affordable; coins and jewels each go to their own hero.
std::optional<Purchase> NextInvestment(game::PlayerData& profile) {
  const game::ModelData& heroes = game::ModelData::Instance();
  const int selected = profile.GetSelectedModel();
  if (game::IDTool::GetModelLevel(selected) < heroes.GetMaxLevel(selected)) return std::nullopt;
  const float raced = heroes.GetRunSpeed(selected);
  const std::vector<int> owned = profile.GetModelState().value_or(std::vector<int>{});
  std::map<game::ItemType, std::pair<float, Purchase>> goals;
  for (const auto& row : heroes.Text().Rows()) {
    const std::optional<int> id = ParseWholeNumber<int>(row.id);
    if (!id || game::IDTool::GetModelLevel(*id) != 1) continue;
    const float top = heroes.GetMaxRunSpeed(*id);
    if (top <= raced) continue;
    int mine = 0;
    for (const int hero : owned) {
      if (game::IDTool::GetModelType(hero) == game::IDTool::GetModelType(*id) &&
          game::IDTool::GetModelLevel(hero) > 0)
        mine = hero;
    }
    if (mine != 0 && game::IDTool::GetModelLevel(mine) >= heroes.GetMaxLevel(mine)) continue;
    // The summon's price is the first upgrade's.
    const int priceRow = mine != 0 ? mine : *id;
    const std::optional<game::ItemType> currency =
        game::kItemTypeNames.Parse(heroes.GetUpgradeCostType(priceRow));
    if (!currency) continue;
    auto [goal, fresh] = goals.try_emplace(*currency, top, Purchase{});
    if (!fresh && goal->second.first >= top) continue;
    goal->second = {top, Purchase{mine != 0 ? mine + 1 : *id, heroes.GetUpgradeCost(priceRow), *currency,
                                  mine != 0 ? "upgrade" : "summon"}};
  }
  for (const auto& [currency, goal] : goals) {
    if (profile.GetItemNum(currency) >= goal.second.cost) return goal.second;
  }
  return std::nullopt;
}

// Spends in the garage as long as something makes the player faster, then on
// the faster heroes it saves up for: the garage's steps of a buy or an
// upgrade, which also select the hero; the player then picks the fastest
// hero it owns to race.
void VisitGarage(game::PlayerData& profile, CampaignReport& report, int level) {
  const auto nextBuy = [&profile] {
    std::optional<Purchase> purchase = BestPurchase(profile);
    return purchase ? purchase : NextInvestment(profile);
  };
  while (const std::optional<Purchase> purchase = nextBuy()) {
    profile.ReduceItemNum(purchase->currency, purchase->cost);
    profile.UpdateModelState(purchase->newHero);
    profile.SetSelectedModel(purchase->newHero);
    (purchase->currency == game::ItemType::Coin ? report.coinsSpent : report.jewelsSpent) += purchase->cost;
    report.heroChanges.push_back({report.races, level, purchase->newHero, purchase->how, purchase->cost,
                                  std::string(game::ItemTypeName(purchase->currency))});
    profile.SetSelectedModel(FastestOwnedHero(profile));
  }
}

CampaignReport PlayCampaign(const CampaignOptions& options) {
  const game::AutopilotSkill skill = *game::ParseAutopilotSkill(options.skill);
  const int levelCount = game::GameLevelData::Instance().GetDataRow();
  CampaignReport report;
  report.skill = options.skill;
  report.seed = options.seed;
  report.levels = levelCount;
  for (int level = 1; level <= levelCount; ++level) report.perLevel.push_back({level});

  engine::Clock::SetFixed(*engine::LocalDateTime::Parse(kCampaignStart));
  const int64_t start = engine::Clock::Now().SecondsSinceEpoch();
  game::PlayerData& profile = game::PlayerData::Instance();
  profile.InitData(game::kPlayerDataFileName);
  CreditStrength(profile);
  while (report.races < options.maxRaces) {
    const int level = std::clamp(profile.GetCurrentChallengeLevel(), 1, levelCount);
    GetStrength(profile, report);
    profile.ReduceItemNum(game::ItemType::Strength, 1);
    game::HeadlessRaceOptions race;
    race.level = level;
    race.skill = skill;
    race.seed = options.seed * 1000003 + static_cast<uint64_t>(report.races);
    const int coinsBefore = profile.GetItemNum(game::ItemType::Coin);
    const game::HeadlessRaceResult result = game::RunHeadlessRace(race);
    ++report.races;
    ++report.perLevel[static_cast<size_t>(level - 1)].races;
    report.coinsEarned += std::max(0, profile.GetItemNum(game::ItemType::Coin) - coinsBefore);
    Advance(static_cast<int64_t>(result.simulatedSeconds) + kMenuSeconds, profile);
    if (result.outcome == "won") {
      ++report.wins;
      LevelRecord& record = report.perLevel[static_cast<size_t>(level - 1)];
      if (record.hero == 0) {
        record.hero = result.hero;
        record.day = static_cast<double>(engine::Clock::Now().SecondsSinceEpoch() - start) /
                     static_cast<double>(kSecondsPerDay);
      }
      if (level == levelCount) {
        report.finished = true;
        break;
      }
    }
    VisitGarage(profile, report, level);
  }
  report.days = static_cast<double>(engine::Clock::Now().SecondsSinceEpoch() - start) /
                static_cast<double>(kSecondsPerDay);
  report.finalHero = profile.GetSelectedModel();
  engine::Clock::UseSystemClock();
  return report;
}

std::string HeroText(int id) {
  return fmt::format("{} {}", game::ModelData::Instance().GetName(id), id);
}

void PrintText(const CampaignReport& report) {
  std::cout << fmt::format("Campaign of {} levels, skill {}, seed {}\n", report.levels, report.skill,
                           report.seed);
  std::cout << (report.finished ? fmt::format("Finished: all {} levels won\n", report.levels)
                                : fmt::format("Not finished: stopped after {} races\n", report.races));
  std::cout << fmt::format("Races: {} ({} won, {} lost)\n", report.races, report.wins,
                           report.races - report.wins);
  std::cout << fmt::format(
      "In-game days: {:.2f} ({} break{} for strength, {:.1f} h away; {} strength pack{} bought)\n",
      report.days, report.breaks, report.breaks == 1 ? "" : "s",
      static_cast<double>(report.waitedSeconds) / 3600.0, report.strengthBought,
      report.strengthBought == 1 ? "" : "s");
  std::cout << fmt::format("Coins: {} earned, {} spent; jewels spent: {}\n", report.coinsEarned,
                           report.coinsSpent, report.jewelsSpent);
  std::cout << "Levels (races to win, day won, hero):\n";
  for (const LevelRecord& level : report.perLevel) {
    if (level.races == 0) continue;
    std::cout << fmt::format("  {:>3}: {:>3} race{}{}\n", level.level, level.races,
                             level.races == 1 ? " " : "s",
                             level.hero ? fmt::format(", day {:.2f}, {}", level.day, HeroText(level.hero))
                                        : std::string(", not won"));
  }
  std::vector<const LevelRecord*> stuck;
  for (const LevelRecord& level : report.perLevel) {
    if (level.races >= 3) stuck.push_back(&level);
  }
  std::stable_sort(stuck.begin(), stuck.end(),
                   [](const LevelRecord* a, const LevelRecord* b) { return a->races > b->races; });
  if (stuck.empty()) {
    std::cout << "Stuck: nowhere (no level took more than 2 races)\n";
  } else {
    std::string list;
    for (const LevelRecord* level : stuck)
      list += fmt::format("{}level {} ({} races)", list.empty() ? "" : ", ", level->level, level->races);
    std::cout << "Stuck: " << list << "\n";
  }
  std::cout << "Hero levels over time:\n";
  if (report.heroChanges.empty()) std::cout << "  none bought\n";
  for (const HeroChange& change : report.heroChanges) {
    std::cout << fmt::format("  after race {:>4} (level {:>2}): {} {} for {} {}\n", change.race, change.level,
                             change.how, HeroText(change.hero), change.cost, change.currency);
  }
  std::cout << fmt::format("Hero at the end: {}\n", HeroText(report.finalHero));
}

void PrintJson(const CampaignReport& report) {
  nlohmann::ordered_json out;
  out["skill"] = report.skill;
  out["seed"] = report.seed;
  out["finished"] = report.finished;
  out["levels"] = report.levels;
  out["races"] = report.races;
  out["wins"] = report.wins;
  out["days"] = report.days;
  out["waitedSeconds"] = report.waitedSeconds;
  out["breaks"] = report.breaks;
  out["strengthPacksBought"] = report.strengthBought;
  out["coinsEarned"] = report.coinsEarned;
  out["coinsSpent"] = report.coinsSpent;
  out["jewelsSpent"] = report.jewelsSpent;
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelRecord& level : report.perLevel) {
    levels.push_back({{"level", level.level},
                      {"races", level.races},
                      {"wonWith", level.hero ? nlohmann::ordered_json(level.hero) : nlohmann::ordered_json()},
                      {"day", level.day}});
  }
  out["perLevel"] = std::move(levels);
  nlohmann::ordered_json changes = nlohmann::ordered_json::array();
  for (const HeroChange& change : report.heroChanges) {
    changes.push_back({{"afterRace", change.race},
                       {"level", change.level},
                       {"how", change.how},
                       {"hero", change.hero},
                       {"cost", change.cost},
                       {"currency", change.currency}});
  }
  out["heroChanges"] = std::move(changes);
  out["finalHero"] = report.finalHero;
  std::cout << out.dump(2) << "\n";
}

int RunCampaign(const CampaignOptions& options) {
  engine::SetLogToStderr(false);
  try {
    // The campaign plays on a copy: of the player's save folder when asked,
    // else of none at all, as on a first start.
    const ScratchSaveFolder scratch(options.fromProfile);
    const CampaignReport report = PlayCampaign(options);
    engine::SetLogToStderr(true);
    if (options.json) {
      PrintJson(report);
    } else {
      PrintText(report);
    }
    return 0;
  } catch (const engine::EngineError& error) {
    engine::Clock::UseSystemClock();
    engine::SetLogToStderr(true);
    std::cerr << "mechakart campaign: " << error.what() << "\n";
    return kRefused;
  }
}

}  // namespace

Command AddCampaignCommand(CLI::App& root) {
  auto options = std::make_shared<CampaignOptions>();
  CLI::App* node = root.add_subcommand(
      "campaign",
      "Play the whole campaign as a player would, from a first start: race the next level, collect what it "
      "pays, upgrade or summon heroes when affordable and save up for a faster one, buy strength or take a "
      "break until the next sitting, retry after a loss; report "
      "the "
      "races, in-game days and coins it took, where the player got stuck and the hero levels over time. The "
      "save folder is left as it is");
  node->add_option("--skill", options->skill, "The player's skill: novice, average or expert")
      ->check(CLI::IsMember({"novice", "average", "expert"}))
      ->capture_default_str();
  node->add_option("--seed", options->seed, "Seed of the campaign; the same seed gives the same report")
      ->transform(WholeNumber<std::uint64_t>(0, 1000000000))
      ->capture_default_str();
  node->add_option("--max-races", options->maxRaces, "Give up after this many races")
      ->transform(WholeNumber(1, kMaxRacesLimit))
      ->capture_default_str();
  node->add_flag("--from-profile", options->fromProfile,
                 "Start from (a copy of) the saved profile instead of a first start");
  node->add_flag("--json", options->json, "Print the report as JSON");
  return {node, [options] { return RunCampaign(*options); }, [] { return true; }};
}

}  // namespace app
