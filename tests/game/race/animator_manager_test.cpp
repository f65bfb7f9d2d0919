// The car and robot animation controllers and the heroes' model templates
// they drive: the trigger names, the showcase alternation, the move and
// attack triggers, and the node layout the game finds its parts by; the
// display models of the menu's stages and their showcase poses.
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "game/data/model_data.h"
#include "game/race/animator_manager.h"
#include "game/race/hero_show_motion.h"
#include "game/race/hero_templates.h"
#include "game/race/mecha_animator_manager.h"
#include "game/race/player_wheels_rotation.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// Each test gets a freshly built fixture: the sandbox member is constructed first, then SetUp
// registers the hero templates, so Spawn can take models by name from the CharactersPool. Tests
// fire a manager's triggers, then either read the list of fired triggers at once or step the
// world's frames and look at the resulting state or pose.
class HeroModels : public ::testing::Test {
 protected:
  void SetUp() override { RegisterHeroTemplates(); }

  static engine::GameObject* Spawn(std::string_view name) {
    return engine::PoolManager::Pools("CharactersPool").Spawn(name, nullptr);
  }
  // Searches from the model downwards and dereferences the result unchecked, so the model must
  // carry an AnimatorManager on itself or below. Init runs before the manager is handed out, so
  // callers can fire triggers straight away.
  static AnimatorManager& CarAnimation(engine::GameObject* model) {
    AnimatorManager& manager = *model->GetComponentInChildren<AnimatorManager>();
    manager.Init();
    return manager;
  }
  static std::vector<std::string> Fired(const AnimatorManager& manager) {
    return manager.anim->FiredTriggers();
  }

  test_support::GameSandbox sandbox;
};

TEST_F(HeroModels, EveryHeroOfTheHeroTableHasItsCarAndRobotModels) {
  const ModelData& heroes = ModelData::Instance();
  // The table holds five rows for each hero, one per level, so ten rows would mean two heroes.
  // Comparing with kHeroModelNames catches a hero added to just one of the two.
  const int heroCount = heroes.GetDataRow() / 5;
  EXPECT_EQ(heroCount, static_cast<int>(kHeroModelNames.size()));
  for (int type = 1; type <= heroCount; ++type) {
    for (int level = 1; level <= 5; ++level) {
      // Row ids put the hero before the level: hero 2 at level 3 is 203.
      const int id = type * 100 + level;
      EXPECT_TRUE(engine::Templates::Has("CharactersPool/" + heroes.GetPrefabName(id))) << id;
      // The id is streamed into the failure message, so a missing template can be traced to its
      // table row.
      EXPECT_TRUE(engine::Templates::Has("CharactersPool/" + heroes.GetMechaPrefabName(id))) << id;
      EXPECT_TRUE(engine::Templates::Has("CharactersPool/" + heroes.GetShowPrefabName(id))) << id;
    }
  }
}

TEST_F(HeroModels, ADisplayModelsRobotTurnsOnceInItsFirstShowcaseAndRaisesItsArmsInTheSecond) {
  engine::GameObject* model = Spawn(ModelData::Instance().GetShowPrefabName(101));
  const auto children = model->GetTransform().Children();
  // Fatal on purpose, since the next lines index children 0 and 1.
  ASSERT_EQ(children.size(), 2u);
  EXPECT_NE(children[0]->GetGameObject().GetComponent<AnimatorManager>(), nullptr) << "child 0: the car";
  engine::GameObject& robot = children[1]->GetGameObject();
  // The robot of a display model is driven by an AnimatorManager like the car's, not by a
  // MechaAnimatorManager.
  AnimatorManager& show = CarAnimation(&robot);
  engine::GameObject* pose = robot.FindChild("Pose");
  ASSERT_NE(pose, nullptr);
  engine::World& world = engine::World::Instance();
  // How far the robot is turned from facing the viewer.
  const auto turned = [pose] {
    // Measured from the resting yaw, so a finished full turn reads near 0 again, the same as no
    // turn at all. That is why the test also samples the angle half way.
    return engine::Quaternion::Angle(pose->GetTransform().LocalRotation(),
                                     engine::Quaternion::Euler(0, HeroShowMotion::kRestYaw, 0));
  };
  // The entrance ends facing the viewer.
  world.StepFrames(40);
  EXPECT_LT(turned(), 1.0f);
  // Half way through the first showcase it has turned half round.
  show.Show1();
  world.StepFrames(23);
  EXPECT_GT(turned(), 150.0f);
  // 53 frames after Show1 in total, by which time the robot must be back at its resting yaw.
  world.StepFrames(30);
  EXPECT_LT(turned(), 1.0f);
  // The second raises the arms and lifts the robot off the floor.
  show.Show2();
  world.StepFrames(23);
  EXPECT_GT(pose->GetTransform().LocalPosition().y, 0.2f);
  EXPECT_GT(std::abs(pose->FindChild("ArmL")->GetTransform().LocalEulerAngles().z), 60.0f);
}

