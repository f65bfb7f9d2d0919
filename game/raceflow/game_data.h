// The race's counters and its single run/stop switch, one per race scene: the
// player's crashes, props, hits, speed-ups, place and coins, each announced to
// its listeners on every change; the prop durations of this race (from the
// prop table and the hero's own skill); and the level's bonus items drawn at
// the start. A new race starts paused.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "game/data/item_type.h"
#include "game/profile/player_data_change_event.h"

namespace game {

// A listener list raised with the new value of a counter.
template <typename T>
using DataChangeHandle = PlayerDataChangeEvent<T>;

// The race's bonus items with their amounts, kept in the order in which each
// type was first set: the result screen lists and pays them in that order.
class RewardDictionary {
 public:
  using Entry = std::pair<ItemType, int>;

  // Sets the amount, appending the type when it is new.
  void Set(ItemType type, int amount);
  // 0 for a type that was never set.
  int Get(ItemType type) const;
  bool Contains(ItemType type) const;
  size_t size() const { return entries_.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

class GameData : public engine::Component {
 public:
  // The race scene's GameData while it exists.
  static GameData* Instance;

  void Awake() override;
  // The listeners of the coin count, the pause switch and the kill count go
  // with the object; the missions' listeners of the other counters stay.
  void OnDisable() override;
  void OnDestroy() override;

  DataChangeHandle<int> CoinChangeEvnet;
  DataChangeHandle<bool> IsPauseChangeEvent;
  DataChangeHandle<int> CrashChangeEvent;
  DataChangeHandle<int> ItemUseChangeEvent;
  DataChangeHandle<int> BeHitChangeEvent;
  DataChangeHandle<int> SpeedUpChangeEvent;
  DataChangeHandle<int> CrashCarChangeEvent;
  DataChangeHandle<int> RankChangeEvent;

  // Level missions completed in this race.
  int StarCount = 0;
  // Coin multiplier of this race.
  int curMulti = 1;
  // The player's hero model id and its parts.
  int selectedModelId = 0;
  int selectedModelLevel = 0;
  int selectedModelType = 0;
  RewardDictionary RewardDic;
  // A listener slot that nothing raises.
  DataChangeHandle<int> KillCountChangeEvent;
  std::vector<int> completeMissionIds;
  // The outcome the race finished with.
  bool IsWin = false;

  // ---- durations of this race, seconds
  float SpeedUpTime = 0.0f;
  float SpeedAddTime = 0.0f;
  // Multiplier on picked-up coins.
  float AddCoinPecent = 1.0f;
  float ShieldTime = 0.0f;
  float ShapeTime = 0.0f;
  float MissileVertigoTime = 0.0f;
  float MushroomVertigoTime = 0.0f;
  float GlovesVertigoTime = 0.0f;
  float LightingVertigoTime = 0.0f;
  float SpeedUpLightingVertigoTime = 0.0f;
  // Green and red shells alike.
  float TurtleShellVertigoTime = 0.0f;
  float MineVertigoTime = 0.0f;
  float MushroomTime = 0.0f;
  float FireBallTime = 0.0f;
  float GloveTime = 0.0f;
  float CuttleFishTime = 0.0f;

  // Colour eggs picked up in this race.
  int curEggCount = 0;

  // ---- the counters: each setter stores the value, then tells the listeners
  bool IsPause() const { return _isPause; }
  void SetIsPause(bool value);
  int crashCount() const { return _crashCount; }
  void SetCrashCount(int value);
  int itemUseCount() const { return _itemUseCount; }
  void SetItemUseCount(int value);
  int beHitCount() const { return _beHitCount; }
  void SetBeHitCount(int value);
  int speeedUpCount() const { return _speedUpCount; }
  void SetSpeeedUpCount(int value);
  int crashCarCount() const { return _crashCarCount; }
  void SetCrashCarCount(int value);
  int rank() const { return _rank; }
  // Ignored once the race is won: the winning place stays.
  void SetRank(int value);
  int curCoin() const { return _curCoin; }
  void SetCurCoin(int value);

  // The race's start values from the profile and the tables: the hero, the
  // coin multiplier, the bonus items and the durations.
  void Init();
  // The six fruits at 0, then each drop of the selected level with a random
  // amount below its count (at least 1).
  void InitDropProps();
  // The durations from the prop table, then the hero's own skill bonus once
  // the hero has reached its skill level.
  void InitPlayerSelfSkill();
  void InitAchiveData() {}

 private:
  int _crashCount = 0;
  int _itemUseCount = 0;
  int _beHitCount = 0;
  int _speedUpCount = 0;
  int _crashCarCount = 0;
  int _rank = 1;
  int _curCoin = 0;
  bool _isPause = true;
};

}  // namespace game
