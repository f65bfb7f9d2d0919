// The race counters: what each setter announces, the place frozen by a win,
// the listeners dropped with the object, and the start values drawn from the
// profile and the tables (the level's bonus items, the prop durations and the
// hero's own skill).
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "race_flow_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Puts a GameData component into the world of RaceFlowTest and calls it directly. The RaceCounters
// tests register listeners on its public events, call the setters and compare what was heard with
// what the getters return. RaceStartValues keeps that setup and checks the values that Init and
// InitDropProps fill in. Those tests write the table they need, choose level and hero in
// PlayerData, and only then call the init method whose results they read.
class RaceCounters : public RaceFlowTest {
 protected:
  void SetUp() override {
    RaceFlowTest::SetUp();
    gameData = engine::GameObject::Create("GameData")->AddComponent<GameData>();
  }
};

TEST_F(RaceCounters, EachSetterStoresThenAnnouncesTheNewValue) {
  GameData& data = *gameData;
  struct Counter {
    const char* name;
    // A reference, so that Add registers with the component's own event and not with a copy.
    DataChangeHandle<int>& event;
    std::function<void(int)> set;
    std::function<int()> get;
  };
  const Counter counters[] = {
      {"curCoin", data.CoinChangeEvnet, [&](int v) { data.SetCurCoin(v); }, [&] { return data.curCoin(); }},
      {"crashCount", data.CrashChangeEvent, [&](int v) { data.SetCrashCount(v); },
       [&] { return data.crashCount(); }},
      {"itemUseCount", data.ItemUseChangeEvent, [&](int v) { data.SetItemUseCount(v); },
       [&] { return data.itemUseCount(); }},
      {"beHitCount", data.BeHitChangeEvent, [&](int v) { data.SetBeHitCount(v); },
       [&] { return data.beHitCount(); }},
      {"speeedUpCount", data.SpeedUpChangeEvent, [&](int v) { data.SetSpeeedUpCount(v); },
       [&] { return data.speeedUpCount(); }},
      {"crashCarCount", data.CrashCarChangeEvent, [&](int v) { data.SetCrashCarCount(v); },
       [&] { return data.crashCarCount(); }},
      {"rank", data.RankChangeEvent, [&](int v) { data.SetRank(v); }, [&] { return data.rank(); }},
  };
  for (const Counter& c : counters) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<int, int>> heard;  // (value announced, value stored at that moment)
    // Reading the getter inside the listener proves the order: a rank setter that announced first
    // would record (3, 1) here, because rank starts at 1.
    const int id = c.event.Add([&](int value) { heard.emplace_back(value, c.get()); });
    c.set(3);
    // The same value again is announced again, so a setter that skipped unchanged values would
    // leave one pair instead of two.
    c.set(3);
    // The listener holds a reference to heard, which ends with this pass while the event lives on.
    c.event.Remove(id);
    EXPECT_THAT(heard, ElementsAre(Pair(3, 3), Pair(3, 3)));
  }

  std::vector<bool> pauses;
  gameData->IsPauseChangeEvent.Add([&](bool paused) { pauses.push_back(paused); });
  gameData->SetIsPause(false);
  EXPECT_FALSE(gameData->IsPause());
  EXPECT_THAT(pauses, ElementsAre(false));
}

TEST_F(RaceCounters, ANewRaceStartsPausedInFirstPlace) {
  // Neither Init nor a setter has run, so these are the values a fresh component brings by itself.
  EXPECT_TRUE(gameData->IsPause());
  EXPECT_EQ(gameData->rank(), 1);
  EXPECT_EQ(gameData->curMulti, 1);
  EXPECT_FLOAT_EQ(gameData->AddCoinPecent, 1.0f);
  EXPECT_FALSE(gameData->IsWin);
}

TEST_F(RaceCounters, AWonRaceKeepsItsPlace) {
  int announced = 0;
  gameData->RankChangeEvent.Add([&](int) { ++announced; });
  gameData->SetRank(2);
  gameData->IsWin = true;
  // Once IsWin is set, the new place is neither stored nor announced: rank stays 2 and the count
  // stays at the one call made before the win.
  gameData->SetRank(4);
  EXPECT_EQ(gameData->rank(), 2);
  EXPECT_EQ(announced, 1);
}

