/*
 * Drives an Animator with triggers, parameters, world frames and direct Play calls, and reads the
 * outcome from its current state, its event history and its state listeners. The state machine
 * tests give Make a fresh controller from CarController, then pass time with World::StepFrame or,
 * where exact seconds matter, with Advance. The start state is entered on the first such step and
 * not on creation, so a test steps before it reads CurrentState. The history is kept apart from
 * the live state: clearing it leaves pending triggers set, and disabling the object leaves the
 * history in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/engine_sandbox.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Kind = AnimatorEvent::Kind;

class AnimatorTest : public ::testing::Test {
 protected:
  // The game object owns the animator, so the raw pointer is good only while the sandbox's world
  // keeps that object.
  Animator* Make(std::shared_ptr<const AnimatorController> controller = nullptr) {
    return GameObject::Create("Car")->AddComponent<Animator>(std::move(controller));
  }

  // A car model: runs, leans left and back on triggers, and plays a one-second
  // win clip that returns to the run when it is over.
  static std::shared_ptr<AnimatorController> CarController() {
    // The empty source name stands for any state, so Win can be reached from everywhere. Win
    // returns to Run with no condition, just the exit time 1.0, while Boost needs both of its
    // conditions and has no exit time.
    auto controller = std::make_shared<AnimatorController>("Car");
    controller->AddTrigger("LeftMoveTrigger")
        .AddTrigger("LeftMoveBackTrigger")
        .AddTrigger("WinTrigger")
        .AddBool("Boost")
        .AddFloat("Lean")
        .AddState("Run")
        .AddState("Left", 0.5f, false)
        .AddState("Win", 1.0f, false)
        .AddState("Boost")
        .AddTransition("Run", "Left", "LeftMoveTrigger")
        .AddTransition("Left", "Run", "LeftMoveBackTrigger")
        .AddTransition("", "Win", "WinTrigger")
        .AddTransition({"Win", "Run", {}, 1.0f})
        .AddTransition({"Run",
                        "Boost",
                        {AnimatorCondition::IsTrue("Boost"), AnimatorCondition::Greater("Lean", 0.5f)},
                        std::nullopt});
    return controller;
  }

  // Keeps only the entered states, in order, so a test can compare the path taken without the
  // trigger events recorded between them.
  std::vector<std::string> States(const Animator& animator) {
    std::vector<std::string> entered;
    for (const AnimatorEvent& event : animator.History()) {
      if (event.kind == Kind::StateEntered) entered.push_back(event.name);
    }
    return entered;
  }
  test_support::EngineSandbox sandbox;
};

// The game's steering: a quick press after a release clears the pending
// back trigger, so the move plays and not the return.
TEST_F(AnimatorTest, KeepsTheHistoryOfFiredAndResetTriggers) {
  // With no controller there are no declared parameters to check names against, so any trigger
  // name is accepted and recorded.
  Animator* animator = Make();  // no controller: a recording animator
  animator->SetTrigger("ShowTrigger1");
  animator->SetTrigger("ShowTrigger2");
  animator->SetTrigger("ShowTrigger1");
  animator->SetTrigger("LeftMoveBackTrigger");
  animator->ResetTrigger("LeftMoveBackTrigger");
  animator->SetTrigger("LeftMoveTrigger");

  EXPECT_THAT(animator->FiredTriggers(), ElementsAre("ShowTrigger1", "ShowTrigger2", "ShowTrigger1",
                                                     "LeftMoveBackTrigger", "LeftMoveTrigger"));
  EXPECT_FALSE(animator->IsTriggerSet("LeftMoveBackTrigger"));
  EXPECT_TRUE(animator->IsTriggerSet("LeftMoveTrigger"));
  // Five sets and one reset make six events. The reset came fifth, hence index 4, and it does not
  // remove the earlier set from FiredTriggers.
  ASSERT_EQ(animator->History().size(), 6u);
  EXPECT_EQ(animator->History()[4].kind, Kind::TriggerReset);
  animator->ClearHistory();
  EXPECT_TRUE(animator->History().empty());
  EXPECT_TRUE(animator->IsTriggerSet("LeftMoveTrigger"));  // clearing the record changes nothing else
}

TEST_F(AnimatorTest, TriggersMoveTheStateMachineAndAreConsumed) {
  Animator* animator = Make(CarController());
  World::Instance().StepFrame();
  EXPECT_EQ(animator->CurrentState(), "Run");

  animator->SetTrigger("LeftMoveTrigger");
  World::Instance().StepFrame();
  EXPECT_EQ(animator->CurrentState(), "Left");
  EXPECT_FALSE(animator->IsTriggerSet("LeftMoveTrigger"));

  // A trigger no transition of this state takes waits until one does.
  animator->SetTrigger("LeftMoveTrigger");
  // Left has a transition for this trigger only, so it goes to Run first. There the waiting
  // LeftMoveTrigger is taken and leads back to Left. Three frames leave room for both moves.
  animator->SetTrigger("LeftMoveBackTrigger");
  World::Instance().StepFrames(3);
  EXPECT_EQ(animator->CurrentState(), "Left");  // back to Run, then Left again
  EXPECT_THAT(States(*animator), ElementsAre("Run", "Left", "Run", "Left"));
}

TEST_F(AnimatorTest, AnyStateComesFirstAndExitTimeFollowsSpeed) {
  Animator* animator = Make(CarController());
  animator->SetTrigger("WinTrigger");
  // Zero seconds are enough to enter the start state and take a transition whose trigger is
  // already set.
  animator->Advance(0.0f);
  EXPECT_EQ(animator->CurrentState(), "Win");

  // Exit time counts clip time, which is real time multiplied by speed: 1.5 s at 0.5 gives 0.75,
  // and 0.5 s more gives 1.0, where the transition to Run is due.
  animator->SetSpeed(0.5f);
  animator->Advance(1.5f);  // 0.75 of the clip
  EXPECT_EQ(animator->CurrentState(), "Win");
  animator->Advance(0.5f);
  EXPECT_EQ(animator->CurrentState(), "Run");

  animator->SetBool("Boost", true);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Run");  // both conditions must hold
  // The condition asks for more than 0.5, so 0.7 meets it, while the default value before this
  // line did not.
  animator->SetFloat("Lean", 0.7f);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Boost");
}

TEST_F(AnimatorTest, ListenersHearEnterAndExitWithTheStateHash) {
  Animator* animator = Make(CarController());
  std::vector<std::string> heard;
  // The callbacks capture a local by reference, so they must not be called after the test body
  // ends. The returned id is what takes both of them off again.
  const int id = animator->AddStateListener(
      [&](const AnimatorStateInfo& info) {
        EXPECT_EQ(info.shortNameHash, Animator::StringToHash(info.name));
        heard.push_back("enter " + info.name);
      },
      [&](const AnimatorStateInfo& info) { heard.push_back("exit " + info.name); });
  animator->Advance(0);
  animator->Play("Win");
  animator->RemoveStateListener(id);
  // Run is entered here, but nothing is added to the list because the listener is already gone.
  animator->Play("Run");
  EXPECT_THAT(heard, ElementsAre("enter Run", "exit Run", "enter Win"));
  // A state name the controller lacks is an error, unlike an unknown parameter name, which is just
  // logged.
  EXPECT_THROW(animator->Play("Fly"), EngineError);
  EXPECT_NE(Animator::StringToHash("Attack1"), Animator::StringToHash("Attack2"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedAndIgnored) {
  Animator* animator = Make(CarController());
  LogCapture log;
  // The misspelling is deliberate: the name must match no declared parameter.
  animator->SetTrigger("WinTriger");
  animator->SetFloat("Boost", 1.0f);
  EXPECT_TRUE(log.Contains("WinTriger"));
  EXPECT_TRUE(log.Contains("is a bool"));
  // A refused trigger must not reach the history either, or a test reading FiredTriggers would
  // take it for one that worked.
  EXPECT_TRUE(animator->FiredTriggers().empty());
  EXPECT_FALSE(animator->GetBool("Boost"));
}

TEST_F(AnimatorTest, DisablingStartsOverFromTheDefaults) {
  Animator* animator = Make(CarController());
  animator->SetBool("Boost", true);
  animator->SetTrigger("WinTrigger");
  animator->Advance(0);
  // Turning the object off and on drops the current state and the parameter values. The state
  // stays empty until the next frame enters Run again.
  animator->GetGameObject()->SetActive(false);
  animator->GetGameObject()->SetActive(true);
  EXPECT_EQ(animator->CurrentState(), "");
  EXPECT_FALSE(animator->GetBool("Boost"));
  World::Instance().StepFrame();
  EXPECT_EQ(animator->CurrentState(), "Run");
  EXPECT_THAT(States(*animator), ElementsAre("Run", "Win", "Run"));  // the record survives
}

TEST_F(AnimatorTest, ControllersRefuseWhatTheyCannotPlay) {
  auto controller = std::make_shared<AnimatorController>("Robot");
  controller->AddTrigger("OpenTrigger").AddBool("Open").AddState("Idle");
  EXPECT_THROW(controller->AddState("Idle"), EngineError);
  EXPECT_THROW(controller->AddTrigger("OpenTrigger"), EngineError);
  EXPECT_THROW(controller->AddTransition("Idle", "Fly", "OpenTrigger"), EngineError);
  EXPECT_THROW(controller->AddTransition("Idle", "Idle", "CloseTrigger"), EngineError);
  // With neither a condition nor an exit time, nothing would say when to take this transition.
  EXPECT_THROW(controller->AddTransition({"Idle", "Idle", {}, std::nullopt}), EngineError);
  // The parameter exists but is a bool, so a trigger condition on it is refused by type and not by
  // name.
  EXPECT_THROW(
      controller->AddTransition({"Idle", "Idle", {AnimatorCondition::Trigger("Open")}, std::nullopt}),
      EngineError);
  // A refused transition must leave nothing behind in the controller.
  EXPECT_EQ(controller->Transitions().size(), 0u);
}

}  // namespace
}  // namespace engine
