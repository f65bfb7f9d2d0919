/*
 * Keeps the state of one race: counters that announce themselves, bonus items and effect
 * durations. Init copies the hero and the coin multiplier from the profile, then draws the drops
 * and works out the durations. The hero fields must be filled before InitPlayerSelfSkill, which
 * picks its bonus by them. During the race other code reaches the object through Instance, and at
 * the end the result screen reads the totals from it.
 */
#include "game/raceflow/game_data.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/id_tool.h"
#include "game/data/level_data.h"
#include "game/data/model_data.h"
#include "game/data/prop_config_data.h"
#include "game/data/prop_type.h"
#include "game/data/reward_data.h"
#include "game/profile/player_data.h"

namespace game {

namespace {

// The fruits always listed, even when the level drops none of them.
constexpr ItemType kFruits[] = {ItemType::Apple,   ItemType::Banana, ItemType::Ganoderma,
                                ItemType::Ginseng, ItemType::Pear,   ItemType::Grape};

// The hero types whose skill changes a duration (or the coin multiplier).
enum HeroSkill : int { kSpeedUpSkill = 1, kCoinSkill, kShieldSkill, kShapeSkill, kMissileSkill };

// The table is keyed by the enum's number, so changing the values of PropType changes which row is
// read.
float SkillTime(PropType prop) {
  return PropConfigData::Instance().GetSkillTime(static_cast<int>(prop));
}
float VertigoTime(PropType prop) {
  return PropConfigData::Instance().GetVertigoTime(static_cast<int>(prop));
}

}  // namespace

// Replaces an amount, never adds to it. Apple set to 0 and later to 3 ends as 3, still at the
// position of its first Set.
void RewardDictionary::Set(ItemType type, int amount) {
  const auto at =
      std::find_if(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.first == type; });
  if (at == entries_.end()) {
    entries_.emplace_back(type, amount);
  } else {
    at->second = amount;
  }
}

// A type stored with 0 gives the same answer as one never set; Contains tells them apart.
int RewardDictionary::Get(ItemType type) const {
  for (const Entry& entry : entries_) {
    if (entry.first == type) return entry.second;
  }
  return 0;
}

bool RewardDictionary::Contains(ItemType type) const {
  return std::any_of(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.first == type; });
}

GameData* GameData::Instance = nullptr;

void GameData::Awake() {
  Instance = this;
}

void GameData::OnDisable() {
  CoinChangeEvnet.Clear();
  IsPauseChangeEvent.Clear();
  KillCountChangeEvent.Clear();
}

void GameData::OnDestroy() {
  // A newer GameData may already have taken Instance in its Awake; it is then left alone.
  if (Instance == this) Instance = nullptr;
}

void GameData::SetIsPause(bool value) {
  _isPause = value;
  // Raised on every call, also when the value is unchanged, so listeners must cope with hearing
  // the same state twice.
  IsPauseChangeEvent.Invoke(value);
}

void GameData::SetCrashCount(int value) {
  _crashCount = value;
  CrashChangeEvent.Invoke(value);
}

void GameData::SetItemUseCount(int value) {
  _itemUseCount = value;
  ItemUseChangeEvent.Invoke(value);
}

void GameData::SetBeHitCount(int value) {
  _beHitCount = value;
  BeHitChangeEvent.Invoke(value);
}

void GameData::SetSpeeedUpCount(int value) {
  _speedUpCount = value;
  SpeedUpChangeEvent.Invoke(value);
}

void GameData::SetCrashCarCount(int value) {
  _crashCarCount = value;
  CrashCarChangeEvent.Invoke(value);
}

void GameData::SetRank(int value) {
  // After a lost race IsWin stays false, so the place can still change then.
  if (IsWin) return;
  _rank = value;
  RankChangeEvent.Invoke(value);
}

void GameData::SetCurCoin(int value) {
  _curCoin = value;
  CoinChangeEvnet.Invoke(value);
}

