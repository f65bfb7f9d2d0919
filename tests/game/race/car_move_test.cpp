// Motion of a car along the road: speed rule, buffs cap, lane changes,
// steering, heading and drift, laps, finish and start placement.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/data/model_data.h"
#include "tests/game/race/race_test_fixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Drives single cars along the road and checks their motion numbers after a known count of fixed
// steps of 0.02 s. A test makes a car, writes its speed, cap, steering input or distance directly,
// calls Steps and compares the result with values worked out by hand or taken from the road.
// Steering starts an offset change, the change moves the car sideways and swings its nose, and the
// nose angle in turn switches the player's drift effects. The hero table tests at the end check
// where the speeds come from.
constexpr float kDt = 0.02f;

class CarMoveTest : public RaceTest {};

TEST_F(CarMoveTest, SpeedFallsToALowerCapAtThreeTimesTheRiseAndStaysThere) {
  CarMove* car = MakeCar("Car", 0.0f, 0.0f);
  car->acceleration = 0.1f;
  car->speed = 50.0f;
  car->maxSpeed = 30.0f;
  // Falling takes 3 * 0.1 = 0.3 per step, so 66 steps bring 50 down to 30.2. The next step would
  // reach 29.9 and is held at the cap of 30.
  Steps(*car, 66);
  EXPECT_GT(car->speed, 30.0f);
  EXPECT_NEAR(car->speed, 30.2f, 1e-3f);
  Steps(*car, 1);
  EXPECT_EQ(car->speed, 30.0f);
  Steps(*car, 50);
  EXPECT_EQ(car->speed, 30.0f);

  // Below the cap it climbs one acceleration per step and stops exactly at the cap.
  car->speed = 29.75f;
  // Two steps of 0.1 give 29.95; the third would give 30.05 and stops at 30.
  Steps(*car, 2);
  EXPECT_NEAR(car->speed, 29.95f, 1e-4f);
  Steps(*car, 1);
  EXPECT_EQ(car->speed, 30.0f);
}

TEST_F(CarMoveTest, TheStrongestBuffAloneSetsTheCap) {
  struct Case {
    bool speedUp, shapeShift, speedAdd, mushroom;
    float factor;
  };
  // Factors do not multiply: the speed-up's 2.5 wins over the 1.5 of the others, so all four buffs
  // together still give 40 * 2.5 = 100.
  const Case cases[] = {
      {false, false, false, false, 1.0f}, {true, false, false, true, 2.5f}, {true, true, true, true, 2.5f},
      {false, true, false, false, 1.5f},  {false, false, true, true, 1.5f}, {false, false, false, true, 1.5f},
  };
  CarMove* car = MakePlayer(0.0f, 0.0f);
  // The cap is worked out from origMaxSpeed and not from the current cap, so one car can go
  // through all cases without the factors piling up.
  car->origMaxSpeed = 40.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "speedUp " << c.speedUp << " shapeShift " << c.shapeShift
                                      << " speedAdd " << c.speedAdd << " mushroom " << c.mushroom);
    car->propCon->isSpeedUp = c.speedUp;
    car->propCon->isShapeShift = c.shapeShift;
    car->propCon->isSpeedAdd = c.speedAdd;
    car->propCon->isMushroom = c.mushroom;
    // The new cap is both returned and stored, and the two must agree.
    EXPECT_FLOAT_EQ(car->SetMaxSpeed(), 40.0f * c.factor);
    EXPECT_FLOAT_EQ(car->maxSpeed, 40.0f * c.factor);
    // The player's camera shows its speed lines exactly while the cap is raised.
    EXPECT_EQ(camera->SpeedUpEffectGO->ActiveSelf(), c.factor > 1.0f);
  }
}

