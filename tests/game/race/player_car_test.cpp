// The player's car: lap announcements and the progress fraction, the wheels,
// and the particle effects that every race car plays.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/race/player_wheels_rotation.h"
#include "race_field_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the player's lap counter by hand and reads back what PlayerCarControl announces, so no
// lap has to be driven. MakeField leaves the race paused, and the counter changes only where a
// test sets it.
class PlayerCar : public RaceFieldTest {
 protected:
  // The player's lap counter moving on to `lap`, as the motion does it.
  void BeginLap(int lap) {
    Player().circleCount = lap;
    // The control's step is called directly, after the counter is set, because the announcement is
    // expected within that same step.
    PlayerCarControl::Instance->FixedUpdate();
  }
  // Counts over everything played since the scene was built, so the result is a running total: a
  // test that expects 1 after lap 2 expects 1 again after lap 4.
  int LastLapSounds() const {
    const auto& played = AudioManger::Instance()->playedSounds;
    return static_cast<int>(std::count(played.begin(), played.end(), SoundName::LastLap));
  }
};

TEST_F(PlayerCar, ThreeLapsAnnounceLapsTwoAndThreeAndTheLastLapSoundWhenLapTwoBegins) {
  // This level has 3 laps in the scratch table and the mode defaults to Rank, so lap 4 means the
  // finish line has been crossed.
  MakeField({.level = kRankLevel});
  BeginLap(2);
  EXPECT_EQ(LastLapSounds(), 1);
  BeginLap(3);
  BeginLap(4);  // crossing the line is no lap to announce
  EXPECT_THAT(labels->circleCounts, ElementsAre(2, 3));
  EXPECT_EQ(LastLapSounds(), 1);
}

