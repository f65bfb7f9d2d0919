// The chase camera: the opening sweep around the player's car, following it,
// holding still while the car is knocked about, and the tweened settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/race/car_camera_follow.h"
#include "race_field_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// Adds a chase camera with its two overlay objects to the race field. The base SetUp runs first,
// and the camera exists before MakeField is called. Tests call the camera's methods, step the
// world by seconds and read its public settings and its transform.
class ChaseCamera : public RaceFieldTest {
 protected:
  void SetUp() override {
    RaceFieldTest::SetUp();
    engine::GameObject* cameraObject = engine::GameObject::Create("RaceCamera");
    camera = cameraObject->AddComponent<CarCameraFollow>();
    camera->SpeedUpEffectGO = engine::GameObject::Create("SpeedLines", cameraObject);
    camera->LightingEffectGO = engine::GameObject::Create("Lightning", cameraObject);
    MakeField({});
  }
  engine::Transform& View() { return camera->GetTransform(); }
  // The product is cut to whole frames and one is added, so at least the asked time passes: at 60
  // frames a second, 0.5 would step 31.
  static void Seconds(float seconds) {
    engine::World::Instance().StepFrames(static_cast<int>(seconds * engine::World::kDefaultTargetFrameRate) +
                                         1);
  }
  CarCameraFollow* camera = nullptr;
};

TEST_F(ChaseCamera, SweepStartsFromTheCarsYaw) {
  struct Case {
    float yaw;
    float startAngle;
  };
  // |yaw mod 180 - 90| up to 80 starts at yaw - 90, else at yaw + 90, cut to tens toward zero.
  for (const Case c :
       {Case{0, 90}, Case{95, 0}, Case{180, 270}, Case{265, 170}, Case{350, 260}, Case{15, -70}}) {
    SCOPED_TRACE(c.yaw);
    Player().GetTransform().SetEulerAngles({0.0f, c.yaw, 0.0f});
    camera->ShowStartAnim();
    EXPECT_FLOAT_EQ(camera->startAngle, c.startAngle);
    EXPECT_FLOAT_EQ(camera->endAngle, c.startAngle + 180.0f);
    // Uses 3.14, not full pi. At 270 degrees the difference would move the camera by about 0.024,
    // well over the 1e-3 tolerance.
    const float radians = c.startAngle * 3.14f / 180.0f;
    const engine::Vector3 car = Player().GetTransform().Position();
    // The circle has radius 10 around the car, but the height of 10 is absolute and not added to
    // the car's own.
    EXPECT_TRUE(engine::Approximately(
        View().Position(), {car.x + 10.0f * std::cos(radians), 10.0f, car.z + 10.0f * std::sin(radians)},
        1e-3f));
    EXPECT_TRUE(engine::Approximately(View().Rotation(),
                                      engine::Quaternion::Euler(20.0f, 270.0f - c.startAngle, 0.0f)));
  }
}

TEST_F(ChaseCamera, SweepCirclesHalfwayDownToTheFollowHeightAndOpensTheCountdown) {
  camera->ShowStartAnim();
  const float start = camera->startAngle;
  // Still sweeping after about 3.7 seconds; the next 0.2 must finish it. The countdown screen may
  // not open before then.
  Seconds(0.2f + 3.5f);
  EXPECT_TRUE(camera->isStartAnim);
  EXPECT_FALSE(camera->isStartRun);
  EXPECT_TRUE(screens->shownModules.empty());
  Seconds(0.2f);
  EXPECT_FALSE(camera->isStartAnim);
  EXPECT_TRUE(camera->isStartRun);
  EXPECT_THAT(screens->shownModules, ElementsAre(UISceneModuleType::GameSkill));
  EXPECT_FLOAT_EQ(camera->curAngle, start + 180.0f);
  // It ends at the follow height above the car, at the follow pitch.
  EXPECT_NEAR(View().Position().y, Player().GetTransform().Position().y + camera->height, 1e-3f);
  EXPECT_NEAR(camera->cAngle, camera->angle, 1e-4f);
}

TEST_F(ChaseCamera, FollowsBehindTheCarAndHoldsStillWhileItSkids) {
  // Set by hand to start following without playing the sweep.
  camera->isStartRun = true;
  Race();
  Seconds(3.0f);
  const CarMove& car = Player();
  engine::Vector3 behind = car.curCenterMoveDir.Normalized();
  // Flattened after normalising, so on a slope the horizontal offset is shorter than the full
  // distance.
  behind.y = 0.0f;
  const engine::Vector3 expected =
      car.GetTransform().Position() + behind * camera->distance + engine::Vector3{0.0f, camera->height, 0.0f};
  // A loose bound, as the camera trails a moving car.
  EXPECT_LT(engine::Distance(View().Position(), expected), 2.0f);

  const engine::Vector3 held = View().Position();
  const engine::Quaternion heldTurn = View().Rotation();
  // Each flag is raised alone, so each must freeze the camera by itself. No frame runs between
  // clearing one and raising the next, so the same held pose serves all three.
  for (bool* status : {&Player().isSliping, &Player().isLighting, &Player().isCarExplode}) {
    *status = true;
    Seconds(0.5f);
    EXPECT_EQ(View().Position(), held);
    EXPECT_EQ(View().Rotation(), heldTurn);
    *status = false;
  }
  Seconds(0.2f);
  EXPECT_NE(View().Position(), held);
}

TEST_F(ChaseCamera, BoostAndBigFormsTweenTheSettings) {
  camera->SetSpeedUp(true);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(camera->followSpeed, 10.0f);
  camera->SetSpeedUp(false);
  // Leaving the boost is slower than entering it: followSpeed is still between 10 and 20 here and
  // reaches 20 only after the next wait.
  Seconds(0.5f);
  EXPECT_GT(camera->followSpeed, 10.0f);
  EXPECT_LT(camera->followSpeed, 20.0f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(camera->followSpeed, 20.0f);

  camera->SetChangeBig(true);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(camera->angle, 15.0f);
  EXPECT_FLOAT_EQ(camera->distance, -15.1f);
  EXPECT_FLOAT_EQ(camera->height, 10.55f);
  // Back in before the pull-back has ended: the later tween wins.
  camera->SetChangeBig(true);
  camera->SetChangeBig(false);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(camera->angle, 10.0f);
  EXPECT_FLOAT_EQ(camera->distance, -12.1f);
  EXPECT_FLOAT_EQ(camera->height, 6.55f);
}

TEST_F(ChaseCamera, ShakeAndOverlays) {
  camera->ActiveShake(0.5f, 1.0f);
  EXPECT_TRUE(camera->shakeFlag);
  Seconds(0.3f);
  camera->ActiveShake(0.5f, 1.0f);  // a new shake starts its time afresh
  // 0.7 seconds after the first shake but only 0.4 into the second, so the flag is still up. The
  // next 0.2 passes the second shake's 0.5.
  Seconds(0.4f);
  EXPECT_TRUE(camera->shakeFlag);
  Seconds(0.2f);
  EXPECT_FALSE(camera->shakeFlag);

  // Opposite values, so switching the wrong overlay would show.
  camera->SetSpeedUpEffect(false);
  camera->SetLightingEffect(true);
  EXPECT_FALSE(camera->SpeedUpEffectGO->ActiveSelf());
  EXPECT_TRUE(camera->LightingEffectGO->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