TEST_F(CarMoveTest, SteeringStopsInsideTheBoundsAndClampsTheTarget) {
  struct Case {
    float xOffset;
    bool left;
    bool starts;
    float target, end;
  };
  // A steering step aims 0.6 further, and the change ends 0.04 beyond that: 0 gives 0.6 and 0.64.
  // From 17.4 the target is 18, and the end is held at 18 rather than 18.04. At 17.8 the car is
  // too near the edge to start at all.
  const Case cases[] = {
      {17.8f, true, false, 0.0f, 0.0f},   {17.4f, true, true, 18.0f, 18.0f},
      {-17.8f, false, false, 0.0f, 0.0f}, {-17.4f, false, true, -18.0f, -18.0f},
      {0.0f, true, true, 0.6f, 0.64f},    {0.0f, false, true, -0.6f, -0.64f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "xOffset " << c.xOffset << (c.left ? " left" : " right"));
    CarMove* car = MakeCar("Car", c.xOffset, 0.0f);
    car->isTurnLeft = c.left;
    car->isTurnRight = !c.left;
    Steps(*car, 1);
    EXPECT_EQ(car->isChangeXOffset, c.starts);
    if (c.starts) {
      EXPECT_FLOAT_EQ(car->targetOffset, c.target);
      EXPECT_FLOAT_EQ(car->targetOffsetEnd, c.end);
    } else {
      // A refused change must leave the wheels straight as well, not only the offset.
      EXPECT_EQ(car->xOffset, c.xOffset);
      EXPECT_EQ(car->yMaxRotate, 0.0f);
    }
    EXPECT_GE(car->xOffset, car->minXOffset);
    EXPECT_LE(car->xOffset, car->maxXOffset);
  }
}

TEST_F(CarMoveTest, OffsetChangeRunsOutWithinOneStepOfItsEnd) {
  // The lateral cap depends on the car's speed: slow cars change lanes slowly.
  struct Case {
    float carSpeed;
    float target;
    float lateralCap;
  };
  // The sideways speed may reach 10 at a car speed of 30 and 25 at 50. The targets are far enough
  // away for the car to reach that speed.
  for (const Case c : {Case{30.0f, 5.0f, 10.0f}, Case{50.0f, 12.0f, 25.0f}}) {
    SCOPED_TRACE(::testing::Message() << "car speed " << c.carSpeed);
    CarMove* car = MakeCar("Car", 0.0f, 0.0f);
    car->speed = c.carSpeed;
    car->ChangeOffsetTo(c.target, false);
    float fastest = 0.0f;
    float speedBefore = 0.0f;
    int steps = 0;
    // The step limit turns a change that does not end into a failed test instead of a hang.
    while (car->isChangeXOffset && steps < 1000) {
      // Saved before the step because the last step sets changeSpeed back to 0, and the allowed
      // overshoot below depends on it.
      speedBefore = car->changeSpeed;
      car->UpdateOffsetChange();
      fastest = std::max(fastest, car->changeSpeed);
      ++steps;
    }
    ASSERT_FALSE(car->isChangeXOffset) << "the change never ended";
    EXPECT_FLOAT_EQ(fastest, c.lateralCap);
    // The change stops at the first step that reaches its end, so the error is at most one step of
    // travel: at a speed of 10 that is 10 * 0.02 = 0.2.
    EXPECT_LE(std::fabs(car->xOffset - (c.target + 0.04f)), speedBefore * kDt + 1e-4f);
    EXPECT_FALSE(car->isLefting);
    EXPECT_FALSE(car->isRighting);
    EXPECT_FALSE(car->isLockChange);
    EXPECT_EQ(car->changeSpeed, 0.0f);
  }
}

TEST_F(CarMoveTest, ALockedChangeIgnoresSteeringAndRequestsUntilItEnds) {
  CarMove* car = MakeCar("Car", 0.0f, 0.0f);
  // The second argument locks the change. The request for -6 that follows is dropped, not queued.
  car->ChangeOffsetTo(2.0f, true);
  car->ChangeOffsetTo(-6.0f, false);
  EXPECT_FLOAT_EQ(car->targetOffset, 2.0f);

  car->isTurnRight = true;
  int steps = 0;
  while (car->isLockChange && steps < 100) {
    Steps(*car, 1);
    ++steps;
    // The step that ends the change also removes the lock and resets the speed, so the values are
    // compared only while the lock holds.
    if (car->isLockChange) {
      EXPECT_FLOAT_EQ(car->targetOffset, 2.0f);
      // A locked change runs at its fixed speed from the first step on, without building up to it.
      EXPECT_EQ(car->changeSpeed, car->explodeChangeSpeed);
    }
  }
  ASSERT_FALSE(car->isLockChange);
  EXPECT_NEAR(car->xOffset, 2.04f, car->explodeChangeSpeed * kDt);
  // Once free, the held input steers again.
  const float freed = car->xOffset;
  Steps(*car, 1);
  EXPECT_TRUE(car->isChangeXOffset);
  // Right means smaller offsets, so the new target must lie below the place where the lock ended.
  EXPECT_LT(car->targetOffset, freed);
}

