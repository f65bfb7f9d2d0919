// What each pickup gives: coins times the race's multiplier (coins and traffic
// cars) with their icons flying to the coin bar, prop boxes that stand empty
// for 3 s of race time, fixed props, speed pads, colour eggs; the random prop
// draw against the prop table's rates; the item parameter text; the labels.
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_label.h"
#include "game/data/prop_config_data.h"
#include "game/data/prop_type.h"
#include "game/props/coin_prop.h"
#include "game/props/color_egg_prop.h"
#include "game/props/common_prop.h"
#include "game/props/drop_item_manage.h"
#include "game/props/group_car.h"
#include "game/props/item_other_info.h"
#include "game/props/item_prefabs_collection.h"
#include "game/props/magnet_check.h"
#include "game/props/normal_car_item.h"
#include "game/props/pickup_templates.h"
#include "game/props/random_prop.h"
#include "game/props/speed_up_prop.h"
#include "game/raceflow/game_ui_manager.h"
#include "tests/game/props/pickup_scene_fixture.h"

namespace game::testing {
namespace {

class Pickups : public PickupScene {
 protected:
  void SetUp() override {
    PickupScene::SetUp();
    Load(1);
    // Load() creates the DropItemManage, so the pointer can be fetched only after it.
    drops = DropItemManage::Instance;
  }

  // A road item from the pool, set up as the spawner sets it up.
  template <typename T>
  T& Take(const std::string& name, const std::string& otherInfo = "") {
    engine::GameObject* object = engine::PoolManager::Pools("ItemPool").Spawn(name);
    // The text is attached before Init() so that it is already there while the item sets itself
    // up. T may be a base class such as PropsBase when the test needs only the common interface.
    ItemOtherInfo::SetOtherInfoOfTrans(*object, otherInfo);
    T& item = object->RequireComponent<T>();
    item.Init();
    return item;
  }

  void StepSeconds(float seconds) {
    // The time is a sum of rounded floats, so a call may run one frame more than seconds / 0.05.
    // Checks around a time limit keep more than one frame (0.05 s) of distance from it.
    for (float t = 0.0f; t < seconds; t += 0.05f) engine::World::Instance().StepFrame(0.05);
  }