TEST_F(RaceCounters, TheObjectTakesTheDisplayListenersAlongButNotTheMissions) {
  int heard = 0;
  gameData->CoinChangeEvnet.Add([&](int) { ++heard; });
  gameData->IsPauseChangeEvent.Add([&](bool) { ++heard; });
  gameData->KillCountChangeEvent.Add([&](int) { ++heard; });
  // The weight of 100 lets one sum tell the listeners apart: exactly 100 means this one ran once
  // and none of the other three did, while one surviving display listener would give 101.
  gameData->CrashChangeEvent.Add([&](int) { heard += 100; });
  gameData->GetGameObject()->SetActive(false);
  gameData->SetCurCoin(5);
  gameData->SetIsPause(false);
  gameData->KillCountChangeEvent.Invoke(1);
  gameData->SetCrashCount(1);
  EXPECT_EQ(heard, 100);
}

// ---- start values

class RaceStartValues : public RaceCounters {
 protected:
  // Call this before Init or InitDropProps, which take the level and hero from PlayerData.
  void Choose(int level, int hero) {
    PlayerData::Instance().SetSelectedLevel(level);
    PlayerData::Instance().SetSelectedModel(hero);
  }
};

TEST_F(RaceStartValues, BonusItemsAreDrawnBelowTheirCountsAfterTheSixFruits) {
  // Level 1 drops coins (count 50), apples twice (the later count wins) and
  // pears with the counts 1 and 0, which still give one item.
  WriteTable("LevelData",
             "Id,DropItemRewardIdList,DropItemRewardIdListCount,MissionIdList,MissionNumList,LevelAward1Star,"
             "LevelAward2Star,LevelAward3Star,LevelIcon,AheadDis,LastDis,YizeGiftState,FreeYizeGiftState,"
             "PassGameGiftState",
             {"1,1|10|11|10|12,50|1|0|3|1,2,3,1=250,1=400,1=550,LevelIcon1,120,220,0,0,0",
              "2,,,2,3,1=250,1=400,1=550,LevelIcon1,120,220,0,0,0"});
  Choose(1, 101);
  std::set<int> apples;
  // Forty fixed seeds keep the run repeatable while giving the apple draw enough tries to show
  // both of its possible amounts.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    // Start each draw from an empty dictionary, so that order and amounts come from this seed
    // alone.
    gameData->RewardDic.clear();
    gameData->InitDropProps();
    std::vector<ItemType> order;
    for (const auto& [type, amount] : gameData->RewardDic) order.push_back(type);
    // Fruits the row doesn't list still get an entry, and coins come last although the row names
    // them first.
    ASSERT_THAT(order, ElementsAre(ItemType::Apple, ItemType::Banana, ItemType::Ganoderma, ItemType::Ginseng,
                                   ItemType::Pear, ItemType::Grape, ItemType::Coin));
    const int coins = gameData->RewardDic.Get(ItemType::Coin);
    EXPECT_GE(coins, 1);
    // The count is an exclusive upper bound: 50 gives 1 to 49 coins.
    EXPECT_LT(coins, 50);
    EXPECT_EQ(gameData->RewardDic.Get(ItemType::Pear), 1);
    EXPECT_EQ(gameData->RewardDic.Get(ItemType::Banana), 1);
    EXPECT_EQ(gameData->RewardDic.Get(ItemType::Ginseng), 0);
    apples.insert(gameData->RewardDic.Get(ItemType::Apple));
  }
  // The later apple count, 3, gives 1 or 2. The earlier count of 1 would have given only 1.
  EXPECT_THAT(apples, ElementsAre(1, 2));

  Choose(2, 101);
  gameData->RewardDic.clear();
  gameData->InitDropProps();
  // Level 2 has empty drop columns, so only the six fruits are entered, each with 0, and there is
  // no coin entry.
  ASSERT_EQ(gameData->RewardDic.size(), 6u);
  for (const auto& [type, amount] : gameData->RewardDic) EXPECT_EQ(amount, 0);
}