TEST_F(CarMoveTest, WheelAngleStaysInRangeAndReturnsToStraight) {
  CarMove* car = MakeCar("Car", 0.0f, 0.0f);
  car->isTurnLeft = true;
  Steps(*car, 12);
  // Steering left turns the angle negative, and it stops at -45 however long the input is held.
  EXPECT_EQ(car->yMaxRotate, -45.0f);

  car->isTurnLeft = false;
  car->yMaxRotate = 45.0f;
  // The return takes 3 per step: 14 steps leave 45 - 42 = 3, and the fifteenth reaches 0.
  Steps(*car, 14);
  EXPECT_GT(car->yMaxRotate, 0.0f);
  Steps(*car, 1);
  EXPECT_EQ(car->yMaxRotate, 0.0f);

  // From an angle that is not a multiple of the return step it settles on 0
  // instead of flickering around it.
  car->yMaxRotate = 40.0f;
  // After 13 steps 1 is left. The fourteenth would give -2 and has to stop at 0 instead.
  Steps(*car, 14);
  EXPECT_EQ(car->yMaxRotate, 0.0f);
  Steps(*car, 3);
  EXPECT_EQ(car->yMaxRotate, 0.0f);

  car->yMaxRotate = 42.0f;
  car->isTurnRight = true;
  // Right raises the angle, and 42 may go no further than 45.
  Steps(*car, 1);
  EXPECT_EQ(car->yMaxRotate, 45.0f);
}

TEST_F(CarMoveTest, APassedLapEndCountsExactlyOneLapPerStep) {
  CarMove* car = MakeCar("Car", 0.0f, 0.0f);
  ASSERT_EQ(car->circleCount, 1);
  // The car stands 0.1 before the lap end, so a single step at full speed carries it over.
  car->moveLen = road->pathLen - 0.1f;
  car->speed = car->maxSpeed;
  Steps(*car, 1);
  EXPECT_EQ(car->circleCount, 2);
  // The second step is past the same lap end and must not count it again.
  Steps(*car, 1);
  EXPECT_EQ(car->circleCount, 2);

  // Even a jump over several lap ends counts one lap in that step.
  car->moveLen = road->pathLen * 3.5f;
  Steps(*car, 1);
  // At 3.5 laps the car is in its fourth lap, but the count goes from 2 to 3 and then to 4, one
  // per step, until it has caught up.
  EXPECT_EQ(car->circleCount, 3);
  Steps(*car, 1);
  EXPECT_EQ(car->circleCount, 4);
}

TEST_F(CarMoveTest, FinishStopsTheClockAndPauseStopsEverything) {
  auto* manager = engine::GameObject::Create("CarManager")->AddComponent<CarManager>();
  // The finish distance comes from the manager. At 25 * 0.02 = 0.5 per step, a car starting at 9
  // stands exactly on 10 after two steps.
  manager->totalPathLen = 10.0f;
  CarMove* car = MakeCar("Car", 0.0f, 9.0f);
  car->speed = 25.0f;
  car->maxSpeed = 25.0f;
  Steps(*car, 2);  // 9.5, then 10.0
  // Standing exactly on the finish distance is not enough; the car has to be past it.
  EXPECT_FALSE(car->isFinish);
  EXPECT_EQ(car->runningTime.Seconds(), 0.04);
  Steps(*car, 1);
  EXPECT_TRUE(car->isFinish);
  // The third step finishes the race and is not added to the time, so the clock stays at two
  // steps.
  EXPECT_EQ(car->runningTime.Seconds(), 0.04);
  // A finished car keeps driving; only its clock stops.
  const float finishedAt = car->moveLen;
  Steps(*car, 5);
  EXPECT_GT(car->moveLen, finishedAt);
  EXPECT_EQ(car->runningTime.Seconds(), 0.04);

  gameData->SetIsPause(true);
  const float pausedAt = car->moveLen;
  car->isTurnLeft = true;
  Steps(*car, 10);
  EXPECT_EQ(car->moveLen, pausedAt);
  // Steering held during a pause must not start a lane change either.
  EXPECT_FALSE(car->isChangeXOffset);
}

