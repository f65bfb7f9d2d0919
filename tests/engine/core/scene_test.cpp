/*
 * Checks how a scene change treats the objects in the world and when it happens. Each test loads
 * one of two small scenes whose objects record their callbacks in the fixture's journal, then
 * loads the other at once, asynchronously or from inside a frame. The order of the journal entries
 * shows when the old scene was torn down relative to the new one's start.
 */
#include "engine/core/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/core/errors.h"
#include "engine/core/ref.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class Scenes : public WorldTest {
 protected:
  // The builders capture this fixture and run only when their scene is loaded, so registering them
  // creates no objects.
  void SetUp() override {
    WorldTest::SetUp();
    SceneManager::RegisterScene(
        "UIScene", [this] { GameObject::Create("Menu")->AddComponent<Recorder>(journal, "menu"); });
    SceneManager::RegisterScene(
        "GameScene", [this] { GameObject::Create("Race")->AddComponent<Recorder>(journal, "race"); });
  }
};

TEST_F(Scenes, LoadingReplacesTheSceneButKeepsPersistentObjects) {
  SceneManager::LoadScene("UIScene");
  GameObject* page = GameObject::Create("LoadingPage");
  GameObject::Create("Bar", page);
  // Only the root is marked; finding LoadingPage/Bar after the load shows that children stay with
  // it.
  GameObject::DontDestroyOnLoad(page);
  Ref<GameObject> menu = GameObject::Find("Menu");
  // Drops the menu's own Awake and OnEnable, leaving just what the second load causes.
  journal.clear();

  SceneManager::LoadScene("GameScene");
  EXPECT_FALSE(menu);
  EXPECT_NE(GameObject::Find("LoadingPage/Bar"), nullptr);
  EXPECT_NE(GameObject::Find("Race"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
  EXPECT_THAT(journal, ElementsAre("menu.OnDisable", "menu.OnDestroy", "race.Awake", "race.OnEnable"));
}

TEST_F(Scenes, AnUnknownSceneIsAnErrorAndChangesNothing) {
  SceneManager::LoadScene("UIScene");
  EXPECT_THROW(SceneManager::LoadScene("NoScene"), ResourceError);
  EXPECT_THROW(SceneManager::LoadSceneAsync("NoScene"), ResourceError);
  EXPECT_NE(GameObject::Find("Menu"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "UIScene");
}

TEST_F(Scenes, AsyncLoadingReportsProgressAndFinishesAFrameLater) {
  SceneManager::LoadScene("UIScene");
  struct Loader : Component {
    SceneLoadHandle handle;
    void Update() override {
      // Frame 2 comes once, so the load is asked for once.
      if (World::Instance().FrameCount() == 2) handle = SceneManager::LoadSceneAsync("GameScene");
    }
  };
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  // Otherwise the loader would go with UIScene, and its handle could not be read afterwards.
  GameObject::DontDestroyOnLoad(loader->GetGameObject());
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(loader->handle.Progress(), 0.0f);
  EXPECT_NE(GameObject::Find("Menu"), nullptr);
  // The load was asked for in frame 2 and the scenes change places in frame 3.
  world.StepFrame();
  EXPECT_TRUE(loader->handle.IsDone());
  EXPECT_FLOAT_EQ(loader->handle.Progress(), 1.0f);
  EXPECT_EQ(GameObject::Find("Menu"), nullptr);
  EXPECT_NE(GameObject::Find("Race"), nullptr);
}

TEST_F(Scenes, LoadingFromInsideAFrameWaitsForItsEnd) {
  struct Switcher : Component {
    void Update() override { SceneManager::LoadScene("GameScene"); }
  };
  SceneManager::LoadScene("UIScene");
  // The switcher sits on the menu itself, so an immediate load would destroy the object whose
  // Update is still running.
  GameObject::Find("Menu")->AddComponent<Switcher>();
  journal.clear();
  world.StepFrame();
  // The menu finishes its frame before it goes.
  EXPECT_THAT(journal, ElementsAre("menu.Start", "menu.FixedUpdate", "menu.Update", "menu.LateUpdate",
                                   "menu.OnDisable", "menu.OnDestroy", "race.Awake", "race.OnEnable"));
}

}  // namespace
}  // namespace engine::test
