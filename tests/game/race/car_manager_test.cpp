// The car manager's race set-up and its queries: who races in which slot, the
// player's rank, the cars ahead and nearest, the opponent-behind tip, the
// catch-up rule and the revive.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/race/animator_manager.h"
#include "game/race/mecha_animator_manager.h"
#include "race_field_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// Builds whole race fields and checks how the car manager fills its car list at set-up and what it
// then answers about the field. The set-up tests that depend on a mode write the hero, mode and
// level to PlayerData before MakeField, because set-up takes its choices from there. The query
// tests start from the default field of five cars, write distances, caps or flags straight into
// the cars, and then call a query or run manager steps. The player stands at index 0 of
// carMoveList with the opponents behind it, and the checks by index rely on that order.
std::vector<int> Ids(const CarManager::CarList& cars) {
  std::vector<int> ids;
  for (const auto& car : cars) ids.push_back(car->carId);
  return ids;
}

// Starts at index 1 because index 0 is the player; a list of five cars gives four offsets, and an
// empty list gives none.
std::vector<float> Offsets(const CarManager::CarList& cars) {
  std::vector<float> offsets;
  for (size_t i = 1; i < cars.size(); ++i) offsets.push_back(cars[i]->xOffset);
  return offsets;
}

class CarManagerSetUp : public RaceFieldTest {};

// An id is the hero number times 100 plus a level part, so 304 asks for opponents that also end in
// 04.
TEST_F(CarManagerSetUp, EndlessModeRacesOneOpponentOfEachOtherHeroAtThePlayersLevel) {
  PlayerData::Instance().SetSelectedModel(304);
  PlayerData::Instance().SetGameMode("WuJin");
  MakeField({}, [](CarManager& m) { m.isTest = false; });

  EXPECT_EQ(manager->gameLevelModel, GameLevelModel::WuJing);
  // The id list still holds 304; the player's hero is dropped later, when the ids are turned into
  // cars.
  EXPECT_THAT(manager->opponnetCarIDList, ElementsAre(104, 204, 304, 404, 504));
  // The player's own hero type is skipped and takes no slot.
  EXPECT_THAT(Ids(manager->carMoveList), ElementsAre(304, 104, 204, 404, 504));
  EXPECT_THAT(Offsets(manager->carMoveList), ElementsAre(-18.0f, -9.0f, 9.0f, 18.0f));
  // Skipping a hero leaves no hole: slot 2 is taken by 404, the third opponent that really races,
  // and is found at list index 3.
  for (size_t slot = 0; slot < 4; ++slot) EXPECT_EQ(&Car(slot + 1), &MoveOf(opponentObjects[slot]));
  EXPECT_EQ(manager->totalUseTime.Seconds(), kInitTime);
  EXPECT_FLOAT_EQ(manager->totalPathLen, PathLen());
  EXPECT_TRUE(manager->isStart);
}

TEST_F(CarManagerSetUp, EveryCarGetsItsHeroModelsAndStarts) {
  MakeField({});
  // An assertion, because the loop below would pass without checking anything on an empty list.
  ASSERT_EQ(manager->carMoveList.size(), 5u);
  for (size_t i = 0; i < manager->carMoveList.size(); ++i) {
    const CarMove& car = Car(i);
    SCOPED_TRACE(car.carId);
    // Integer division leaves the hero number, so a car with id 304 must carry "Hero3Car" and
    // "Hero3Mecha".
    const std::string hero = std::to_string(car.carId / 100);
    engine::GameObject* model = car.carTransform.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), "Hero" + hero + "Car");
    EXPECT_EQ(&model->GetTransform().Parent()->GetGameObject(), car.GetGameObject());
    EXPECT_TRUE(engine::Approximately(model->GetTransform().LocalPosition(), manager->carBackOffset));
    // propConList runs parallel to carMoveList: the same index must give the same car's props.
    const PropControl& props = *manager->propConList[i];
    EXPECT_EQ(props.carTrans.Get(), model);
    ASSERT_NE(props.shapeShiftTrans.Get(), nullptr);
    EXPECT_EQ(props.shapeShiftTrans->Name(), "Hero" + hero + "Mecha");
    EXPECT_FALSE(props.shapeShiftTrans->ActiveSelf());
    ASSERT_NE(car.animManager.Get(), nullptr);
    // Exactly one trigger may have fired, so a second start of the animation would fail here too.
    EXPECT_THAT(car.animManager->anim->FiredTriggers(), ElementsAre("SittingTrigger"));
    EXPECT_NE(car.mechaAnimManager.Get(), nullptr);
    EXPECT_EQ(car.isPlayer, i == 0);
    EXPECT_TRUE(car.isRunning);
  }
  EXPECT_FLOAT_EQ(Player().maxSpeed, 40.0f);  // the player's speed column
  EXPECT_FLOAT_EQ(Car(1).maxSpeed, 38.0f);    // the opponents' one
}

