/*
 * Drives the typed getters and setters of the player profile and checks the text a record is
 * stored as, the values read back, and the events and achievement reports a write sets off. Lists
 * are stored as one text joined by "|", so many checks compare GetProperty with that raw text
 * before reading the same record through its getter. Two ways of counting meet here: per-level
 * records count from level 1, slot records count from index 0. The recording checker is shared
 * with the fixture, so tests that compare its reports clear it after their own setup writes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/data/id_tool.h"
#include "tests/game/profile/profile_test_support.h"

namespace {

using game::AchievementType;
using game::PlayerData;
using game::ProfileValue;
using profile_test::ProfileTest;
using Report = profile_test::RecordingAchievementListener::Report;
using Ints = std::vector<int>;

using ProfileDefaults = ProfileTest;

// Every named getter on a fresh profile: each key is present in its stated form.
TEST_F(ProfileDefaults, EveryRecordReadsInItsStatedForm) {
  auto& p = Profile();
  // The results are dropped on purpose: a getter fails by throwing when its key is missing or its
  // value has the wrong kind, so a quiet return is the whole check here.
  const std::vector<std::function<void()>> getters = {[&] { p.GetSelectedModel(); },
                                                      [&] { p.GetModelState(); },
                                                      [&] { p.GetSelectedLevel(); },
                                                      [&] { p.GetCurrentChallengeLevel(); },
                                                      [&] { p.GetLevelStarState(); },
                                                      [&] { p.GetLevelMissionState(); },
                                                      [&] { p.GetLevePlayCount(); },
                                                      [&] { p.GetEachLevelFailCount(); },
                                                      [&] { p.GetGameMode(); },
                                                      [&] { p.GetForeverDoubleCoin(); },
                                                      [&] { p.GetNewPlayerState(); },
                                                      [&] { p.GetIsUIGuideEnd(); },
                                                      [&] { p.GetSoundState(); },
                                                      [&] { p.GetMusicState(); },
                                                      [&] { p.GetSoundVolume(); },
                                                      [&] { p.GetMusicVolume(); },
                                                      [&] { p.GetStrengthRecoverLT(); },
                                                      [&] { p.GetSignInTimes(); },
                                                      [&] { p.GetLastSignInDate(); },
                                                      [&] { p.GetFreeRebornTimes(); },
                                                      [&] { p.GetLastSmashDate(); },
                                                      [&] { p.GetLastSmashRecoverLT(); },
                                                      [&] { p.GetUseSmashTime(); },
                                                      [&] { p.GetLastTurnplateDate(); },
                                                      [&] { p.GetLastTurnplateRecoverLT(); },
                                                      [&] { p.GetUseTurnplateTime(); },
                                                      [&] { p.GetHuaFeiAmount(); },
                                                      [&] { p.GetHistoricHuaFeiAmount(); },
                                                      [&] { p.GetPhoneNumber(); },
                                                      [&] { p.GetChannelType(); },
                                                      [&] { p.GetAchievementIds(); },
                                                      [&] { p.GetAchievementCurrentNum(); },
                                                      [&] { p.GetAchievementState(); },
                                                      [&] { p.GetAchievementAreadyIsGet(); },
                                                      [&] { p.GetDailyMissionCurNum(); },
                                                      [&] { p.GetDailyMissionState(); },
                                                      [&] { p.GetDailyMissionDateTime(); },
                                                      [&] { p.GetDailMissionCurMissionId(); },
                                                      [&] { p.GetLuckyNumbersOneState(); },
                                                      [&] { p.GetLuckyNumbersSixState(); },
                                                      [&] { p.GetLuckyNumbersEightState(); },
                                                      [&] { p.GetLuckyNumbersOneSixEightState(); },
                                                      [&] { p.GetGamePlayingActivityStage(); },
                                                      [&] { p.GetGamePlayingActivityAchievie(); },
                                                      [&] { p.GetGamePlayingActivityAllAchievie(); },
                                                      [&] { p.GetGamePlayingActivityInit(); },
                                                      [&] { p.GetGamePlayingActivityScore(); },
                                                      [&] { p.GetClearanceRedInit(); },
                                                      [&] { p.GetClearanceRedIds(); },
                                                      [&] { p.GetClearanceRedState(); },
                                                      [&] { p.GetClearanceRedAlreadyIsGet(); },
                                                      [&] { p.GetHuiKuiBigGiftState(); },
                                                      [&] { p.GetHuiKuiMiniGiftState(); },
                                                      [&] { p.GetValkBrotherState(); },
                                                      [&] { p.GetOneKeyToFullLevelGetedState(); },
                                                      [&] { p.GetYizeGiftGetedState(1); },
                                                      [&] { p.GetPassGameGiftGetedState(1); },
                                                      [&] { p.GetIsShowedMonthCardGift(); },
                                                      [&] { p.GetMonthCardGiftState(); },
                                                      [&] { p.GetMonthCardGiftAutoRenewState(); },
                                                      [&] { p.GetMonthCardGiftRewardsState(); },
                                                      [&] { p.GetBuyMonthCardDate(); },
                                                      [&] { p.GetCommonGiftType(); },
                                                      [&] { p.GetCommonGiftIsBuy(); }};
  // The number in the failure message is the position in the list above, counted from 0: "getter
  // 3" is GetCurrentChallengeLevel.
  for (size_t i = 0; i < getters.size(); ++i) EXPECT_NO_THROW(getters[i]()) << "getter " << i;
  // Guide steps are numbered from 1. The loop bound and the size check below belong together: a
  // step added to the default profile fails the size check until this loop covers it too.
  for (int step = 1; step <= 14; ++step) {
    EXPECT_TRUE(p.GetUIGuideState(static_cast<game::UIGuideType>(step))) << step;
  }
  EXPECT_EQ(Defaults().at("UIGuide").AsDictionary().size(), 14u);
  // A fixed count, so an item added to or dropped from the default profile has to be matched here.
  EXPECT_EQ(Defaults().at("Item").AsDictionary().size(), 19u);
  // Every key a getter could copy over was already in the default profile.
  EXPECT_EQ(p.LiveData(), Defaults());
}

TEST_F(ProfileDefaults, StartsAGoodFirstSession) {
  auto& p = Profile();
  // The list of owned heroes must be exactly the selected one. A default that selected a hero
  // outside the list would start the player with a hero they do not own.
  EXPECT_EQ(p.GetModelState(), (Ints{p.GetSelectedModel()}));
  EXPECT_EQ(game::IDTool::GetModelLevel(p.GetSelectedModel()), 1);
  EXPECT_EQ(p.GetSelectedLevel(), 1);
  EXPECT_EQ(p.GetCurrentChallengeLevel(), 1);
  EXPECT_EQ(p.GetGameMode(), "Level");
  // A lower bound, so the default profile may grant more strength than 3 without a change here.
  EXPECT_GE(p.GetItemNum(game::ItemType::Strength), 3);
  EXPECT_TRUE(p.GetNewPlayerState());
  EXPECT_FALSE(p.GetIsUIGuideEnd());
}

using ProfileLevelProgress = ProfileTest;

// Level n is entry n-1 of the stored text, so the order of the entries is the order of the levels,
// whatever order they were written in.
TEST_F(ProfileLevelProgress, StarsAreRecordedPerLevelInOrder) {
  auto& p = Profile();
  p.SetLevelStarState(1, 3);
  EXPECT_EQ(p.GetProperty("LevelStarState"), ProfileValue("3"));
  p.SetLevelStarState(2, 1);
  EXPECT_EQ(p.GetProperty("LevelStarState"), ProfileValue("3|1"));
  // A lower result replaces a higher one: level 1 goes from 3 to 2. The setter keeps no best
  // result, so a caller that wants the best has to compare before writing.
  p.SetLevelStarState(1, 2);
  EXPECT_EQ(p.GetProperty("LevelStarState"), ProfileValue("2|1"));
  EXPECT_EQ(p.GetLevelStarState(1), 2);
  EXPECT_EQ(p.GetLevelStarState(2), 1);
  // Level 3 lies past the two stored entries and level 0 before the first. Both read as 0 stars
  // instead of throwing.
  EXPECT_EQ(p.GetLevelStarState(3), 0);
  EXPECT_EQ(p.GetLevelStarState(0), 0);
  // A first result after a gap keeps its own place.
  p.SetLevelStarState(4, 3);
  // Level 4 is the fourth entry of a list that had two, so level 3 is filled in with 0.
  EXPECT_EQ(p.GetProperty("LevelStarState"), ProfileValue("2|1|0|3"));

  // The capture has to exist before the refused write, or its message would be missed. Level 0 has
  // no entry, so the stored text must stay as it was.
  engine::LogCapture log;
  p.SetLevelStarState(0, 3);
  EXPECT_EQ(p.GetProperty("LevelStarState"), ProfileValue("2|1|0|3"));
  EXPECT_TRUE(log.Contains("level 0"));
}

// Levels are separated by "|" and the missions of one level by "*", so "1*2|1*3" means missions 1
// and 2 of level 1, and 1 and 3 of level 2.
TEST_F(ProfileLevelProgress, MissionsMergePerLevel) {
  auto& p = Profile();
  // This overload stores ready-made level entries, while the one with a level number merges
  // missions into that level's entry.
  p.SetLevelMissionState(std::vector<std::string>{"1*2"});
  p.SetLevelMissionState(2, {1, 3});
  EXPECT_EQ(p.GetLevelMissionState(), "1*2|1*3");
  // Mission 3 is already in the entry of level 2, so 4 alone is added and "1*3" becomes "1*3*4".
  p.SetLevelMissionState(2, {3, 4});
  EXPECT_EQ(p.GetLevelMissionState(), "1*2|1*3*4");

  struct Query {
    int level;
    int mission;
    bool done;
  };
  // Besides done and open missions, the queries ask for level 3, past the end of the two entries,
  // and level 0, before the first. Both must answer false.
  for (const Query& q : {Query{2, 4, true}, Query{2, 1, true}, Query{1, 2, true}, Query{1, 3, false},
                         Query{3, 1, false}, Query{0, 1, false}}) {
    EXPECT_EQ(p.GetLevelMissionState(q.level, q.mission), q.done) << q.level << "/" << q.mission;
  }

  // Clears the whole record. A read of a cleared record answers false, as for a level never
  // played.
  p.SetLevelMissionState(std::nullopt);
  EXPECT_FALSE(p.GetLevelMissionState(1, 2));
  // With no entry for the level yet, the missions are stored as given, so the repeated 5 stays.
  // Duplicates are dropped in a merge, not in a first write.
  p.SetLevelMissionState(1, {5, 5});
  EXPECT_EQ(p.GetLevelMissionState(), "5*5");
  // Now the entry exists and the list is merged: the first 6 is added, the second is found already
  // there, and the old "5*5" is left alone.
  p.SetLevelMissionState(1, {6, 6});
  EXPECT_EQ(p.GetLevelMissionState(), "5*5*6");
  // Level 2 has no missions yet and becomes an empty entry between two separators. It must read as
  // nothing done and not as a number that fails to parse.
  p.SetLevelMissionState(3, {2});
  EXPECT_EQ(p.GetLevelMissionState(), "5*5*6||2");
  EXPECT_FALSE(p.GetLevelMissionState(2, 2));
  // The empty entry is filled without a leading "*", which would otherwise leave an empty mission
  // in the text.
  p.SetLevelMissionState(2, {7});
  EXPECT_EQ(p.GetLevelMissionState(), "5*5*6|7|2");
}

// Neither counter takes a level: both work on the level selected at the time of the call, so
// SetSelectedLevel has to come first.
TEST_F(ProfileLevelProgress, PlayAndFailCountsFollowTheSelectedLevel) {
  auto& p = Profile();
  p.SetSelectedLevel(1);
  p.SetLevelPlayCount();
  p.SetLevelPlayCount();
  p.SetSelectedLevel(3);
  EXPECT_EQ(p.GetLevePlayCount(), 0);
  p.SetLevelPlayCount();
  // The two calls for level 1 made 2. The first count for level 3 pads the unplayed level 2 with
  // 0, so later levels keep their position.
  EXPECT_EQ(p.GetProperty("LevelCount"), ProfileValue("2|0|1"));
  EXPECT_EQ(p.GetLevePlayCount(), 1);

  // Despite its name this setter adds its argument to the stored count: 2 and then 3 give 5.
  p.SetEachLevelFailCount(2);
  p.SetEachLevelFailCount(3);
  EXPECT_EQ(p.GetEachLevelFailCount(), 5);
  EXPECT_EQ(p.GetProperty("EachLevelFailCount"), ProfileValue("0|0|5"));
}

TEST_F(ProfileLevelProgress, GameModeTakesOnlyItsTwoNames) {
  auto& p = Profile();
  p.SetGameMode("WuJin");
  EXPECT_TRUE(p.IsWuJinGameMode());
  // The comparison is exact in case, spacing and length. The mode is "WuJin" beforehand, so a
  // refused name that fell back to the default "Level" would show up as well as one that was
  // stored.
  for (const char* other : {"wujin", "Endless", "", "WuJing", " Level"}) {
    p.SetGameMode(other);
    EXPECT_EQ(p.GetGameMode(), "WuJin") << other;
  }
  p.SetGameMode("Level");
  EXPECT_FALSE(p.IsWuJinGameMode());
}

TEST_F(ProfileLevelProgress, DoubleCoinPurchaseRefreshesTheShop) {
  auto& p = Profile();
  int refreshed = 0;
  // The first write happens with no callback assigned, which the setter has to tolerate. The
  // second stores the same value again and still refreshes, so the count ends at 1.
  p.SetForeverDoubleCoin(1);
  p.RefreshShopDoubleCoinDisplay = [&] { ++refreshed; };
  p.SetForeverDoubleCoin(1);
  EXPECT_EQ(p.GetForeverDoubleCoin(), 1);
  EXPECT_EQ(refreshed, 1);
}

using ProfileHeroes = ProfileTest;

TEST_F(ProfileHeroes, UpgradeReplacesTheHeroOfTheSameTypeAndIsAnnounced) {
  auto& p = Profile();
  p.SetModelState(Ints{101, 301});
  // Storing the hero list reports to the checker itself, so the recorder is emptied here to leave
  // just the reports of the two updates.
  Checker().ResetForTesting();
  std::vector<int> announced;
  p.UpdateModelChangeEvent.Add([&](int id) { announced.push_back(id); });

  // Hero 302 is of the same type as 301 and takes its place in the list. Hero 401 further down is
  // of a type not owned yet and is appended.
  p.UpdateModelState(302);
  EXPECT_EQ(p.GetProperty("ModelState"), ProfileValue("101|302"));
  p.UpdateModelState(401);
  EXPECT_EQ(p.GetProperty("ModelState"), ProfileValue("101|302|401"));
  EXPECT_EQ(announced, (Ints{302, 401}));
  // An update reports the number of heroes first and then the level of the hero just set. For 302
  // that is 2 heroes and level 2, for 401 it is 3 heroes and level 1.
  EXPECT_EQ(Checker().reports, (std::vector<Report>{{AchievementType::Role_Count_Total, 2},
                                                    {AchievementType::AnyRole_Level, 2},
                                                    {AchievementType::Role_Count_Total, 3},
                                                    {AchievementType::AnyRole_Level, 1}}));

  Checker().ResetForTesting();
  // No list is stored as empty text and reads back as nullopt, not as an empty list. The count is
  // still reported, as 0, and no level goes with it.
  p.SetModelState(std::nullopt);
  EXPECT_EQ(p.GetProperty("ModelState"), ProfileValue(""));
  EXPECT_EQ(p.GetModelState(), std::nullopt);
  EXPECT_EQ(Checker().reports, (std::vector<Report>{{AchievementType::Role_Count_Total, 0}}));
  // An update has to work without a stored list too: it starts one with this hero alone.
  p.UpdateModelState(501);
  EXPECT_EQ(p.GetModelState(), (Ints{501}));
}

// The per-slot forms of one stored list, for the table below (get is null
// where the record has no per-slot getter).
struct SlotList {
  const char* name;
  // Replaces the whole list, which gives the test its known starting content.
  std::function<void(PlayerData&, const Ints&)> store;
  std::function<int(PlayerData&, int)> get;
  std::function<void(PlayerData&, int, int)> set;
  // Reads the whole list back, to show that a refused slot write left the other entries alone.
  std::function<PlayerData::IntList(PlayerData&)> all;
};

using ProfileSlotRecords = ProfileTest;

TEST_F(ProfileSlotRecords, AccessOutsideTheListIsLoggedAndChangesNothing) {
  // Lambdas and not member pointers, because the whole-list and per-slot forms share their names
  // and are told apart by their arguments. A record added to the table needs its name, a store, a
  // set and an all function; get may stay null.
  const SlotList lists[] = {
      {"AchievementIds", [](PlayerData& p, const Ints& v) { p.SetAchievementIds(v); }, nullptr,
       [](PlayerData& p, int i, int v) { p.SetAchievementIds(i, v); },
       [](PlayerData& p) { return p.GetAchievementIds(); }},
      {"AchievementState", [](PlayerData& p, const Ints& v) { p.SetAchievementState(v); },
       [](PlayerData& p, int i) { return p.GetAchievementState(i); },
       [](PlayerData& p, int i, int v) { p.SetAchievementState(i, v); },
       [](PlayerData& p) { return p.GetAchievementState(); }},
      {"AchievementAreadyIsGet", [](PlayerData& p, const Ints& v) { p.SetAchievementAreadyIsGet(v); },
       [](PlayerData& p, int i) { return p.GetAchievementAreadyIsGet(i); },
       [](PlayerData& p, int i, int v) { p.SetAchievementAreadyIsGet(i, v); },
       [](PlayerData& p) { return p.GetAchievementAreadyIsGet(); }},
      {"DailyMissionCurNum", [](PlayerData& p, const Ints& v) { p.SetDailyMissionCurNum(v); }, nullptr,
       [](PlayerData& p, int i, int v) { p.SetDailyMissionCurNum(i, v); },
       [](PlayerData& p) { return p.GetDailyMissionCurNum(); }},
      {"DailyMissionState", [](PlayerData& p, const Ints& v) { p.SetDailyMissionState(v); },
       [](PlayerData& p, int i) { return p.GetDailyMissionState(i); },
       [](PlayerData& p, int i, int v) { p.SetDailyMissionState(i, v); },
       [](PlayerData& p) { return p.GetDailyMissionState(); }},
      {"ClearanceRedState", [](PlayerData& p, const Ints& v) { p.SetClearanceRedState(v); },
       [](PlayerData& p, int i) { return p.GetClearanceRedState(i); },
       [](PlayerData& p, int i, int v) { p.SetClearanceRedState(i, v); },
       [](PlayerData& p) { return p.GetClearanceRedState(); }},
      {"ClearanceRedAlreadyIsGet", [](PlayerData& p, const Ints& v) { p.SetClearanceRedAlreadyIsGet(v); },
       [](PlayerData& p, int i) { return p.GetClearanceRedAlreadyIsGet(i); },
       [](PlayerData& p, int i, int v) { p.SetClearanceRedAlreadyIsGet(i, v); },
       [](PlayerData& p) { return p.GetClearanceRedAlreadyIsGet(); }},
  };
  auto& p = Profile();
  for (const SlotList& list : lists) {
    SCOPED_TRACE(list.name);
    list.store(p, Ints{4, 5, 6});
    // For three entries the valid indices are 0 to 2: 3 is the first one past the end, 5 lies well
    // beyond it and -1 before the start.
    for (int bad : {3, 5, -1}) {
      // A new capture for each index, so a message logged for an earlier one cannot satisfy the
      // check below.
      engine::LogCapture log;
      if (list.get) {
        EXPECT_EQ(list.get(p, bad), 0) << bad;
      }
      list.set(p, bad, 9);
      EXPECT_TRUE(log.Contains("Error Index !")) << bad;
      EXPECT_EQ(list.all(p), (Ints{4, 5, 6})) << bad;
    }
    // The last valid index must still be written, which catches a range check that is one too
    // strict.
    list.set(p, 2, 9);
    EXPECT_EQ(list.all(p), (Ints{4, 5, 9}));
  }
  // Index 5 of a 3-element daily-mission list.
  engine::LogCapture log;
  // Relies on the loop above having left three entries in DailyMissionState.
  EXPECT_EQ(p.GetDailyMissionState(5), 0);
  EXPECT_TRUE(log.Contains("Error Index !"));
  // An index into a list that is not there at all.
  p.SetAchievementState(std::nullopt);
  EXPECT_EQ(p.GetAchievementState(0), 0);
}

using ProfileAchievements = ProfileTest;

TEST_F(ProfileAchievements, EveryWriteOfIdsOrDoneMarksReachesTheChecker) {
  auto& p = Profile();
  // The checker works from its own copy of the ids, so both forms of the setter must pass the new
  // list on. Without that it would go on with id 4 after slot 1 was changed to 5.
  p.SetAchievementIds(Ints{1, 4, 7});
  EXPECT_EQ(Checker().AchievementIds, (Ints{1, 4, 7}));
  p.SetAchievementIds(1, 5);
  EXPECT_EQ(Checker().AchievementIds, (Ints{1, 5, 7}));

  p.SetAchievementAreadyIsGet(Ints{0, 0, 0});
  // The marks reach the checker as a set, so three zeros become the single element 0. After slot 2
  // is set to 9 the list is 0, 0, 9 and the set holds 0 and 9.
  EXPECT_EQ(Checker().AchievementAlreadyDone, (std::set<int>{0}));
  p.SetAchievementAreadyIsGet(2, 9);
  EXPECT_EQ(Checker().AchievementAlreadyDone, (std::set<int>{0, 9}));
}

TEST_F(ProfileAchievements, ProgressIsAFloatList) {
  auto& p = Profile();
  // A fresh profile has no progress list: the whole-list getter says so with nullopt, while the
  // per-slot getter answers 0.
  EXPECT_EQ(p.GetAchievementCurrentNum(), std::nullopt);
  EXPECT_EQ(p.GetAchievementCurrentNum(0), 0.0f);
  p.SetAchievementCurrentNum(std::vector<float>{0.5f, 12.0f, 0.1f});
  // Floats are stored in short form: 12.0f becomes "12" and 0.1f becomes "0.1", not the long
  // expansion of its binary value.
  EXPECT_EQ(p.GetProperty("Achievement", "CurrentNum"), ProfileValue("0.5|12|0.1"));
  p.SetAchievementCurrentNum(1, 13.25f);
  EXPECT_EQ(p.GetAchievementCurrentNum(1), 13.25f);
  // 0.1f has no exact binary form, so this equality also shows that the short text reads back as
  // the very same float.
  EXPECT_EQ(p.GetAchievementCurrentNum(), (std::vector<float>{0.5f, 13.25f, 0.1f}));
}

using ProfileDailyMissions = ProfileTest;

TEST_F(ProfileDailyMissions, StateWritesAreAnnouncedAndShortProgressIsIgnored) {
  auto& p = Profile();
  std::vector<Ints> announced;
  p.DailyMissionStateChangeEvent.Add([&](const Ints& state) { announced.push_back(state); });

  // A progress list of one entry and a missing list are both dropped: nothing is stored and
  // listeners hear nothing.
  p.SetDailyMissionCurNum(Ints{7});
  p.SetDailyMissionCurNum(std::nullopt);
  EXPECT_EQ(p.GetDailyMissionCurNum(), std::nullopt);
  EXPECT_TRUE(announced.empty());

  p.SetDailyMissionCurNum(Ints{1, 2});
  // Writing one slot announces the whole updated list, here {5, 2}, so a listener need not read
  // the profile again.
  p.SetDailyMissionCurNum(0, 5);
  p.SetDailyMissionState(Ints{0, 1, 0});
  p.SetDailyMissionState(2, 1);
  EXPECT_EQ(p.GetDailyMissionCurNum(), (Ints{5, 2}));
  // Progress and state writes share this one event, in the order of the calls. The listener gets a
  // bare list and cannot tell from it which record changed.
  EXPECT_EQ(announced, (std::vector<Ints>{{1, 2}, {5, 2}, {0, 1, 0}, {0, 1, 1}}));

  p.SetDailyMissionCurMissionId(Ints{3, 8, 11});
  p.SetDailyMissionDateTime("2026-03-14");
  EXPECT_EQ(p.GetDailMissionCurMissionId(), (Ints{3, 8, 11}));
  EXPECT_EQ(p.GetDailyMissionDateTime(), "2026-03-14");
}

using ProfileGifts = ProfileTest;

TEST_F(ProfileGifts, LevelGiftListsHoldOneFlagPerLevel) {
  auto& p = Profile();
  // Level 3 is the third entry, so the empty record is padded to "0|0|1".
  p.SetYizeGiftGetedState(3, true);
  EXPECT_EQ(p.GetProperty("YizeGiftGetedState"), ProfileValue("0|0|1"));
  p.SetYizeGiftGetedState(1, true);
  // Clearing a flag writes 0 in its place and does not shorten the list, which would otherwise
  // lose the length reached so far.
  p.SetYizeGiftGetedState(3, false);
  EXPECT_EQ(p.GetProperty("YizeGiftGetedState"), ProfileValue("1|0|0"));
  p.SetPassGameGiftGetedState(2, true);
  EXPECT_EQ(p.GetProperty("PassGameGiftGetedState"), ProfileValue("0|1"));

  EXPECT_TRUE(p.GetYizeGiftGetedState(1));
  EXPECT_FALSE(p.GetYizeGiftGetedState(2));
  // Level 4 is past the three stored flags and level 0 before the first; both count as not
  // received.
  EXPECT_FALSE(p.GetYizeGiftGetedState(4));
  EXPECT_FALSE(p.GetYizeGiftGetedState(0));
  EXPECT_TRUE(p.GetPassGameGiftGetedState(2));

  p.SetYizeGiftGetedState(0, true);
  EXPECT_EQ(p.GetProperty("YizeGiftGetedState"), ProfileValue("1|0|0"));

  // Resetting writes forty cleared flags instead of emptying the record, and touches the Yize list
  // alone. The pass-game list keeps its "0|1" until its own delete call below.
  p.DeleteLevelGiftState();
  const std::string fortyZeros =
      "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
  EXPECT_EQ(p.GetProperty("YizeGiftGetedState"), ProfileValue(fortyZeros));
  EXPECT_EQ(p.GetProperty("PassGameGiftGetedState"), ProfileValue("0|1"));
  p.DeleteEndLevelGiftState();
  EXPECT_EQ(p.GetProperty("PassGameGiftGetedState"), ProfileValue(fortyZeros));
}

TEST_F(ProfileGifts, BigGiftIdsAreAppended) {
  auto& p = Profile();
  EXPECT_FALSE(p.CheckHasGetedHuiKuiBigGiftState(2));
  p.SetHuiKuiBigGiftState(2);
  p.SetHuiKuiBigGiftState(5);
  // Unlike the per-level flags, the entries here are the gift ids themselves, so ids 2 and 5 give
  // two entries and nothing is padded.
  EXPECT_EQ(p.GetProperty("HuiKuiBigGiftState"), ProfileValue("2|5"));
  EXPECT_TRUE(p.CheckHasGetedHuiKuiBigGiftState(5));
  EXPECT_FALSE(p.CheckHasGetedHuiKuiBigGiftState(3));
}

using ProfileTimers = ProfileTest;

TEST_F(ProfileTimers, TimeMarksAndDatesKeepTheirForms) {
  auto& p = Profile();
  // This number is far above 2^53, where neighbouring doubles are 128 apart. Passing it through a
  // double on the way would lose the final 1.
  p.SetStrengthRecoverLT(639000000000000001);
  p.SetLastSmashRecoverLT(-5);
  EXPECT_EQ(p.GetProperty("StrengthRecoverLT"), ProfileValue("639000000000000001"));
  EXPECT_EQ(p.GetStrengthRecoverLT(), 639000000000000001);
  EXPECT_EQ(p.GetLastSmashRecoverLT(), -5);

  // The two date setters take no argument and stamp the current time, so the clock is fixed first.
  // Month 3, hour 9 and second 5 also show that the parts are padded to two digits.
  engine::Clock::SetFixed({2026, 3, 14, 9, 26, 5});
  p.SetLastSmashDate();
  p.SetLastTurnplateDate();
  EXPECT_EQ(p.GetLastSmashDate(), "2026-03-14 09:26:05");
  EXPECT_EQ(p.GetLastTurnplateDate(), "2026-03-14 09:26:05");

  p.SetFreeRebornTimes(1);
  // Adds one to the stored count, so 1 becomes 2.
  p.AddFreeRebornTimes();
  EXPECT_EQ(p.GetFreeRebornTimes(), 2);
}

}  // namespace
