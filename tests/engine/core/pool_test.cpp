/*
 * Builds objects from registered templates, hands them out through named pools and takes them
 * back, checking identity, parent, activity and local transform on the way. Spawn resolves a name,
 * then reuses a waiting object or builds a new one; Despawn parks the object, inactive, under the
 * pool's root. The fixture registers the templates before each test, one under the pool's own name
 * and one for every pool. A scene load empties a pool, but the pool and the registrations stay
 * usable.
 */
#include "engine/core/pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Notes the other component it can see in Awake, to show that Awake runs once
// the whole template tree exists.
struct Body : Component {};
// Has to sit on a child object, since Awake goes through the parent without checking for null.
struct Head : Component {
  bool sawBody = false;
  int enables = 0;
  void Awake() override {
    // Body is created after Head, so it is found only if Awake waited for the whole tree. Passing
    // true includes inactive objects, which makes the answer depend on existence alone.
    sawBody = GetGameObject()->Parent()->GetComponentInChildren<Body>(true) != nullptr;
  }
  void OnEnable() override { ++enables; }
};

class Pools : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Templates::Register("ItemPool/Coin", [](GameObject& root) {
      GameObject::Create("Head", &root)->AddComponent<Head>();
      GameObject::Create("Body", &root)->AddComponent<Body>();
      // Differs from the default scale, so a reused coin shows whether the template's value was
      // restored.
      root.GetTransform().SetLocalScale({2, 2, 2});
    });
    Templates::Register("Shared", [](GameObject&) {});
  }
  // Bound while the fixture is constructed, before SetUp registers the templates, so the pool
  // cannot have read them at this point.
  SpawnPool& pool = PoolManager::Pools("ItemPool");
};

TEST_F(Pools, TemplatesBuildTheWholeTreeBeforeAwake) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* coin = Templates::Instantiate("ItemPool/Coin", parent);
  // The object is named after the last part of the template's path.
  EXPECT_EQ(coin->Name(), "Coin");
  EXPECT_EQ(coin->Parent(), parent);
  auto* head = coin->GetComponentInChildren<Head>();
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->sawBody);
  EXPECT_EQ(head->enables, 1);

  try {
    Templates::Instantiate("Road/Nowhere");
    FAIL() << "no exception";
  } catch (const ResourceError& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"Road/Nowhere\""));
  }
  EXPECT_EQ(Templates::TryInstantiate("Road/Nowhere"), nullptr);
}

TEST_F(Pools, DespawnedObjectsAreHiddenAndReused) {
  GameObject* road = GameObject::Create("Road");
  GameObject* coin = pool.Spawn("Coin", road);
  EXPECT_EQ(coin->Parent(), road);
  EXPECT_TRUE(coin->ActiveInHierarchy());
  EXPECT_TRUE(pool.IsSpawned(coin));
  coin->GetTransform().SetLocalPosition({5, 0, 0});
  // Moves the coin away from its template values, so that the checks after the second Spawn mean
  // something.
  coin->GetTransform().SetLocalScale({9, 9, 9});

  EXPECT_TRUE(pool.Despawn(coin));
  EXPECT_FALSE(coin->ActiveSelf());
  EXPECT_EQ(coin->Parent(), &pool.Root());
  EXPECT_EQ(pool.Root().Name(), "ItemPool");
  EXPECT_EQ(pool.WaitingCount("Coin"), 1);
  // Parking the same object twice would let two Spawn calls hand out one coin.
  EXPECT_FALSE(pool.Despawn(coin)) << "already back";

  GameObject* again = pool.Spawn("Coin", road);
  EXPECT_EQ(again, coin) << "reused, not rebuilt";
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->GetTransform().LocalPosition(), Vector3::Zero()) << "the template's local values";
  EXPECT_EQ(again->GetTransform().LocalScale(), Vector3(2, 2, 2));
  // One enabling from the first build and one from the reuse.
  EXPECT_EQ(again->GetComponentInChildren<Head>()->enables, 2);
  EXPECT_NE(pool.Spawn("Coin", road), coin) << "a second one is built while the first is out";
  EXPECT_EQ(pool.SpawnedCount(), 2);
}

TEST_F(Pools, TemplateNamesResolveInThePoolFirstThenGlobally) {
  // No "ItemPool/Shared" is registered, so the name falls through to the global "Shared".
  EXPECT_EQ(pool.Spawn("Shared")->Name(), "Shared");
  try {
    pool.Spawn("Missing");
    FAIL() << "no exception";
  } catch (const ResourceError& error) {
    EXPECT_THAT(error.what(), HasSubstr("Pool \"ItemPool\" has no template \"Missing\""));
  }
}

TEST_F(Pools, StrangersAreRefusedAndLeftAlone) {
  LogCapture log;
  GameObject* stranger = GameObject::Create("Stranger");
  EXPECT_FALSE(pool.Despawn(stranger));
  EXPECT_TRUE(stranger->ActiveSelf());
  EXPECT_TRUE(log.Contains("Pool \"ItemPool\": \"Stranger\" was not spawned by it; left alone"));

  // Both pools can resolve "Shared", so a pool has to go by what it spawned itself and not by the
  // template's name.
  GameObject* coin = PoolManager::Pools("OtherPool").Spawn("Shared");
  EXPECT_FALSE(pool.Despawn(coin)) << "another pool's object";
  EXPECT_TRUE(coin->ActiveSelf());
}

TEST_F(Pools, ObjectsDestroyedWhileWaitingAreNotHandedOut) {
  GameObject* coin = pool.Spawn("Coin");
  pool.Despawn(coin);
  // No frame is stepped before the next Spawn, so the coin still exists and is merely marked; the
  // pool must look for that mark too.
  GameObject::Destroy(coin);
  GameObject* fresh = pool.Spawn("Coin");
  EXPECT_NE(fresh, coin);
  EXPECT_FALSE(fresh->IsDestroying());
}

TEST_F(Pools, APoolStartsAfreshAfterASceneLoad) {
  SceneManager::RegisterScene("Next", [] {});
  pool.Preload("Coin", 3);
  EXPECT_EQ(pool.WaitingCount("Coin"), 3);
  SceneManager::LoadScene("Next");
  // The three waiting coins went with the old scene, so the count must not include objects that
  // are gone.
  EXPECT_EQ(pool.WaitingCount("Coin"), 0);
  GameObject* coin = pool.Spawn("Coin");
  EXPECT_TRUE(coin->ActiveInHierarchy());
  EXPECT_TRUE(pool.Despawn(coin));
  EXPECT_EQ(pool.WaitingCount("Coin"), 1);
}

TEST_F(Pools, ThePoolRootIsTheScenesObjectOfThatName) {
  // Created after the fixture obtained the pool but before the first Spawn: the pool adopts this
  // object as its root.
  GameObject* sceneRoot = GameObject::Create("ItemPool");
  GameObject* coin = pool.Spawn("Coin");
  EXPECT_EQ(coin->Parent(), sceneRoot);
}

}  // namespace
}  // namespace engine::test
