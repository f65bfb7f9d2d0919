/*
 * Checks two kinds of shared instance: a plain object made on first use, and a component that is
 * looked up in the scene or, failing that, put on an object of its own. The second kind depends on
 * the world, so its test runs inside a sandbox.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/data/mono_singleton_base.h"
#include "game/data/singleton_base.h"
#include "tests/support/engine_sandbox.h"

namespace game {
namespace {

class Counter : public SingletonBase<Counter> {
 public:
  int value = 0;
};

class SceneManagerStub : public MonoSingletonBase<SceneManagerStub> {};

TEST(SingletonBaseTest, OneLazyInstance) {
  Counter::Instance().value = 3;
  EXPECT_EQ(Counter::Instance().value, 3);
  EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
}

TEST(MonoSingletonBaseTest, FindsTheSceneComponentOrMakesItsOwnObject) {
  test_support::EngineSandbox sandbox;
  SceneManagerStub* made = SceneManagerStub::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject()->Name(), "(Singleton)SceneManagerStub");
  EXPECT_EQ(SceneManagerStub::Instance(), made);

  // Once that object is gone, a component already in the scene is used.
  engine::GameObject::Destroy(made->GetGameObject());
  auto* placed = engine::GameObject::Create("Managers")->AddComponent<SceneManagerStub>();
  // A frame passes between Destroy and the next look-up, which must then find the placed
  // component.
  engine::World::Instance().StepFrames(1);
  EXPECT_EQ(SceneManagerStub::Instance(), placed);
}

}  // namespace
}  // namespace game
