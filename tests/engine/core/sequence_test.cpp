#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core_test_support.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// A component whose sequences write into the fixture's journal, with the
// frame number at which each step ran.
class Script : public Component {
 public:
  explicit Script(std::vector<std::string>& journal) : journal_(journal) {}

  void Note(const std::string& what) {
    journal_.push_back(what + "@" + std::to_string(World::Instance().FrameCount()));
  }

  Sequence Wait(std::string label, float seconds) {
    Note(label + ".begin");
    co_await WaitForSeconds(seconds);
    Note(label + ".end");
  }

  Sequence Steps() {
    Note("steps.begin");
    co_await WaitForNextFrame();
    Note("steps.next");
    co_await WaitForEndOfFrame();
    Note("steps.eof");
    co_await WaitForFixedUpdate();
    Note("steps.fixed");
  }

  Sequence Forever(std::shared_ptr<int> alive) {
    // The shared_ptr shows when the frame (and so this local) is destroyed.
    std::shared_ptr<int> keep = std::move(alive);
    for (;;) co_await WaitForNextFrame();
  }

  Sequence Throws() {
    co_await WaitForNextFrame();
    throw std::runtime_error("sequence broke");
  }

  Sequence Inner() {
    Note("inner.begin");
    co_await WaitForSeconds(0.1f);
    Note("inner.end");
  }

  Sequence Outer() {
    Note("outer.begin");
    co_await Inner();
    Note("outer.after");
  }

  void LateUpdate() override {
    if (noteLate) Note("late");
  }
  bool noteLate = false;

 private:
  std::vector<std::string>& journal_;
};

class Sequences : public WorldTest {
 protected:
  Script* Make() { return GameObject::Create("S")->AddComponent<Script>(journal); }
};

TEST_F(Sequences, RunAtOnceToTheFirstWaitThenWaitInGameTime) {
  Script* script = Make();
  script->StartSequence("IEWait", script->Wait("w", 1.0f));
  EXPECT_THAT(journal, ElementsAre("w.begin@0"));
  EXPECT_TRUE(script->IsSequenceRunning("IEWait"));

  world.StepFrames(29);
  EXPECT_EQ(journal.size(), 1u);
  world.StepFrame();  // 30 frames of 1/30 s: one second of game time
  EXPECT_THAT(journal, ElementsAre("w.begin@0", "w.end@30"));
  EXPECT_FALSE(script->IsSequenceRunning("IEWait"));
}

TEST_F(Sequences, WaitsFollowTheTimeScale) {
  Script* script = Make();
  world.SetTimeScale(0.5f);
  script->StartSequence("IEWait", script->Wait("w", 1.0f));
  world.StepFrames(59);
  EXPECT_EQ(journal.size(), 1u);
  world.StepFrame();
  EXPECT_EQ(journal.back(), "w.end@60");

  world.SetTimeScale(0.0f);
  script->StartSequence("IEWait", script->Wait("frozen", 0.1f));
  world.StepFrames(100);
  EXPECT_TRUE(script->IsSequenceRunning("IEWait")) << "no game time passes at scale 0";
}

TEST_F(Sequences, EachWaitResumesAtItsPointOfTheFrame) {
  Script* script = Make();
  script->noteLate = true;
  world.SetTargetFrameRate(50);  // one fixed step per frame
  script->StartSequence("IESteps", script->Steps());
  world.StepFrames(3);
  // next frame: after Update, before LateUpdate; end of frame: after
  // LateUpdate; fixed update: in the next frame's fixed step.
  EXPECT_THAT(journal, ElementsAre("steps.begin@0", "steps.next@1", "late@1", "steps.eof@1", "steps.fixed@2",
                                   "late@2", "late@3"));
}

TEST_F(Sequences, StartingANameAgainStopsTheRunningOne) {
  Script* script = Make();
  auto first = std::make_shared<int>(1);
  script->StartSequence("IEProp", script->Forever(first));
  std::weak_ptr<int> firstAlive = first;
  first.reset();
  EXPECT_FALSE(firstAlive.expired());

  script->StartSequence("IEProp", script->Wait("again", 0.5f));
  EXPECT_TRUE(firstAlive.expired()) << "the old frame was destroyed";
  world.StepFrames(15);
  EXPECT_THAT(journal, ElementsAre("again.begin@0", "again.end@15"));
}

TEST_F(Sequences, StopByNameAndStopAll) {
  Script* script = Make();
  script->StartSequence("A", script->Wait("a", 0.1f));
  script->StartSequence("B", script->Wait("b", 0.1f));
  script->StartSequence(script->Wait("anon", 0.1f));
  script->StopSequence("A");
  EXPECT_FALSE(script->IsSequenceRunning("A"));
  EXPECT_TRUE(script->IsSequenceRunning("B"));
  script->StopAllSequences();
  world.StepFrames(10);
  EXPECT_THAT(journal, ElementsAre("a.begin@0", "b.begin@0", "anon.begin@0"));
}

