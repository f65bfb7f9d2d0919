#include "engine/core/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core_test_support.h"
#include "engine/core/engine_system.h"
#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/pool.h"
#include "engine/core/settings.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

using FrameLoop = WorldTest;

struct StepCounter : Component {
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
};

TEST_F(FrameLoop, FixedStepsFitTheFrameRate) {
  struct Case {
    int targetFrameRate;
    int frames;
    int expectedFixedSteps;
    float expectedDelta;
  };
  const Case cases[] = {
      {30, 30, 50, 1.0f / 30},                          // one second: 50 steps of 0.02 s, 1 or 2 per frame
      {60, 60, 50, 1.0f / 60}, {0, 60, 50, 1.0f / 60},  // 0: the platform default, 60
      {50, 10, 10, 0.02f},     {5, 5, 50, 0.2f},        // 10 steps per frame to catch up
  };
  for (const Case& c : cases) {
    world.Reset();
    world.SetTargetFrameRate(c.targetFrameRate);
    auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
    world.StepFrames(c.frames);
    EXPECT_EQ(counter->fixedSteps, c.expectedFixedSteps) << c.targetFrameRate << " fps";
    EXPECT_FLOAT_EQ(world.DeltaTime(), c.expectedDelta);
    EXPECT_NEAR(world.Time(), c.frames * c.expectedDelta, 1e-4);
    EXPECT_EQ(world.FrameCount(), c.frames);
  }
}

TEST_F(FrameLoop, TheFrameClockIsInjectableAndLongFramesAreCut) {
  std::vector<double> deltas = {0.01, 0.05, 2.0};
  size_t next = 0;
  world.SetFrameClock([&] { return deltas[next++]; });
  auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
  world.StepFrames(3);
  EXPECT_FLOAT_EQ(world.UnscaledDeltaTime(), World::kMaxDeltaTime);
  EXPECT_NEAR(world.Time(), 0.01 + 0.05 + World::kMaxDeltaTime, 1e-6);
  // 0.01 -> 0 steps, 0.06 -> 3, then the 2 s frame, cut to 1/3 s, -> 16.
  EXPECT_EQ(counter->fixedSteps, 3 + 16);
  EXPECT_GT(world.SmoothDeltaTime(), 0.0f);
  EXPECT_LT(world.SmoothDeltaTime(), World::kMaxDeltaTime);
}