TEST_F(CarManagerSetUp, DualMeetRacesTheFirstUsableRivalInSlotTwo) {
  PlayerData::Instance().SetSelectedModel(301);
  PlayerData::Instance().SetGameMode("Level");
  PlayerData::Instance().SetSelectedLevel(kDualMeetLevel);
  MakeField({}, [](CarManager& m) { m.isTest = false; });

  EXPECT_EQ(manager->gameLevelModel, GameLevelModel::DualMeet);
  EXPECT_THAT(Ids(manager->carMoveList), ElementsAre(301, 402));
  // List index and slot differ here: the rival is Car(1) but stands on opponentObjects[2], whose
  // place among -18, -9, 9 and 18 is 9.
  EXPECT_EQ(&Car(1), &MoveOf(opponentObjects[2]));
  EXPECT_FLOAT_EQ(Car(1).xOffset, 9.0f);
  for (size_t slot : {0u, 1u, 3u}) EXPECT_FALSE(opponentObjects[slot]->ActiveSelf()) << slot;
  // Both catch-up distances are checked here because this mode brings its own values.
  EXPECT_FLOAT_EQ(manager->aheadSpeedDownDis, 120.0f);
  EXPECT_FLOAT_EQ(manager->lastSpeedUpDis, 220.0f);
}

TEST_F(CarManagerSetUp, MoreOpponentsThanSlotsRaceWithTheFirstFour) {
  // The capture has to exist before MakeField, since the message is logged during set-up.
  engine::LogCapture log;
  MakeField({.opponents = {201, 301, 401, 501, 202}});
  EXPECT_THAT(Ids(manager->carMoveList), ElementsAre(101, 201, 301, 401, 501));
  EXPECT_TRUE(log.Contains("no car slot left for opponent 202"));
  EXPECT_TRUE(manager->isStart);
}

TEST_F(CarManagerSetUp, ALevelWithoutAModeNameDoesNotStart) {
  PlayerData::Instance().SetGameMode("Level");
  PlayerData::Instance().SetSelectedLevel(kBadModeLevel);
  engine::LogCapture log;
  MakeField({}, [](CarManager& m) { m.isTest = false; });
  EXPECT_TRUE(log.Contains("Sprint"));
  // The failure leaves no half-built race: the start flag stays off and no car is in the list.
  EXPECT_FALSE(manager->isStart);
  EXPECT_TRUE(manager->carMoveList.empty());
}

class CarManagerQueries : public RaceFieldTest {
 protected:
  void SetUp() override {
    RaceFieldTest::SetUp();
    MakeField({});
  }
  // Writes distances directly, opponents in list order from Car(1). The default field has four
  // opponents, so more than four values would index past the list.
  void Place(float player, std::vector<float> opponents) {
    Player().moveLen = player;
    for (size_t i = 0; i < opponents.size(); ++i) Car(i + 1).moveLen = opponents[i];
  }
};

TEST_F(CarManagerQueries, RankCountsOnlyCarsStrictlyAhead) {
  Place(500, {500, 501, 499, 100});
  // The rank is one plus the cars with a greater distance. Only 501 beats 500 here, as the car
  // level at 500 does not count, so the rank is 2.
  EXPECT_EQ(manager->GetPlayerRank(), 2);
  Place(500, {600, 501, 499, 700});
  EXPECT_EQ(manager->GetPlayerRank(), 4);
}

TEST_F(CarManagerQueries, FinalRankIsWrittenUnlessTheRaceIsWon) {
  Place(500, {600, 501, 499, 100});
  manager->SetFinalRank();
  EXPECT_EQ(manager->finalRank, 3);
  EXPECT_EQ(gameData->rank(), 3);
  // Once the race is won, the manager still works out its own rank (three cars ahead give 4), but
  // the stored rank keeps the earlier 3.
  gameData->IsWin = true;
  Place(500, {600, 501, 700, 100});
  manager->SetFinalRank();
  EXPECT_EQ(manager->finalRank, 4);
  EXPECT_EQ(gameData->rank(), 3);
}

TEST_F(CarManagerQueries, CarsAheadComeNearestFirst) {
  Place(100, {190, 130, 50, 160});
  const CarManager::CarList& ahead = manager->GetPreCarList(Player(), 2);
  // The result is the manager's own list, not a copy, so it is read here before the next call can
  // refill it.
  EXPECT_EQ(&ahead, &manager->targetCarList);
  EXPECT_THAT(Ids(ahead), ElementsAre(Car(2).carId, Car(4).carId));
  // Asking for more cars than are ahead gives just those there are: 130, 160 and 190.
  EXPECT_EQ(manager->GetPreCarList(Player(), 9).size(), 3u);
  // Asked for an opponent, the player counts like any other car.
  EXPECT_THAT(Ids(manager->GetPreCarList(Car(3), 1)), ElementsAre(Player().carId));
  // The sorted list runs from last to first: 50, 100, 130, 160, 190.
  EXPECT_THAT(Ids(manager->GetCarMoveSortList()),
              ElementsAre(Car(3).carId, Player().carId, Car(2).carId, Car(4).carId, Car(1).carId));
}

