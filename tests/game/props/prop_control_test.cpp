/*
 * Checks a car's prop slot and its hit handlers on a running race field. The first tests fill the
 * slot through GetProp or a trigger contact and follow the prop out through UseCurProp or an
 * opponent's delayed automatic use. The later ones call the hit handlers, mostly through the kHits
 * table, and read the outcome from the car's motion flags, the stats of both sides, the tips and
 * the played sounds. Those counters are shared, so the table loops call Restart before a new case.
 * A guard must be in place before the handler runs.
 */
#include "game/props/prop_control.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/props/item_base.h"
#include "game/race/car_particle_control.h"
#include "game/raceflow/ui_item_data.h"
#include "tests/game/props/prop_field_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

using PropControlSlot = PropFieldTest;

// Two pick-ups with no use between them show that the slot holds one prop: Shield (13) goes in and
// SpeedUp (11) overwrites it. The icon follows the id because the fixture's table names it prop_
// plus the id. An id of 0 marks the empty slot.
TEST_F(PropControlSlot, ANewPickupReplacesTheHeldPropAndTheSlotEmptiesOnUse) {
  PropControl& props = PlayerProps();
  props.GetProp(static_cast<int>(PropType::Shield));
  EXPECT_EQ(display->propIconSprite->SpriteName(), "prop_13");
  props.GetProp(static_cast<int>(PropType::SpeedUp));
  EXPECT_EQ(props.curHavePropId, 11);
  EXPECT_EQ(display->propIconSprite->SpriteName(), "prop_11");
  props.UseCurProp();
  EXPECT_EQ(props.curHavePropId, 0);
  EXPECT_TRUE(props.isSpeedUp);
  EXPECT_FALSE(props.isShield) << "the replaced prop is never used";
  EXPECT_EQ(gameData->itemUseCount(), 1);
  props.UseCurProp();
  EXPECT_EQ(gameData->itemUseCount(), 1) << "an empty slot does nothing";
  // By kind: each pick-up, and the uses from the slot only.
  props.UsePropByType(PropType::Missile);
  // Finds a kind's place in the stats array by subtracting kFirstKind. A kind below kFirstKind
  // would turn into a huge index in the size_t cast, so pass none.
  const auto count = [](const std::array<int, CarRaceStats::kKindCount>& counts, PropType kind) {
    return counts[static_cast<size_t>(static_cast<int>(kind) - CarRaceStats::kFirstKind)];
  };
  for (const PropType kind : {PropType::Shield, PropType::SpeedUp}) {
    EXPECT_EQ(count(props.stats.propsPickedUp, kind), 1) << PropTypeName(kind);
  }
  EXPECT_EQ(count(props.stats.propsUsed, PropType::SpeedUp), 1);
  EXPECT_EQ(count(props.stats.propsUsed, PropType::Shield), 0);
  // The missile was started by UsePropByType without passing through the slot, so propsUsed leaves
  // it out, although the same call does raise itemUseCount.
  EXPECT_EQ(count(props.stats.propsUsed, PropType::Missile), 0);
  // A value outside PropType is held and used but counted under no kind.
  props.GetProp(99);
  props.UseCurProp();
  int picked = 0;
  for (const int n : props.stats.propsPickedUp) picked += n;
  EXPECT_EQ(picked, 2);
}

TEST_F(PropControlSlot, OnlyThePlayersUsesAreCounted) {
  // The opponent goes first, while the count is still 0 and the report list empty, so a wrongly
  // counted use shows at once.
  OpponentProps().UsePropByType(PropType::Shield);
  EXPECT_EQ(gameData->itemUseCount(), 0);
  EXPECT_TRUE(DailyMissionCheckManager::Instance()->reports.empty());
  PlayerProps().UsePropByType(PropType::Shield);
  // A value outside the table starts nothing but still counts.
  PlayerProps().UsePropByType(static_cast<PropType>(99));
  EXPECT_EQ(gameData->itemUseCount(), 2);
  EXPECT_THAT(DailyMissionCheckManager::Instance()->reports,
              ElementsAre(DailyMissionCheckManager::Report{DailyMissionType::UseProp, 1},
                          DailyMissionCheckManager::Report{DailyMissionType::UseProp, 1}));
}

