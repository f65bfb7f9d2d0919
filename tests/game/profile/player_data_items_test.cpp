/*
 * Checks the item counts of the player profile and the events raised when they change. A recorder
 * subscribes to the item events and keeps what each one delivers, while the listener behind
 * Checker() keeps the achievement reports. Setting, adding and reducing go through the same
 * counts, so the tests look at the stored value, the event and the report side by side. The later
 * tests are about the subscriptions themselves: which ones a clear removes, and what happens when
 * a handler removes itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "tests/game/profile/profile_test_support.h"

namespace {

using game::AchievementType;
using game::ItemType;
using game::PlayerData;
using profile_test::ProfileTest;
using Report = profile_test::RecordingAchievementListener::Report;

// Subscribes to every item event and records what each one received.
class EventRecorder {
 public:
  // The handlers added here are not removed when the recorder goes away, so the events must be
  // cleared, or not raised again, once it is gone.
  explicit EventRecorder(PlayerData& profile) {
    Watch(profile.CoinChangeEvent, "Coin");
    Watch(profile.JewelChangeEvent, "Jewel");
    Watch(profile.StrengthChangeEvent, "Strength");
    Watch(profile.FlyBombChangeEvent, "FlyBomb");
    Watch(profile.ShieldChangeEvent, "Shield");
    Watch(profile.SpeedUpChangeEvent, "SpeedUp");
    Watch(profile.MagnetChangeEvent, "Magnet");
    Watch(profile.EggChangeEvent, "Egg");
    Watch(profile.UpdateModelChangeEvent, "UpdateModel");
  }
  // A multimap keeps every delivery, so an event raised twice shows up as two entries and fails an
  // exact comparison.
  std::multimap<std::string, int> received;

 private:
  void Watch(game::PlayerDataChangeEvent<int>& event, std::string name) {
    // The name is captured by value, since the parameter is gone when the event runs; the recorder
    // itself is held as a plain pointer.
    event.Add([this, name](int value) { received.emplace(name, value); });
  }
};

using ProfileItemCounts = ProfileTest;

TEST_F(ProfileItemCounts, EachItemRaisesItsOwnEventOrNone) {
  // Items not in this map must raise none of the watched events, which the else branch below
  // checks.
  const std::map<ItemType, std::string> events = {
      {ItemType::Coin, "Coin"},       {ItemType::Jewel, "Jewel"},          {ItemType::Strength, "Strength"},
      {ItemType::FlyBomb, "FlyBomb"}, {ItemType::ProtectShield, "Shield"}, {ItemType::SpeedUp, "SpeedUp"},
      {ItemType::Magnet, "Magnet"},   {ItemType::ColorEgg, "Egg"}};
  auto& profile = Profile();
  // Walks 19 consecutive values from the first member, so every name is also tried through the
  // overloads that take text.
  for (int value = game::kItemTypeNames.first; value < game::kItemTypeNames.first + 19; ++value) {
    const auto item = static_cast<ItemType>(value);
    SCOPED_TRACE(std::string(game::ItemTypeName(item)));
    EventRecorder recorder(profile);
    profile.SetItemNum(item, 3);
    EXPECT_EQ(profile.GetItemNum(item), 3);
    EXPECT_EQ(profile.GetItemNum(game::ItemTypeName(item)), 3);
    if (auto event = events.find(item); event != events.end()) {
      EXPECT_EQ(recorder.received, (std::multimap<std::string, int>{{event->second, 3}}));
    } else {
      EXPECT_TRUE(recorder.received.empty());
    }
    // The recorder dies at the end of this pass, and its handlers would then point at a dead
    // object. The general clear leaves the magnet and egg events alone, so those two are cleared
    // by hand.
    profile.ClearPlayerDataChangeEvent();
    profile.MagnetChangeEvent.Clear();
    profile.EggChangeEvent.Clear();
  }
}

TEST_F(ProfileItemCounts, AddingCurrencyRaisesTheNewCountAndReportsTheGain) {
  auto& profile = Profile();
  profile.SetItemNum(ItemType::Coin, 100);
  profile.SetItemNum(ItemType::Jewel, 10);
  profile.SetItemNum(ItemType::Strength, 1);
  EventRecorder recorder(profile);
  // The value is stored before the event runs, so a handler reads the new count.
  int seenInHandler = 0;
  // Captures by reference, which is fine because the handler runs inside AddItemNum while both
  // locals are alive.
  profile.CoinChangeEvent.Add([&](int) { seenInHandler = profile.GetItemNum(ItemType::Coin); });

  profile.AddItemNum(ItemType::Coin, 50);
  profile.AddItemNum("Jewel", 5);
  profile.AddItemNum(ItemType::Strength, 2);
  EXPECT_EQ(profile.GetItemNum(ItemType::Coin), 150);
  EXPECT_EQ(seenInHandler, 150);
  // The event carries the new total and the report the gain: adding 50 to 100 coins raises 150 and
  // reports 50. Strength raises its event but reports nothing.
  EXPECT_EQ(recorder.received,
            (std::multimap<std::string, int>{{"Coin", 150}, {"Jewel", 15}, {"Strength", 3}}));
  EXPECT_EQ(Checker().reports, (std::vector<Report>{{AchievementType::CollectCoin_Total, 50},
                                                    {AchievementType::CollectJewel_Total, 5}}));
}

// A count may go below zero: 20 less 30 is stored and raised as -10. Callers that need enough
// stock have to check it first.
TEST_F(ProfileItemCounts, ReducingHasNoFloorAndReportsNothing) {
  auto& profile = Profile();
  profile.SetItemNum(ItemType::Jewel, 20);
  EventRecorder recorder(profile);
  profile.ReduceItemNum(ItemType::Jewel, 30);
  EXPECT_EQ(profile.GetItemNum(ItemType::Jewel), -10);
  EXPECT_EQ(recorder.received, (std::multimap<std::string, int>{{"Jewel", -10}}));
  EXPECT_TRUE(Checker().reports.empty());
}

// Adding and reducing stop at the int limits and do not wrap: five below the maximum plus 10 gives
// the maximum, five above the minimum less 10 gives the minimum.
TEST_F(ProfileItemCounts, CountsStopAtTheEndsOfTheirRange) {
  auto& profile = Profile();
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  profile.SetItemNum(ItemType::Coin, kMax - 5);
  profile.AddItemNum(ItemType::Coin, 10);
  EXPECT_EQ(profile.GetItemNum(ItemType::Coin), kMax);
  profile.SetItemNum(ItemType::Jewel, kMin + 5);
  profile.ReduceItemNum(ItemType::Jewel, 10);
  EXPECT_EQ(profile.GetItemNum(ItemType::Jewel), kMin);
  // Reducing by the minimum must not be done by negating it first, as its negative does not fit in
  // an int. The exact result, the minimum less itself, is 0.
  profile.ReduceItemNum(ItemType::Jewel, kMin);
  EXPECT_EQ(profile.GetItemNum(ItemType::Jewel), 0);
}

TEST_F(ProfileItemCounts, ValuesOutsideTheEnumerationAreLoggedAndStoreNothing) {
  auto& profile = Profile();
  // A copy of the whole profile taken beforehand, so a value stored under any stray key would be
  // found at the end.
  const game::ProfileDictionary before = profile.LiveData();
  for (int value : {0, 20, -1}) {
    engine::LogCapture log;
    EXPECT_EQ(profile.GetItemNum(static_cast<ItemType>(value)), 0);
    EXPECT_TRUE(log.Contains("Error Type : " + std::to_string(value)));
    // Reading has already logged the same text, so the capture is emptied to prove that writing
    // logs it too.
    log.Clear();
    profile.SetItemNum(static_cast<ItemType>(value), 9);
    EXPECT_TRUE(log.Contains("Error Type : " + std::to_string(value)));
  }
  EXPECT_EQ(profile.LiveData(), before);
}

// Unlike a bad enum value, which is only logged, a bad name throws. Case and trailing spaces
// count, and a number is not taken as a name.
TEST_F(ProfileItemCounts, NamesMustBeExactMembers) {
  auto& profile = Profile();
  for (const char* name : {"coin", "COIN", "Coin ", "1", ""}) {
    EXPECT_THROW(profile.GetItemNum(name), engine::ParseError) << name;
    EXPECT_THROW(profile.SetItemNum(name, 1), engine::ParseError) << name;
  }
}

using ProfileItemEvents = ProfileTest;

TEST_F(ProfileItemEvents, ClearingRemovesTheSceneHandlersOnly) {
  auto& profile = Profile();
  EventRecorder recorder(profile);
  int dailyMissionCalls = 0;
  profile.DailyMissionStateChangeEvent.Add([&](const std::vector<int>&) { ++dailyMissionCalls; });

  profile.ClearPlayerDataChangeEvent();
  for (ItemType item : {ItemType::Coin, ItemType::Jewel, ItemType::Strength, ItemType::FlyBomb,
                        ItemType::ProtectShield, ItemType::SpeedUp, ItemType::Magnet, ItemType::ColorEgg}) {
    profile.SetItemNum(item, 4);
  }
  profile.UpdateModelState(201);
  profile.SetDailyMissionState(std::vector<int>{0, 1});
  // Eight items were set to 4, yet only the magnet and egg handlers still heard it. The daily
  // mission handler also survives the clear.
  EXPECT_EQ(recorder.received, (std::multimap<std::string, int>{{"Magnet", 4}, {"Egg", 4}}));
  EXPECT_EQ(dailyMissionCalls, 1);

  // A screen that subscribes again hears coins again.
  int coins = 0;
  profile.CoinChangeEvent.Add([&](int value) { coins = value; });
  profile.AddItemNum(ItemType::Coin, 1);
  // The loop above left 4 coins, so adding one delivers 5.
  EXPECT_EQ(coins, 5);
}

TEST_F(ProfileItemEvents, HandlersMayUnsubscribeWhileTheEventRuns) {
  auto& profile = Profile();
  int first = 0;
  int second = 0;
  // Declared before the handler, which captures it by reference. The id is filled in when Add
  // returns, and so is known by the time the event first runs.
  int firstId = 0;
  firstId = profile.CoinChangeEvent.Add([&](int) {
    ++first;
    profile.CoinChangeEvent.Remove(firstId);
  });
  profile.CoinChangeEvent.Add([&](int) { ++second; });
  profile.SetItemNum(ItemType::Coin, 1);
  profile.SetItemNum(ItemType::Coin, 2);
  // The first handler removes itself during the first change and misses the second. The other one
  // hears both, so the removal does not make the running event skip it.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

}  // namespace
