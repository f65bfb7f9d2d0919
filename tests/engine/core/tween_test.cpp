/*
 * Checks the easing curves as plain functions, then running tweens inside a test world. Each tween
 * test starts tweens, steps the world by frames of 0.1 s, and reads the result from a transform or
 * from locals that the callbacks write to. Expected values therefore follow from counting frames:
 * a 0.5 s leg is five steps. The callbacks hold references to locals, so a tween has to be
 * finished or stopped before its test returns.
 */
#include "engine/core/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core_test_support.h"

namespace engine::test {
namespace {

TEST(Easing, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::Linear, 2.0f, 1.0f},  // clamped
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << EaseName(c.ease) << " at " << c.t;
  }
  // Every curve starts at 0 and ends at 1; the back curves overshoot.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    // The cast relies on the enumerators running without gaps from 0, with InOutBounce last; a
    // curve added after it would not be covered here.
    const auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-5) << EaseName(ease);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-5) << EaseName(ease);
    EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_EQ(EaseFromName("NoSuchEase"), std::nullopt);
}

class Tweens : public WorldTest {
 protected:
  void SetUp() override {
    // GoogleTest calls only the most derived SetUp, so the base fixture's has to be called by
    // hand.
    WorldTest::SetUp();
    world.SetTargetFrameRate(10);  // 0.1 s frames keep the arithmetic readable
  }
};

TEST_F(Tweens, MoveReachesItsTargetAfterDelayAndDuration) {
  GameObject* object = GameObject::Create("A");
  int completions = 0;
  // The delay takes the first 5 frames, so x is still 0. Five more are half of the 1 s move, 10 *
  // 0.5 = 5, and the last five land exactly on the target.
  Tween::MoveLocal(*object, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
    ++completions;
  });
  world.StepFrames(5);
  EXPECT_EQ(object->GetTransform().LocalPosition().x, 0.0f);
  world.StepFrames(5);
  EXPECT_NEAR(object->GetTransform().LocalPosition().x, 5.0f, 1e-3);
  world.StepFrames(5);
  EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(10, 0, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(Tweens, YoyoLoopsCountLegs) {
  struct Case {
    int loops;
    float endValue;
  };
  // The value runs from 1 to 0 and each loop is one leg, so an odd count ends at 0 and an even one
  // back at 1.
  for (const Case c : {Case{1, 0.0f}, Case{2, 1.0f}, Case{5, 0.0f}}) {
    // Outside the tween's range, so a setter that never ran would show.
    float value = -1.0f;
    int updates = 0;
    bool completed = false;
    Tween::Value(nullptr, 1.0f, 0.0f, 0.3f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, LoopType::Yoyo)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { completed = true; });
    // A leg of 0.3 s takes 3 frames. The 5 spare frames show that a finished tween makes no more
    // updates.
    world.StepFrames(3 * c.loops + 5);
    EXPECT_TRUE(completed) << c.loops;
    EXPECT_FLOAT_EQ(value, c.endValue) << c.loops;
    EXPECT_EQ(updates, 3 * c.loops) << c.loops;
  }
}