TEST_F(CarMoveTest, TheRunningClockCountsWholeSteps) {
  auto* manager = engine::GameObject::Create("CarManager")->AddComponent<CarManager>();
  // Far longer than the drive, so the finish cannot stop the clock during the test.
  manager->totalPathLen = 1e6f;
  CarMove* car = MakeCar("Car", 0.0f, 0.0f);
  // A float sum of 0.02 s steps reads 60.0012 s after 3000 steps and 75.4993 s after 3775.
  for (const auto& [steps, seconds] : {std::pair{3000, 60.0}, std::pair{775, 75.5}}) {
    // The same car drives on, so the second round adds to the first: 3000 + 775 = 3775 steps of
    // 0.02 s are 75.5 s. The comparison is exact, so the clock may not collect rounding errors.
    Steps(*car, steps);
    EXPECT_EQ(car->runningTime.Seconds(), seconds);
  }
}

TEST_F(CarMoveTest, StartRunPlacesTheCarAtItsStartAsAKinematicTrigger) {
  CarMove* car = MakeCar("Car", 4.0f, 100.0f);
  const Vector3 start = road->GetPointByLen(100.0f, 4.0f);
  // The car faces a road point 2 further on, at its own offset.
  const Vector3 ahead = road->GetPointByLen(102.0f, 4.0f);
  EXPECT_TRUE(engine::Approximately(car->GetTransform().Position(), start, 1e-3f));
  EXPECT_TRUE(engine::Approximately(car->GetTransform().Forward(), (ahead - start).Normalized(), 1e-3f));
  EXPECT_TRUE(car->isRunning);
  EXPECT_EQ(car->moveLen, 100.0f);
  // The car points at the road's own list and holds no copy.
  EXPECT_EQ(car->pointList, &road->smoothPointList);
  auto* body = car->GetGameObject()->GetComponent<engine::Rigidbody>();
  // The car is placed by its own steps, so physics must not move it; the trigger collider still
  // reports contacts.
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(body->UseGravity());
  EXPECT_TRUE(car->GetGameObject()->GetComponent<engine::BoxCollider>()->IsTrigger());
  EXPECT_NE(car->propCon.Get(), nullptr);
  // Compared without normalising, so the length has to match as well as the direction.
  EXPECT_TRUE(engine::Approximately(car->curCenterMoveDir, ahead - start, 1e-3f));

  // Each step puts it at the road point of its new distance and offset.
  car->speed = car->maxSpeed = 30.0f;
  Steps(*car, 1);
  EXPECT_FLOAT_EQ(car->moveLen, 100.0f + 30.0f * kDt);
  EXPECT_TRUE(
      engine::Approximately(car->GetTransform().Position(), road->GetPointByLen(car->moveLen, 4.0f), 1e-3f));
}

TEST_F(CarMoveTest, EveryStepTakesExactlyThePlainRoadPoints) {
  // Fast enough to pass a sample or two per step, changing lanes, over the
  // lap end, and then sent back half a lap, a jump no hint can follow.
  CarMove* car = MakeCar("Car", -9.0f, road->pathLen - 150.0f);
  // 150 * 0.02 is 3 per step, so the lap end 150 ahead is reached after about 50 steps, well
  // before the jump at step 100.
  car->speed = car->maxSpeed = 150.0f;
  for (int step = 0; step < 160; ++step) {
    SCOPED_TRACE(::testing::Message() << "step " << step);
    if (step == 100) car->moveLen -= road->pathLen * 0.5f;
    car->isTurnLeft = step % 50 < 20;
    // Offset and position are read before the step: the car is placed with the offset it had
    // before this step's sideways move, and its direction starts from its previous position.
    const float offset = car->xOffset;
    const Vector3 before = car->prePos;
    Steps(*car, 1);
    const float len = car->moveLen;
    ASSERT_EQ(car->GetTransform().Position(), road->GetPointByLen(len, offset));
    ASSERT_EQ(car->curCenterPos, road->GetPointByLen(len, 0.0f));
    // The look-ahead point is 25 further along the centre line; carMoveDir uses the same distance
    // at the car's own offset.
    ASSERT_EQ(car->forwarCenterPos, road->GetPointByLen(len + 25.0f, 0.0f));
    ASSERT_EQ(car->carMoveDir, (road->GetPointByLen(len + 25.0f, offset) - before).Normalized());
  }
}

