// The autopilot at the wheel of the player's car: it uses the held prop when
// the prop has something to do and keeps it otherwise, it heads for the
// pickups in reach, and it steers around a banana peel or a mine lying ahead.
#include "game/scenes/race_autopilot.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/transform.h"
#include "game/data/prop_type.h"
#include "game/props/banana_behaviour.h"
#include "game/props/create_prop_manager.h"
#include "game/props/mine_behaviour.h"
#include "game/props/thrown_prop_templates.h"
#include "game/race/car_move.h"
#include "tests/game/props/prop_field_fixture.h"

namespace game::testing {
namespace {

// Runs a RaceAutopilot on the player's car in the prop field and judges it by two outputs: whether
// the held prop gets spent, and which sideways offset the pilot aims for. Opponents are stopped in
// SetUp, so distances from the player change only through the player's own driving. The table
// cases share one order: Restart, send the rivals back, place what the row needs, then step frames
// and compare. Steering is read from targetOffset rather than from the car's position, so one
// frame is enough there.
class Autopilot : public PropFieldTest {
 protected:
  void SetUp() override {
    PropFieldTest::SetUp();
    RegisterThrownPropTemplates();
    pilot = Player().GetGameObject()->AddComponent<RaceAutopilot>();
    // Every prop waits for its moment, as a hoarding player's do.
    pilot->traits.holdChance = 1.0f;
    // The opponents stay where a case puts them.
    for (size_t i = 1; i < manager->carMoveList.size(); ++i) Car(i).isRunning = false;
  }

  // Puts a car on the road `ahead` of the player (negative: behind) at `offset`.
  void PlaceRival(size_t index, float ahead, float offset) {
    // With the player at moveLen 500, an `ahead` of -10 puts the car at 490. The speed is zeroed
    // around MoveToNextPoint so that the step brings the car to its new moveLen and xOffset
    // without adding travel of its own, then it is restored.
    CarMove& car = Car(index);
    car.moveLen = Player().moveLen + ahead;
    car.xOffset = offset;
    const float speed = car.speed;
    car.speed = 0.0f;
    car.MoveToNextPoint();
    car.speed = speed;
  }
  // Every opponent far behind the player, out of every prop's reach.
  void SendRivalsBack() {
    // Index 0 is skipped, as in SetUp. The extra 50 per index keeps the cars apart: car 1 lands
    // 350 behind the player, car 2 lands 400 behind.
    for (size_t i = 1; i < manager->carMoveList.size(); ++i)
      PlaceRival(i, -300.0f - 50.0f * static_cast<float>(i), 0.0f);
  }