TEST_F(RaceStartValues, ADropListLongerThanItsCountsKeepsTheDropsThatHaveOne) {
  WriteTable("LevelData",
             "Id,DropItemRewardIdList,DropItemRewardIdListCount,MissionIdList,MissionNumList,LevelAward1Star,"
             "LevelAward2Star,LevelAward3Star,LevelIcon,AheadDis,LastDis,YizeGiftState,FreeYizeGiftState,"
             "PassGameGiftState",
             {"1,1|12,5,2,3,1=250,1=400,1=550,LevelIcon1,120,220,0,0,0"});
  Choose(1, 101);
  // The capture has to exist before InitDropProps runs, or the message would be missed.
  engine::LogCapture log;
  gameData->InitDropProps();
  EXPECT_TRUE(log.Contains("level 1 lists 2 drops but 1 counts"));
  EXPECT_TRUE(gameData->RewardDic.Contains(ItemType::Coin));
  // The row pairs id 1 with the count 5 and leaves id 12 without one, so bananas keep the 0 that
  // unlisted fruits have.
  EXPECT_EQ(gameData->RewardDic.Get(ItemType::Banana), 0);
}

TEST_F(RaceStartValues, DurationsComeFromThePropTableAndTheHeroSkillFromItsLevel) {
  struct Case {
    int hero;
    float speedUp, coinPercent, shield, shape, missile;
  };
  // Shipped tables: skill level 3 for every hero; speed-up 3 s, shield 8 s,
  // missile stun 2 s; shape times from the hero rows.
  const Case cases[] = {
      {103, 3.3f, 1.0f, 8.0f, 6.0f, 2.0f}, {102, 3.0f, 1.0f, 8.0f, 5.5f, 2.0f},
      {203, 3.0f, 1.1f, 8.0f, 6.0f, 2.0f}, {303, 3.0f, 1.0f, 9.0f, 5.5f, 2.0f},
      {403, 3.0f, 1.0f, 8.0f, 8.4f, 2.0f}, {402, 3.0f, 1.0f, 8.0f, 6.5f, 2.0f},
      {503, 3.0f, 1.0f, 8.0f, 6.5f, 3.0f},
  };
  // All heroes go through the same component, so Init must also undo the previous hero's bonus:
  // 103 raises the speed-up to 3.3 s, and 102, still below skill level 3, must be back at 3 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    Choose(1, c.hero);
    gameData->Init();
    // The hero id holds the type in its hundreds and the level in the last two digits: 403 is type
    // 4, level 3.
    EXPECT_EQ(gameData->selectedModelType, c.hero / 100);
    EXPECT_EQ(gameData->selectedModelLevel, c.hero % 100);
    EXPECT_FLOAT_EQ(gameData->SpeedUpTime, c.speedUp);
    EXPECT_FLOAT_EQ(gameData->AddCoinPecent, c.coinPercent);
    EXPECT_FLOAT_EQ(gameData->ShieldTime, c.shield);
    EXPECT_FLOAT_EQ(gameData->ShapeTime, c.shape);
    EXPECT_FLOAT_EQ(gameData->MissileVertigoTime, c.missile);
  }
  // The others straight from the prop table.
  EXPECT_FLOAT_EQ(gameData->SpeedAddTime, 2.0f);
  // The last hero set up was 503, whose skill lengthens the missile stun to 3 s; the other stun
  // times keep their table values.
  EXPECT_FLOAT_EQ(gameData->SpeedUpLightingVertigoTime, 1.5f);
  EXPECT_FLOAT_EQ(gameData->LightingVertigoTime, 2.5f);
  EXPECT_FLOAT_EQ(gameData->TurtleShellVertigoTime, 1.5f);
  EXPECT_FLOAT_EQ(gameData->MineVertigoTime, 2.0f);
  EXPECT_FLOAT_EQ(gameData->MushroomTime, 3.0f);
  EXPECT_FLOAT_EQ(gameData->CuttleFishTime, 3.0f);
}

TEST_F(RaceStartValues, ThePermanentCoinDoublerDoublesTheRace) {
  Choose(1, 101);
  // Set before Init, which turns the multiplier from its starting 1 into 2.
  PlayerData::Instance().SetForeverDoubleCoin(1);
  gameData->Init();
  EXPECT_EQ(gameData->curMulti, 2);
}

}  // namespace
}  // namespace game::testing
