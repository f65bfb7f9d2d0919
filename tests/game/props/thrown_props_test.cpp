// The thrown and homing props: the missile's target choice, flight, contacts
// and blast; the green and red shells; the fly-bomb waves and blasts; the fire
// ball ring and the gloves riding on their user. Race cars are struck through
// their prop slot's hit handlers, traffic cars are knocked away, and the
// player's strikes on traffic pay its coins (the gloves' excepted).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/pool.h"
#include "engine/physics/collider.h"
#include "game/data/prop_config_data.h"
#include "game/props/fire_ball_behaviour.h"
#include "game/props/fly_bmob_behaviour.h"
#include "game/props/gloves_behaviour.h"
#include "game/props/missile_behaviour.h"
#include "game/props/normal_car_item.h"
#include "game/props/scene_particle_controller.h"
#include "game/props/thrown_prop_templates.h"
#include "game/props/turtle_shell_behaviour.h"
#include "game/race/normal_car_control.h"
#include "game/raceflow/prop_tips.h"
#include "tests/game/race/race_field_fixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// The cars of the field: the player first, then the four opponents.
enum CarIndex : int { kPlayer = 0, kOpp1, kOpp2, kOpp3, kOpp4 };

// The field is built with the race still paused, so a test that needs race time calls Race itself.
// Some tests use a prop through the slot and let frames run. Others take one from the pool with
// Spawn and call Launch, OnTriggerEnter, Explode or FixedUpdate by hand, which isolates a single
// step of its life.
class ThrownPropsTest : public RaceFieldTest {
 protected:
  void SetUp() override {
    RaceFieldTest::SetUp();
    // The tips show the props' icons from the shipped prop table.
    const auto props =
        engine::ReadFileBytes(std::filesystem::path(MECHAKART_SOURCE_ASSETS) / "Data" / "PropConfigData.csv");
    // Stops the set-up when the table cannot be read, since the next line dereferences the
    // optional. After a fatal failure here gtest skips the test body.
    ASSERT_TRUE(props.has_value());
    engine::WriteFileAtomic(engine::AssetsRoot() / "Data" / "PropConfigData.csv", *props);
    RegisterThrownPropTemplates();
    effects = Make<SceneParticleController>("SceneParticle");
    tips = MakePropTips();
    MakeField({});
  }

  static PropControl& Props(CarMove& car) { return *car.GetComponent<PropControl>(); }
  static engine::Collider& ColliderOf(CarMove& car) {
    return *car.GetGameObject()->GetComponent<engine::BoxCollider>();
  }

  // Puts a car on the road at (len, offset), as its own motion places it.
  static void Place(CarMove& car, float len, float offset) {
    car.moveLen = len;
    car.xOffset = offset;
    // MoveToNextPoint turns moveLen and xOffset into a place on the road. With the speed at zero
    // the car does not advance during the call, and the old speed is put back afterwards.
    const float speed = car.speed;
    car.speed = 0.0f;
    car.MoveToNextPoint();
    car.speed = speed;
  }
  // Every car of the field where the table puts it, 4 apart side by side.
  void PlaceField(const std::vector<float>& lens) {
    // Index 0 is the player at offset -8; the opponents follow at -4, 0, 4 and 8. The list must
    // not be longer than the field has cars.
    for (size_t i = 0; i < lens.size(); ++i) Place(Car(i), lens[i], -8.0f + 4.0f * static_cast<float>(i));
  }
  // The cars stay where they are while the race runs.
  void HoldCars() {
    // A stopped car keeps the distance a test chose for it. Fly bombs pass over race cars that are
    // not running, so do not hold a car that a bomb should strike.
    for (const auto& car : manager->carMoveList) car->isRunning = false;
  }

  // A traffic car carrying coins, on the road at (len, offset).
  CarMove* MakeTrafficCar(float len, float offset, int coins = 5) {
    engine::GameObject* object = CreateRaceCarObject("Traffic", CarMove::CarType::NormalCar, len);
    object->AddComponent<NormalCarControl>();
    // The coins go to the player when its own strike knocks this car away, the gloves excepted.
    // Tests pick different amounts so that a payment can be traced to its car.
    object->AddComponent<NormalCarItem>()->addCoin = coins;
    auto* car = object->GetComponent<CarMove>();
    car->xOffset = offset;
    // Sets the car running. The tests read isRunning turning false as the sign that the car was
    // knocked away.
    car->StartRun();
    return car;
  }

  // Collects the props of one type that are out on the field. A recycled prop is inactive and no
  // longer found, so an empty result means that it is gone.
  template <typename T>
  static std::vector<T*> Flying() {
    return engine::GameObject::FindObjectsOfType<T>();
  }
  // Takes a prop from the pool and ties it to its user. Init has to come before Launch or a
  // contact, because the user decides whom the prop spares and who gets the credit.
  template <typename T>
  static T* Spawn(const char* name, CarMove& user) {
    auto* prop = engine::PoolManager::Pools("ItemPool").Spawn(name)->GetComponent<T>();
    prop->Init(&Props(user));
    return prop;
  }