  RaceAutopilot* pilot = nullptr;
};

TEST_F(Autopilot, UsesThePropWhenItHasSomethingToDoAndKeepsItOtherwise) {
  struct Case {
    const char* what;
    PropType prop;
    // The first opponent's place from the player: ahead (negative: behind)
    // and sideways from the player's offset; no opponent near when unset.
    bool rivalNear;
    // Both distances are read only when rivalNear is set; rows without a rival leave them at zero.
    float ahead;
    float side;
    bool used;
  };
  // Apart from the speed-up, each prop has a row where it is used and one where it is kept. The
  // pairs mark the rule's edge: a rival 10 behind releases the peel but not the mine, and a car 50
  // ahead draws the shell at side 0 but not at side 10, while the missile goes even at side 8.
  const Case cases[] = {
      {"a missile with a car ahead", PropType::Missile, true, 60.0f, 8.0f, true},
      {"a missile with nobody ahead", PropType::Missile, false, 0.0f, 0.0f, false},
      {"a shell with a car ahead in the lane", PropType::GreenTurtleShell, true, 50.0f, 0.0f, true},
      {"a shell with the car ahead in another lane", PropType::GreenTurtleShell, true, 50.0f, 10.0f, false},
      {"a peel with a car close behind", PropType::BananaPeel, true, -10.0f, 0.0f, true},
      {"a peel with the car ahead", PropType::BananaPeel, true, 10.0f, 6.0f, false},
      {"a shield with a car close behind", PropType::Shield, true, -10.0f, 0.0f, true},
      {"a shield with nobody near", PropType::Shield, false, 0.0f, 0.0f, false},
      {"a mine with a car where it lands", PropType::Mine, true, 50.0f, 0.0f, true},
      {"a mine with a car close behind", PropType::Mine, true, -10.0f, 0.0f, false},
      {"lightning with a car near", PropType::Lighting, true, -20.0f, 5.0f, true},
      {"lightning with nobody near", PropType::Lighting, false, 0.0f, 0.0f, false},
      {"a speed-up on the nearly straight road", PropType::SpeedUp, false, 0.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    PropControl& props = PlayerProps();
    // Must come before PlaceRival, because it moves car 1 as well and would undo the row's
    // placement.
    SendRivalsBack();
    if (c.rivalNear) PlaceRival(1, c.ahead, Player().xOffset + c.side);
    props.GetProp(static_cast<int>(c.prop));
    // Longer than the slowest reaction, shorter than the longest hold.
    RunFor(RaceAutopilot::kMaxReaction + 0.2f);
    EXPECT_EQ(props.curHavePropId == 0, c.used);
    // An empty slot alone would not prove a use, so the player's statistics must show exactly one.
    // The array starts at kFirstKind, hence the subtraction from the prop's id.
    const int uses =
        props.stats.propsUsed[static_cast<size_t>(static_cast<int>(c.prop) - CarRaceStats::kFirstKind)];
    EXPECT_EQ(uses, c.used ? 1 : 0);
  }
}

TEST_F(Autopilot, HeadsForABoxWithAnEmptySlotAndElseForTheCoinsInReach) {
  struct Item {
    const char* prefab;
    float ahead;
    float offset;
  };
  struct Case {
    const char* what;
    std::vector<Item> items;
    bool holding;
    float heading;
  };
  // The box at 40 wins over the nearer coin at 30 while the slot is empty; with a prop held the
  // same layout sends the pilot to the coin at 6. Where nothing qualifies, the expected heading is
  // kRacingLine, as for the coin only 10 ahead but 12 aside.
  const Case cases[] = {
      {"a coin ahead", {{"CoinSmall", 30.0f, 6.0f}}, false, 6.0f},
      {"a box before a coin", {{"CoinSmall", 30.0f, 6.0f}, {"RandomProp", 40.0f, -6.0f}}, false, -6.0f},
      {"a coin while a prop is held", {{"CoinBig", 30.0f, 6.0f}, {"CommonProp", 40.0f, -6.0f}}, true, 6.0f},
      {"the nearer coin", {{"CoinSmall", 40.0f, -4.0f}, {"CoinSmall", 20.0f, 4.0f}}, false, 4.0f},
      {"a coin too far aside", {{"CoinSmall", 10.0f, 12.0f}}, false, RaceAutopilot::kRacingLine},
      {"a coin beyond the reach",
       {{"CoinSmall", RaceAutopilot::kPickupReach + 5.0f, 2.0f}},
       false,
       RaceAutopilot::kRacingLine},
      {"a traffic car is no pickup", {{"NormalCar1", 30.0f, 6.0f}}, false, RaceAutopilot::kRacingLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    SendRivalsBack();
    auto* spawner = Make<CreatePropManager>("CreatePropManager");
    spawner->runState = CreatePropManager::State::TestList;
    Frames(1);
    CarMove& car = Player();
    // From the centre, an item's offset is also its sideways distance from the car.
    car.xOffset = 0.0f;
    engine::GameObject* group = engine::GameObject::Create("Group", spawner->GetGameObject());
    for (const Item& item : c.items) {
      // Entries go straight into the spawner's list of items in use, so the row alone decides what
      // lies on the road. pathZ is a length along the road, counted from the car's own moveLen.
      ItemContentStru entry;
      entry.prefabName = item.prefab;
      entry.pathZ = car.moveLen + item.ahead;
      entry.pos.x = item.offset;
      entry.parent = group;
      entry.selfTrans = engine::GameObject::Create(item.prefab, group);
      spawner->usingItemContentList.push_back(entry);
    }
    // A shield stays in the slot here, since every rival is far behind and the pilot keeps it when
    // nobody is near.
    if (c.holding) PlayerProps().GetProp(static_cast<int>(PropType::Shield));
    Frames(1);
    EXPECT_FLOAT_EQ(pilot->targetOffset, c.heading);
  }
}

TEST_F(Autopilot, UsesAPropHeldTooLongAnyway) {
  SendRivalsBack();
  PropControl& props = PlayerProps();
  props.GetProp(static_cast<int>(PropType::Missile));
  // Nobody is ahead, so the missile has no target and only the time limit can release it. The
  // first run ends a second before kLongestHold and the second half a second after it, which
  // brackets the limit from both sides.
  RunFor(RaceAutopilot::kLongestHold - 1.0f);
  EXPECT_NE(props.curHavePropId, 0);
  RunFor(1.5f);
  EXPECT_EQ(props.curHavePropId, 0);
}

TEST_F(Autopilot, SteersAroundABananaPeelOrAMineLyingAhead) {
  for (const std::string_view hazard : {BananaBehaviour::kTemplateName, MineBehaviour::kTemplateName}) {
    for (const float side : {-2.0f, 0.0f, 2.0f}) {
      SCOPED_TRACE(::testing::Message() << hazard << " " << side);
      Restart();
      SendRivalsBack();
      CarMove& car = Player();
      engine::GameObject* lying =
          engine::PoolManager::Pools(PropControl::kItemPoolName).Spawn(hazard, nullptr);
      // Taken before the frame is stepped, because the car's own xOffset may change during it.
      // Side 0 puts the hazard straight ahead, where the pilot has to pick a way round by itself.
      const float hazardOffset = car.xOffset + side;
      lying->GetTransform().SetPosition(road->GetPointByLen(car.moveLen + 30.0f, hazardOffset));
      Frames(1);
      // The gap may open on either side, so the distance is absolute; 0.01 allows for float
      // rounding. The two limits below keep the pilot from winning that gap by aiming off the
      // road.
      EXPECT_GE(std::fabs(pilot->targetOffset - hazardOffset), RaceAutopilot::kHazardGap - 0.01f)
          << "target " << pilot->targetOffset << ", hazard " << hazardOffset;
      EXPECT_LE(pilot->targetOffset, car.maxXOffset);
      EXPECT_GE(pilot->targetOffset, car.minXOffset);
    }
  }
}

}  // namespace
}  // namespace game::testing