TEST_F(CarManagerQueries, NearestCarOnEqualGapsIsTheEarlierInTheList) {
  Place(100, {110, 90, 300, 300});
  EXPECT_EQ(manager->GetNearestCar(Player()), &Car(1));
  // Swapping the two cars keeps the answer, so a tie is settled by list order and not by who is
  // ahead. In the last case a gap of 4 beats one of 5.
  Place(100, {90, 110, 300, 300});
  EXPECT_EQ(manager->GetNearestCar(Player()), &Car(1));
  Place(100, {300, 95, 104, 300});
  EXPECT_EQ(manager->GetNearestCar(Player()), &Car(3));
}

TEST_F(CarManagerQueries, TipShowsOnlyTheNearestCarBehindWithinItsBand) {
  struct Case {
    float gap;
    bool shown;
  };
  // Both ends of the band are open: 5 and 100 show nothing, 5.5 and 99 do. With a gap of 5 the
  // next car is 6 behind, inside the band, yet no tip appears, so the nearest car is picked first
  // and only then measured.
  for (const Case c : {Case{3, false}, Case{5, false}, Case{5.5f, true}, Case{99, true}, Case{100, false},
                       Case{150, false}}) {
    SCOPED_TRACE(c.gap);
    // The others are ahead, or further behind.
    Place(1000, {1000 - c.gap, 1200, 1000 - c.gap - 1, 1000});
    Player().xOffset = 4.5f;
    Car(1).xOffset = -9.0f;
    // Cleared so that a tip left from the case before cannot satisfy this one.
    display->lastTip = {};
    ManagerStep();
    EXPECT_EQ(display->opponentTipsGO->ActiveSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(display->lastTip.carId, Car(1).carId);
      EXPECT_FLOAT_EQ(display->lastTip.distance, c.gap);
      // The offset difference is 13.5; divided by 18 and shifted by a half it gives 1.25, so the
      // value may go above 1.
      EXPECT_FLOAT_EQ(display->lastTip.xPercent, (4.5f + 9.0f) / 18.0f + 0.5f);
    }
  }
  // Two cars equally close behind: the earlier in the list is named.
  Place(1000, {950, 1200, 950, 1000});
  ManagerStep();
  EXPECT_EQ(display->lastTip.carId, Car(1).carId);
}

TEST_F(CarManagerQueries, CatchUpCapsChangeOnlyOnEvery40thStep) {
  Player().speed = 30.0f;
  Place(1000, {1200, 800, 1100, 1000});
  // 99 comes from neither catch-up rule, so it shows whether a step wrote the cap at all.
  Car(3).maxSpeed = 99.0f;
  Car(4).maxSpeed = 99.0f;
  Car(4).propCon->isMushroom = true;
  ManagerSteps(39);
  EXPECT_FLOAT_EQ(Car(1).maxSpeed, 38.0f);
  ManagerStep();
  EXPECT_FLOAT_EQ(Car(1).maxSpeed, 30.0f - 20.0f);  // held back
  EXPECT_FLOAT_EQ(Car(2).maxSpeed, 30.0f + 70.0f);  // pushed on
  EXPECT_FLOAT_EQ(Car(3).maxSpeed, 38.0f);          // inside the band: its own cap
  EXPECT_FLOAT_EQ(Car(4).maxSpeed, 99.0f);          // a buffed car keeps its cap

  // The gap closes, but the cap stays until the next 40th step.
  Place(1000, {1000, 1000, 1000, 1000});
  ManagerSteps(39);
  EXPECT_FLOAT_EQ(Car(1).maxSpeed, 10.0f);
  ManagerStep();
  EXPECT_FLOAT_EQ(Car(1).maxSpeed, 38.0f);

  // A stunned player holds a leader at a negative cap.
  Player().speed = 0.0f;
  Place(1000, {1200, 1000, 1000, 1000});
  // Any 40 steps in a row contain one update. The cap is the player's speed less 20, and 0 - 20 is
  // not raised to zero.
  ManagerSteps(40);
  EXPECT_FLOAT_EQ(Car(1).maxSpeed, -20.0f);
}

TEST_F(CarManagerQueries, RebornGivesTwentySecondsAndAFreeSpeedUp) {
  // Starting from 60 seconds on a finished race makes both the added 20 and the cleared flag
  // visible.
  manager->totalUseTime = RaceTime::FromSeconds(60);
  manager->isFinish = true;
  gameData->SpeedUpTime = 3.0f;
  manager->Reborn();
  EXPECT_FALSE(manager->isFinish);
  EXPECT_EQ(manager->totalUseTime.Seconds(), 80.0);
  EXPECT_TRUE(manager->propConList.front()->isSpeedUp);
  EXPECT_EQ(manager->propConList.front()->speedUpTime, 3.0f);
  // All three item buttons go into their cooling sweep, although only the speed-up was given.
  for (const auto* button :
       {&display->ShieldItemData, &display->SpeedUpItemData, &display->FlyBombItemData}) {
    EXPECT_TRUE((*button)->coolFlag);
    EXPECT_EQ((*button)->coolTime, kButtonSweepTime);
  }
}

}  // namespace
}  // namespace game::testing
