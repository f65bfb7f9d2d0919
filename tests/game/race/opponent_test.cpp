// The opponent's driver: the forward probe on the car layer, the side rays of
// a lane decision, the random lane routine, and the fixed groups of
// opponent-driven cars.
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "game/race/create_opponet_car_manager.h"
#include "game/track/road_model.h"
#include "race_field_fixture.h"

namespace game::testing {
namespace {

class OpponentDriver : public RaceFieldTest {
 protected:
  void SetUp() override {
    RaceFieldTest::SetUp();
    engine::GameObject* object = MakeCarObject("Opponent", CarMove::CarType::OpponentCar, 100.0f);
    driver = object->GetComponent<OpponenetCarControl>();
    car = object->GetComponent<CarMove>();
    driver->Init();
  }

  // A box beside or ahead of the car: `along` units forward, `aside` units to its right.
  engine::GameObject* Box(const std::string& name, float along, float aside, int layer = 0) {
    const engine::Transform& at = car->GetTransform();
    engine::GameObject* box = engine::GameObject::Create(name);
    box->SetLayer(layer);
    box->GetTransform().SetPosition(at.Position() + at.Forward() * along + at.Right() * aside +
                                    engine::Vector3{0.0f, 0.8f, 0.0f});
    box->GetTransform().SetRotation(at.Rotation());
    // As wide as a car: wider than the gap between the two forward rays.
    box->AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), engine::Vector3(2.0f, 3.0f, 4.0f));
    return box;
  }

  // Forgets the last lane change, so the next decision can be read alone.
  void Settle(float xOffset = 0.0f) {
    car->xOffset = xOffset;
    car->isChangeXOffset = false;
    car->targetOffset = xOffset;
  }

  void Probe(int steps) {
    for (int i = 0; i < steps; ++i) driver->CheckForwadCar();
  }

  OpponenetCarControl* driver = nullptr;
  CarMove* car = nullptr;
};

TEST_F(OpponentDriver, ACarAheadOnTheCarLayerMakesItChangeLanesTwoToFourUnitsEitherWay) {
  Box("CarAhead", 6.0f, 0.0f, kItemCarLayer);
  std::set<float> targets;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    Settle();
    driver->checkForwarCount = 0;
    Probe(3);
    EXPECT_FALSE(car->isChangeXOffset) << "probes only on every 4th step";
    Probe(1);
    ASSERT_TRUE(car->isChangeXOffset);
    targets.insert(car->targetOffset);
  }
  EXPECT_EQ(targets, (std::set<float>{-4, -3, -2, 2, 3, 4}));
}

TEST_F(OpponentDriver, TheProbeSeesOnlyCarsAndNotDuringALaneChange) {
  Box("Barrier", 6.0f, 0.0f);  // not on the car layer
  Settle();
  Probe(8);
  EXPECT_FALSE(car->isChangeXOffset);

  Box("CarAhead", 6.0f, 0.0f, kItemCarLayer);
  car->isChangeXOffset = true;
  car->targetOffset = 1.0f;
  Probe(8);
  EXPECT_FLOAT_EQ(car->targetOffset, 1.0f);
}

TEST_F(OpponentDriver, LaneDecisionsMoveAwayFromABlockedSide) {
  Box("RightWall", 0.0f, 3.0f);
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    engine::Random::Seed(seed);
    Settle();
    driver->ChangeOffsetRand();
    EXPECT_GE(car->targetOffset, 2.0f);  // left is positive
    EXPECT_LE(car->targetOffset, 4.0f);
  }
  // Near the left bound the change ends at the bound.
  Settle(17.0f);
  driver->ChangeOffsetRand();
  EXPECT_FLOAT_EQ(car->targetOffset, 18.0f);

  Box("LeftWall", 0.0f, -3.0f);
  Settle();
  driver->isDebug = true;
  engine::LogCapture log;
  driver->ChangeOffsetRand();
  EXPECT_FALSE(car->isChangeXOffset);
  EXPECT_TRUE(log.Contains("checkOffsetRand True True"));
}

