// Car contacts (side, rear-end, traffic knock-away) and the four status effects.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/props/normal_car_item.h"
#include "tests/game/race/race_test_fixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Checks what a contact or a status effect does to a car, its partner and the player's score. Most
// contact tests call OnTriggerEnter directly with the other car's collider, so each handler runs
// exactly when the test says; where the sideways push matters, one UpdateOffsetChange call then
// starts it moving. Status effect tests pause the race and run frames, which lets the effect
// timers go on while no car drives. Results are read from the cars and from shared recorders for
// game data, effects, camera and sounds, so the table tests call Restart before each case.
class CarHitTest : public RaceTest {
 protected:
  // Runs one lateral step of whatever change the contact started.
  static void LateralStep(CarMove& car) { car.UpdateOffsetChange(); }

  // The count covers the whole recorded list, so a later check in the same test includes the
  // sounds of earlier contacts.
  static int Count(const std::vector<SoundName>& sounds, SoundName name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
  const std::vector<SoundName>& Played() const { return AudioManger::Instance()->playedSounds; }

  // The coin value sits on the NormalCarItem, not on the car. It is the amount before the coin
  // multiplier: 15 coins at a multiplier of 2 pay 30.
  CarMove* MakeTrafficCar(float xOffset, float startPosLen, int coins) {
    CarMove* car = MakeCar("Traffic", xOffset, startPosLen, CarMove::CarType::NormalCar);
    car->GetGameObject()->AddComponent<NormalCarItem>()->addCoin = coins;
    return car;
  }
};

TEST_F(CarHitTest, ASideContactPushesAwayFromTheOtherCarUnlessOffsetsAreEqual) {
  struct Case {
    float self, other;
    bool otherInvincible;
    float target;  // NaN: no push
  };
  // A marker outside the real targets is needed because 0 would be a valid offset. NaN is not
  // equal even to itself, hence the std::isnan test below.
  const float none = std::nanf("");
  // A push is 2 away from the other car, or 3.3 when that car is invincible: 5 against 3 gives 7
  // or 8.3, and 3 against 5 gives 1 or -0.3.
  const Case cases[] = {
      {5.0f, 3.0f, false, 7.0f}, {3.0f, 5.0f, false, 1.0f}, {3.0f, 5.0f, true, -0.3f},
      {5.0f, 3.0f, true, 8.3f},  {4.0f, 4.0f, false, none}, {4.0f, 4.0f, true, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "self " << c.self << " other " << c.other << " invincible " << c.otherInvincible);
    Restart();
    CarMove* self = MakeCar("Self", c.self, 100.0f);
    // Half a unit of road between the cars makes this a side contact; the rear-end cases below put
    // them 3 or more apart.
    CarMove* other = MakeCar("Other", c.other, 100.5f);
    other->propCon->isShield = c.otherInvincible;
    self->OnTriggerEnter(ColliderOf(*other));
    // The partner is remembered even when equal offsets leave no direction to push in.
    EXPECT_EQ(self->otherCar.Get(), other);
    if (std::isnan(c.target)) {
      EXPECT_FALSE(self->isChangeXOffset);
      EXPECT_TRUE(effects->requests.empty());
      continue;
    }
    EXPECT_TRUE(self->isLockChange);
    EXPECT_FLOAT_EQ(self->targetOffset, c.target);
    // The fixed push speed of 35 is looked at after a lateral step, not straight after the
    // contact.
    LateralStep(*self);
    EXPECT_EQ(self->changeSpeed, 35.0f);
    // The sparks fly on the side where the other car is.
    ASSERT_EQ(effects->requests.size(), 1u);
    const auto& request = effects->requests[0];
    EXPECT_EQ(request.name, "explosion");
    EXPECT_EQ(request.parent.Get(), self->GetGameObject());
    const engine::Transform& t = self->GetTransform();
    // Greater offsets lie further left, so a car at 5 has its neighbour at 3 on the right, where
    // the sparks belong.
    const float side = c.self > c.other ? 1.8f : -1.8f;
    EXPECT_TRUE(engine::Approximately(request.position, t.Position() + t.Right() * side + t.Up(), 1e-3f));
  }
}

TEST_F(CarHitTest, ARearEndHitShovesTheFrontCarAndPushesBothApart) {
  // The rammer sits 3 behind and 1 to the right; both handlers run, as they do
  // for a touching pair.
  struct Case {
    const char* name;
    bool frontIsPlayer, rammerInvincible;
    float rammerSpeed, frontSpeed;
    float rammerAfter, frontAfter, rammerTarget, frontTarget;
  };
  // The front car gains 20, and the rammer drops to 0.6 of that new speed: 28 becomes 48, and 48 *
  // 0.6 = 28.8. An invincible rammer keeps its 45 and pushes the front car by 3.3 instead of 2,
  // but is itself still moved by 2, from -1 to -3.
  const Case cases[] = {
      {"opponent at 30 into the player at 28", true, false, 30.0f, 28.0f, 28.8f, 48.0f, -3.0f, 2.0f},
      {"invincible rammer", false, true, 45.0f, 30.0f, 45.0f, 50.0f, -3.0f, 3.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    CarMove* front = c.frontIsPlayer ? MakePlayer(0.0f, 103.0f) : MakeCar("Front", 0.0f, 103.0f);
    CarMove* rammer = MakeCar("Rammer", -1.0f, 100.0f);
    rammer->propCon->isMushroom = c.rammerInvincible;
    rammer->speed = c.rammerSpeed;
    front->speed = c.frontSpeed;
    rammer->OnTriggerEnter(ColliderOf(*front));
    // Both handlers run, yet the shove counts once: the front car must end at 48, not 68. The
    // order also matters below, where the first effect request is taken to be the rammer's.
    front->OnTriggerEnter(ColliderOf(*rammer));

    EXPECT_FLOAT_EQ(rammer->speed, c.rammerAfter);
    EXPECT_FLOAT_EQ(front->speed, c.frontAfter);
    EXPECT_FLOAT_EQ(rammer->targetOffset, c.rammerTarget);
    EXPECT_FLOAT_EQ(front->targetOffset, c.frontTarget);
    for (CarMove* car : {rammer, front}) {
      EXPECT_TRUE(car->isLockChange);
      LateralStep(*car);
      EXPECT_EQ(car->changeSpeed, 35.0f);
    }
    // Only the player's own ramming counts; a hit on the player still sounds.
    EXPECT_EQ(gameData->crashCount(), 0);
    EXPECT_EQ(Count(Played(), SoundName::CarCrash), c.frontIsPlayer ? 1 : 0);
    // The rammer's effect is in front of it.
    const engine::Transform& t = rammer->GetTransform();
    // Stops the test before element 0 of an empty list is read.
    ASSERT_FALSE(effects->requests.empty());
    EXPECT_TRUE(engine::Approximately(effects->requests[0].position,
                                      t.Position() + t.Forward() * 3.0f + t.Up(), 1e-3f));
  }
}

TEST_F(CarHitTest, ThePlayerRammingAnotherCarCountsACrash) {
  // Starts at -1 so that a missing announcement differs from an announced 0.
  int announced = -1;
  gameData->CrashChangeEvent.Add([&](int value) { announced = value; });
  CarMove* player = MakePlayer(2.0f, 100.0f);
  CarMove* opponent = MakeCar("Opponent", 0.0f, 104.0f);
  player->speed = 40.0f;
  opponent->speed = 20.0f;
  // The opponent goes from 20 to 40, the player to 40 * 0.6 = 24, and the player is pushed from
  // offset 2 to 4, away from the opponent at 0.
  player->OnTriggerEnter(ColliderOf(*opponent));
  EXPECT_FLOAT_EQ(opponent->speed, 40.0f);
  EXPECT_FLOAT_EQ(player->speed, 24.0f);
  EXPECT_FLOAT_EQ(player->targetOffset, 4.0f);
  EXPECT_EQ(gameData->crashCount(), 1);
  EXPECT_EQ(announced, 1);

  // Two opponents touching each other count nothing and stay quiet.
  CarMove* other = MakeCar("Other", 0.0f, 200.0f);
  // The handler is called by hand, so the long gap between the two cars does not prevent the
  // contact.
  opponent->OnTriggerEnter(ColliderOf(*other));
  EXPECT_EQ(gameData->crashCount(), 1);
  // The one crash sound is still that of the player's hit.
  EXPECT_EQ(Count(Played(), SoundName::CarCrash), 1);
}

TEST_F(CarHitTest, RammingATrafficCarKnocksItAwayAndPaysThePlayer) {
  struct Case {
    const char* name;
    bool player, invincible, fullSpeed;
    bool knocked;
    float keptSpeed;  // of the rammer's 40
  };
  // Knocking a car away takes full speed or invincibility. A normal rammer then keeps 0.8 of its
  // speed, 40 * 0.8 = 32, while an invincible one keeps all of its 35. The last case does not
  // knock, so its 0 is not read.
  const Case cases[] = {
      {"player at full speed", true, false, true, true, 32.0f},
      {"invincible player below full speed", true, true, false, true, 35.0f},
      {"opponent at full speed", false, false, true, true, 32.0f},
      {"player below full speed", true, false, false, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // A multiplier other than 1 shows that it is applied: 15 coins must arrive as 30.
    gameData->curMulti = 2;
    int announcedCrashes = -1;
    int announcedCoins = -1;
    gameData->CrashCarChangeEvent.Add([&](int value) { announcedCrashes = value; });
    gameData->CoinChangeEvnet.Add([&](int value) { announcedCoins = value; });
    CarMove* rammer = c.player ? MakePlayer(0.0f, 100.0f) : MakeCar("Opponent", 0.0f, 100.0f);
    CarMove* traffic = MakeTrafficCar(0.5f, 110.0f, 15);
    traffic->speed = 20.0f;
    rammer->propCon->isSpeedAdd = c.invincible;
    rammer->propCon->isShield = c.invincible;
    // Full speed is measured against the car's own cap, so the cap is fixed at 40 and the slower
    // cases drive at 35.
    rammer->maxSpeed = 40.0f;
    rammer->speed = c.fullSpeed ? 40.0f : 35.0f;

    rammer->OnTriggerEnter(ColliderOf(*traffic));
    // The traffic car's handler runs after it was knocked away and must not add a second count or
    // payment.
    traffic->OnTriggerEnter(ColliderOf(*rammer));

    EXPECT_EQ(traffic->isRunning, !c.knocked);
    auto* body = traffic->GetGameObject()->GetComponent<engine::Rigidbody>();
    // A running car has a kinematic body; the knock-away hands it over to physics, with gravity
    // and a mass of 100.
    EXPECT_EQ(body->IsKinematic(), !c.knocked);
    const bool paid = c.knocked && c.player;
    EXPECT_EQ(gameData->crashCarCount(), paid ? 1 : 0);
    // The rammer's own statistic counts for opponents too, unlike the coins, the crash count and
    // the sound, which need the player.
    EXPECT_EQ(rammer->propCon->stats.trafficKnockedAway, c.knocked ? 1 : 0);
    EXPECT_EQ(gameData->curCoin(), paid ? 30 : 0);
    EXPECT_EQ(Count(Played(), SoundName::CarCrashFly), paid ? 1 : 0);
    if (paid) {
      EXPECT_EQ(announcedCrashes, 1);
      EXPECT_EQ(announcedCoins, 30);
    }
    if (c.knocked) {
      EXPECT_TRUE(body->UseGravity());
      EXPECT_FLOAT_EQ(body->Mass(), 100.0f);
      EXPECT_FLOAT_EQ(rammer->speed, c.keptSpeed);
      // Flying off forward, fast.
      EXPECT_GT(engine::Dot(body->Velocity(), traffic->GetTransform().Forward()), 50.0f);
    } else {
      // Too slow to knock it: an ordinary rear-end hit.
      EXPECT_FLOAT_EQ(traffic->speed, 40.0f);
      // The same rule as between racing cars: 20 + 20 = 40 for the traffic car and 40 * 0.6 = 24
      // for the rammer.
      EXPECT_FLOAT_EQ(rammer->speed, 24.0f);
      EXPECT_EQ(Count(Played(), SoundName::CarCrash), 1);
    }
  }
}

TEST_F(CarHitTest, AKnockedAwayTrafficCarPaysOnlyOnce) {
  CarMove* player = MakePlayer(0.0f, 100.0f);
  CarMove* traffic = MakeTrafficCar(0.0f, 110.0f, 10);
  player->speed = player->maxSpeed;
  player->OnTriggerEnter(ColliderOf(*traffic));
  // The second contact below means something only if the first one really knocked the car away.
  ASSERT_FALSE(traffic->isRunning);
  // Caught up with it again while it is still in the air.
  player->speed = player->maxSpeed;
  // The player is back at full speed, so speed alone would allow another knock. The car no longer
  // running is what keeps the count at 1 and the coins at 10.
  player->OnTriggerEnter(ColliderOf(*traffic));
  EXPECT_EQ(gameData->crashCarCount(), 1);
  EXPECT_EQ(gameData->curCoin(), 10);
  EXPECT_EQ(player->propCon->stats.trafficKnockedAway, 1);
}

TEST_F(CarHitTest, ContactsNeedARunningCarAndAnotherCar) {
  CarMove* self = MakeCar("Self", 0.0f, 100.0f);
  CarMove* other = MakeCar("Other", 3.0f, 100.0f);
  // The tag decides what counts as a car: "Item" is ignored altogether and leaves otherCar empty,
  // while "ItemCar" is accepted.
  other->GetGameObject()->SetTag("Item");
  self->OnTriggerEnter(ColliderOf(*other));
  EXPECT_FALSE(self->isChangeXOffset);
  EXPECT_EQ(self->otherCar.Get(), nullptr);

  other->GetGameObject()->SetTag("ItemCar");
  self->isRunning = false;
  self->OnTriggerEnter(ColliderOf(*other));
  // The partner is stored before the running check, so a stopped car knows whom it touched but is
  // not pushed.
  EXPECT_EQ(self->otherCar.Get(), other);
  EXPECT_FALSE(self->isChangeXOffset);
}

TEST_F(CarHitTest, TwoTouchingCarsBothSlideApartThroughTheirTriggers) {
  CarMove* left = MakeCar("Left", 1.0f, 100.0f);
  CarMove* right = MakeCar("Right", -0.5f, 100.0f);
  // No handler is called by hand here: the overlapping colliders must raise the trigger on both
  // cars within one frame.
  Frames(1);
  EXPECT_EQ(left->otherCar.Get(), right);
  EXPECT_EQ(right->otherCar.Get(), left);
  EXPECT_TRUE(left->isLockChange);
  EXPECT_TRUE(right->isLockChange);
  Frames(15);
  // The targets are 1 + 2 = 3 and -0.5 - 2 = -2.5. At a speed of 35 each slide takes a few
  // hundredths of a second, so 15 frames are plenty; the limits leave room for where the last step
  // ends.
  EXPECT_GT(left->xOffset, 2.5f);
  EXPECT_LT(right->xOffset, -2.0f);
}

TEST_F(CarHitTest, AKnockedAwayTrafficCarIsHiddenWhenItLandsFliesOffOrTimesOut) {
  // Pause the race so only the knock-away moves anything.
  gameData->SetIsPause(true);
  CarMove* landing = MakeTrafficCar(0.0f, 300.0f, 0);
  CarMove* flying = MakeTrafficCar(5.0f, 400.0f, 0);
  landing->ExplodeCar();
  flying->ExplodeCar();
  Frames(1);
  // Neither car may vanish in the first frame, otherwise the checks after the moves would prove
  // nothing.
  ASSERT_TRUE(landing->GetGameObject()->ActiveSelf());
  engine::Transform& flyingAt = flying->GetTransform();
  // Moves of 41 up and 41 down stand in for a long flight, so both height limits are crossed
  // within a single frame.
  flyingAt.SetPosition(flyingAt.Position() + Vector3(0.0f, 41.0f, 0.0f));
  engine::Transform& landingAt = landing->GetTransform();
  landingAt.SetPosition(landingAt.Position() + Vector3(0.0f, -41.0f, 0.0f));
  Frames(1);
  EXPECT_FALSE(flying->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(landing->GetGameObject()->ActiveSelf());
  // Hidden on the way it keeps falling: the body stays dynamic.
  EXPECT_FALSE(flying->GetGameObject()->GetComponent<engine::Rigidbody>()->IsKinematic());

  // Without a body it never leaves its height: it goes after its two seconds.
  CarMove* stuck = MakeTrafficCar(-5.0f, 500.0f, 0);
  engine::Component::Destroy(stuck->GetGameObject()->GetComponent<engine::Rigidbody>());
  Frames(1);
  stuck->ExplodeCar();
  // This wait ends just short of the two seconds and the next one passes them, so the timeout is
  // caught between the two checks.
  Frames(FramesFor(1.9f) - 3);
  EXPECT_TRUE(stuck->GetGameObject()->ActiveSelf());
  Frames(FramesFor(0.2f));
  EXPECT_FALSE(stuck->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(stuck->isRunning);
}

TEST_F(CarHitTest, TheExplosionFlipLiftsSpinsAndPutsTheCarBack) {
  // When the flip ends the car runs again; the pause keeps it from driving off, so its position
  // can be compared with the one saved before.
  gameData->SetIsPause(true);
  // Both cars share one field and one camera, so they stand apart on the road. The opponent comes
  // first, since a shake left over from the player's round could spoil its check.
  for (const bool player : {false, true}) {
    SCOPED_TRACE(player ? "player" : "opponent");
    CarMove* car = player ? MakePlayer(0.0f, 100.0f) : MakeCar("Opponent", 3.0f, 200.0f);
    car->speed = 30.0f;
    const Vector3 position = car->GetTransform().Position();
    const Vector3 forward = car->GetTransform().Forward();
    car->CarExplode();
    EXPECT_TRUE(car->isCarExplode);
    EXPECT_FALSE(car->isRunning);
    EXPECT_EQ(car->speed, 0.0f);
    // The lift is applied within the CarExplode call, before any frame has run: 5 for the player
    // and 8 for an opponent.
    EXPECT_NEAR(car->GetTransform().Position().y, position.y + (player ? 5.0f : 8.0f), 1e-3f);
    // A dot product below 0.99 means the nose has already turned by more than about 8 degrees.
    EXPECT_LT(engine::Dot(car->GetTransform().Forward(), forward), 0.99f);
    EXPECT_EQ(camera->shakeFlag, player);
    Frames(FramesFor(0.4f));
    EXPECT_FALSE(car->isCarExplode);
    EXPECT_TRUE(car->isRunning);
    EXPECT_TRUE(engine::Approximately(car->GetTransform().Position(), position, 1e-3f));
    EXPECT_TRUE(engine::Approximately(car->GetTransform().Forward(), forward, 1e-3f));
  }
}

TEST_F(CarHitTest, TheBananaSkidSpinsOnlyTheModel) {
  gameData->SetIsPause(true);
  CarMove* car = MakeCar("Car", 0.0f, 100.0f);
  car->speed = 30.0f;
  // The skid turns the model under the car. The car's own rotation stays, so its road heading is
  // not disturbed.
  engine::Transform& model = car->propCon->carTrans->GetTransform();
  const engine::Quaternion carRotation = car->GetTransform().Rotation();
  car->CarSlip();
  EXPECT_TRUE(car->isSliping);
  EXPECT_FALSE(car->isRunning);
  EXPECT_EQ(car->speed, 0.0f);
  EXPECT_FALSE(engine::Approximately(model.LocalRotation(), engine::Quaternion::Identity()));
  EXPECT_TRUE(engine::Approximately(car->GetTransform().Rotation(), carRotation));
  Frames(FramesFor(0.2f));
  EXPECT_FALSE(car->isSliping);
  EXPECT_TRUE(car->isRunning);
  // The model has to come back to no local rotation, or it would stay crooked on its car after
  // each skid.
  EXPECT_TRUE(engine::Approximately(model.LocalRotation(), engine::Quaternion::Identity()));
}

TEST_F(CarHitTest, ANewStunReplacesTheRunningOne) {
  gameData->SetIsPause(true);
  CarMove* player = MakePlayer(0.0f, 100.0f);
  player->CarVertigo(3.0f);
  EXPECT_TRUE(player->isLighting);
  EXPECT_FALSE(player->isRunning);
  EXPECT_EQ(Count(Played(), SoundName::Stun), 1);
  EXPECT_TRUE(player->carParticleCon->IsParticlePlaying(CarParticleType::Vertigo));
  Frames(30);  // 1 s
  // Two seconds of the first stun are left here. The new one takes its place even though it is
  // shorter, so the car is free after one more second.
  player->CarVertigo(1.0f);
  const int frames = 30;
  // Frames last 1/30 s. After 28 of them the stun must still hold, and after 31 it must be over.
  Frames(frames - 2);
  EXPECT_TRUE(player->isLighting);
  Frames(3);
  EXPECT_FALSE(player->isLighting);
  EXPECT_TRUE(player->isRunning);
  EXPECT_FALSE(player->carParticleCon->IsParticlePlaying(CarParticleType::Vertigo));
}

TEST_F(CarHitTest, LightingStunsAndItsEffectStopsByItself) {
  gameData->SetIsPause(true);
  CarMove* car = MakeCar("Car", 0.0f, 100.0f);
  car->CarLighting(3.0f);
  // isLighting is the stun flag for both effects: CarVertigo sets it as well.
  EXPECT_TRUE(car->isLighting);
  auto* particles = car->carParticleCon.Get();
  EXPECT_TRUE(particles->IsParticlePlaying(CarParticleType::Lighting));
  EXPECT_TRUE(particles->IsParticlePlaying(CarParticleType::Vertigo));
  // Only the player hears the stun.
  EXPECT_EQ(Count(Played(), SoundName::Stun), 0);
  // Three times run side by side: the Vertigo particles are gone by 1.5 s, the Lighting ones by 2
  // s, and the stun itself lasts its full 3 s.
  Frames(FramesFor(1.5f));
  EXPECT_FALSE(particles->IsParticlePlaying(CarParticleType::Vertigo));
  EXPECT_TRUE(particles->IsParticlePlaying(CarParticleType::Lighting));
  Frames(FramesFor(0.5f));
  EXPECT_FALSE(particles->IsParticlePlaying(CarParticleType::Lighting));
  EXPECT_TRUE(car->isLighting);
}

TEST_F(CarHitTest, ACarStaysStoppedUntilItsLastEffectEnds) {
  gameData->SetIsPause(true);
  CarMove* car = MakeCar("Car", 0.0f, 100.0f);
  // The longest effect starts first, so the flip and the skid both end inside it. Each clears its
  // own flag, but the car may run again only when none is left.
  car->CarVertigo(2.0f);
  car->CarExplode();
  Frames(FramesFor(0.4f));
  EXPECT_FALSE(car->isCarExplode);
  EXPECT_TRUE(car->isLighting);
  EXPECT_FALSE(car->isRunning);
  car->CarSlip();
  Frames(FramesFor(0.2f));
  EXPECT_FALSE(car->isSliping);
  EXPECT_FALSE(car->isRunning);
  // 0.4 + 0.2 + 1.4 makes up the full 2 seconds of the stun.
  Frames(FramesFor(1.4f));
  EXPECT_FALSE(car->isLighting);
  EXPECT_TRUE(car->isRunning);
}

TEST_F(CarHitTest, AHiddenCarIgnoresEveryStatusEffect) {
  CarMove* car = MakeCar("Car", 0.0f, 100.0f);
  car->speed = 30.0f;
  // Hidden before the calls: each effect has to notice this itself and leave speed, running state
  // and flags alone.
  car->GetGameObject()->SetActive(false);
  car->CarExplode();
  car->CarSlip();
  car->CarLighting(2.0f);
  car->CarVertigo(2.0f);
  EXPECT_TRUE(car->isRunning);
  EXPECT_EQ(car->speed, 30.0f);
  EXPECT_FALSE(car->isCarExplode || car->isSliping || car->isLighting);
}

}  // namespace
}  // namespace game::testing