TEST_F(CarMoveTest, WithoutARoadTheCarDoesNotStartAndAStartRequestWaits) {
  // Removed before the car is made, because MakeCar already starts it.
  RoadPathManager::Instance = nullptr;
  engine::LogCapture log;
  CarMove* car = MakeCar("Lost", 0.0f, 50.0f);
  EXPECT_FALSE(car->isRunning);
  EXPECT_TRUE(log.Contains("no road"));
  Steps(*car, 3);
  // Still 0 and not 50: the start distance is not taken over while there is no road.
  EXPECT_EQ(car->moveLen, 0.0f);

  car->applyStartPos = true;
  Frames(1);
  // The request must stay set through a frame without a road, or the car would not be placed once
  // one appears.
  EXPECT_TRUE(car->applyStartPos);
  RoadPathManager::Instance = road;
  Frames(1);
  EXPECT_FALSE(car->applyStartPos);
  EXPECT_TRUE(engine::Approximately(car->GetTransform().Position(), road->GetPointByLen(50.0f, 0.0f), 1e-3f));
}

TEST_F(CarMoveTest, ASlideToTheLeftTurnsTheNoseLeftThenBackStraight) {
  CarMove* car = MakeCar("Car", 0.0f, 0.0f);
  car->speed = car->maxSpeed = 30.0f;
  car->isTurnLeft = true;
  Steps(*car, 40);
  // A slide to the left gives a negative angle; the drift effects look at its size without the
  // sign.
  EXPECT_LT(car->changeAngle, -15.0f);
  // The nose points to the left of the road direction.
  const Vector3 roadDir = car->curCenterMoveDir.Normalized();
  // For a road along +z the cross product with up points to -x, which is left here.
  const Vector3 left = engine::Cross(roadDir, Vector3::Up());
  // 0.2 means the nose is at least about 11 degrees to the left.
  EXPECT_GT(engine::Dot(car->GetTransform().Forward(), left), 0.2f);

  car->isTurnLeft = false;
  Steps(*car, 200);
  // Exactly 0 and not merely small: the recovery has to settle, and it also puts the turn speed
  // back to its minimum.
  EXPECT_EQ(car->changeAngle, 0.0f);
  EXPECT_EQ(car->turnSpeed, car->turnSpeedMin);
  EXPECT_GT(engine::Dot(car->GetTransform().Forward(), car->carMoveDir), 0.999f);
}

TEST_F(CarMoveTest, ThePlayersDriftShowsSparksTracesAndOneDriftSound) {
  CarMove* car = MakePlayer(-10.0f, 0.0f);
  auto* particles = car->carParticleCon.Get();
  auto* audio = AudioManger::Instance();
  car->speed = car->maxSpeed = 30.0f;
  car->isTurnLeft = true;
  // The sparks-only stage is passed on the way to the full drift, so it must be seen in at least
  // one step between 15 and 30 degrees.
  bool sawSparksOnly = false;
  for (int i = 0; i < 60; ++i) {
    Steps(*car, 1);
    if (std::fabs(car->changeAngle) > 15.0f && std::fabs(car->changeAngle) <= 30.0f) {
      sawSparksOnly = sawSparksOnly || (particles->sparkList[0]->ActiveSelf() && !particles->isShowRunEffect);
    }
  }
  EXPECT_TRUE(sawSparksOnly);
  // Above 30 degrees the second stage starts, with run effect, traces, sound and speed lines.
  ASSERT_GT(std::fabs(car->changeAngle), 30.0f);
  EXPECT_TRUE(particles->isShowRunEffect);
  EXPECT_TRUE(particles->traceList[0]->ActiveSelf());
  EXPECT_TRUE(audio->IsPlaying(SoundName::Drifting));
  // The angle stays in the second stage for many steps, yet the sound may be started just once.
  EXPECT_EQ(std::count(audio->playedSounds.begin(), audio->playedSounds.end(), SoundName::Drifting), 1);
  EXPECT_TRUE(camera->SpeedUpEffectGO->ActiveSelf());

  car->isTurnLeft = false;
  Steps(*car, 200);
  EXPECT_FALSE(particles->sparkList[0]->ActiveSelf());
  EXPECT_FALSE(particles->isShowRunEffect);
  EXPECT_FALSE(audio->IsPlaying(SoundName::Drifting));
  // Cleared together with the sound, so that a later drift can be heard again.
  EXPECT_FALSE(audio->isPlayDriftSound);
  EXPECT_FALSE(camera->SpeedUpEffectGO->ActiveSelf());
}