void GameData::Init() {
  PlayerData& profile = PlayerData::Instance();
  selectedModelId = profile.GetSelectedModel();
  selectedModelLevel = IDTool::GetModelLevel(selectedModelId);
  selectedModelType = IDTool::GetModelType(selectedModelId);
  // A stored value of 0 gives a multiplier of 1, and a value of 1 gives 2.
  curMulti = 1 + profile.GetForeverDoubleCoin();
  InitDropProps();
  InitPlayerSelfSkill();
}

void GameData::InitDropProps() {
  // Seeding the fruits first fixes their order at the front of the list. A drop that is one of
  // them overwrites its 0 in place, other types are appended, and of two drops with the same type
  // the later amount stands.
  for (const ItemType fruit : kFruits) RewardDic.Set(fruit, 0);
  const int level = PlayerData::Instance().GetSelectedLevel();
  const LevelData& levels = LevelData::Instance();
  const std::vector<int> ids = levels.GetDropItemRewardIdList(level);
  const std::vector<int> counts = levels.GetDropItemRewardIdListCount(level);
  if (ids.size() != counts.size()) {
    // A count list shorter than the id list would read past its end; the
    // drops without a count are left out.
    engine::Log("GameData: level {} lists {} drops but {} counts", level, ids.size(), counts.size());
  }
  // With 4 ids and 3 counts, three drops are drawn and the fourth id is ignored.
  const std::size_t drops = std::min(ids.size(), counts.size());
  const RewardData& rewards = RewardData::Instance();
  for (std::size_t i = 0; i < drops; ++i) {
    RewardDic.Set(rewards.GetItemType(ids[i]), engine::Random::Range(1, counts[i]));
  }
}

// Each field that the switch below changes is first assigned its base value, so calling this twice
// does not compound the bonus: a base SpeedUpTime of 5 becomes 5.5 both times.
void GameData::InitPlayerSelfSkill() {
  SpeedUpTime = SkillTime(PropType::SpeedUp);
  SpeedAddTime = SkillTime(PropType::SpeedAdd);
  AddCoinPecent = 1.0f;
  ShieldTime = SkillTime(PropType::Shield);
  const ModelData& heroes = ModelData::Instance();
  // Comes from the hero's own data, not from the prop table, so it depends on selectedModelId.
  ShapeTime = heroes.GetShapeTime(selectedModelId);
  MissileVertigoTime = VertigoTime(PropType::Missile);
  MushroomVertigoTime = VertigoTime(PropType::Mushroom);
  GlovesVertigoTime = VertigoTime(PropType::Gloves);
  LightingVertigoTime = VertigoTime(PropType::Lighting);
  SpeedUpLightingVertigoTime = VertigoTime(PropType::SpeedUp);
  TurtleShellVertigoTime = VertigoTime(PropType::GreenTurtleShell);
  MineVertigoTime = VertigoTime(PropType::Mine);
  MushroomTime = SkillTime(PropType::Mushroom);
  FireBallTime = SkillTime(PropType::FireBall);
  GloveTime = SkillTime(PropType::Gloves);
  CuttleFishTime = SkillTime(PropType::CuttleFish);

  // Reaching the skill level exactly is enough; below it the base values stand.
  if (selectedModelLevel < heroes.GetSkillLevel(selectedModelId)) return;
  // Matches the HeroSkill values 1 to 5. At most one bonus applies, and a hero of another type
  // keeps the base values.
  switch (selectedModelType) {
    case kSpeedUpSkill:
      SpeedUpTime *= 1.1f;
      break;
    case kCoinSkill:
      AddCoinPecent *= 1.1f;
      break;
    case kShieldSkill:
      ShieldTime += 1.0f;
      break;
    case kShapeSkill:
      ShapeTime *= 1.2f;
      break;
    case kMissileSkill:
      MissileVertigoTime += 1.0f;
      break;
    default:
      break;
  }
}

}  // namespace game