TEST_F(PlayerCar, LapAnnouncementsByMode) {
  struct Case {
    GameLevelModel mode;
    int level;
    std::vector<int> labels;
  };
  const Case cases[] = {
      {GameLevelModel::Rank, kOneLapLevel, {}},
      {GameLevelModel::Weedout, kWeedoutLevel, {2, 3, 4}},
      {GameLevelModel::WuJing, kRankLevel, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    MakeField({.mode = c.mode, .level = c.level});
    // The same laps 2 to 4 are begun in each mode, even where the level table gives a single lap,
    // so the expected labels differ by mode and level alone.
    for (int lap = 2; lap <= 4; ++lap) BeginLap(lap);
    EXPECT_EQ(labels->circleCounts, c.labels);
    EXPECT_EQ(LastLapSounds(), 0);
    // Labels and played sounds pile up in scene objects, so the next case needs a fresh scene.
    // This also replaces the fixture's pointers, and MakeField must run again before Player() is
    // used.
    Restart();
  }
}

TEST_F(PlayerCar, ProgressFractionByMode) {
  MakeField({.level = kRankLevel});
  // Half of a three-lap race: 1.5 loops out of 3 gives 0.5.
  Player().moveLen = 1.5f * PathLen();
  EXPECT_FLOAT_EQ(PlayerCarControl::Instance->GetPathPercent(), 0.5f);
  manager->gameLevelModel = GameLevelModel::Weedout;
  // -1 stands for no fraction at all, which keeps it apart from a real 0 at the start.
  EXPECT_FLOAT_EQ(PlayerCarControl::Instance->GetPathPercent(), -1.0f);

  // Endless: the share of the loop being driven.
  manager->gameLevelModel = GameLevelModel::WuJing;
  manager->totalPathLen = 3.0f * PathLen();
  Player().circleCount = 3;
  Player().moveLen = 2.25f * PathLen();
  // On lap 3 two loops are already behind the car, so 2.25 loops leave 0.25 of the current one. A
  // loop is about 6283 units long, and subtracting such lengths costs some float precision, hence
  // the tolerance.
  EXPECT_NEAR(PlayerCarControl::Instance->GetPathPercent(), 0.25f, 1e-4f);
  // The step in which the lap counter is ahead of the loop budget has nothing to divide by.
  Player().circleCount = 4;
  // Lap 4 starts at 3 loops and the total is also 3 loops, so the remaining length is 0. The
  // result has to be 0 and not a NaN.
  EXPECT_FLOAT_EQ(PlayerCarControl::Instance->GetPathPercent(), 0.0f);
}

TEST_F(PlayerCar, WheelsSpinWithSpeedUpToTwentyAndSteerWithTheCar) {
  MakeField({});
  engine::World::Instance().StepFrame();  // the wheels start once the model is on the car
  const std::vector<PlayerWheelsRotation*> wheels =
      Player().GetGameObject()->GetComponentsInChildren<PlayerWheelsRotation>();
  ASSERT_EQ(wheels.size(), 4u);
  PlayerWheelsRotation& wheel = *wheels.front();
  ASSERT_EQ(wheel.runCar.Get(), &Player());
  gameData->SetIsPause(false);
  const float dt = engine::World::Instance().FixedDeltaTime();
  // One speed below the cap, one at it and one above it. With a step of 0.02 s the wheel turns 20
  // degrees at speed 10, and 40 degrees at both 20 and 50.
  for (const float speed : {10.0f, 20.0f, 50.0f}) {
    SCOPED_TRACE(speed);
    Player().speed = speed;
    Player().yMaxRotate = 30.0f;
    wheel.rotateX = 0.0f;
    wheel.FixedUpdate();
    EXPECT_FLOAT_EQ(wheel.rotateX, std::min(speed, 20.0f) * 100.0f * dt);
    // rotateY is not reset between passes, yet the same 6 degrees (30 * 0.2) is expected each
    // time, so the steering angle must not build up from step to step.
    EXPECT_FLOAT_EQ(wheel.rotateY, 30.0f * std::min(dt * 10.0f, 1.0f));
    EXPECT_TRUE(engine::Approximately(wheel.GetTransform().LocalRotation(),
                                      engine::Quaternion::Euler(wheel.rotateX, wheel.rotateY, 0.0f)));
  }
  wheel.rotateX = 355.0f;
  wheel.FixedUpdate();
  // Speed is still 50 from the last pass, capped to 20, so the step adds 40 degrees: 395 wraps to
  // 35.
  EXPECT_FLOAT_EQ(wheel.rotateX, 355.0f + 40.0f - 360.0f);
  gameData->SetIsPause(true);
  wheel.FixedUpdate();
  // A paused race leaves the angle where the previous step put it.
  EXPECT_FLOAT_EQ(wheel.rotateX, 35.0f);
}

class CarParticles : public RaceFieldTest {
 protected:
  void SetUp() override {
    RaceFieldTest::SetUp();
    // Hero type 2 is picked because its speed-up effect and wheel offset have values of their own,
    // which the tests below check.
    MakeField({.playerId = 201});
    particles = Player().carParticleCon.Get();
  }
  // Looks only at active direct children of the car object. A stopped effect that stays there
  // inactive is not counted, nor are the wheel effects, which hang under the car model.
  int PlayingEffects(std::string_view name) {
    int count = 0;
    for (engine::GameObject* child : Children(*Player().GetGameObject())) {
      if (child->Name() == name && child->ActiveSelf()) ++count;
    }
    return count;
  }
  static std::vector<engine::GameObject*> Children(const engine::GameObject& object) {
    std::vector<engine::GameObject*> children;
    for (engine::Transform* child : object.GetTransform().Children())
      children.push_back(&child->GetGameObject());
    return children;
  }
  CarParticleControl* particles = nullptr;
};

TEST_F(CarParticles, OneEffectOfAKindAtATime) {
  particles->PlayParticle(CarParticleType::Shield, false, 0.0f);
  engine::GameObject* first = particles->particleTable.at(CarParticleType::Shield).Get();
  particles->PlayParticle(CarParticleType::Shield, false, 0.0f);
  EXPECT_EQ(PlayingEffects("FX_hudun02"), 1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->GetComponent<engine::ParticleSystem>()->IsPlaying());
  EXPECT_TRUE(engine::Approximately(first->GetTransform().LocalPosition(), manager->carBackOffset));

  particles->StopParticle(CarParticleType::Shield);
  EXPECT_EQ(PlayingEffects("FX_hudun02"), 0);
  EXPECT_FALSE(particles->IsParticlePlaying(CarParticleType::Shield));
  particles->PlayParticle(CarParticleType::Shield, false, 0.0f);
  EXPECT_EQ(PlayingEffects("FX_hudun02"), 1);
  // Being active is not enough after a stop: the particle system itself has to run again.
  EXPECT_TRUE(particles->particleTable.at(CarParticleType::Shield)
                  ->GetComponent<engine::ParticleSystem>()
                  ->IsPlaying());
}

// Both effects are due to stop at 1.0 s. Vertigo is stopped by hand at 0.5 s and played again
// without an automatic stop, so at 1.3 s the old timer must have ended Lighting but left the new
// Vertigo alone.
TEST_F(CarParticles, AnAutomaticStopEndsOnlyTheEffectItWasSetFor) {
  particles->PlayParticle(CarParticleType::Vertigo, true, 1.0f);
  particles->PlayParticle(CarParticleType::Lighting, true, 1.0f);
  engine::World::Instance().StepFrames(15);  // 0.5 s
  particles->StopParticle(CarParticleType::Vertigo);
  particles->PlayParticle(CarParticleType::Vertigo, false, 0.0f);
  engine::World::Instance().StepFrames(24);  // 1.3 s
  EXPECT_FALSE(particles->IsParticlePlaying(CarParticleType::Lighting));
  EXPECT_TRUE(particles->IsParticlePlaying(CarParticleType::Vertigo));
  EXPECT_EQ(PlayingEffects("FX_shandian01_hg"), 0);
}

TEST_F(CarParticles, TallRobotsCarryTheirSpeedUpEffectHigher) {
  particles->PlayParticle(CarParticleType::ShapeSpeedUp, false, 0.0f);
  const engine::Vector3 at =
      particles->particleTable.at(CarParticleType::ShapeSpeedUp)->GetTransform().LocalPosition();
  EXPECT_TRUE(engine::Approximately(at, manager->carBackOffset + engine::Vector3{0.0f, 4.5f, 0.0f}));
  // Hero type 3 (an opponent here) is of the usual height.
  CarParticleControl& other = *Car(1).carParticleCon;
  // Car ids are the hero type followed by a two-digit level, so 301 / 100 gives 3. The check makes
  // sure that the field really put another hero type in this slot.
  ASSERT_EQ(Car(1).carId / 100, 3);
  other.PlayParticle(CarParticleType::ShapeSpeedUp, false, 0.0f);
  EXPECT_TRUE(engine::Approximately(
      other.particleTable.at(CarParticleType::ShapeSpeedUp)->GetTransform().LocalPosition(),
      manager->carBackOffset));
}

TEST_F(CarParticles, WheelEffectsSitHiddenUnderTheCarModelAtEachWheel) {
  EXPECT_TRUE(particles->traceList.empty());
  engine::World::Instance().StepFrames(4);  // a little over 0.1 s
  ASSERT_EQ(particles->traceList.size(), 4u);
  ASSERT_EQ(particles->sparkList.size(), 4u);
  const std::vector<PlayerWheelsRotation*> wheels =
      Player().GetGameObject()->GetComponentsInChildren<PlayerWheelsRotation>();
  const engine::Vector3 offset{0.0f, -0.45f, -0.2f};  // hero type 2
  for (size_t i = 0; i < 4; ++i) {
    engine::GameObject* trace = particles->traceList[i].Get();
    EXPECT_EQ(trace->Name(), "FX_taihen01");
    EXPECT_FALSE(trace->ActiveSelf());
    EXPECT_EQ(trace->GetTransform().Parent(), &Player().carTransform->GetTransform());
    // Effect i is matched with wheel i, so the effects must be placed in the order in which the
    // wheels are found under the car.
    EXPECT_TRUE(engine::Approximately(trace->GetTransform().Position(),
                                      wheels[i]->GetTransform().Position() + offset, 1e-3f));
    EXPECT_EQ(particles->sparkList[i]->Name(), "FX_huohua02");
  }
  particles->ShowTrace();
  EXPECT_TRUE(particles->traceList.front()->ActiveSelf());
  EXPECT_TRUE(particles->isShowRunEffect);
}

TEST_F(CarParticles, PlacingTheWheelEffectsAgainReplacesThem) {
  engine::World::Instance().StepFrames(4);
  ASSERT_EQ(particles->traceList.size(), 4u);
  particles->PlaceWheelEffects();
  EXPECT_EQ(particles->traceList.size(), 4u);
  EXPECT_EQ(particles->sparkList.size(), 4u);
  // The model carries one trace and one spark per wheel, not two.
  int placed = 0;
  // The lists alone could hide leftovers, as they would hold 4 entries even if the old effects
  // stayed on the model. No frame runs after the second placing, so the old ones must leave the
  // model's children at once: 4 traces and 4 sparks make 8.
  for (engine::Transform* child : Player().carTransform->GetTransform().Children()) {
    const std::string& name = child->GetGameObject().Name();
    if (name == "FX_taihen01" || name == "FX_huohua02") ++placed;
  }
  EXPECT_EQ(placed, 8);
}

}  // namespace
}  // namespace game::testing