// One long frame runs as many fixed steps as its time allows, but never more
// than kMaxFixedStepsPerFrame; the time beyond the cap is not made up in the
// frames that follow, which run the steps of their own time.
TEST_F(FrameLoop, OneLongFrameRunsAtMostTheCapOfFixedSteps) {
  struct Case {
    const char* what;
    float fixedStep;
    float timeScale;
    double frameSeconds;
    int steps;
    // Steps of the 1/30 s frame after it.
    int nextSteps;
  };
  const Case cases[] = {
      {"15 steps of time", 0.02f, 1.0f, 0.3, 15, 1},
      {"the longest frame, 16 steps and a bit", 0.02f, 1.0f, World::kMaxDeltaTime, 16, 2},
      {"33 steps of time", 0.01f, 1.0f, World::kMaxDeltaTime, 16, 3},
      {"a 10 s frame, cut to 1/3 s: 66 steps of time", 0.005f, 1.0f, 10.0, 16, 7},
      {"1/3 s at four times the speed: 66 steps of time", 0.02f, 4.0f, World::kMaxDeltaTime, 16, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.Reset();
    world.SetFixedDeltaTime(c.fixedStep);
    world.SetTimeScale(c.timeScale);
    auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
    world.StepFrame(c.frameSeconds);
    EXPECT_EQ(counter->fixedSteps, c.steps);
    EXPECT_LE(counter->fixedSteps, World::kMaxFixedStepsPerFrame);
    world.StepFrame(1.0 / 30);
    EXPECT_EQ(counter->fixedSteps - c.steps, c.nextSteps);
  }
}

TEST_F(FrameLoop, InsideAFixedStepDeltaTimeIsTheFixedStep) {
  struct Probe : Component {
    float seen = 0;
    void FixedUpdate() override { seen = World::Instance().DeltaTime(); }
  };
  auto* probe = GameObject::Create("P")->AddComponent<Probe>();
  world.StepFrame();
  EXPECT_FLOAT_EQ(probe->seen, 0.02f);
  EXPECT_FLOAT_EQ(world.DeltaTime(), 1.0f / 30);
}

TEST_F(FrameLoop, StepUntilStopsWhenTheConditionHolds) {
  EXPECT_TRUE(world.StepUntil([&] { return world.Time() >= 1.0f - 1e-4f; }, 100));
  EXPECT_EQ(world.FrameCount(), 30);
  EXPECT_FALSE(world.StepUntil([] { return false; }, 5));
  EXPECT_EQ(world.FrameCount(), 35);
}

TEST_F(FrameLoop, BadTimeSettingsAreRefused) {
  EXPECT_THROW(world.SetTimeScale(-1.0f), EngineError);
  EXPECT_THROW(world.SetFixedDeltaTime(0.0f), EngineError);
  EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(world.FixedDeltaTime(), 0.02f);
}

// Records the hooks the world calls, interleaved with a component's callbacks.
class JournalSystem : public EngineSystem {
 public:
  explicit JournalSystem(std::vector<std::string>& journal) : journal_(journal) {}
  void OnFixedStep(float) override { journal_.push_back("sys.OnFixedStep"); }
  void OnFrame(float) override { journal_.push_back("sys.OnFrame"); }
  void OnLateFrame() override { journal_.push_back("sys.OnLateFrame"); }
  void OnObjectDestroyed(GameObject& object) override {
    journal_.push_back("sys.OnObjectDestroyed " + object.Name());
  }
  void OnWorldReset() override { journal_.push_back("sys.OnWorldReset"); }

 private:
  std::vector<std::string>& journal_;
};

TEST_F(FrameLoop, SystemsRunAtTheirPointsOfTheFrame) {
  JournalSystem system(journal);
  world.AddSystem(&system);
  GameObject* object = GameObject::Create("A");
  object->AddComponent<Recorder>(journal, "a");
  journal.clear();
  world.StepFrame();
  GameObject::Destroy(object);
  world.StepFrame();
  world.Reset();
  world.RemoveSystem(&system);
  world.Reset();
  EXPECT_THAT(journal,
              ElementsAre("a.Start", "a.FixedUpdate", "sys.OnFixedStep", "a.Update", "sys.OnFrame",
                          "a.LateUpdate", "sys.OnLateFrame",
                          // second frame: destroyed during the frame
                          "sys.OnFixedStep", "sys.OnFixedStep", "sys.OnFrame", "sys.OnLateFrame",
                          "a.OnDisable", "a.OnDestroy", "sys.OnObjectDestroyed A", "sys.OnWorldReset"));
}

TEST_F(FrameLoop, ResetLeavesNothingBehind) {
  Templates::Register("Test/Thing", [](GameObject& root) { root.AddComponent<StepCounter>(); });
  GameObject* kept = GameObject::Create("Kept");
  GameObject::DontDestroyOnLoad(kept);
  PoolManager::Pools("TestPool").Spawn("Test/Thing");
  Tween::Value(nullptr, 0.0f, 1.0f, 5.0f, [](float) {});
  world.SetTimeScale(2.0f);
  world.SetTargetFrameRate(10);
  world.StepFrames(3);

  world.Reset();
  EXPECT_EQ(world.ObjectCount(), 0);
  EXPECT_EQ(Object::LiveCount(), 0);
  EXPECT_EQ(Tween::Count(), 0);
  EXPECT_EQ(PoolManager::Pools("TestPool").SpawnedCount(), 0);
  EXPECT_EQ(world.FrameCount(), 0);
  EXPECT_EQ(world.Time(), 0.0f);
  EXPECT_EQ(world.TimeScale(), 1.0f);
  EXPECT_EQ(world.TargetFrameRate(), 30);
  EXPECT_TRUE(Templates::Has("Test/Thing")) << "registrations are kept";
  world.ClearRegistrations();
  EXPECT_FALSE(Templates::Has("Test/Thing"));
}

TEST_F(FrameLoop, RunHeadlessStopsOnQuitAndSavesTheSettings) {
  Settings::Instance().SetInt("Runs", 3);

  struct Quitter : Component {
    void Update() override {
      if (World::Instance().FrameCount() == 4) World::Instance().Quit();
    }
    // What a component stores on its way out is saved too.
    void OnDisable() override { Settings::Instance().SetInt("LastFrame", World::Instance().FrameCount()); }
  };
  GameObject::Create("Q")->AddComponent<Quitter>();
  EXPECT_EQ(world.RunHeadless(100), 4);
  EXPECT_EQ(world.ObjectCount(), 0);

  Settings::Instance().Reload();  // as the next run would
  EXPECT_EQ(Settings::Instance().GetInt("Runs"), 3);
  EXPECT_EQ(Settings::Instance().GetInt("LastFrame"), 4);
}

Sequence WaitLong() {
  co_await WaitForSeconds(10.0f);
}

// Says so on stderr if any of its callbacks runs at exit.
struct LoudAtExit : Component {
  void OnDisable() override { std::fputs("OnDisable ran at exit\n", stderr); }
  void OnDestroy() override { std::fputs("OnDestroy ran at exit\n", stderr); }
};

// Leaves a small scene alive; out of line, so that no pointer to it stays on
// the stack where the leak checker would count it as still in use.
[[gnu::noinline]] void LeaveObjectsAlive() {
  World::Instance().Reset();
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<LoudAtExit>();
  GameObject* child = GameObject::Create("Child", root);
  child->AddComponent<LoudAtExit>()->StartSequence("wait", WaitLong());
  GameObject::Destroy(GameObject::Create("Pending", child));
}

// The process exits with objects alive: none of their callbacks runs, and the
// leak checker of a sanitizer build (which fails the exit over memory nothing
// reaches) finds them still held by the world.
TEST(WorldExitDeathTest, ObjectsAliveAtExitAreLeftSilently) {
  EXPECT_EXIT(
      {
        LeaveObjectsAlive();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("ran at exit")));
}

}  // namespace
}  // namespace engine::test