TEST_F(Tweens, YoyoGoesThereAndBack) {
  std::vector<float> values;
  Tween::Value(nullptr, 0.0f, 1.0f, 0.2f, [&](float v) { values.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo);
  world.StepFrames(6);
  // An assertion that stops the test, since the lines below index the vector. Two legs of 2 frames
  // give 4 values, and the 2 spare frames add none.
  ASSERT_EQ(values.size(), 4u);
  EXPECT_NEAR(values[0], 0.5f, 1e-4);
  EXPECT_NEAR(values[1], 1.0f, 1e-4);  // the turn: end of the first leg
  EXPECT_NEAR(values[2], 0.5f, 1e-4);
  EXPECT_NEAR(values[3], 0.0f, 1e-4);
}

TEST_F(Tweens, EndlessRestartKeepsGoingUntilStoppedById) {
  GameObject* shell = GameObject::Create("Shell");
  const TweenHandle spin = Tween::RotateLocal(*shell, {0, 180, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
  // 52 frames are ten whole legs of 5 frames and 2 frames more, so the angle is 180 * 0.2 / 0.5 =
  // 72.
  world.StepFrames(52);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_NEAR(shell->GetTransform().LocalEulerAngles().y, 72.0f, 1e-2);  // 0.2 s into a leg
  EXPECT_TRUE(Tween::Stop(spin.Id()));
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FALSE(Tween::Stop(spin.Id())) << "already gone";
  // One more frame would bring the angle to 108 if the tween were still running.
  world.StepFrame();
  EXPECT_NEAR(shell->GetTransform().LocalEulerAngles().y, 72.0f, 1e-2);
}

TEST_F(Tweens, StopByNameAndOnATarget) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Tween::ScaleTo(*a, {2, 2, 2}, 1.0f).SetName("Grow");
  Tween::ScaleTo(*b, {2, 2, 2}, 1.0f).SetName("Grow");
  Tween::MoveLocal(*a, {1, 1, 1}, 1.0f);
  bool completed = false;
  Tween::Value(nullptr, 0.0f, 5.0f, 1.0f, [](float) {}).SetName("Count").OnComplete([&] {
    completed = true;
  });
  // Takes the scale and the move on A, whatever their names. B's "Grow" and the tween without a
  // target stay, which is why the stop by name below finds just one.
  EXPECT_EQ(Tween::StopAllOn(*a), 2);
  EXPECT_TRUE(Tween::IsRunningByName("Grow"));
  EXPECT_EQ(Tween::StopByName("Grow"), 1);
  EXPECT_EQ(Tween::StopByName("Count", /*complete=*/true), 1);
  EXPECT_TRUE(completed) << "stopping with complete runs OnComplete";
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(Tweens, PauseAllHoldsExistingTweensOnly) {
  float held = 0.0f;
  float fresh = 0.0f;
  Tween::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { held = v; }).SetEase(Ease::Linear);
  world.StepFrames(3);
  Tween::PauseAll();
  Tween::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { fresh = v; }).SetEase(Ease::Linear);
  world.StepFrames(3);
  EXPECT_NEAR(held, 0.3f, 1e-4) << "frozen at its value when paused";
  EXPECT_NEAR(fresh, 0.3f, 1e-4) << "a tween made during the pause runs";
  Tween::PlayAll();
  // The paused tween goes on from 0.3 and gains 0.2; the time spent paused is not caught up.
  world.StepFrames(2);
  EXPECT_NEAR(held, 0.5f, 1e-4);
}

TEST_F(Tweens, ATweenOnADestroyedObjectEndsSilently) {
  GameObject* object = GameObject::Create("A");
  bool completed = false;
  Tween::MoveLocal(*object, {5, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
  // An empty component, so that the tween's owner can be destroyed while its GameObject lives on.
  struct Owner : Component {};
  auto* owner = GameObject::Create("B")->AddComponent<Owner>();
  int steps = 0;
  Tween::Value(owner, 0.0f, 1.0f, 1.0f, [&](float) { ++steps; });
  world.StepFrame();
  GameObject::Destroy(object);
  Component::Destroy(owner);
  // Well past the 1 s duration, so a surviving tween would have completed by now.
  world.StepFrames(20);
  EXPECT_FALSE(completed);
  EXPECT_EQ(steps, 2) << "it steps until its owner is gone, at the end of the next frame";
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(Tweens, WorldMoveAndColourTweens) {
  GameObject* parent = GameObject::Create("P");
  parent->GetTransform().SetPosition({100, 0, 0});
  GameObject* child = GameObject::Create("C", parent);
  // The target is in world space: with the parent at x = 100, reaching the origin means a local x
  // of -100.
  Tween::Move(*child, {0, 0, 0}, 0.2f);
  Color seen;
  Tween::ColorTo(nullptr, Color::White(), Color::Clear(), 0.2f, [&](Color c) { seen = c; });
  // One frame more than the 0.2 s needs. Only end values are checked, so the default easing does
  // not matter.
  world.StepFrames(3);
  EXPECT_TRUE(Approximately(child->GetTransform().Position(), Vector3::Zero()));
  EXPECT_TRUE(Approximately(child->GetTransform().LocalPosition(), Vector3(-100, 0, 0)));
  EXPECT_EQ(seen, Color::Clear());
}

}  // namespace
}  // namespace engine::test