  // Counts since the sounds were last cleared, so a test that loops over cases needs Restart
  // between them.
  int Played(SoundName sound) const {
    const auto& sounds = AudioManger::Instance()->playedSounds;
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }
  int Effects(const std::string& name) const {
    return static_cast<int>(std::count_if(effects->requests.begin(), effects->requests.end(),
                                          [&](const auto& request) { return request.name == name; }));
  }
  // The tip on screen is the hit (or hit-by) tip with the icon of kind.
  bool TipShown(PropType kind, bool beHit) const {
    // The side is checked before the icon, because the hit tip and the hit-by tip have a sprite
    // each and the right icon on the wrong one must not pass.
    if (!tips->isShowing || tips->curTransform != (beHit ? tips->typeBeHit : tips->typeHit)) return false;
    const std::string icon = PropConfigData::Instance().GetIconName(static_cast<int>(kind));
    return (beHit ? tips->beHitSprite : tips->hitSprite)->SpriteName() == icon;
  }
  static void Frames(int count) { engine::World::Instance().StepFrames(count); }
  static int FramesFor(float seconds) {
    // Rounds up and adds two frames, so that something due after exactly this time has happened. A
    // check that something has not happened yet needs a margin wider than those frames.
    return static_cast<int>(std::ceil(seconds * engine::World::kDefaultTargetFrameRate)) + 2;
  }

  SceneParticleController* effects = nullptr;
  PropTips* tips = nullptr;
};

// ---- templates

TEST_F(ThrownPropsTest, EveryThrownPropSpawnsFromTheItemPoolWithItsParts) {
  struct Case {
    const char* name;
    bool trigger;
  };
  // The fly bomb is the one without a trigger: it does not strike by touch, its blast takes cars
  // by their distance when it lands.
  const Case cases[] = {{"MissileBehaviour", true},        {"GreenTurtleShellBehaviour", true},
                        {"RedTurtleShellBehaviour", true}, {"FlyBombBehaviour", false},
                        {"FireBallBehaviour", true},       {"GlovesBehaviour", true}};
  engine::SpawnPool& pool = engine::PoolManager::Pools("ItemPool");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = pool.Spawn(c.name);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<BehaviourBase>(), nullptr);
    auto* collider = object->GetComponent<engine::Collider>();
    // A missing collider also counts as no trigger, so the test does not say which of the two a
    // fly bomb has.
    EXPECT_EQ(collider != nullptr && collider->IsTrigger(), c.trigger);
  }
  // Both shell templates carry the same class. The object's name tells them apart here, and Kind
  // has to agree with it.
  const auto shells = Flying<TurtleShellBehaviour>();
  ASSERT_EQ(shells.size(), 2u);
  for (const TurtleShellBehaviour* shell : shells) {
    EXPECT_NE(shell->shellTrans.Get(), nullptr);
    EXPECT_EQ(shell->Kind(), shell->GetGameObject()->Name() == "RedTurtleShellBehaviour"
                                 ? PropType::RedTurtleShell
                                 : PropType::GreenTurtleShell);
  }
  // With nothing found, at(0) throws and gtest reports a failure, where an index would read past
  // an empty vector.
  EXPECT_EQ(Flying<FireBallBehaviour>().at(0)->fireTransList.size(), 3u);
  const GlovesBehaviour& gloves = *Flying<GlovesBehaviour>().at(0);
  EXPECT_NE(gloves.leftGloveAnim.Get(), nullptr);
  EXPECT_NE(gloves.rightGloveAnim.Get(), nullptr);
}

// What the autopilot looks through each step: the props out on the road, by
// type, as they come out and go.
TEST_F(ThrownPropsTest, ThePropsOutOnTheRoadByTypeFollowEverySpawnAndRecycle) {
  CarMove& user = *manager->carMoveList[1];
  // Reads both lists together, so that a spawn or recycle of one type is also seen to leave the
  // other alone.
  const auto counts = [] {
    return std::pair{BehaviourBase::Active<MissileBehaviour>().size(),
                     BehaviourBase::Active<TurtleShellBehaviour>().size()};
  };
  EXPECT_EQ(counts(), std::pair(size_t{0}, size_t{0}));
  auto* missile = Spawn<MissileBehaviour>("MissileBehaviour", user);
  EXPECT_EQ(counts(), std::pair(size_t{1}, size_t{0}));
  auto* green = Spawn<TurtleShellBehaviour>("GreenTurtleShellBehaviour", user);
  auto* red = Spawn<TurtleShellBehaviour>("RedTurtleShellBehaviour", user);
  EXPECT_EQ(counts(), std::pair(size_t{1}, size_t{2}));
  EXPECT_EQ(BehaviourBase::Active<TurtleShellBehaviour>(),
            (std::vector<const TurtleShellBehaviour*>{green, red}));
  green->Recycle();
  EXPECT_EQ(BehaviourBase::Active<TurtleShellBehaviour>(), (std::vector<const TurtleShellBehaviour*>{red}));
  missile->Recycle();
  EXPECT_EQ(counts(), std::pair(size_t{0}, size_t{1}));
  // The new green shell joins at the end, giving red and then again, even if the pool hands out
  // the same object as before. The order is that of spawning, not of the pool.
  auto* again = Spawn<TurtleShellBehaviour>("GreenTurtleShellBehaviour", user);
  EXPECT_EQ(BehaviourBase::Active<TurtleShellBehaviour>(),
            (std::vector<const TurtleShellBehaviour*>{red, again}));
}

// ---- missile

