// The level missions on the race scene's board: each kind judged at its
// moment (as it happens, or when the race is won), the rows it shows, the
// Ranking mission's place and the endless mode without a board.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/mission_board.h"
#include "game/scenes/race_result_templates.h"
#include "tests/game/raceflow/race_flow_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MissionBoardTest : public RaceFlowTest {
 protected:
  // Level 1 with these missions (the shipped mission ids: 1 LimitTime, 2
  // Ranking, 3 Coin, 4 Crash, 5 Item, 6 BeHitByItem, 7 SpeedUp, 8 CrashCar)
  // and the board set up by its first frame.
  void Race(const std::string& ids, const std::string& targets) {
    WriteTable("LevelData", "Id,MissionIdList,MissionNumList", {"1," + ids + "," + targets});
    PlayerData::Instance().SetSelectedLevel(1);
    engine::GameObject* manager = engine::GameObject::Create("Manager");
    gameData = manager->AddComponent<GameData>();
    board = engine::GameObject::Create("MissionBoard", manager)->AddComponent<MissionBoard>();
    BuildMissionBoardRows(*board);
    Frames(1);
  }
  void EndRace() {
    engine::GameObject::Destroy(gameData->GetGameObject());
    Frames(1);
  }
  std::string RowText(int row, const char* child) const {
    return board->tranMissionList[static_cast<size_t>(row)]
        ->FindChild(child)
        ->GetComponent<engine::UILabel>()
        ->Text();
  }
  bool Marked(int row) const {
    return board->tranMissionList[static_cast<size_t>(row)]->FindChild("Complete")->ActiveSelf();
  }

  MissionBoard* board = nullptr;
};

TEST_F(MissionBoardTest, EachKindIsJudgedAtItsMoment) {
  enum class When { AsItHappens, AtTheEnd, Never };
  struct Case {
    const char* what;
    int id;
    int target;
    // The counter's value when the race is won.
    int value;
    When when;
  };
  const Case cases[] = {
      {"coins reached", 3, 40, 40, When::AsItHappens}, {"coins short", 3, 40, 39, When::Never},
      {"props used", 5, 2, 2, When::AsItHappens},      {"props short", 5, 2, 1, When::Never},
      {"speed-ups", 7, 1, 1, When::AsItHappens},       {"no speed-up", 7, 1, 0, When::Never},
      {"cars knocked", 8, 2, 3, When::AsItHappens},    {"cars short", 8, 2, 1, When::Never},
      {"fewer crashes", 4, 2, 1, When::AtTheEnd},      {"as many crashes", 4, 2, 2, When::Never},
      {"fewer hits", 6, 2, 0, When::AtTheEnd},         {"as many hits", 6, 2, 2, When::Never},
      {"third of third", 2, 3, 3, When::AtTheEnd},     {"fourth of third", 2, 3, 4, When::Never},
      {"no time left", 1, 0, 0, When::AtTheEnd},       {"a second too late", 1, 0, -1, When::Never},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Race(std::to_string(c.id), std::to_string(c.target));
    switch (c.id) {
      case 1:
        field.timeLimit = RaceTime::FromSeconds(60);
        field.useTime = RaceTime::FromSeconds(60 - c.value);
        gameData->SetIsPause(false);
        Frames(1);
        break;
      case 2:
        gameData->SetRank(c.value);
        break;
      case 3:
        gameData->SetCurCoin(c.value);
        break;
      case 4:
        gameData->SetCrashCount(c.value);
        break;
      case 5:
        gameData->SetItemUseCount(c.value);
        break;
      case 6:
        gameData->SetBeHitCount(c.value);
        break;
      case 7:
        gameData->SetSpeeedUpCount(c.value);
        break;
      case 8:
        gameData->SetCrashCarCount(c.value);
        break;
    }
    EXPECT_EQ(board->missionList[0].isComplete, c.when == When::AsItHappens);
    EXPECT_EQ(Marked(0), c.when == When::AsItHappens);
    board->CheckMission();
    const bool done = c.when != When::Never;
    EXPECT_EQ(board->missionList[0].isComplete, done);
    EXPECT_EQ(gameData->StarCount, done ? 1 : 0);
    EXPECT_EQ(gameData->completeMissionIds, done ? std::vector<int>{c.id} : std::vector<int>{});
    // The row of a mission settled at the end is left as it was.
    EXPECT_EQ(Marked(0), c.when == When::AsItHappens);
    EndRace();
  }
}

TEST_F(MissionBoardTest, RowsShowTheTargetsAndAMissionCompletesOnce) {
  Race("3|4|1", "40|2|0");
  EXPECT_EQ(RowText(0, "Desc"), "Coins");
  EXPECT_EQ(RowText(0, "Count"), "0I40");
  EXPECT_EQ(RowText(1, "Count"), "0I2");
  gameData->SetCurCoin(39);
  EXPECT_EQ(RowText(0, "Count"), "39I40");
  EXPECT_FALSE(Marked(0));
  gameData->SetCurCoin(40);
  EXPECT_TRUE(Marked(0));
  gameData->SetCurCoin(55);
  EXPECT_EQ(RowText(0, "Count"), "55I40");
  EXPECT_EQ(gameData->StarCount, 1);
  EXPECT_THAT(gameData->completeMissionIds, ElementsAre(3));
  // The time left, seconds and hundredths, every frame of the running race.
  field.timeLimit = RaceTime::FromSeconds(60);
  field.useTime = RaceTime::FromSeconds(47.255);
  gameData->SetIsPause(false);
  Frames(1);
  EXPECT_EQ(RowText(2, "Count"), "12:74");
  board->CheckMission();
  EXPECT_EQ(gameData->StarCount, 3);
  EXPECT_THAT(gameData->completeMissionIds, ElementsAre(3, 4, 1));
}

TEST_F(MissionBoardTest, TheRankingMissionSetsThePlaceThatWins) {
  Race("3|2|5", "40|2|1");
  EXPECT_EQ(board->minRank, 2);
  EndRace();
  // Without one, every place of a full field wins a Rank race.
  Race("3|4|5", "40|2|1");
  EXPECT_EQ(board->minRank, 5);
}

TEST_F(MissionBoardTest, ARevivedRaceCountsLimitTimeAgainstTheNewLimit) {
  Race("1|3|4", "0|40|2");
  field.timeLimit = RaceTime::FromSeconds(80);
  board->isFailMission = true;
  board->MissionReborn();
  EXPECT_FALSE(board->isFailMission);
  EXPECT_FLOAT_EQ(board->missionList[0].maxNum, 80.0f);
  EXPECT_FLOAT_EQ(board->missionList[1].maxNum, 40.0f);
}

TEST_F(MissionBoardTest, TheEndlessModeHasNoBoardAndFollowsNoCounter) {
  PlayerData::Instance().SetGameMode("WuJin");
  Race("3|4|5", "40|2|1");
  EXPECT_FALSE(board->GetGameObject()->ActiveSelf());
  EXPECT_THAT(board->missionList, IsEmpty());
  gameData->SetCurCoin(100);
  EXPECT_EQ(gameData->StarCount, 0);
  EXPECT_TRUE(gameData->CoinChangeEvnet.Empty());
}

}  // namespace
}  // namespace game::testing
