// The road item spawner on a shipped road: groups laid out up to 1,000 ahead
// of the player, items spawned within 900 ahead and taken back 200 behind, the
// level and endless group sequences, the inserted group, and road items whose
// template does not exist.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/pool.h"
#include "engine/physics/box_collider.h"
#include "game/data/item_group_data.h"
#include "game/props/hazard_templates.h"
#include "game/props/mine_behaviour.h"
#include "tests/game/props/pickup_scene_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAreArray;

// Reads the spawner's own lists after each cycle. groupList holds the laid-out groups,
// itemContentList their entries in spawning order, and itemContentListIndex marks the first entry
// still waiting. usingItemContentList holds what is out on the road.
class Spawner : public PickupScene {
 protected:
  // Every group node name laid out while the player drives from `from` to `to`
  // in steps of `step`, one cycle per step, oldest first.
  std::vector<std::string> GroupsLaid(float from, float to, float step) {
    std::vector<std::string> names;
    // Groups laid before the call come first, so a sequence read right after Load starts at its
    // opening group.
    for (const auto& group : spawner->groupList) names.push_back(group->Name());
    for (float at = from; at <= to; at += step) {
      // Every shipped group has a length, so a new one moves the laid-out end.
      const float laidTo = spawner->propGroupTotalLen;
      CycleAt(at);
      // The end of the layout is the signal, not the size of groupList, because emptied groups are
      // removed and the size can stay the same while a group is added. One name is taken per step,
      // so this counts on a cycle laying at most one group.
      if (spawner->propGroupTotalLen != laidTo) names.push_back(spawner->groupList.back()->Name());
    }
    return names;
  }

  // The entries laid out and not yet spawned.
  std::vector<ItemContentStru> Waiting() const {
    // Returns copies. With nothing waiting the index equals the size and the result is empty.
    return {spawner->itemContentList.begin() + spawner->itemContentListIndex, spawner->itemContentList.end()};
  }
};

TEST_F(Spawner, KeepsGroupsLaidOutUpToAThousandAheadOfThePlayer) {
  Load(1);
  for (float at : {0.0f, 350.0f, 1200.0f, 2600.0f}) {
    // The positions jump, for example from 350 to 1200, so the spawner gets 30 cycles at each one
    // to catch up before it is judged.
    for (int cycle = 0; cycle < 30; ++cycle) CycleAt(at);
    SCOPED_TRACE(at);
    EXPECT_GE(spawner->propGroupTotalLen, at + CreatePropManager::kLayoutAhead);
    // The last group was laid out while the road ahead was still short.
    const float lastLen = ItemGroupData::Instance().GetGroupLen(std::stoi(spawner->groupList.back()->Name()));
    // The overshoot is less than one group. At 350 the layout must reach 1350 or more, yet without
    // its last group it must end short of 1350. A group's name is its id, which is how its length
    // is looked up.
    EXPECT_LT(spawner->propGroupTotalLen - lastLen, at + CreatePropManager::kLayoutAhead);
  }
}

TEST_F(Spawner, SpawnsWhatLiesWithinNineHundredAheadAndTakesBackWhatIsTwoHundredBehind) {
  Load(1);
  for (float at : {0.0f, 400.0f, 900.0f, 1700.0f}) {
    for (int cycle = 0; cycle < 30; ++cycle) CycleAt(at);
    SCOPED_TRACE(at);
    // Without an entry the loops below would pass without checking anything.
    ASSERT_FALSE(spawner->usingItemContentList.empty());
    for (const ItemContentStru& entry : spawner->usingItemContentList) {
      EXPECT_LE(entry.pathZ, at + CreatePropManager::kSpawnAhead) << entry.prefabName;
      // With the player at 400, entries from 200 to 1300 may be out. Cars are exempt from the
      // lower bound because they are taken back by their own moveLen, not by where they were laid.
      if (!entry.isCar) {
        EXPECT_GE(entry.pathZ, at - CreatePropManager::kRecycleBehind) << entry.prefabName;
      }
    }
    // The counterpart of the upper bound above: an entry still waiting must lie beyond 900 ahead,
    // so nothing already due is held back.
    for (const ItemContentStru& entry : Waiting()) {
      EXPECT_GT(entry.pathZ, at + CreatePropManager::kSpawnAhead) << entry.prefabName;
    }
  }
}

TEST_F(Spawner, PlacesEachItemOnTheRoadAtItsDistanceAndOffset) {
  Load(1);
  for (int cycle = 0; cycle < 30; ++cycle) CycleAt(0.0f);
  ASSERT_FALSE(spawner->usingItemContentList.empty());
  for (const ItemContentStru& entry : spawner->usingItemContentList) {
    // A running car leaves the spot it was laid at, so its position no longer follows from pathZ.
    if (entry.isCar) continue;
    // pathZ is the distance along the road and pos.x the offset to the side, so the expected point
    // follows the road's curve.
    const engine::Vector3 expected = road->GetPointByLen(entry.pathZ, entry.pos.x);
    EXPECT_LT(engine::Vector3::Distance(entry.selfTrans->GetTransform().Position(), expected), 1e-3f)
        << entry.prefabName << " at " << entry.pathZ;
    EXPECT_EQ(entry.selfTrans->Parent(), entry.parent.Get());
  }
}