  DropItemManage* drops = nullptr;
};

struct CoinCase {
  const char* name;
  int curMulti;
  bool byPlayer;
  int coins;  // what curCoin gains
  size_t icons;
};

class CoinValue : public Pickups, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinValue, PaysTheCoinTimesTheMultiplierToThePlayerOnly) {
  const CoinCase& c = GetParam();
  gameData->curMulti = c.curMulti;
  gameData->SetCurCoin(0);
  // The coin is told from the expected sum: BigDouble has 2 * 3 == 6 and takes the big one,
  // SmallDouble has 2 * 3 != 2 and takes the small one. The opponent's row expects 0 and falls to
  // the small one.
  CoinProp& coin = Take<CoinProp>(c.coins > 0 && c.curMulti * 3 == c.coins ? "CoinBig" : "CoinSmall");
  PropControl& taker = c.byPlayer ? PlayerProps() : OpponentProps();
  coin.GetItem(taker);
  EXPECT_EQ(gameData->curCoin(), c.coins);
  // Every car counts the coins it collects, whatever they pay.
  EXPECT_EQ(taker.stats.coins, 1);
  // One icon flies for a coin whatever it pays: BigDouble adds 6 and still shows one. An
  // opponent's coin shows none.
  EXPECT_EQ(drops->dropItemList.size(), c.icons);
  // Taken by anybody, it is gone from the road.
  EXPECT_FALSE(coin.GetGameObject()->ActiveSelf());
}

// The small coin carries the coins of prop row 25 (1), the big one of row 23 (3).
INSTANTIATE_TEST_SUITE_P(Coins, CoinValue,
                         ::testing::Values(CoinCase{"SmallSingle", 1, true, 1, 1},
                                           CoinCase{"SmallDouble", 2, true, 2, 1},
                                           CoinCase{"BigSingle", 1, true, 3, 1},
                                           CoinCase{"BigDouble", 2, true, 6, 1},
                                           CoinCase{"TakenByAnOpponent", 2, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pickups, ATrafficCarPaysItsCoinsTimesTheMultiplierAndFliesAsManyIcons) {
  for (int multi : {1, 2}) {
    gameData->curMulti = multi;
    gameData->SetCurCoin(0);
    // No frame runs between the passes, so the icons of the first would still be listed and the
    // second would count 6 instead of 3.
    drops->dropItemList.clear();
    NormalCarItem& car = Take<NormalCarItem>("NormalNPCCar2");
    ASSERT_EQ(car.addCoin, PropConfigData::Instance().GetAddCoin(kTrafficNpcCarId));
    // Pins the table's value, because the sums and the icon count below are written for 3 coins.
    ASSERT_EQ(car.addCoin, 3);
    car.AddCoinByID();
    EXPECT_EQ(gameData->curCoin(), 3 * multi);
    // The icons follow the car's own coins and not the sum paid: with the multiplier 2 the player
    // gets 6 and sees three.
    EXPECT_EQ(drops->dropItemList.size(), 3u);
  }
}

TEST_F(Pickups, CoinIconsFlyToTheCoinBarAndGoBackToTheirPool) {
  Take<CoinProp>("CoinSmall").GetItem(PlayerProps());
  ASSERT_EQ(drops->dropItemList.size(), 1u);
  // Kept as a plain pointer, since the list drops its entry when the icon lands. The pooled object
  // itself lives on and can still be read afterwards.
  engine::GameObject* icon = drops->dropItemList.front().Get();
  EXPECT_EQ(icon->Parent(), GameUIManager::Instance->UICanvas.Get());
  StepSeconds(1.0f);
  // The two checks bracket the flight: still under way after 1 s, over by 1.5 s.
  EXPECT_EQ(drops->dropItemList.size(), 1u);
  StepSeconds(0.5f);
  EXPECT_TRUE(drops->dropItemList.empty());
  EXPECT_FALSE(engine::PoolManager::Pools("DropItemPool").IsSpawned(icon));
  EXPECT_EQ(icon->GetTransform().LocalPosition().x, DropItemManage::kCoinBarPosition.x);
}

TEST_F(Pickups, ATakenPropBoxIsEmptyForEverybodyForThreeSecondsOfRaceTime) {
  RandomProp& box = Take<RandomProp>("RandomProp");
  // Longer than the 3 s a box needs to fill, so the box is full here whatever state it was spawned
  // in.
  StepSeconds(3.2f);
  ASSERT_TRUE(box.IsFull());
  box.GetItem(OpponentProps());
  EXPECT_NE(OpponentProps().curHavePropId, 0);
  EXPECT_FALSE(box.IsFull());
  // Paused time does not count.
  gameData->SetIsPause(true);
  StepSeconds(5.0f);
  EXPECT_FALSE(box.IsFull());
  gameData->SetIsPause(false);
  // Race time since the taking is now 2.5 s, short of 3; the next 0.7 s bring it to 3.2. Had the 5
  // paused seconds counted, the box would have been full long before.
  StepSeconds(2.5f);
  EXPECT_FALSE(box.IsFull());
  StepSeconds(0.7f);
  EXPECT_TRUE(box.IsFull());
}

TEST_F(Pickups, APropBoxWithAFixedPropGivesItAndAFixedPropGivesItsId) {
  struct Case {
    const char* name;
    std::string otherInfo;
    int expected;
  };
  // The two kinds read different halves of the text: the box takes its fixed prop from the second
  // number, the common prop its id from the first.
  for (const Case& c : {Case{"RandomProp", "0&22", 22}, Case{"CommonProp", "15&0", 15}}) {
    // Empties the slot, so that the 22 given in the first pass is not still held when the second
    // item is taken.
    PlayerProps().curHavePropId = 0;
    auto& item = Take<PropsBase>(c.name, c.otherInfo);
    item.GetItem(PlayerProps());
    EXPECT_EQ(PlayerProps().curHavePropId, c.expected) << c.name;
  }
}

TEST_F(Pickups, ASpeedPadGivesEveryCarAOneSecondSpeedAddAndStays) {
  SpeedUpProp& pad = Take<SpeedUpProp>("SpeedUpProp");
  for (PropControl* car : {&PlayerProps(), &OpponentProps()}) {
    // Cleared first, so that the 1.0 read below can come only from this pad.
    car->speedAddTime = 0.0f;
    pad.GetItem(*car);
    EXPECT_FLOAT_EQ(car->speedAddTime, 1.0f);
  }
  EXPECT_TRUE(pad.GetGameObject()->ActiveSelf());
  // This flag goes with the magnet test below, where the pad stays where it is.
  EXPECT_FALSE(pad.isCanBeAbsorb);
}

TEST_F(Pickups, AColourEggStaysHiddenWhileTheExchangeActivityIsOff) {
  EXPECT_FALSE(Take<ColorEggProp>("ColorEgg").GetGameObject()->ActiveSelf());
}

TEST_F(Pickups, LabelsSlideInWithTheirTextAndGoBack) {
  drops->ShowGetColorEgg();
  // Labels share the list with the coin icons, so a test that counts icons must not raise a label
  // in between.
  ASSERT_EQ(drops->dropItemList.size(), 1u);
  engine::GameObject* label = drops->dropItemList.front().Get();
  EXPECT_EQ(label->RequireComponent<engine::UILabel>().Text(), "Egg treasure");
  StepSeconds(1.0f);
  // After one second the label rests at the middle of the canvas, x = 0; after another it has left
  // the list.
  EXPECT_EQ(label->GetTransform().LocalPosition().x, 0.0f);
  StepSeconds(1.0f);
  EXPECT_TRUE(drops->dropItemList.empty());
}

TEST_F(Pickups, TheMagnetPullsPickupsWithinItsBoxIntoTheCar) {
  engine::GameObject* collector = player->GetGameObject()->FindChild(MagnetCheck::kObjectName);
  ASSERT_NE(collector, nullptr);
  EXPECT_FALSE(collector->ActiveSelf());
  gameData->SetCurCoin(0);
  // Coin and pad are put equally far ahead of the car, so distance along the road cannot explain
  // why only the coin is pulled.
  const float at = player->moveLen + 8.0f;
  CoinProp& coin = Take<CoinProp>("CoinSmall");
  coin.GetTransform().SetPosition(road->GetPointByLen(at, 0.0f));
  SpeedUpProp& pad = Take<SpeedUpProp>("SpeedUpProp");
  pad.GetTransform().SetPosition(road->GetPointByLen(at, 6.0f));
  const engine::Vector3 padAt = pad.GetTransform().Position();
  // The same half second is run first with the collector switched off. The coin stays uncollected,
  // which leaves the magnet as the cause of the 1 found later.
  StepSeconds(0.5f);
  EXPECT_EQ(gameData->curCoin(), 0);
  collector->SetActive(true);
  StepSeconds(0.5f);
  EXPECT_EQ(gameData->curCoin(), 1);
  EXPECT_FALSE(coin.GetGameObject()->ActiveSelf());
  // A speed pad is no pickup a magnet may pull.
  EXPECT_EQ(pad.GetTransform().Position(), padAt);
}

TEST_F(Pickups, TheMagnetsBoxIsSizedByItsType) {
  MagnetCheck& magnet =
      player->GetGameObject()->FindChild(MagnetCheck::kObjectName)->RequireComponent<MagnetCheck>();
  // Big comes first, so that Normal has to shrink the box again instead of finding a size that was
  // already there.
  for (auto [type, size] :
       {std::pair{MagnetCheck::MagnetType::Big, engine::Vector3{30.0f, 5.0f, 30.0f}},
        std::pair{MagnetCheck::MagnetType::Normal, engine::Vector3{20.0f, 5.0f, 20.0f}}}) {
    magnet.SetMagnetType(type);
    EXPECT_EQ(magnet.mCollider->Size(), size);
  }
}

TEST(GroupCarBuilder, FillsTheGroupWithAtMostThreeCarsARowOfTheListedNames) {
  test_support::GameSandbox sandbox;
  sandbox.UseCopyOfShippedAssets();
  RegisterPickupTemplates();
  auto* prefabs = engine::GameObject::Create("ItemPool")->AddComponent<ItemPrefabsCollection>();
  // The builder may use only names listed here. The last case asks for NormalCar3, which is
  // missing, and so gets no car at all.
  prefabs->itemPrefabs = {"NormalCar1", "NormalNPCCar2"};
  auto* builder = engine::GameObject::Create("Group")->AddComponent<GroupCar>();
  struct Case {
    int carCount;
    std::vector<std::string> names;
    size_t most;
  };
  engine::Random::Seed(5);
  // The limit is the smaller of the cars wanted and the room in the group: 2 wanted give at most
  // 2, while 20 wanted are held to 9, three rows of three.
  for (const Case& c : {Case{2, {"NormalCar1"}, 2}, Case{20, {"NormalCar1", "NormalNPCCar2"}, 9},
                        Case{20, {"NormalCar3"}, 0}}) {
    builder->carCount = c.carCount;
    builder->carPrefabName = c.names;
    // A one-shot switch: the next frame builds the group and clears it. The builder serves all the
    // cases, so each build has to replace the list; the third expects 0 after a case of up to 9.
    builder->isExecute = true;
    engine::World::Instance().StepFrame();
    EXPECT_FALSE(builder->isExecute);
    EXPECT_LE(builder->itemList.size(), c.most);
    if (c.most > 0) {
      EXPECT_GT(builder->itemList.size(), 0u);
    }
    std::map<float, int> perRow;
    for (const auto& car : builder->itemList) {
      const engine::Vector3 at = car->GetTransform().LocalPosition();
      // Counting by the exact float works because the cars of a row share one z. With even
      // slightly different values each car would count as a row of its own, and the limit below
      // would prove nothing.
      ++perRow[at.z];
      // The cars stand on whole multiples of lenX, from -2 to 2, which makes five possible places
      // for at most three cars.
      EXPECT_EQ(std::fmod(at.x, builder->lenX), 0.0f);
      EXPECT_LE(std::fabs(at.x), 2 * builder->lenX);
    }
    for (const auto& [row, count] : perRow) EXPECT_LE(count, GroupCar::kMostCarsInARow) << row;
  }
}

TEST(ItemOtherInfoText, ReadsTwoIntegersJoinedByAnAmpersand) {
  struct Case {
    std::string text;
    std::optional<std::pair<int, int>> expected;
  };
  // Both numbers have to be there and be numbers, or nothing is returned. A 0 is a proper value
  // and not a missing one, as "0&8" shows.
  for (const Case& c : {Case{"15&0", std::pair{15, 0}}, Case{"0&8", std::pair{0, 8}}, Case{"", std::nullopt},
                        Case{"15", std::nullopt}, Case{"15&", std::nullopt}, Case{"a&1", std::nullopt}}) {
    EXPECT_EQ(ItemOtherInfo::Parse(c.text), c.expected) << c.text;
  }
}

class RandomDraw : public ::testing::Test {
 protected:
  // How often each prop kind comes out of `draws` draws with a fixed seed.
  static std::map<int, double> Shares(bool isPlayer, int draws) {
    engine::Random::Seed(42);
    std::map<int, double> shares;
    // The shares add up to 1, and a kind that was never drawn has no entry at all. The tests below
    // rely on this when they look up an id or count the entries.
    for (int i = 0; i < draws; ++i) shares[DropItemManage::GetRandomPropId(isPlayer)] += 1.0 / draws;
    return shares;
  }

  test_support::GameSandbox sandbox;
};

TEST_F(RandomDraw, FollowsThePlayersAndTheOpponentsRates) {
  sandbox.UseCopyOfShippedAssets();
  const PropConfigData& props = PropConfigData::Instance();
  for (bool isPlayer : {true, false}) {
    // With 20000 draws the spread of a share is at most about 0.0035 (at a rate of 0.5), so the
    // tolerance of 0.01 leaves room for chance. The fixed seed makes the result repeatable.
    const std::map<int, double> shares = Shares(isPlayer, 20000);
    for (int id = 11; id <= 25; ++id) {
      // The kinds 11 to 13 are expected at 0 whatever rate the table gives them.
      const double rate = id < 14 ? 0.0 : (isPlayer ? props.GetPropRate(id) : props.GetNPCPropRate(id));
      const auto found = shares.find(id);
      EXPECT_NEAR(found == shares.end() ? 0.0 : found->second, rate, 0.01)
          << id << (isPlayer ? " player" : " npc");
    }
  }
}

TEST_F(RandomDraw, DrawsPastTheRatesSumGiveTheRobotForm) {
  sandbox.UseEmptyAssets();
  std::vector<std::string> rows;
  for (int id = 11; id <= 25; ++id) {
    // Half the draws fall on the missile; the kinds 11 to 13 are never drawn.
    const char* rate = id == 15 ? "0.5" : (id < 14 ? "0.9" : "0");
    // The same rate fills the player's and the opponents' column, for example
    // "15,1,0,0,icon,0.5,0.5".
    rows.push_back(std::to_string(id) + ",1,0,0,icon," + rate + "," + rate);
  }
  sandbox.WriteTable("PropConfigData", "Id,AddCoin,SkillTime,VertigoTime,IconName,PropRate,NPCPropRate",
                     rows);
  const std::map<int, double> shares = Shares(true, 4000);
  // The rates that count add up to 0.5, so the upper half of the draws passes every kind and ends
  // at the robot form. If the 0.9 of the kinds 11 to 13 counted, they would show up here as
  // further entries.
  EXPECT_EQ(shares.size(), 2u);
  EXPECT_NEAR(shares.at(static_cast<int>(PropType::Missile)), 0.5, 0.03);
  EXPECT_NEAR(shares.at(static_cast<int>(PropType::ShapeShift)), 0.5, 0.03);
}

}  // namespace
}  // namespace game::testing