TEST_F(PropControlSlot, APickupTouchedByTheCarIsTakenThroughItsItemBase) {
  // Box hands its id to the slot from GetItem. The test does not call GetItem itself, so a filled
  // slot proves that OnTriggerEnter found the item and called it.
  struct Box : ItemBase {
    void GetItem(PropControl& propCon) override { propCon.GetProp(id); }
  };
  engine::GameObject* pickup = engine::GameObject::Create("Pickup");
  pickup->AddComponent<Box>()->id = static_cast<int>(PropType::Mine);
  engine::GameObject* volume = engine::GameObject::Create("Volume", pickup);
  volume->SetTag("Item");
  auto* collider = volume->AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), engine::Vector3::One());
  PlayerProps().OnTriggerEnter(*collider);
  EXPECT_EQ(PlayerProps().curHavePropId, static_cast<int>(PropType::Mine));
  EXPECT_EQ(PlayerProps().item.Get(), pickup->GetComponent<ItemBase>());

  // Without an ItemBase on the parent the contact is ignored.
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  engine::GameObject* strayVolume = engine::GameObject::Create("Volume", stray);
  strayVolume->SetTag("Item");
  // Mine is still in the slot from the first contact, and would fail the check for 0 whatever the
  // second contact did.
  PlayerProps().curHavePropId = 0;
  PlayerProps().OnTriggerEnter(*strayVolume->AddComponent<engine::BoxCollider>());
  EXPECT_EQ(PlayerProps().curHavePropId, 0);
}

// The delay is random, so it is sampled six times. The index round % 4 takes opponents 0, 1, 2, 3
// and then 0 and 1 again, which also shows a second automatic use by the same car.
TEST_F(PropControlSlot, AnOpponentUsesItsPropAfterARandomDelayAndNotInRobotForm) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    PropControl& props = OpponentProps(round % 4);
    props.GetProp(static_cast<int>(PropType::Shield));
    const float taken = SecondsUntil([&] { return props.isShield; }, 4.0f);
    EXPECT_GE(taken, PropControl::kAutoUseMinDelay);
    EXPECT_LE(taken, PropControl::kAutoUseMaxDelay + 0.1f);
    EXPECT_EQ(props.curHavePropId, 0);
    // Rounds 4 and 5 return to cars already used. A shield left up would make SecondsUntil return
    // 0 at once and measure no delay.
    props.StopShield();
  }
  // In robot form the prop waits for the car form.
  PropControl& robot = OpponentProps(1);
  robot.StartShapeShift(2.0f);
  robot.GetProp(static_cast<int>(PropType::Shield));
  RunFor(2.0f);
  EXPECT_FALSE(robot.isShield);
  EXPECT_EQ(robot.curHavePropId, static_cast<int>(PropType::Shield));
  // The 6 s limit doubles as the failure mark: if the shield never comes, the loop ends at 6 s or
  // later and the check for less than 6 fails.
  const float taken = SecondsUntil([&] { return robot.isShield; }, 6.0f);
  EXPECT_FALSE(robot.isShapeShift);
  EXPECT_TRUE(robot.isShield);
  EXPECT_LT(taken, 6.0f);
}

TEST_F(PropControlSlot, AutoUseWaitsWhileTheRaceIsPaused) {
  PropControl& props = OpponentProps();
  gameData->SetIsPause(true);
  props.GetProp(static_cast<int>(PropType::Shield));
  RunFor(4.0f);
  EXPECT_FALSE(props.isShield);
  gameData->SetIsPause(false);
  RunFor(PropControl::kAutoUseMaxDelay + 0.1f);
  EXPECT_TRUE(props.isShield);
}

// ---- hits

struct HitCase {
  const char* name;
  void (PropControl::*handler)(PropControl* by);
  // Whether invincibility makes the car ignore this hit. It is false for FireBallHit and
  // CuttleFishHit, which get through and also leave no invincibility behind.
  bool checksInvincible;
  bool invincibleAfter;
  // Empty means that no sound is checked, not that the hit is silent.
  std::optional<SoundName> sound;
  // Whether the handler brings up a tip for the player. TurtleShellHit does not, yet its hit still
  // raises beHitCount.
  bool countsTip;
  // What the hit does to the car.
  std::function<bool(const CarMove&, float speedBefore)> suffered;
};

bool Stopped(const CarMove& car, float) {
  return !car.isRunning;
}
bool Exploded(const CarMove& car, float) {
  return car.isCarExplode;
}
bool Halved(const CarMove& car, float before) {
  return std::abs(car.speed - before * 0.5f) < 1e-3f;
}