TEST_F(Sequences, DieWithTheirComponentAndStopWhenTheObjectIsDeactivated) {
  Script* script = Make();
  auto token = std::make_shared<int>(1);
  std::weak_ptr<int> alive = token;
  script->StartSequence("IEForever", script->Forever(std::move(token)));
  script->GetGameObject()->SetActive(false);
  EXPECT_TRUE(alive.expired());

  script->GetGameObject()->SetActive(true);
  auto second = std::make_shared<int>(2);
  alive = second;
  script->StartSequence("IEForever", script->Forever(std::move(second)));
  script->SetEnabled(false);  // a disabled component keeps its sequences
  world.StepFrame();
  EXPECT_FALSE(alive.expired());
  Component::Destroy(script);
  world.StepFrame();
  EXPECT_TRUE(alive.expired());
}

TEST_F(Sequences, InactiveObjectsRefuseToStartOne) {
  LogCapture log;
  Script* script = Make();
  script->GetGameObject()->SetActive(false);
  script->StartSequence("IEWait", script->Wait("w", 0.1f));
  EXPECT_FALSE(script->IsSequenceRunning("IEWait"));
  EXPECT_TRUE(log.Contains("StartSequence \"IEWait\" ignored: the object \"S\" is inactive"));
}

TEST_F(Sequences, AnEscapingExceptionEndsThatSequenceOnly) {
  LogCapture log;
  Script* script = Make();
  script->StartSequence("IEThrows", script->Throws());
  script->StartSequence("IEWait", script->Wait("w", 0.1f));
  world.StepFrames(3);
  EXPECT_FALSE(script->IsSequenceRunning("IEThrows"));
  EXPECT_TRUE(
      log.Contains("Exception in IEThrows of engine::test::(anonymous namespace)::Script on \"S\": "
                   "std::runtime_error: sequence broke"))
      << ::testing::PrintToString(log.Lines());
  EXPECT_THAT(journal, ElementsAre("w.begin@0", "w.end@3"));
}

TEST_F(Sequences, AwaitingASequenceRunsItAsOneStep) {
  Script* script = Make();
  script->StartSequence("IEOuter", script->Outer());
  world.StepFrames(3);
  EXPECT_THAT(journal, ElementsAre("outer.begin@0", "inner.begin@0", "inner.end@3", "outer.after@3"));
  EXPECT_FALSE(script->IsSequenceRunning("IEOuter"));
}

TEST_F(Sequences, WaitUntilPollsEveryFrame) {
  Script* script = Make();
  bool ready = false;
  script->StartSequence("IEReady", [](Script& s, bool& flag) -> Sequence {
    co_await WaitUntil([&flag] { return flag; });
    s.Note("ready");
  }(*script, ready));
  world.StepFrames(5);
  EXPECT_TRUE(journal.empty());
  ready = true;
  world.StepFrame();
  EXPECT_THAT(journal, ElementsAre("ready@6"));
}

// ---- invokes

TEST_F(Sequences, InvokeAndInvokeRepeatingCountGameTime) {
  Script* script = Make();
  int once = 0;
  int repeats = 0;
  script->Invoke("Once", 0.5f, [&] { ++once; });
  script->InvokeRepeating("Tick", 1.0f, 1.0f, [&] { ++repeats; });
  EXPECT_TRUE(script->IsInvoking("Tick"));
  world.StepFrames(30 * 3);  // three seconds
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 3);
  EXPECT_FALSE(script->IsInvoking("Once"));

  script->CancelInvoke("Tick");
  world.StepFrames(60);
  EXPECT_EQ(repeats, 3);
  EXPECT_THROW(script->InvokeRepeating("Bad", 0.0f, 0.0f, [] {}), EngineError);
}

TEST_F(Sequences, InvokeRepeatingCatchesUpAndMayCancelItself) {
  Script* script = Make();
  int calls = 0;
  // 0.01 s interval at 30 frames a second: three or four calls per frame.
  script->InvokeRepeating("Fast", 0.0f, 0.01f, [&] { ++calls; });
  world.StepFrames(30);
  EXPECT_NEAR(calls, 100, 1);

  int selfCancelled = 0;
  script->InvokeRepeating("Self", 0.0f, 0.01f, [&] {
    ++selfCancelled;
    script->CancelInvoke("Self");
  });
  world.StepFrames(5);
  EXPECT_EQ(selfCancelled, 1);
}

TEST_F(Sequences, InvokesSurviveDeactivationButNotDestruction) {
  Script* script = Make();
  int calls = 0;
  script->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++calls; });
  script->GetGameObject()->SetActive(false);
  world.StepFrames(3);
  EXPECT_EQ(calls, 1);
  GameObject::Destroy(script->GetGameObject());
  world.StepFrames(30);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::test
