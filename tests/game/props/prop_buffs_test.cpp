// The buffs of the prop slot and the road hazards.
#include <cmath>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/props/banana_behaviour.h"
#include "game/props/mine_behaviour.h"
#include "game/props/mushroom_behaviour.h"
#include "game/props/prop_control.h"
#include "game/props/shield_anim.h"
#include "game/race/car_particle_control.h"
#include "game/track/road_path_manager.h"
#include "tests/game/props/prop_field_fixture.h"

namespace game::testing {
namespace {

using ::testing::Contains;

// One row describes a lasting effect by pointers to its start method, its flag and its remaining
// time, so that a single test body can drive them all. A new effect fits in if starting it again
// sets its time back to the full value.
struct TimedCase {
  const char* name;
  void (PropControl::*start)(float);
  bool PropControl::*flag;
  float PropControl::*left;
  // Seconds from the end of the count-down to the flag going down.
  float endDelay;
  // Times the car's origMaxSpeed while the effect runs; 1.0 means that the effect leaves the top
  // speed alone.
  float topSpeedFactor;
};

const TimedCase kTimed[] = {
    {"speed-up", &PropControl::StartSpeedUp, &PropControl::isSpeedUp, &PropControl::speedUpTime, 0.0f, 2.5f},
    {"speed-add", &PropControl::StartSpeedAdd, &PropControl::isSpeedAdd, &PropControl::speedAddTime, 0.0f,
     1.5f},
    {"magnet", &PropControl::StartMagnet, &PropControl::isMagnet, &PropControl::magnetTime, 0.0f, 1.0f},
    {"shield", &PropControl::StartShield, &PropControl::isShield, &PropControl::shieldTime, 0.0f, 1.0f},
    {"mushroom", &PropControl::StartMushroom, &PropControl::isMushroom, &PropControl::mushroomTime, 0.0f,
     1.5f},
    // Hero 101 is of model type 1: its closing attack takes 1.8 s.
    {"robot form", &PropControl::StartShapeShift, &PropControl::isShapeShift, &PropControl::shapeShftTime,
     1.8f, 1.5f},
};

using PropBuffs = PropFieldTest;

TEST_F(PropBuffs, EachLastingEffectRefreshesOnRestartAndStandsStillWhilePaused) {
  for (const TimedCase& c : kTimed) {
    SCOPED_TRACE(c.name);
    // Each effect gets a fresh race, because they act on each other: a speed-up ends a speed-add,
    // and the robot form ends a mushroom.
    Restart();
    // The player's car: the car manager sets the opponents' top speeds itself.
    PropControl& props = PlayerProps();
    CarMove& car = Player();
    (props.*c.start)(kBuffTime);
    EXPECT_TRUE(props.*c.flag);
    EXPECT_FLOAT_EQ(car.maxSpeed, car.origMaxSpeed * c.topSpeedFactor);
    RunFor(1.0f);
    // One second has run; the 0.1 s of slack allows for whole frames.
    EXPECT_LT(props.*c.left, kBuffTime - 0.9f);
    // A restart only resets the time: the effect ends a full duration later.
    (props.*c.start)(kBuffTime);
    EXPECT_FLOAT_EQ(props.*c.left, kBuffTime);
    gameData->SetIsPause(true);
    RunFor(5.0f);
    // Five seconds of frames have passed and the time is still the full one, so the count-down
    // runs on race time and not on frames.
    EXPECT_FLOAT_EQ(props.*c.left, kBuffTime);
    EXPECT_TRUE(props.*c.flag);
    gameData->SetIsPause(false);
    // The end is bracketed: 0.2 s before it the flag is still up, and the next run goes 0.1 s past
    // it, plus the closing delay of the effect (1.8 s for the robot form).
    RunFor(kBuffTime - 0.2f);
    EXPECT_TRUE(props.*c.flag);
    RunFor(0.3f + c.endDelay);
    EXPECT_FALSE(props.*c.flag);
    EXPECT_FLOAT_EQ(car.maxSpeed, car.origMaxSpeed);
  }
}

TEST_F(PropBuffs, ASpeedUpStunsEveryOpponentAtOnceWhateverGuardsThem) {
  // Three different guards on three opponents: a shield, invincibility and a speed-add. None of
  // them may keep the stun away.
  OpponentProps(0).StartShield(kBuffTime);
  OpponentProps(1).StartInvincible();
  OpponentProps(2).StartSpeedAdd(kBuffTime);
  PlayerProps().StartSpeedUp(kBuffTime);
  // The loop starts at 1 because index 0 is the player, who is the user here.
  for (size_t i = 1; i < manager->carMoveList.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Car(i).isLighting);
  }
  EXPECT_FALSE(Player().isLighting);
  // A shield that takes a hit ends, as the mine tests show. That this one is still up proves the
  // stun does not pass through the hit handling.
  EXPECT_TRUE(OpponentProps(0).isShield) << "no hit rule applies";
  // The third opponent's speed-add started before this and is not in the count, which holds the
  // player's own speed-ups only.
  EXPECT_EQ(gameData->speeedUpCount(), 1);
  EXPECT_EQ(gameData->beHitCount(), 0);
  // The locked prop button and the blur belong to the player's speed-up and must both go when it
  // ends, as checked after the run below.
  EXPECT_TRUE(display->isPropLock);
  EXPECT_TRUE(blur->IsBlurring());
  RunFor(kBuffTime + 0.1f);
  EXPECT_FALSE(display->isPropLock);
  EXPECT_FALSE(blur->IsBlurring());
}

TEST_F(PropBuffs, ASpeedUpEndsASpeedAddAndASpeedAddWaitsOutASpeedUp) {
  PropControl& props = PlayerProps();
  CarParticleControl& particles = *Player().carParticleCon;
  props.StartSpeedAdd(kBuffTime);
  EXPECT_EQ(gameData->speeedUpCount(), 1);
  props.StartSpeedUp(kBuffTime);
  EXPECT_FALSE(props.isSpeedAdd);
  EXPECT_TRUE(particles.IsParticlePlaying(CarParticleType::SpeedUp));
  // The factors do not multiply: the top speed is 2.5 times the original and not 1.5 * 2.5 = 3.75,
  // because the speed-add ended first.
  EXPECT_FLOAT_EQ(Player().maxSpeed, Player().origMaxSpeed * 2.5f);
  props.StartSpeedAdd(5.0f);
  // During a speed-up the call only stores the time. The flag stays down and the use is not
  // counted: one speed-add and one speed-up make the 2 below.
  EXPECT_FLOAT_EQ(props.speedAddTime, 5.0f);
  EXPECT_FALSE(props.isSpeedAdd);
  EXPECT_EQ(gameData->speeedUpCount(), 2);
  RunFor(kBuffTime + 0.1f);
  EXPECT_FALSE(props.isSpeedUp);
  // The stored time alone starts nothing at the moment the speed-up ends.
  EXPECT_FALSE(props.isSpeedAdd);
  EXPECT_FALSE(particles.IsParticlePlaying(CarParticleType::SpeedUp));
}

TEST_F(PropBuffs, TheRobotFormSwapsTheModelsEndsTheMushroomAndLocksThePropButton) {
  PropControl& props = PlayerProps();
  props.StartMushroom(kBuffTime);
  props.StartShapeShift(kBuffTime);
  EXPECT_FALSE(props.isMushroom);
  // The size is back at once, with no frame run in between. A mushroom that runs out by itself
  // shrinks over time instead, as the enlarged-car test shows.
  EXPECT_EQ(Player().GetTransform().LocalScale(), engine::Vector3::One());
  EXPECT_TRUE(props.shapeShiftTrans->ActiveSelf());
  EXPECT_FALSE(props.carTrans->ActiveSelf());
  EXPECT_TRUE(display->isPropLock);
  EXPECT_THAT(AudioManger::Instance()->playedSoundNames, ::testing::SizeIs(1));
  // A mushroom does not start in robot form, nor a speed-add.
  props.StartMushroom(kBuffTime);
  props.StartSpeedAdd(kBuffTime);
  EXPECT_FALSE(props.isMushroom);
  EXPECT_FALSE(props.isSpeedAdd);
  RunFor(1.0f);
  EXPECT_TRUE(Player().carParticleCon->IsParticlePlaying(CarParticleType::ShapeSpeedUp));
  // Hero 101 is of model type 1: its closing attack takes 1.8 s.
  RunFor(kBuffTime - 1.0f + 1.8f);
  // By now kBuffTime + 1.8 s have run since the start: the effect's own time and then the closing
  // attack. The car's model and the prop button come back only after both.
  EXPECT_FALSE(props.isShapeShift);
  EXPECT_FALSE(props.shapeShiftTrans->ActiveSelf());
  EXPECT_TRUE(props.carTrans->ActiveSelf());
  EXPECT_FALSE(display->isPropLock);
  EXPECT_FALSE(Player().carParticleCon->IsParticlePlaying(CarParticleType::ShapeSpeedUp));
}

TEST_F(PropBuffs, AnEnlargedCarStunsTheRaceCarsItTouches) {
  PropControl& props = PlayerProps();
  props.StartMushroom(kBuffTime);
  RunFor(0.5f);
  // The car grows over several frames, so its full size of 1.8 is checked after half a second and
  // not right after the start.
  EXPECT_NEAR(Player().GetTransform().LocalScale().x, 1.8f, 1e-4f);
  auto* reach = Player().GetGameObject()->GetComponentInChildren<MushroomBehaviour>();
  ASSERT_NE(reach, nullptr);
  // The touch is reported by hand, so the result does not depend on where the cars stand. The
  // user's own collider lies within its reach and has to be ignored.
  reach->OnTriggerEnter(ColliderOfCar(Player()));
  EXPECT_FALSE(props.isInvincible) << "the user is not struck";
  reach->OnTriggerEnter(ColliderOfCar(Car(1)));
  EXPECT_FALSE(Car(1).isRunning);
  EXPECT_TRUE(OpponentProps().isInvincible);
  EXPECT_TRUE(tips->isShowing);
  RunFor(kBuffTime);
  EXPECT_FALSE(props.isMushroom);
  // The component is there only while the mushroom lasts, so reach must not be used from here on.
  EXPECT_EQ(Player().GetGameObject()->GetComponentInChildren<MushroomBehaviour>(), nullptr);
  // Time for the car to shrink back after the effect has ended.
  RunFor(0.5f);
  EXPECT_NEAR(Player().GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(PropBuffs, TheShieldTurnsAboutItsOwnRightAxis) {
  PlayerProps().StartShield(kBuffTime);
  engine::GameObject* shield = Player().carParticleCon->particleTable.at(CarParticleType::Shield).Get();
  ASSERT_NE(shield, nullptr);
  ASSERT_NE(shield->GetComponent<ShieldAnim>(), nullptr);
  // Its axes in the car's frame: the car itself turns along the road.
  const auto axis = [shield](engine::Vector3 local) {
    return shield->GetTransform().LocalRotation() * local;
  };
  const engine::Vector3 right = axis(engine::Vector3::Right());
  const engine::Vector3 up = axis(engine::Vector3::Up());
  // As many frames as the target rate has in one second.
  Frames(engine::World::kDefaultTargetFrameRate);
  // A second later it has turned 150 degrees: its right axis stays, its up axis has turned.
  EXPECT_TRUE(engine::Approximately(axis(engine::Vector3::Right()), right));
  // The angle between two directions never exceeds 180 degrees, so a turn of 150 can be read
  // directly. A larger value of kDegreesPerSecond would fold back and need a shorter run.
  EXPECT_NEAR(engine::Vector3::Angle(axis(engine::Vector3::Up()), up), ShieldAnim::kDegreesPerSecond, 1.0f);
}

// ---- hazards

TEST_F(PropBuffs, TheUsersOwnPeelIsSafeForThreeSecondsOfRaceTime) {
  PropControl& props = OpponentProps();
  props.StartBananaPeel();
  auto peels = engine::GameObject::FindObjectsOfType<BananaBehaviour>();
  ASSERT_EQ(peels.size(), 1u);
  BananaBehaviour& peel = *peels.front();
  EXPECT_TRUE(engine::Approximately(peel.GetTransform().Position(), Car(1).GetTransform().Position()));
  // The peel lies exactly under its user at the start, so without the waiting time the user would
  // slip on it at once.
  peel.OnTriggerEnter(ColliderOfCar(Car(1)));
  EXPECT_FALSE(Car(1).isSliping);
  gameData->SetIsPause(true);
  // Longer than the 3 s of waiting time: if paused time counted, the peel would already strike its
  // user.
  RunFor(4.0f);
  EXPECT_FALSE(peel.isPlayerCanHit);
  gameData->SetIsPause(false);
  RunFor(BananaBehaviour::kSafeTime);
  EXPECT_TRUE(peel.isPlayerCanHit);
  // The touch is reported a second time by hand, since the peel has no effect on its user until
  // isPlayerCanHit is set.
  peel.OnTriggerEnter(ColliderOfCar(Car(1)));
  EXPECT_TRUE(Car(1).isSliping);
  EXPECT_FALSE(peel.GetGameObject()->ActiveSelf()) << "the peel is gone";
}

TEST_F(PropBuffs, AnotherCarSlipsOnAPeelAtOnceAndThePlayersPeelShowsTheTip) {
  PlayerProps().StartBananaPeel();
  BananaBehaviour& peel = *engine::GameObject::FindObjectsOfType<BananaBehaviour>().front();
  // No frame has run since the peel was dropped, so the waiting time holds for the user only.
  peel.OnTriggerEnter(ColliderOfCar(Car(2)));
  EXPECT_TRUE(Car(2).isSliping);
  EXPECT_TRUE(tips->isShowing);
  EXPECT_EQ(tips->hitSprite->SpriteName(), "prop_16");
  // The count is for hits the player takes, not for hits the player's props land.
  EXPECT_EQ(gameData->beHitCount(), 0);
}

TEST_F(PropBuffs, AMineLandsFiftyAheadOfItsUserInItsLaneAboutASecondLater) {
  CarMove& user = Car(1);
  // An offset away from the middle of the road, so that a mine which ignored the lane would land
  // visibly beside the expected point.
  user.xOffset = 6.0f;
  PropsOf(user).StartMine();
  const float taken = SecondsUntil([&] { return !effects().empty(); }, 3.0f);
  // The wait gives up after 3 s, so a mine that never goes off stops the test here instead of
  // reading an empty list.
  ASSERT_FALSE(effects().empty());
  EXPECT_NEAR(taken, 1.0f, 0.15f);
  EXPECT_EQ(effects().back().name, MineBehaviour::kExplosionEffect);
  // The point is worked out from the user's moveLen after the flight, not from where it stood at
  // launch.
  const engine::Vector3 landing = road->GetPointByLen(user.moveLen + MineBehaviour::kLandAhead, 6.0f);
  const engine::Vector3 blast = effects().back().position;
  EXPECT_NEAR(blast.x, landing.x, 2.0f);
  EXPECT_NEAR(blast.z, landing.z, 2.0f);
  EXPECT_NEAR(blast.y, landing.y + MineBehaviour::kEffectLift, 0.5f);
}

TEST_F(PropBuffs, AMineStrikesTheCarsWithinItsRadiusWhereItLands) {
  // The user and a car on its landing point stand still.
  CarMove& user = Car(1);
  CarMove& target = Car(2);
  // With both cars stopped, the landing point worked out below is still right when the mine comes
  // down.
  user.isRunning = false;
  target.isRunning = false;
  target.GetTransform().SetPosition(
      road->GetPointByLen(user.moveLen + MineBehaviour::kLandAhead, user.xOffset));
  // The player's shield serves as a detector: a blast that reached the player would end it.
  PlayerProps().StartShield(kBuffTime);
  PropsOf(user).StartMine();
  SecondsUntil([&] { return !effects().empty(); }, 3.0f);
  // One more frame after the explosion shows, so that the strike and the removal of the mine are
  // done before they are checked.
  Frames(1);
  EXPECT_TRUE(target.isCarExplode);
  EXPECT_TRUE(PropsOf(target).isInvincible);
  EXPECT_FALSE(user.isCarExplode) << "50 behind the blast";
  EXPECT_TRUE(PlayerProps().isShield) << "far from the blast";
  EXPECT_FALSE(engine::GameObject::FindObjectOfType<MineBehaviour>()) << "the mine is gone";
}

// A mine as an item group lays it: out of the pool onto the road, not launched.
MineBehaviour& LayMine(const RoadPathManager& road, float len, float offset) {
  engine::GameObject* object =
      engine::PoolManager::Pools(PropControl::kItemPoolName).Spawn(MineBehaviour::kTemplateName);
  object->GetTransform().SetPosition(road.GetPointByLen(len, offset));
  // The object belongs to the pool, so a test may still read the mine after it has gone off and
  // been switched off.
  return *object->GetComponent<MineBehaviour>();
}

TEST_F(PropBuffs, AMineOnTheRoadLiesArmedAndStrikesTheCarThatDrivesIntoIt) {
  CarMove& target = Car(1);
  target.isRunning = false;
  MineBehaviour& mine = LayMine(*road, target.moveLen + 10.0f, target.xOffset);
  // A launched mine goes off after about a second; this one lies there as long and must do
  // nothing, as the car in front of it is parked.
  RunFor(1.0f);
  EXPECT_TRUE(mine.isLying);
  EXPECT_TRUE(effects().empty()) << "nobody touched it";

  // The car drives into it.
  target.isRunning = true;
  // Here the contact comes from the car really driving the 10 units onto the mine, not from a call
  // to OnTriggerEnter().
  SecondsUntil([&] { return target.isCarExplode; }, 3.0f);
  EXPECT_TRUE(target.isCarExplode);
  EXPECT_TRUE(PropsOf(target).isInvincible);
  ASSERT_FALSE(effects().empty());
  EXPECT_EQ(effects().back().name, MineBehaviour::kExplosionEffect);
  EXPECT_FALSE(mine.isLying);
  EXPECT_FALSE(mine.GetGameObject()->ActiveSelf()) << "the mine is gone";
}

TEST_F(PropBuffs, AMineOnTheRoadGoesOffThroughTheHitHandlers) {
  struct Case {
    const char* name;
    bool player;
    bool shielded;
    bool explodes;
  };
  // Whoever touches the mine, the shield alone decides the outcome: without one the car explodes,
  // with one it does not.
  const Case cases[] = {
      {"an opponent", false, false, true},
      {"a shielded opponent", false, true, false},
      {"the player", true, false, true},
      {"the shielded player", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    CarMove& car = c.player ? Player() : Car(1);
    if (c.shielded) PropsOf(car).StartShield(kBuffTime);
    MineBehaviour& mine = LayMine(*road, car.moveLen, car.xOffset);
    // Called before a frame has run, so each case sees exactly one contact.
    mine.OnTriggerEnter(ColliderOfCar(car));
    EXPECT_EQ(car.isCarExplode, c.explodes);
    EXPECT_FALSE(PropsOf(car).isShield) << "a shield takes the blast and ends";
    // Only a blast that gets through to the player counts as a hit; one taken by the shield does
    // not.
    EXPECT_EQ(gameData->beHitCount(), c.player && c.explodes ? 1 : 0);
    EXPECT_FALSE(mine.GetGameObject()->ActiveSelf());
  }
}

TEST_F(PropBuffs, ALaunchedMineIsNotSetOffByTouchingItOnItsWayUp) {
  CarMove& user = Car(1);
  PropsOf(user).StartMine();
  MineBehaviour& mine = *engine::GameObject::FindObjectOfType<MineBehaviour>();
  EXPECT_FALSE(mine.isLying);
  // Another car and the user touch it right after launch. Both contacts must be ignored, which is
  // the opposite of a mine that lies on the road.
  mine.OnTriggerEnter(ColliderOfCar(Car(2)));
  mine.OnTriggerEnter(ColliderOfCar(user));
  EXPECT_TRUE(mine.isFlying);
  EXPECT_FALSE(Car(2).isCarExplode);
  EXPECT_FALSE(user.isCarExplode);
}

TEST_F(PropBuffs, ALightningStrikeReachesEveryOtherCarOneSecondAfterUse) {
  PropsOf(Car(2)).StartLighting();
  // The two runs bracket the delay: nobody is struck at 0.85 s, and at 1.05 s the bolt has fallen.
  RunFor(0.85f);
  for (size_t i = 0; i < manager->carMoveList.size(); ++i) EXPECT_FALSE(Car(i).isLighting) << i;
  RunFor(0.2f);
  for (size_t i = 0; i < manager->carMoveList.size(); ++i) EXPECT_EQ(Car(i).isLighting, i != 2) << i;
  // Every car but the user was struck, yet the count is 1, since it covers the player alone.
  EXPECT_EQ(gameData->beHitCount(), 1);
}

TEST_F(PropBuffs, TheCuttlefishInksTheNearestCar) {
  // The player (600) is nearest to the opponent at 400.
  Car(4).speed = 20.0f;
  PlayerProps().StartCuttleFish();
  // Ink on an opponent halves its speed, here from 20 to 10.
  EXPECT_FLOAT_EQ(Car(4).speed, 10.0f);
  EXPECT_EQ(tips->hitSprite->SpriteName(), "prop_21");
  // Puts the player 1 ahead of Car(3), the car of OpponentProps(2), so that the player is now the
  // nearest to that user. Ink on the player shows on the screen.
  Player().moveLen = Car(3).moveLen + 1.0f;
  OpponentProps(2).StartCuttleFish();
  EXPECT_TRUE(display->inkSprite->ActiveSelf());
}

TEST_F(PropBuffs, TheBlurHoldsItsParametersOnTheCameraForTheWindowToDraw) {
  blur->StartEffect();
  engine::Camera& lens = *blur->GetComponent<engine::Camera>();
  // The pointer stays good through the stop and the second start below: stopping only disables the
  // entry on the camera and does not remove it.
  const engine::ImageEffect* effect = lens.FindImageEffect(CameraEffect::kEffectName);
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->enabled);
  EXPECT_FLOAT_EQ(effect->Parameter(CameraEffect::kSampleDistName), 0.17f);
  EXPECT_FLOAT_EQ(effect->Parameter(CameraEffect::kSampleStrengthName), 1.3f);
  EXPECT_FLOAT_EQ(effect->Parameter(CameraEffect::kCenterXName), 0.5f);
  blur->StopEffect();
  EXPECT_FALSE(effect->enabled);
  // With no strength the frame passes unchanged.
  blur->SampleStrength = 0.0f;
  // Starting with the strength at 0 must leave the effect disabled, although the same call enabled
  // it above.
  blur->StartEffect();
  EXPECT_FALSE(blur->IsBlurring());
  EXPECT_FALSE(effect->enabled);
}

}  // namespace
}  // namespace game::testing