const HitCase kHits[] = {
    {"MissileHit", &PropControl::MissileHit, true, true, SoundName::Bomb, true, Exploded},
    {"FlyBombHit", &PropControl::FlyBombHit, true, true, std::nullopt, true, Exploded},
    {"FireBallHit", &PropControl::FireBallHit, false, false, std::nullopt, true, Halved},
    {"MushroomHit", &PropControl::MushroomHit, true, true, std::nullopt, true, Stopped},
    {"GlovesHit", &PropControl::GlovesHit, true, true, SoundName::Bang, true, Stopped},
    {"SlipHit", &PropControl::SlipHit, true, true, SoundName::BananaSlip, true,
     [](const CarMove& car, float) { return car.isSliping; }},
    {"LightingHit", &PropControl::LightingHit, true, true, SoundName::Lighting, true,
     [](const CarMove& car, float) { return car.isLighting; }},
    {"TurtleShellHit", &PropControl::TurtleShellHit, true, true, SoundName::ShellHit, false, Exploded},
    {"MineHit", &PropControl::MineHit, true, true, SoundName::Bomb, true, Exploded},
    {"CuttleFishHit", &PropControl::CuttleFishHit, false, false, SoundName::CuttleFish, true,
     [](const CarMove& car, float before) {
       // CuttleFishHit splits by driver: the player's car gets ink time, an opponent's car loses
       // half its speed. One row can therefore serve the tests on both.
       return car.isPlayer ? car.propCon->cuttleFishTime > 0.0f : Halved(car, before);
     }},
};

// PropControlHits has a method of the same name, which hides this type inside the class. That is
// why the code there has to write enum Guard for the type.
enum class Guard { None, Invincible, SpeedUp, ShapeShift, Shield };

class PropControlHits : public PropFieldTest {
 protected:
  // Puts the car in the guarded state the way a race does.
  void Guard(PropControl& props, enum Guard guard) {
    switch (guard) {
      case Guard::None:
        break;
      case Guard::Invincible:
        props.StartInvincible();
        break;
      case Guard::SpeedUp:
        props.StartSpeedUp(kBuffTime);
        break;
      case Guard::ShapeShift:
        props.StartShapeShift(kBuffTime);
        break;
      case Guard::Shield:
        props.StartShield(kBuffTime);
        break;
    }
    Frames(1);
  }
};

TEST_F(PropControlHits, EachHandlerFollowsTheImmunityShieldAndInvincibilityRules) {
  const std::pair<enum Guard, const char*> guards[] = {{Guard::None, "none"},
                                                       {Guard::Invincible, "invincible"},
                                                       {Guard::SpeedUp, "speed-up"},
                                                       {Guard::ShapeShift, "robot"},
                                                       {Guard::Shield, "shield"}};
  for (const HitCase& hit : kHits) {
    for (const auto& [guard, guardName] : guards) {
      SCOPED_TRACE(std::string(hit.name) + " on a player car with guard " + guardName);
      Restart();
      PropControl& props = PlayerProps();
      CarMove& car = Player();
      Guard(props, guard);
      // Set after the guard, whose frame may change the speed. Halved then has a known base: 20
      // must become 10.
      car.speed = 20.0f;
      const float before = car.speed;
      AudioManger::Instance()->ResetForTesting();
      PropControl& thrower = OpponentProps();
      (props.*hit.handler)(&thrower);

      // A speed-up or the robot form ignores the hit whatever its kind, invincibility only where
      // the row says so. On an invincible car MissileHit is ignored, while FireBallHit comes out
      // neither ignored nor absorbed, so it is effective and beHitCount must be 1.
      const bool ignored = guard == Guard::SpeedUp || guard == Guard::ShapeShift ||
                           (guard == Guard::Invincible && hit.checksInvincible);
      // An absorbed hit costs the shield but counts for neither side.
      const bool absorbed = !ignored && guard == Guard::Shield;
      const bool effective = !ignored && !absorbed;
      EXPECT_EQ(gameData->beHitCount(), effective ? 1 : 0);
      EXPECT_EQ(props.stats.hitsTaken, effective ? 1 : 0) << "taken";
      EXPECT_EQ(thrower.stats.hitsGiven, effective ? 1 : 0) << "given";
      EXPECT_EQ(thrower.stats.hitsTaken + props.stats.hitsGiven, 0);
      EXPECT_EQ(hit.suffered(car, before), effective) << "the hit's effect";
      if (guard == Guard::Shield) {
        EXPECT_FALSE(props.isShield) << "the shield breaks on the hit";
      }
      if (guard == Guard::None) {
        EXPECT_EQ(props.isInvincible, hit.invincibleAfter);
        EXPECT_EQ(tips->isShowing, hit.countsTip);
        const auto& sounds = AudioManger::Instance()->playedSounds;
        if (hit.sound) {
          EXPECT_THAT(sounds, ::testing::Contains(*hit.sound));
        }
      }
    }
  }
}

TEST_F(PropControlHits, AnOpponentsHitTouchesNoPlayerCounterTipOrSound) {
  for (const HitCase& hit : kHits) {
    SCOPED_TRACE(hit.name);
    Restart();
    CarMove& car = Car(1);
    car.speed = 20.0f;
    const float before = car.speed;
    // Struck by its own prop (a peel it laid): taken, not given.
    (PropsOf(car).*hit.handler)(&PropsOf(car));
    EXPECT_TRUE(hit.suffered(car, before));
    EXPECT_EQ(PropsOf(car).stats.hitsTaken, 1);
    EXPECT_EQ(PropsOf(car).stats.hitsGiven, 0);
    EXPECT_EQ(PropsOf(car).isInvincible, hit.invincibleAfter);
    EXPECT_EQ(gameData->beHitCount(), 0);
    EXPECT_FALSE(tips->isShowing);
    EXPECT_TRUE(AudioManger::Instance()->playedSounds.empty());
  }
}