TEST_F(ThrownPropsTest, AMissileHomesOnTheNearestCarAheadOfItsUserOrFliesWithoutTarget) {
  struct Case {
    const char* name;
    int user;
    std::vector<float> lens;  // player, then the opponents
    int target;               // -1: none
  };
  // Lengths start with the player. In the first row the user is at 100 with cars ahead at 150, 120
  // and 400, so the one at 120, kOpp3, is the target; the car at 50 is behind. In the third row
  // the user is at 150, and the player at 200 is nearer than kOpp3 at 300.
  const Case cases[] = {
      {"the nearest of those ahead", kPlayer, {100, 50, 150, 120, 400}, kOpp3},
      {"the leader has none", kPlayer, {500, 100, 200, 300, 400}, -1},
      {"an opponent aims at the player", kOpp2, {200, 120, 150, 300, 50}, kPlayer},
      {"a car level with the user is not ahead", kOpp1, {100, 100, 90, 80, 70}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the missile and the sound of the case before, as the checks below expect exactly one
    // missile and at most one shot.
    Restart();
    PlaceField(c.lens);
    CarMove& user = Car(c.user);
    user.speed = 12.0f;
    Props(user).UsePropByType(PropType::Missile);
    const auto missiles = Flying<MissileBehaviour>();
    ASSERT_EQ(missiles.size(), 1u);
    const MissileBehaviour& missile = *missiles[0];
    EXPECT_EQ(missile.targetCarMove.Get(), c.target < 0 ? nullptr : &Car(c.target));
    EXPECT_EQ(missile.selfPropControl.Get(), &Props(user));
    EXPECT_FLOAT_EQ(missile.startLen, user.moveLen + 5.0f);
    EXPECT_FLOAT_EQ(missile.xOffset, user.xOffset);
    EXPECT_FLOAT_EQ(missile.mOffset, user.xOffset);
    EXPECT_FLOAT_EQ(missile.speed, 12.0f);
    EXPECT_TRUE(missile.isFlying);
    EXPECT_EQ(Played(SoundName::Shooting), c.user == kPlayer ? 1 : 0);
  }
}

TEST_F(ThrownPropsTest, MissilesOfOneVolleyLeaveHalfASecondApartAndThePauseHoldsTheNext) {
  // Two cars are ahead, by 250 and 280, and two are behind. The three missiles get kOpp1, kOpp2
  // and no target, so a car already aimed at is not chosen twice. The distances are long because
  // the targets are read at the end, when all three missiles must still be flying.
  PlaceField({100, 350, 380, 50, 60});
  HoldCars();
  CarMove& player = Player();
  // Fired while the race is paused: the first leaves, the wait for the second
  // does not begin.
  ASSERT_TRUE(gameData->IsPause());
  Props(player).StartSequence("IEStartMissile", Props(player).IEStartMissile(3));
  EXPECT_EQ(Played(SoundName::Shooting), 1);
  Frames(FramesFor(1.0f));
  EXPECT_EQ(Played(SoundName::Shooting), 1);
  Race();
  // A step of 0.6 s is longer than one wait and shorter than two. The shots fall due 0.5 and 1.0 s
  // after the pause ends, so the count is 2 after 0.6 s, 3 after 1.2 s, and still 3 after 1.8 s
  // because the volley is spent.
  Frames(FramesFor(0.6f));
  EXPECT_EQ(Played(SoundName::Shooting), 2);
  Frames(FramesFor(0.6f));
  EXPECT_EQ(Played(SoundName::Shooting), 3);
  Frames(FramesFor(0.6f));
  EXPECT_EQ(Played(SoundName::Shooting), 3);

  std::vector<CarMove*> targets;
  for (MissileBehaviour* missile : Flying<MissileBehaviour>())
    targets.push_back(missile->targetCarMove.Get());
  std::sort(targets.begin(), targets.end());
  std::vector<CarMove*> expected = {nullptr, &Car(kOpp1), &Car(kOpp2)};
  // Both lists are sorted by address, since the order in which the missiles are found does not
  // matter.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(targets, expected);
}

TEST_F(ThrownPropsTest, AMissileExplodesOnlyOnItsTargetOrWithoutTargetOnlyOnTraffic) {
  enum Struck { kTarget, kOtherRaceCar, kUser, kTraffic };
  struct Case {
    bool hasTarget;
    Struck struck;
    bool explodes;
  };
  // The row to note is a missile with a target touching traffic: it flies through, although the
  // same contact sets off a missile without one.
  const Case cases[] = {
      {true, kTarget, true},   {true, kOtherRaceCar, false},  {true, kTraffic, false},
      {false, kTraffic, true}, {false, kOtherRaceCar, false}, {false, kUser, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "target " << c.hasTarget << " struck " << c.struck);
    Restart();
    PlaceField({100, 300, 400, 500, 600});
    CarMove* traffic = MakeTrafficCar(700.0f, 0.0f);
    auto* missile = Spawn<MissileBehaviour>("MissileBehaviour", Player());
    // The target is passed in and the contact is made by hand, so neither the choice of target nor
    // the flight can affect the result.
    missile->Launch(105.0f, Player().xOffset, c.hasTarget ? &Car(kOpp1) : nullptr, Player().xOffset);
    CarMove& struck = c.struck == kTarget         ? Car(kOpp1)
                      : c.struck == kOtherRaceCar ? Car(kOpp2)
                      : c.struck == kUser         ? Player()
                                                  : *traffic;
    missile->OnTriggerEnter(ColliderOf(struck));
    EXPECT_EQ(missile->isFlying, !c.explodes);
    EXPECT_EQ(missile->GetGameObject()->ActiveSelf(), !c.explodes);
    EXPECT_EQ(Effects("FX_daodan02_hg"), c.explodes ? 1 : 0);
  }
}

TEST_F(ThrownPropsTest, AMissileBlastStrikesEveryCarWithinFiveButItsUser) {
  struct Case {
    int user;
    bool coinsPaid;
  };
  // Both users cause the same damage; coins, tip and sound must come for the player's missile and
  // stay away for the opponent's.
  for (const Case c : {Case{kPlayer, true}, Case{kOpp4, false}}) {
    SCOPED_TRACE(c.user);
    Restart();
    // At the blast point (300, 0): the user 2 away, two cars 3 and 4 away,
    // one whose box ends 7 away.
    Place(Car(c.user), 298.0f, 0.0f);
    // When an opponent fires, the player takes the place 3 away, so the player is tested as a
    // victim too.
    const int near1 = c.user == kPlayer ? kOpp1 : kPlayer;
    Place(Car(near1), 303.0f, 0.0f);
    Place(Car(kOpp2), 300.0f, 4.0f);
    Place(Car(kOpp3), 309.0f, 0.0f);
    CarMove* traffic = MakeTrafficCar(300.0f, -4.0f, 7);
    auto* missile = Spawn<MissileBehaviour>("MissileBehaviour", Car(c.user));
    missile->Launch(300.0f, 0.0f, nullptr, 0.0f);
    Frames(1);
    // Called directly, so no struck car is involved and distance from the blast point alone
    // decides who suffers.
    missile->Explode();

    EXPECT_FALSE(Car(c.user).isCarExplode);
    EXPECT_TRUE(Car(near1).isCarExplode);
    EXPECT_TRUE(Car(kOpp2).isCarExplode);
    EXPECT_FALSE(Car(kOpp3).isCarExplode);
    EXPECT_FALSE(traffic->isRunning);
    EXPECT_EQ(gameData->curCoin(), c.coinsPaid ? 7 : 0);
    EXPECT_EQ(TipShown(PropType::Missile, false), c.user == kPlayer);
    EXPECT_EQ(Played(SoundName::MissileExplode), c.user == kPlayer ? 1 : 0);
    EXPECT_FALSE(missile->GetGameObject()->ActiveSelf());
  }
}

TEST_F(ThrownPropsTest, AMissileFliesToItsTargetAndExplodesOnContact) {
  // The target is 60 ahead and the missile starts 5 ahead, which leaves it about 55 to cover. The
  // next car is 500 ahead and cannot be mistaken for the one struck.
  PlaceField({100, 160, 600, 700, 800});
  HoldCars();
  Props(Player()).UsePropByType(PropType::Missile);
  Race();
  // Ends at the blast, or after about 2 s without one, so that a miss fails the next check and
  // does not hang the test.
  for (int frame = 0; frame < FramesFor(2.0f) && Effects("FX_daodan02_hg") == 0; ++frame) Frames(1);
  EXPECT_EQ(Effects("FX_daodan02_hg"), 1);
  EXPECT_TRUE(Car(kOpp1).isCarExplode);
  EXPECT_TRUE(Flying<MissileBehaviour>().empty());
}

TEST_F(ThrownPropsTest, AMissileWithoutTargetKeepsItsLaneAndIsGoneAfterThreeHundred) {
  PlaceField({500, 100, 200, 300, 400});
  HoldCars();
  auto* missile = Spawn<MissileBehaviour>("MissileBehaviour", Player());
  // Starts at offset 10 with 4 as its lane, so reaching 4 shows that the missile steers into the
  // lane and does not merely stay where it began.
  missile->Launch(505.0f, 10.0f, nullptr, 4.0f);
  Race();
  // Steps the flight by hand, without waiting for frames. The limit of 1000 steps ends the loop if
  // the missile never does.
  for (int step = 0; step < 1000 && missile->isFlying; ++step) missile->FixedUpdate();
  EXPECT_NEAR(missile->xOffset, 4.0f, 0.01f);
  // The range counts from startLen, not from the start of the road: launched at 505, the missile
  // goes once it is past 805.
  EXPECT_GT(missile->moveLen - missile->startLen, 300.0f);
  EXPECT_FALSE(missile->GetGameObject()->ActiveSelf());
}

TEST_F(ThrownPropsTest, AMissileWhoseTargetLeavesTheRaceFliesOnInItsLaneAndIsGone) {
  // The target at 112 is 7 ahead of the launch at 105, and at offset -4 against the missile's lane
  // of -8. The missile therefore has a reason to leave its lane before the target goes, and ending
  // at -8 shows that it kept or regained it.
  PlaceField({100, 112, 600, 700, 800});
  HoldCars();
  auto* missile = Spawn<MissileBehaviour>("MissileBehaviour", Player());
  missile->Launch(105.0f, -8.0f, &Car(kOpp1), -8.0f);
  Race();
  missile->FixedUpdate();
  // Makes sure the missile is within homing distance and has not yet passed the target. Otherwise
  // the test would say nothing about losing a target close by.
  ASSERT_GT(missile->targetDistance, 0.0f);
  ASSERT_LT(missile->targetDistance, MissileBehaviour::kHomingDistance);
  // Eliminated while the missile closes in: the car is hidden, not destroyed.
  Car(kOpp1).GetGameObject()->SetActive(false);
  for (int step = 0; step < 1000 && missile->isFlying; ++step) missile->FixedUpdate();
  // The hidden car still exists, so the missile itself has to let go of it.
  EXPECT_EQ(missile->targetCarMove.Get(), nullptr);
  EXPECT_NEAR(missile->xOffset, -8.0f, 0.01f);
  EXPECT_GT(missile->moveLen - missile->startLen, 300.0f);
  EXPECT_FALSE(missile->GetGameObject()->ActiveSelf());
}

// ---- shells

TEST_F(ThrownPropsTest, ShellsStartAheadOfTheUserAndTheRedOnesStraddleItsLaneOnTheRoad) {
  struct Case {
    PropType kind;
    float userOffset;
    std::vector<float> offsets;
  };
  // Red shells fly 6 apart, and the row of three slides inwards when it would leave the road. From
  // -12 the outermost is at -18, which still fits. From -15 it would be at -21, so the row starts
  // at the user's own -15 and goes on to -9 and -3. Positive offsets mirror this.
  const Case cases[] = {
      {PropType::GreenTurtleShell, 7.0f, {7.0f}},
      {PropType::RedTurtleShell, -15.0f, {-15.0f, -9.0f, -3.0f}},
      {PropType::RedTurtleShell, -12.0f, {-18.0f, -12.0f, -6.0f}},
      {PropType::RedTurtleShell, 0.0f, {-6.0f, 0.0f, 6.0f}},
      {PropType::RedTurtleShell, 12.0f, {6.0f, 12.0f, 18.0f}},
      {PropType::RedTurtleShell, 15.0f, {3.0f, 9.0f, 15.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.kind) << " from " << c.userOffset);
    Restart();
    CarMove& player = Player();
    Place(player, 200.0f, c.userOffset);
    player.speed = 20.0f;
    Props(player).UsePropByType(c.kind);
    std::vector<float> offsets;
    for (TurtleShellBehaviour* shell : Flying<TurtleShellBehaviour>()) {
      offsets.push_back(shell->xOffset);
      EXPECT_EQ(shell->Kind(), c.kind);
      EXPECT_FLOAT_EQ(shell->startLen, 205.0f);
      // The cap comes from the user's top speed, while the starting speed is the one it has at the
      // throw, 20 here.
      EXPECT_FLOAT_EQ(shell->maxSpeed, player.maxSpeed * 2.6f);
      EXPECT_FLOAT_EQ(shell->speed, 20.0f);
      EXPECT_TRUE(shell->isFlying);
    }
    std::sort(offsets.begin(), offsets.end());
    EXPECT_EQ(offsets, c.offsets);
    // One sound for the whole throw, also when three shells leave.
    EXPECT_EQ(Played(SoundName::ShellShoot), 1);
  }
}

TEST_F(ThrownPropsTest, AShellStrikesTheFirstCarItTouchesButItsUser) {
  enum Struck { kUser, kRaceCar, kShieldedCar, kTraffic };
  struct Case {
    const char* name;
    int user;
    Struck struck;
  };
  const Case cases[] = {
      {"the player's shell passes the player", kPlayer, kUser},
      {"the player's shell on an opponent", kPlayer, kRaceCar},
      {"an opponent's shell on the player", kOpp1, kRaceCar},
      {"a shield takes the shell", kPlayer, kShieldedCar},
      {"the player's shell on traffic", kPlayer, kTraffic},
      {"an opponent's shell on traffic", kOpp1, kTraffic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    PlaceField({100, 300, 400, 500, 600});
    CarMove& user = Car(c.user);
    // The struck race car must differ from the user: kOpp2 when the player throws, the player when
    // kOpp1 does.
    CarMove& raceCar = c.user == kPlayer ? Car(kOpp2) : Player();
    CarMove* traffic = MakeTrafficCar(700.0f, 0.0f, 3);
    // Ten seconds, and no frame runs before the checks, so a shield that is down afterwards was
    // broken by the shell.
    if (c.struck == kShieldedCar) Props(raceCar).StartShield(10.0f);
    CarMove& struck = c.struck == kUser ? user : c.struck == kTraffic ? *traffic : raceCar;
    auto* shell = Spawn<TurtleShellBehaviour>("RedTurtleShellBehaviour", user);
    shell->Launch(user.moveLen + 5.0f, user.xOffset, 100.0f);
    shell->OnTriggerEnter(ColliderOf(struck));

    // A shield does not let the shell pass: the shell still explodes and leaves the field, but the
    // car behind the shield is spared.
    const bool strikes = c.struck != kUser;
    EXPECT_EQ(shell->isFlying, !strikes);
    EXPECT_EQ(shell->GetGameObject()->ActiveSelf(), !strikes);
    EXPECT_EQ(Effects("explosion"), strikes ? 1 : 0);
    EXPECT_EQ(raceCar.isCarExplode, c.struck == kRaceCar);
    EXPECT_FALSE(Props(raceCar).isShield);
    EXPECT_EQ(traffic->isRunning, c.struck != kTraffic);
    EXPECT_EQ(gameData->curCoin(), c.struck == kTraffic && c.user == kPlayer ? 3 : 0);
    // The tip appears even when the shield took the blow. An opponent's shell shows the player the
    // hit-by side, the player's own shell the hit side, and traffic brings up neither.
    const bool onRaceCar = c.struck == kRaceCar || c.struck == kShieldedCar;
    EXPECT_EQ(TipShown(PropType::RedTurtleShell, true), onRaceCar && c.user != kPlayer);
    EXPECT_EQ(TipShown(PropType::RedTurtleShell, false), onRaceCar && c.user == kPlayer);
  }
}

TEST_F(ThrownPropsTest, AShellRunsDownItsLaneUpToItsCapAndIsGoneAfterFourHundred) {
  PlaceField({100, 300, 400, 500, 600});
  auto* shell = Spawn<TurtleShellBehaviour>("GreenTurtleShellBehaviour", Player());
  Player().speed = 10.0f;
  // The shell takes over the player's speed of 10 and has to work its way up to the cap of 60.
  shell->Launch(105.0f, -3.0f, 60.0f);
  // Shells fly on while the race is paused.
  ASSERT_TRUE(gameData->IsPause());
  float topSpeed = 0.0f;
  for (int step = 0; step < 1000 && shell->isFlying; ++step) {
    shell->FixedUpdate();
    topSpeed = std::max(topSpeed, shell->speed);
    EXPECT_EQ(shell->xOffset, -3.0f);
  }
  // Compared exactly, because the speed is cut off at the cap and must neither stop short of it
  // nor pass it for a single step.
  EXPECT_EQ(topSpeed, 60.0f);
  EXPECT_GT(shell->moveLen - shell->startLen, 400.0f);
  EXPECT_FALSE(shell->GetGameObject()->ActiveSelf());
}

// ---- fly bombs

TEST_F(ThrownPropsTest, AFlyBombWaveDropsTwoBombs130And160AheadOfItsUser) {
  for (const int user : {kPlayer, kOpp3}) {
    SCOPED_TRACE(user);
    Restart();
    PlaceField({200, 300, 400, 500, 600});
    CarMove& car = Car(user);
    Props(car).UsePropByType(PropType::FlyBmob);
    const auto bombs = Flying<FlyBmobBehaviour>();
    ASSERT_EQ(bombs.size(), 2u);
    const engine::Transform& self = car.GetTransform();
    // Taken from the car's own transform, 6 behind and 6 above it, and so independent of the road
    // lengths used for the landing points.
    const Vector3 start = self.Position() - self.Forward() * 6.0f + self.Up() * 6.0f;
    std::vector<float> ahead;
    for (const FlyBmobBehaviour* bomb : bombs) {
      EXPECT_TRUE(engine::Approximately(bomb->startPos, start, 1e-3f));
      // Which of the two road points it falls on, within 10 of the centre line.
      for (const float lead : {130.0f, 160.0f}) {
        // The bombs come in no promised order, so each is matched to the landing point it is near.
        // The points lie about 30 apart and the reach is 10, so a bomb fits one at most. The extra
        // 0.001 allows for rounding.
        if (engine::Distance(bomb->endPos, road->GetPointByLen(car.moveLen + lead, 0.0f)) <= 10.001f) {
          ahead.push_back(lead);
        }
      }
    }
    std::sort(ahead.begin(), ahead.end());
    EXPECT_EQ(ahead, (std::vector<float>{130.0f, 160.0f}));
    // Two bombs, two shots, and for either user: the missile's shot, by contrast, is heard only
    // when the player fires.
    EXPECT_EQ(Played(SoundName::Shooting), 2);
  }
}

TEST_F(ThrownPropsTest, AFlyBombAttackIsTenWavesHalfASecondApartThatThePauseHolds) {
  PlaceField({200, 300, 400, 500, 600});
  HoldCars();
  // Started while the race is paused: the first wave falls, the wait for the
  // second does not begin.
  ASSERT_TRUE(gameData->IsPause());
  Props(Player()).StartFlyBomb(3);
  Frames(FramesFor(2.0f));
  EXPECT_EQ(Played(SoundName::Shooting), 2);
  Race();
  // Ten waves of two bombs make 20 shots. The nine waits between them take 4.5 s, so the last wave
  // is out within these 5 s, and the 2 s that follow must add nothing.
  Frames(FramesFor(5.0f));
  EXPECT_EQ(Played(SoundName::Shooting), 20);
  Frames(FramesFor(2.0f));
  EXPECT_EQ(Played(SoundName::Shooting), 20);
}

TEST_F(ThrownPropsTest, AFlyBombLandsAfterOneSecondAndStrikesTheRunningCarsWithinTwenty) {
  for (const int user : {kPlayer, kOpp4}) {
    SCOPED_TRACE(user);
    Restart();
    // The bomb lands at (300, 0).
    Place(Car(user), 290.0f, 0.0f);
    const int near = user == kPlayer ? kOpp1 : kPlayer;
    Place(Car(near), 315.0f, 0.0f);
    Place(Car(kOpp2), 300.0f, 12.0f);
    // At 12 from the landing point this car is within reach and is spared for not running, while
    // kOpp3 does run but is 25 away. The two rules are thus tested apart.
    Car(kOpp2).isRunning = false;
    Place(Car(kOpp3), 325.0f, 0.0f);
    CarMove* traffic = MakeTrafficCar(305.0f, -6.0f, 4);
    // Carries 9 coins and is knocked away before the bomb lands. A total of 13 in place of 4 would
    // show that it was paid for.
    CarMove* gone = MakeTrafficCar(295.0f, 6.0f, 9);
    gone->ExplodeCar();
    auto* bomb = Spawn<FlyBmobBehaviour>("FlyBombBehaviour", Car(user));
    const Vector3 end = road->GetPointByLen(300.0f, 0.0f);
    bomb->Launch(end + Vector3{0.0f, 30.0f, 0.0f}, end);
    // Bombs fall on while the race is paused.
    Frames(FramesFor(0.5f));
    // Half a second and two frames are not enough to land; as much again takes the bomb past its
    // full second.
    EXPECT_TRUE(bomb->isFlying);
    Frames(FramesFor(0.5f));
    EXPECT_FALSE(bomb->isFlying);
    EXPECT_FALSE(bomb->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Effects("FX_baozha02_hg"), 1);
    EXPECT_EQ(Played(SoundName::MissileExplode), 1);

    // The user stands 10 away, inside the radius, and is spared because the bomb is its own.
    EXPECT_FALSE(Car(user).isCarExplode);
    EXPECT_TRUE(Car(near).isCarExplode);
    EXPECT_FALSE(Car(kOpp2).isCarExplode);
    EXPECT_FALSE(Car(kOpp3).isCarExplode);
    EXPECT_FALSE(traffic->isRunning);
    // A traffic car already knocked away pays nothing again.
    EXPECT_EQ(gameData->curCoin(), user == kPlayer ? 4 : 0);
  }
}

// ---- fire ball and gloves

TEST_F(ThrownPropsTest, TheFireBallRidesAtTheCarsBackAndAgainRefreshesItsTime) {
  CarMove& player = Player();
  HoldCars();
  Props(player).StartFireBall(1.0f);
  // The ring hangs under the car as a child, so it moves along with it, and it can be found by
  // name for as long as it burns.
  engine::Transform* ring = player.GetTransform().Find("FireBallBehaviour");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(engine::Approximately(ring->LocalPosition(), manager->carBackOffset, 1e-5f));
  EXPECT_TRUE(Props(player).isFireBall);
  EXPECT_EQ(Played(SoundName::FireBall), 1);
  // Each frame its flames turn 6 degrees about the ring's centre.
  auto* fire = ring->GetGameObject().GetComponent<FireBallBehaviour>();
  const engine::Transform& flame = fire->fireTransList.at(0)->GetTransform();
  // The road is flat: the ring's up axis is the world's.
  const auto fromCentre = [&] {
    const Vector3 d = flame.Position() - ring->Position();
    return Vector3{d.x, 0.0f, d.z};
  };
  const Vector3 before = fromCentre();
  fire->Update();
  const Vector3 after = fromCentre();
  // An unchanged radius together with a 6 degree angle means a pure turn about the centre, with no
  // drift in or out.
  EXPECT_NEAR(after.Magnitude(), before.Magnitude(), 1e-3f);
  EXPECT_NEAR(Vector3::Angle(before, after), 6.0f, 0.01f);

  // Paused, its time stands still.
  Frames(FramesFor(2.0f));
  // About 2 s have passed on a fire ball of 1 s, so without the pause it would be gone.
  EXPECT_TRUE(Props(player).isFireBall);
  Race();
  Frames(FramesFor(0.6f));
  // Started again with 0.6 s already used. This must refill waitTime to 1.0 on the ring already
  // there and not hang a second one on the car.
  Props(player).StartFireBall(1.0f);
  EXPECT_EQ(player.GetTransform().Find("FireBallBehaviour"), ring);
  EXPECT_FLOAT_EQ(ring->GetGameObject().GetComponent<FireBallBehaviour>()->waitTime, 1.0f);
  Frames(FramesFor(0.6f));
  // This is 1.2 s after the first start, when a ring without the refresh would have ended. After
  // the next 0.6 s the refreshed second is over as well.
  EXPECT_TRUE(Props(player).isFireBall);
  Frames(FramesFor(0.6f));
  EXPECT_FALSE(Props(player).isFireBall);
  EXPECT_EQ(player.GetTransform().Find("FireBallBehaviour"), nullptr);
}

// Turning into a robot ends the fire ball and the gloves: both go, and so do
// their flags, which nothing else would clear while the objects are away.
TEST_F(ThrownPropsTest, TheRobotFormEndsTheFireBallAndTheGloves) {
  CarMove& player = Player();
  HoldCars();
  Race();
  Props(player).StartFireBall(5.0f);
  Props(player).StartGloves();
  ASSERT_TRUE(Props(player).isFireBall);
  ASSERT_TRUE(Props(player).isGlove);
  // No frame has run since the two props were started, so neither can have ended by its own time.
  Props(player).StartShapeShift(3.0f);
  EXPECT_FALSE(Props(player).isFireBall);
  EXPECT_FALSE(Props(player).isGlove);
  EXPECT_EQ(player.GetTransform().Find("FireBallBehaviour"), nullptr);
  EXPECT_EQ(player.GetTransform().Find("GlovesBehaviour"), nullptr);
}

TEST_F(ThrownPropsTest, TheFireBallSlowsEveryCarThatTouchesItAndKnocksTrafficAway) {
  for (const int user : {kPlayer, kOpp1}) {
    SCOPED_TRACE(user);
    Restart();
    PlaceField({100, 300, 400, 500, 600});
    CarMove& raceCar = user == kPlayer ? Car(kOpp2) : Player();
    CarMove* traffic = MakeTrafficCar(700.0f, 0.0f, 6);
    Props(Car(user)).StartFireBall(5.0f);
    auto* ring =
        Car(user).GetTransform().Find("FireBallBehaviour")->GetGameObject().GetComponent<FireBallBehaviour>();
    raceCar.speed = 40.0f;
    ring->OnTriggerEnter(ColliderOf(raceCar));
    // Every touch halves the speed again: 40, 20, 10. The fire ball leaves no invincibility, so
    // the second touch is not ignored.
    EXPECT_FLOAT_EQ(raceCar.speed, 20.0f);
    ring->OnTriggerEnter(ColliderOf(raceCar));
    EXPECT_FLOAT_EQ(raceCar.speed, 10.0f);
    // The user's own touch must change nothing, which the counts below confirm: two hits given,
    // none taken.
    ring->OnTriggerEnter(ColliderOf(Car(user)));
    ring->OnTriggerEnter(ColliderOf(*traffic));
    EXPECT_FALSE(traffic->isRunning);
    // Touched again on its way off the road: knocked away once.
    ring->OnTriggerEnter(ColliderOf(*traffic));
    const CarRaceStats& stats = Props(Car(user)).stats;
    EXPECT_EQ(stats.trafficKnockedAway, 1);
    EXPECT_EQ(stats.hitsGiven, 2);
    EXPECT_EQ(stats.hitsTaken, 0);
    EXPECT_EQ(Props(raceCar).stats.hitsTaken, 2);
    // The ring stays after striking, unlike a missile or a shell, and goes on until its time is
    // up.
    EXPECT_TRUE(ring->GetGameObject()->ActiveSelf());
    EXPECT_EQ(gameData->curCoin(), user == kPlayer ? 6 : 0);
    EXPECT_EQ(Played(SoundName::CarCrashFly), user == kPlayer ? 1 : 0);
    EXPECT_EQ(TipShown(PropType::FireBall, false), user == kPlayer);
  }
}

TEST_F(ThrownPropsTest, TheGlovesStunRaceCarsAndKnockTrafficAwayForNoCoins) {
  enum Struck { kRaceCarLeft, kRaceCarRight, kTraffic };
  struct Case {
    int user;
    Struck struck;
  };
  const Case cases[] = {{kPlayer, kRaceCarLeft},
                        {kPlayer, kRaceCarRight},
                        {kPlayer, kTraffic},
                        {kOpp1, kRaceCarLeft},
                        {kOpp1, kTraffic}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "user " << c.user << " struck " << c.struck);
    Restart();
    // Both times are fixed here before the gloves are used, so that the 1.5 s stun checked below
    // is this test's own figure.
    gameData->GloveTime = 5.0f;
    gameData->GlovesVertigoTime = 1.5f;
    CarMove& user = Car(c.user);
    CarMove& raceCar = c.user == kPlayer ? Car(kOpp2) : Player();
    // Positive offsets lie to the left of the direction of travel.
    const float struckOffset = c.struck == kRaceCarRight ? -4.0f : 4.0f;
    Place(user, 300.0f, 0.0f);
    Place(raceCar, 301.0f, struckOffset);
    // The traffic car and the race car stand in the same spot, 1 ahead and 4 to the side. No frame
    // runs, so the contact made by hand alone decides which of them is punched.
    CarMove* traffic = MakeTrafficCar(301.0f, struckOffset, 8);
    Props(user).UsePropByType(PropType::Gloves);
    EXPECT_TRUE(Props(user).isGlove);
    auto* gloves =
        user.GetTransform().Find("GlovesBehaviour")->GetGameObject().GetComponent<GlovesBehaviour>();
    gloves->OnTriggerEnter(ColliderOf(c.struck == kTraffic ? *traffic : raceCar));

    const bool byPlayer = c.user == kPlayer;
    // Stunned for 1.5 s from the punch on.
    EXPECT_NEAR(raceCar.vertigoTime, c.struck == kTraffic ? 0.0f : 1.5f, 0.05f);
    EXPECT_EQ(traffic->isRunning, c.struck != kTraffic);
    // The 8 coins are not paid even when the player's gloves knock the car away.
    EXPECT_EQ(gameData->curCoin(), 0);
    // The player punches, or is punched.
    EXPECT_EQ(Played(SoundName::Bang), c.struck != kTraffic ? 1 : 0);
    EXPECT_EQ(Played(SoundName::CarCrashFly), byPlayer && c.struck == kTraffic ? 1 : 0);
    // The player's punch brings up the tip for traffic as well as for a race car; an opponent's
    // does not show the hit side.
    EXPECT_EQ(TipShown(PropType::Gloves, false), byPlayer);
    if (!byPlayer) {
      EXPECT_EQ(Effects("explosion"), 0);
      continue;
    }
    // The punch lands on the struck car's side, a little up.
    ASSERT_EQ(Effects("explosion"), 1);
    const engine::Transform& at = gloves->GetTransform();
    // Negative offsets lie to the right. A car at -4 puts the effect 3 along Right, a car at 4
    // puts it 3 the other way.
    const float side = struckOffset < 0.0f ? 3.0f : -3.0f;
    EXPECT_TRUE(engine::Approximately(effects->requests.back().position,
                                      at.Position() + at.Right() * side + at.Up(), 1e-3f));
    // Hung on the gloves, so the effect stays with them as the user drives on.
    EXPECT_EQ(effects->requests.back().parent.Get(), gloves->GetGameObject());
  }
}

}  // namespace
}  // namespace game::testing