TEST_F(CarMoveTest, DriftEffectsAreThePlayersAloneAndSilentInRobotForm) {
  CarMove* robot = MakePlayer(-10.0f, 0.0f);
  // The flag is set directly and the test does not call SetMaxSpeed, so a raised cap is not what
  // decides about the speed lines here.
  robot->propCon->isShapeShift = true;
  CarMove* opponent = MakeCar("Opponent", -10.0f, 50.0f);
  for (CarMove* car : {robot, opponent}) {
    car->speed = car->maxSpeed = 30.0f;
    car->isTurnLeft = true;
    Steps(*car, 60);
    // Both cars must really be drifting, otherwise the missing effects below would prove nothing.
    ASSERT_GT(std::fabs(car->changeAngle), 30.0f);
  }
  // Robot form keeps the visible run effect and loses the sound and the speed lines; an opponent
  // shows none of them.
  EXPECT_TRUE(robot->carParticleCon->isShowRunEffect);
  EXPECT_FALSE(opponent->carParticleCon->isShowRunEffect);
  EXPECT_FALSE(opponent->carParticleCon->sparkList[0]->ActiveSelf());
  EXPECT_TRUE(AudioManger::Instance()->playedSounds.empty());
  EXPECT_FALSE(camera->SpeedUpEffectGO->ActiveSelf());
}

TEST_F(CarMoveTest, ADriftThatEndsNearlyStraightStillHidesItsEffects) {
  CarMove* car = MakePlayer(0.0f, 0.0f);
  car->speed = car->maxSpeed = 30.0f;
  car->isTurnLeft = true;
  Steps(*car, 60);
  ASSERT_TRUE(car->carParticleCon->isShowRunEffect);
  // Steering back swung the nose round to almost straight as the slide ended,
  // so the car settles at once without a recovery step.
  car->isTurnLeft = false;
  // The state is written by hand because steering would hardly end a slide at exactly this small
  // angle.
  car->isChangeXOffset = false;
  car->changeAngle = 0.5f;
  Steps(*car, 1);
  // Half a degree is dropped to 0 in a single step, and that short way must switch off sparks, run
  // effect and sound too.
  EXPECT_EQ(car->changeAngle, 0.0f);
  EXPECT_FALSE(car->carParticleCon->isShowRunEffect);
  EXPECT_FALSE(car->carParticleCon->sparkList[0]->ActiveSelf());
  EXPECT_FALSE(AudioManger::Instance()->IsPlaying(SoundName::Drifting));
}

// The hero table comes from a small file of our own in a scratch assets folder.
class CarMoveHeroTableTest : public CarMoveTest {
 protected:
  // The scratch folder has to be in place before the table is written into it. Row 102 has a bad
  // cell in the player's speed column, while its other cells can be read.
  void SetUp() override {
    CarMoveTest::SetUp();
    sandbox.UseEmptyAssets();
    sandbox.WriteTable("ModelData", "Id,RunSpeed,Acceleration,OppRunSpeed,OppAccleration",
                       {"101,40,0.2,35,0.15", "102,oops,0.3,36,0.16"});
  }
};

TEST_F(CarMoveHeroTableTest, PlayerAndOpponentReadTheirOwnSpeedColumns) {
  CarMove* player = MakePlayer(0.0f, 0.0f);
  // Row 101 holds both pairs: the player takes 40 and 0.2, an opponent with the same id takes 35
  // and 0.15.
  player->SetDataById(101);
  EXPECT_EQ(player->carId, 101);
  EXPECT_FLOAT_EQ(player->maxSpeed, 40.0f);
  EXPECT_FLOAT_EQ(player->origMaxSpeed, 40.0f);
  EXPECT_FLOAT_EQ(player->acceleration, 0.2f);

  CarMove* opponent = MakeCar("Opponent", 0.0f, 0.0f);
  opponent->SetDataById(101);
  EXPECT_FLOAT_EQ(opponent->maxSpeed, 35.0f);
  EXPECT_FLOAT_EQ(opponent->origMaxSpeed, 35.0f);
  EXPECT_FLOAT_EQ(opponent->acceleration, 0.15f);

  // A bad cell is the caller's error and leaves the car as it was.
  EXPECT_ANY_THROW(player->SetDataById(102));
  // The id and both numbers stay those of row 101, although the acceleration cell of row 102 is
  // readable, so a failed load takes over nothing.
  EXPECT_EQ(player->carId, 101);
  EXPECT_FLOAT_EQ(player->maxSpeed, 40.0f);
  EXPECT_FLOAT_EQ(player->acceleration, 0.2f);
}

}  // namespace
}  // namespace game::testing