TEST_F(PropControlHits, AShieldAbsorbingAHitOnAnOpponentLeavesTheHudAlone) {
  // Starts the sweep on the shield button by hand, so that an opponent's breaking shield has
  // something it could wrongly end.
  display->ShieldItemData->ShowClippedEffect();
  PropControl& props = OpponentProps();
  props.StartShield(kBuffTime);
  props.MissileHit();
  EXPECT_FALSE(props.isShield);
  EXPECT_FALSE(props.isInvincible);
  EXPECT_TRUE(display->ShieldItemData->coolFlag);
  // The player's own shield ends the shield button's sweep.
  PlayerProps().StartShield(kBuffTime);
  PlayerProps().MissileHit();
  EXPECT_FALSE(display->ShieldItemData->coolFlag);
  EXPECT_EQ(gameData->beHitCount(), 0);
  EXPECT_THAT(AudioManger::Instance()->playedSounds, ::testing::Contains(SoundName::ShieldBroken));
}

TEST_F(PropControlHits, InvincibilityLastsItsTwoPhasesOfUnpausedTimeAndBlinksTheCar) {
  PropControl& props = PlayerProps();
  props.MissileHit();
  EXPECT_TRUE(props.isInvincible);
  RunFor(PropControl::kInvincibleLeadTime);
  // The second phase: the body blinks, and paused frames do not count.
  ASSERT_FALSE(props.carMaterials.empty());
  ASSERT_NE(props.skinMaterial, nullptr);
  EXPECT_EQ(props.lunMaterialList.size(), 4u);
  Frames(3);
  EXPECT_LT(props.carMaterials.front()->MainColor().a, 1.0f);
  EXPECT_EQ(props.lunMaterialList.front()->MainColor().a, props.colorA);
  gameData->SetIsPause(true);
  const float left = props.invincibleTime;
  RunFor(5.0f);
  EXPECT_EQ(props.invincibleTime, left);
  EXPECT_TRUE(props.isInvincible);
  // A hit meanwhile is ignored and does not restart the time.
  props.MineHit();
  EXPECT_EQ(props.invincibleTime, left);
  gameData->SetIsPause(false);
  RunFor(left - 0.1f);
  EXPECT_TRUE(props.isInvincible);
  RunFor(0.2f);
  EXPECT_FALSE(props.isInvincible);
  EXPECT_EQ(props.carMaterials.front()->MainColor().a, 1.0f);
  // One and not two, because the MineHit during the invincibility left no count.
  EXPECT_EQ(gameData->beHitCount(), 1);
}

TEST_F(PropControlHits, AFireBallSlowsAnInvincibleCarThatAMissileCannotTouch) {
  PropControl& props = OpponentProps();
  CarMove& car = Car(1);
  props.StartInvincible();
  car.speed = 30.0f;
  props.MissileHit();
  EXPECT_FALSE(car.isCarExplode);
  props.FireBallHit();
  EXPECT_FLOAT_EQ(car.speed, 15.0f);
}

TEST_F(PropControlHits, AHitWhileThePauseHoldsStillAppliesAndItsInvincibilityWaits) {
  gameData->SetIsPause(true);
  PropControl& props = PlayerProps();
  props.LightingHit();
  EXPECT_TRUE(Player().isLighting);
  EXPECT_EQ(gameData->beHitCount(), 1);
  RunFor(10.0f);
  EXPECT_TRUE(props.isInvincible);
  EXPECT_FLOAT_EQ(props.invincibleTime, PropControl::kInvincibleTime);
}

TEST_F(PropControlHits, ThePlayersInkShowsForItsTimeAndAnOpponentIsSlowedInstead) {
  PlayerProps().CuttleFishHit();
  EXPECT_TRUE(display->inkSprite->ActiveSelf());
  // The fixture sets CuttleFishTime to kBuffTime, 3 s, and FramesFor adds a spare frame, so the
  // ink's time has just run out here.
  RunFor(kBuffTime);
  EXPECT_FALSE(display->inkSprite->ActiveSelf());
  // Car(2) and OpponentProps(1) are the same car: Car counts from the player, the slots from the
  // first opponent.
  Car(2).speed = 30.0f;
  OpponentProps(1).CuttleFishHit();
  EXPECT_FLOAT_EQ(Car(2).speed, 15.0f);
  EXPECT_FALSE(display->inkSprite->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