TEST_F(HeroModels, CarModelsHaveTheBodyWheelsAndDriverTheGameLooksFor) {
  for (const HeroModelNames& names : kHeroModelNames) {
    const std::string car(names.car);
    SCOPED_TRACE(car);
    engine::GameObject* model = Spawn(car);
    // The body is found by name: the model's own name with "che" added. Renaming either node alone
    // breaks the lookup.
    engine::GameObject* body = model->FindChild(car + "che");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetComponent<engine::MeshRenderer>(), nullptr);
    int wheels = 0;
    // Every child of the body has to pass as a wheel, so any other part hung directly under it
    // fails here.
    for (engine::Transform* child : body->GetTransform().Children()) {
      EXPECT_THAT(child->GetGameObject().Name(), HasSubstr("lun"));
      EXPECT_NE(child->GetGameObject().GetComponent<engine::MeshRenderer>(), nullptr);
      EXPECT_NE(child->GetGameObject().GetComponent<PlayerWheelsRotation>(), nullptr);
      ++wheels;
    }
    EXPECT_EQ(wheels, 4);
    // The body's four children each carry this component, so a total of four over the whole model
    // means that no other node has one.
    EXPECT_EQ(model->GetComponentsInChildren<PlayerWheelsRotation>().size(), 4u);
    // The driver's skin: the skinned mesh on the first child of the node named like the model.
    engine::GameObject* driverGroup = model->FindChild(car);
    ASSERT_NE(driverGroup, nullptr);
    // Child(0) is taken next, so an empty group has to stop the test here.
    ASSERT_GT(driverGroup->GetTransform().ChildCount(), 0);
    EXPECT_NE(
        driverGroup->GetTransform().Child(0)->GetGameObject().GetComponent<engine::SkinnedMeshRenderer>(),
        nullptr);
    EXPECT_THAT(body->Name(), EndsWith("che"));
  }
}

TEST_F(HeroModels, AnimatorsKnowEveryTriggerAndNamedState) {
  for (const HeroModelNames& names : kHeroModelNames) {
    SCOPED_TRACE(std::string(names.car));
    // GetComponent looks on the model's root only, so the Animator has to sit there and not on a
    // child.
    const engine::AnimatorController* car = Spawn(names.car)->GetComponent<engine::Animator>()->Controller();
    ASSERT_NE(car, nullptr);
    for (std::string_view trigger : kCarAnimatorTriggers)
      EXPECT_NE(car->FindParameter(trigger), nullptr) << trigger;
    // These state names are spelled out here and not taken from a shared list, so renaming a state
    // means changing this line too.
    for (std::string_view state : {"Run", "Attack1", "Attack2", "Attack3", "jiasuback", "chuchang"}) {
      EXPECT_NE(car->FindState(state), nullptr) << state;
    }
    const engine::AnimatorController* mecha =
        Spawn(names.mecha)->GetComponent<engine::Animator>()->Controller();
    ASSERT_NE(mecha, nullptr);
    for (std::string_view trigger : kMechaAnimatorTriggers)
      EXPECT_NE(mecha->FindParameter(trigger), nullptr) << trigger;
  }
}