TEST_F(OpponentDriver, RandomRoutineWaitsSixSecondsThenDecidesEveryThreeToSix) {
  // The race stays paused: the routine runs on game time regardless, and the
  // lane change it asks for waits for the race to run.
  Settle();
  engine::World::Instance().StepFrames(8 * 30 + 27);  // 8.9 s
  EXPECT_FALSE(car->isChangeXOffset);
  engine::World::Instance().StepFrames(3 * 30 + 6);  // 12.1 s
  EXPECT_TRUE(car->isChangeXOffset);
}

TEST_F(OpponentDriver, AFixedGroupPlacesAndStartsItsCars) {
  WriteTable("ItemGroupData", "Id,Note,Content",
             {"9,,TestRival^-9*0*300|TestCoin^0*0*10|TestRival^4.5*0*500"});
  engine::Templates::Register("ItemPool/TestRival", [](engine::GameObject& root) {
    SetUpRaceCarObject(root, CarMove::CarType::OpponentCar, 0.0f);
  });
  engine::Templates::Register("ItemPool/TestCoin", [](engine::GameObject&) {});
  auto* group = Make<CreateOpponetCarManager>("OpponentGroup");
  group->carGroupID = 9;
  engine::LogCapture log;
  engine::World::Instance().StepFrame();

  std::vector<CarMove*> cars;
  for (engine::Transform* child : group->GetTransform().Children()) {
    if (child->GetGameObject().ActiveSelf()) cars.push_back(child->GetGameObject().GetComponent<CarMove>());
  }
  ASSERT_EQ(cars.size(), 2u);
  EXPECT_FLOAT_EQ(cars[0]->startPosLen, 300.0f);
  EXPECT_FLOAT_EQ(cars[0]->moveLen, 300.0f);
  EXPECT_FLOAT_EQ(cars[0]->xOffset, -9.0f);
  EXPECT_TRUE(cars[0]->isRunning);
  EXPECT_TRUE(
      engine::Approximately(cars[0]->GetTransform().Position(), road->GetPointByLen(300.0f, -9.0f), 1e-2f));
  EXPECT_FLOAT_EQ(cars[1]->xOffset, 4.5f);
  EXPECT_TRUE(log.Contains("\"TestCoin\" of group 9 is not an opponent car"));
}

// Notes the name of every object whose collider enters its object's box.
class ContactNames : public engine::Component {
 public:
  explicit ContactNames(std::vector<std::string>& names) : names_(names) {}
  void OnTriggerEnter(engine::Collider& other) override { names_.push_back(other.GetGameObject()->Name()); }

 private:
  std::vector<std::string>& names_;
};

// On the race's road model, a car's box meets the other cars and nothing of
// the road, even where the road cuts through it; the driver's side rays still
// meet the road's walls.
TEST_F(OpponentDriver, CarBoxesMeetCarsNotTheRoadWhoseWallsTheSideRaysStillSee) {
  engine::GameObject* model = engine::GameObject::Create("RoadModel");
  BuildRoadModel(*model, road->smoothPointList);
  // Raised so that its surface runs through the middle of the car boxes.
  model->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
  std::vector<std::string> contacts;
  car->GetGameObject()->AddComponent<ContactNames>(contacts);
  engine::GameObject* beside = MakeCarObject("Beside", CarMove::CarType::OpponentCar, 100.0f);
  beside->GetComponent<CarMove>()->xOffset = 1.0f;
  beside->GetComponent<CarMove>()->StartRun();

  engine::World::Instance().StepFrame();
  EXPECT_EQ(contacts, std::vector<std::string>{"Beside"});

  // Beside the left wall, which lies 21 from the centre line: within the
  // side ray's 5 units. The push away from the other car is over.
  car->isLockChange = false;
  car->GetTransform().SetPosition(road->GetPointByLen(car->moveLen, 17.0f) +
                                  engine::Vector3{0.0f, 0.5f, 0.0f});
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    engine::Random::Seed(seed);
    Settle(17.0f);
    driver->ChangeOffsetRand();
    EXPECT_GE(car->targetOffset, 13.0f) << "away from the left wall";
    EXPECT_LE(car->targetOffset, 15.0f);
  }
}

}  // namespace
}  // namespace game::testing