TEST_F(Spawner, TakenBackItemsReturnToThePoolAndEmptyGroupsGo) {
  Load(1);
  for (int cycle = 0; cycle < 30; ++cycle) CycleAt(0.0f);
  // A copy, because the spawner changes this list while the player drives on.
  const std::vector<ItemContentStru> first = spawner->usingItemContentList;
  const std::string firstGroup = spawner->groupList.front()->Name();
  for (float at = 0.0f; at <= 3000.0f; at += 50.0f) CycleAt(at);
  engine::SpawnPool& pool = engine::PoolManager::Pools("ItemPool");
  for (const ItemContentStru& entry : first) {
    // After the drive to 3000 the limit lies at 2800, and entries from there on may rightly still
    // be out.
    if (entry.isCar || entry.pathZ >= 3000.0f - CreatePropManager::kRecycleBehind) continue;
    // Taken back, or taken back and spawned again further on.
    const bool reused = std::ranges::any_of(spawner->usingItemContentList, [&](const ItemContentStru& now) {
      return now.selfTrans == entry.selfTrans;
    });
    EXPECT_TRUE(reused || !pool.IsSpawned(entry.selfTrans.Get())) << entry.prefabName;
  }
  EXPECT_NE(spawner->groupList.front()->Name(), firstGroup);
  EXPECT_LE(spawner->itemContentListIndex, static_cast<int>(spawner->itemContentList.size()));
}

TEST_F(Spawner, TrafficCarsStartWhereTheyLieAndGoBackByTheirOwnDistance) {
  Load(1);
  // Points into usingItemContentList, so it holds only until the next cycle changes that list. The
  // search ends once a car is found, and the object and its CarMove are fetched before another
  // cycle runs.
  const ItemContentStru* traffic = nullptr;
  for (float at = 0.0f; at < 3000.0f && !traffic; at += 100.0f) {
    CycleAt(at);
    for (const ItemContentStru& entry : spawner->usingItemContentList) {
      if (entry.isCar) traffic = &entry;
    }
  }
  ASSERT_NE(traffic, nullptr);
  engine::GameObject* object = traffic->selfTrans.Get();
  CarMove& car = object->RequireComponent<CarMove>();
  EXPECT_EQ(car.carType, CarMove::CarType::NormalCar);
  EXPECT_TRUE(car.isRunning);
  EXPECT_FLOAT_EQ(car.moveLen, traffic->pathZ);
  EXPECT_FLOAT_EQ(car.xOffset, traffic->pos.x);
  EXPECT_FALSE(object->RequireComponent<PropControl>().Enabled());

  // A car goes back by how far it drove, once it is 200 behind the player.
  const float playerAt = player->moveLen;
  // The player stays put and just the car's distance changes. At 199 behind the car must remain
  // spawned, at 201 it must go back, stopped and inactive.
  car.moveLen = playerAt - CreatePropManager::kRecycleBehind + 1.0f;
  CycleAt(playerAt);
  EXPECT_TRUE(engine::PoolManager::Pools("ItemPool").IsSpawned(object));
  car.moveLen = playerAt - CreatePropManager::kRecycleBehind - 1.0f;
  CycleAt(playerAt);
  EXPECT_FALSE(engine::PoolManager::Pools("ItemPool").IsSpawned(object));
  EXPECT_FALSE(car.isRunning);
  EXPECT_FALSE(object->ActiveSelf());
}

struct SequenceCase {
  const char* name;
  int level;  // 0: the endless race
  std::vector<std::string> expected;
};

// Adds the case parameter to the spawner fixture, so one test body serves both the level and the
// endless race.
class GroupSequence : public Spawner, public ::testing::WithParamInterface<SequenceCase> {};

// Level 1 lays 1|101|102|2|103|4 and the endless race 1|2|...|7: the first
// entry opens the sequence once, then it repeats from the second.
TEST_P(GroupSequence, OpensWithTheFirstEntryOnceAndThenRepeatsFromTheSecond) {
  Load(GetParam().level);
  // Driving 6000 in steps of 40 leaves time for more groups than the ten expected, so just the
  // start of the list is compared.
  const std::vector<std::string> laid = GroupsLaid(0.0f, 6000.0f, 40.0f);
  // Guards the slice below, which would run past the end if fewer groups had been laid.
  ASSERT_GE(laid.size(), GetParam().expected.size());
  EXPECT_THAT(std::vector<std::string>(laid.begin(), laid.begin() + GetParam().expected.size()),
              ElementsAreArray(GetParam().expected));
}