TEST_F(HeroModels, ShowcaseAnimationsAlternate) {
  AnimatorManager& animation = CarAnimation(Spawn("Hero1Car"));
  animation.Show();
  animation.Show();
  // A third call is needed to see the alternation wrap round: 1, 2, then 1 again. No frame is
  // stepped, as triggers are listed when fired, not when a transition uses them.
  animation.Show();
  animation.Show2();
  EXPECT_THAT(Fired(animation), ElementsAre("ShowTrigger1", "ShowTrigger2", "ShowTrigger1", "ShowTrigger2"));
}

TEST_F(HeroModels, AQuickPressAfterAReleaseStartsTheMoveAgain) {
  engine::GameObject* model = Spawn("Hero2Car");
  AnimatorManager& animation = CarAnimation(model);
  engine::Animator& animator = *animation.anim;
  animation.Setting();
  engine::World::Instance().StepFrames(40);  // sits down and drives
  // The later checks only mean something if the car starts from Run, so the test stops here
  // otherwise.
  ASSERT_EQ(animator.CurrentState(), "Run");
  animation.LeftMove();
  engine::World::Instance().StepFrame();
  EXPECT_EQ(animator.CurrentState(), "LeftMove");
  animation.LeftMoveBack();
  // No frame has run since LeftMoveBack, so its trigger is still pending. LeftMove has to clear
  // it, or the car would enter the move and drop straight back to Run.
  animation.LeftMove();  // before the return was played
  EXPECT_FALSE(animator.IsTriggerSet("LeftMoveBackTrigger"));
  // Several frames, so that a leftover return trigger would have time to show.
  engine::World::Instance().StepFrames(3);
  EXPECT_EQ(animator.CurrentState(), "LeftMove");
  animation.LeftMoveBack();
  engine::World::Instance().StepFrame();
  EXPECT_EQ(animator.CurrentState(), "Run");
}

TEST_F(HeroModels, AttackFiresTheFirstAttackAndCancelsAPendingReset) {
  AnimatorManager& animation = CarAnimation(Spawn("Hero3Car"));
  bool reset = false;
  // Queued under the name ResetAttackState; the flag records whether the callback ever ran.
  animation.Invoke("ResetAttackState", 0.1f, [&reset] { reset = true; });
  animation.Attack();
  // Frames run after the attack to give a reset that is still pending the chance to fire. The flag
  // staying false shows that Attack cancelled it.
  engine::World::Instance().StepFrames(10);
  EXPECT_FALSE(reset);
  EXPECT_THAT(Fired(animation), ElementsAre("Attack1Trigger"));
  animation.attackState = AnimatorManager::AttackState::Attack3;
  // In the Attack3 state a further Attack fires nothing: the list, which keeps earlier triggers,
  // still holds the single first entry.
  animation.Attack();
  EXPECT_THAT(Fired(animation), ElementsAre("Attack1Trigger"));
}

TEST_F(HeroModels, RobotTriggers) {
  engine::GameObject* model = Spawn("Hero4Mecha");
  MechaAnimatorManager& animation = *model->GetComponent<MechaAnimatorManager>();
  animation.Init();
  animation.Open();
  engine::World::Instance().StepFrames(40);
  EXPECT_EQ(animation.mechaAnim->CurrentState(), "Run");
  animation.RightMoveBack();
  // No frame separates this from RightMoveBack, so the return is still pending when the new move
  // begins.
  animation.RightMove();
  animation.Attack();
  EXPECT_THAT(animation.mechaAnim->FiredTriggers(),
              ElementsAre("OpenTrigger", "RightMoveBackTrigger", "RightMoveTrigger", "AttackTrigger"));
  // FiredTriggers is a history and keeps the cancelled return, while IsTriggerSet shows what is
  // still pending. RightMove must have cleared it, as the car's LeftMove does.
  EXPECT_FALSE(animation.mechaAnim->IsTriggerSet("RightMoveBackTrigger"));
}

}  // namespace
}  // namespace game::testing