// The last argument names each run after its case, which is why the names are unique and made of
// letters only.
INSTANTIATE_TEST_SUITE_P(Sequences, GroupSequence,
                         ::testing::Values(
                             SequenceCase{
                                 "Level", 1, {"1", "101", "102", "2", "103", "4", "101", "102", "2", "103"}},
                             SequenceCase{"Endless", 0, {"1", "2", "3", "4", "5", "6", "7", "2", "3", "4"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Spawner, InsertsOneGroupPerTwoHundredOfTravelAheadOfThePlayerToSpawnFirst) {
  Load(1);
  // Lets the normal layout settle first, so that the changes measured below come from the inserted
  // groups alone.
  for (int cycle = 0; cycle < 30; ++cycle) CycleAt(500.0f);
  const float laidTo = spawner->propGroupTotalLen;
  const size_t groups = spawner->groupList.size();
  const size_t inserted = ItemGroupData::Instance().GetContentList(5000).size();
  const int next = spawner->itemContentListIndex;

  struct Step {
    float at;
    size_t groupsAdded;
  };
  // groupsAdded counts from the start. The call at 500 inserts a group, 650 is just 150 further
  // and adds none, and 700 is exactly 200 further and adds the second.
  for (const Step& step : {Step{500.0f, 1}, Step{650.0f, 1}, Step{700.0f, 2}}) {
    // The distance is set directly and no cycle runs, so nothing is laid out or spawned between
    // the calls.
    player->moveLen = step.at;
    spawner->InsertGruop();
    EXPECT_EQ(spawner->groupList.size(), groups + step.groupsAdded) << step.at;
  }
  // An inserted group does not push the laid-out end further, so the regular sequence goes on from
  // where it was.
  EXPECT_EQ(spawner->propGroupTotalLen, laidTo);
  EXPECT_EQ(spawner->groupList.back()->Name(), "5000");
  // Both go before the rest, the later one first, 100 ahead of where each was asked for.
  ASSERT_GE(spawner->itemContentList.size(), next + 2 * inserted);
  for (size_t i = 0; i < 2 * inserted; ++i) {
    const ItemContentStru& entry = spawner->itemContentList[next + i];
    // Each group goes in at the same index, so the one asked for at 700 stands before the one from
    // 500. An entry with pos.z 10 in the later group lies at 700 + 100 + 10 = 810.
    const float askedAt = i < inserted ? 700.0f : 500.0f;
    EXPECT_FLOAT_EQ(entry.pathZ, askedAt + CreatePropManager::kInsertAhead + entry.pos.z) << i;
    EXPECT_EQ(entry.parent->Name(), "5000");
  }
}

TEST_F(Spawner, SkipsARoadItemWhoseTemplateDoesNotExist) {
  // Entries are separated by "|", each a template name followed by ^x*y*z. The unknown name stands
  // between two real ones.
  sandbox.WriteTable("ItemGroupData", "Id,Note,Content",
                     {"1,,CoinSmall^0*0*10|NoSuchItem^0*0*20|CoinSmall^0*0*30", "5000,,CoinBig^0*0*10"});
  sandbox.WriteTable(
      "GameLevelData",
      "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID",
      {"1,,1,0,1,201|301,Rank,City,Road1,1"});
  Load(1);
  for (int cycle = 0; cycle < 10; ++cycle) CycleAt(0.0f);
  std::vector<std::string> spawned;
  for (const ItemContentStru& entry : spawner->usingItemContentList) spawned.push_back(entry.prefabName);
  EXPECT_THAT(spawned, ::testing::Contains("CoinSmall"));
  EXPECT_THAT(spawned, ::testing::Not(::testing::Contains("NoSuchItem")));
}

TEST_F(Spawner, LaysAMineOfAGroupArmedOnTheRoadForTheFirstCarThatDrivesIntoIt) {
  // Puts the mine 6 to the side and 40 along the group.
  sandbox.WriteTable("ItemGroupData", "Id,Note,Content", {"1,,MineBehaviour^6*0*40", "5000,,CoinBig^0*0*10"});
  sandbox.WriteTable(
      "GameLevelData",
      "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID",
      {"1,,1,0,1,201|301,Rank,City,Road1,1"});
  // The mine's template has to exist before its entry is spawned, since an entry without a
  // template is skipped.
  RegisterHazardTemplates();
  Load(1);
  CycleAt(0.0f);
  ASSERT_FALSE(spawner->usingItemContentList.empty());
  const ItemContentStru& entry = spawner->usingItemContentList.front();
  ASSERT_EQ(entry.prefabName, MineBehaviour::kTemplateName);
  MineBehaviour* mine = entry.selfTrans->GetComponent<MineBehaviour>();
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->isLying);
  EXPECT_FALSE(mine->isFlying);
  // The 6 is the sideways offset from the table row above.
  const engine::Vector3 at = road->GetPointByLen(entry.pathZ, 6.0f);
  EXPECT_LT((mine->GetTransform().Position() - at).Magnitude(), 0.01f);

  // An opponent drives into it.
  CarMove& opponent = *OpponentProps().carMove;
  opponent.GetTransform().SetPosition(at);
  engine::World::Instance().StepFrame();
  // The trigger is called directly with the opponent's collider, so the outcome does not hang on
  // the physics step reporting the overlap.
  mine->OnTriggerEnter(*opponent.GetGameObject()->GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(opponent.isCarExplode);
  // The hit uses the mine up: it no longer lies armed for a second car.
  EXPECT_FALSE(mine->isLying);
}

}  // namespace
}  // namespace game::testing
