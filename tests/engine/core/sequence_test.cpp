/*
 * Runs coroutine sequences and timed invokes on components and checks the frame, and the point
 * within it, at which they go on. Script writes labelled steps with frame numbers into the
 * fixture's journal, while WaitProbe records moments that a table of cases is compared with. Tests
 * start a sequence, step the world by hand and then look at the journal, at running names or at a
 * weak pointer into the coroutine's frame. Frames are 1/30 s long unless a test sets another rate,
 * so 0.1 s of game time is three frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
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

  // The label is taken by value because the coroutine goes on after the caller's statement has
  // ended. A reference to the temporary string made from "w" would dangle at the second Note.
  Sequence Wait(std::string label, float seconds) {
    Note(label + ".begin");
    co_await WaitForSeconds(seconds);
    Note(label + ".end");
  }

  // Each wait is begun where the previous one resumed, so the chain passes through the three
  // resume points of the frame loop in turn.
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
    // It does not end by itself; only destroying the coroutine lets go of the pointer.
    for (;;) co_await WaitForNextFrame();
  }

  // Waits first, so that the exception leaves a resumption made by the frame loop and not the
  // StartSequence call.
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

  // Places LateUpdate among the sequence notes. It is off by default, so that other tests find
  // only their own steps in the journal.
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
  // The journal holds the first note before a frame has been stepped, so the body ran inside this
  // call up to its first wait.
  script->StartSequence("IEWait", script->Wait("w", 1.0f));
  EXPECT_THAT(journal, ElementsAre("w.begin@0"));
  EXPECT_TRUE(script->IsSequenceRunning("IEWait"));

  // 29 frames make 29/30 s, just short of the one second asked for.
  world.StepFrames(29);
  EXPECT_EQ(journal.size(), 1u);
  world.StepFrame();  // 30 frames of 1/30 s: one second of game time
  EXPECT_THAT(journal, ElementsAre("w.begin@0", "w.end@30"));
  EXPECT_FALSE(script->IsSequenceRunning("IEWait"));
}

TEST_F(Sequences, WaitsFollowTheTimeScale) {
  Script* script = Make();
  // At half speed a frame of 1/30 s counts as 1/60 s of game time, so one second takes 60 frames:
  // still waiting after 59, done at the next.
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

// Where in the frame loop a wait is begun or resumed.
enum class Point { Fixed, Frame, EndOfFrame };

// A position in the frame loop that can be compared, so that a case can state in one value where a
// wait must end.
struct Moment {
  int64_t frame = 0;
  // The fixed steps run so far; only told apart at Point::Fixed.
  int fixedSteps = 0;
  Point point = Point::Frame;
  // Outside the fixed step the step count is ignored, which lets the table write 0 there. For
  // instance {2, 0, Frame} equals a moment of frame 2 taken after four fixed steps.
  bool operator==(const Moment& other) const {
    return frame == other.frame && point == other.point &&
           (point != Point::Fixed || fixedSteps == other.fixedSteps);
  }
};

std::ostream& operator<<(std::ostream& out, const Moment& m) {
  // Indexed by the enum's value, so the order must follow Point.
  const char* points[] = {"fixed step", "frame", "end of frame"};
  out << "frame " << m.frame << ", " << points[static_cast<int>(m.point)];
  if (m.point == Point::Fixed) out << " " << m.fixedSteps;
  return out;
}

// Begins one wait from a chosen point of frame 1 (or before it) and notes when
// the wait is over.
class WaitProbe : public Component {
 public:
  // The numeric values index kKindNames in the test below, and those of From index kFromNames; a
  // new enumerator needs its name at the same place.
  enum class Kind { SecondsZero, NextFrame, EndOfFrame, FixedUpdate };
  // Outside: before the first frame; FixedPass, FramePass and EndOfFramePass:
  // in a sequence resumed at those points of frame 1 (the first fixed step).
  enum class From { Outside, FixedUpdate, FixedPass, Update, FramePass, LateUpdate, EndOfFramePass };

  Kind kind = Kind::SecondsZero;
  From from = From::Outside;
  Moment begun;
  Moment resumed;
  bool done = false;

  void Begin() { StartSequence("IEProbe", Probe()); }
  // Counts before beginning the probe, so a wait begun in the first step records step 1 as its
  // start. The count also keeps the probe from beginning again in the second step of the same
  // frame.
  void FixedUpdate() override {
    ++fixedSteps_;
    if (from == From::FixedUpdate && fixedSteps_ == 1) Begin();
  }
  void Update() override {
    if (from == From::Update && Frame() == 1) Begin();
  }
  void LateUpdate() override {
    // Noted before Begin, because Now tells the end of the frame by it; a probe begun here must
    // already count as past the Update part.
    lateFrame_ = Frame();
    if (from == From::LateUpdate && Frame() == 1) Begin();
  }

 private:
  static int64_t Frame() { return World::Instance().FrameCount(); }
  // Works out the point from what has happened so far: inside a fixed step it is Fixed, after this
  // frame's LateUpdate it is EndOfFrame, and otherwise Frame. This relies on the probe's
  // LateUpdate running before the end-of-frame sequences resume.
  Moment Now() const {
    const Point point = World::Instance().InFixedStep() ? Point::Fixed
                        : lateFrame_ == Frame()         ? Point::EndOfFrame
                                                        : Point::Frame;
    return {Frame(), fixedSteps_, point};
  }
  SequenceWait Wait() const {
    switch (kind) {
      case Kind::SecondsZero:
        return WaitForSeconds(0.0f);
      case Kind::NextFrame:
        return WaitForNextFrame();
      case Kind::EndOfFrame:
        return WaitForEndOfFrame();
      case Kind::FixedUpdate:
        // Leaves the switch for the return below, so that the function ends in a return whatever
        // the value.
        break;
    }
    return WaitForFixedUpdate();
  }
  // At most one of the three leading waits applies, and it carries the sequence to the point where
  // the wait under test is to begin. For the other origins the body starts measuring at once, at
  // the point where Begin was called.
  Sequence Probe() {
    if (from == From::FixedPass) co_await WaitForFixedUpdate();
    if (from == From::FramePass) co_await WaitForNextFrame();
    if (from == From::EndOfFramePass) co_await WaitForEndOfFrame();
    begun = Now();
    co_await Wait();
    resumed = Now();
    done = true;
  }

  // Runs on across frames without a reset: with two steps a frame, frame 1 holds steps 1 and 2,
  // and frame 2 starts with step 3.
  int fixedSteps_ = 0;
  // -1 matches no frame, so a probe begun at frame 0 is not taken to be past a LateUpdate.
  int64_t lateFrame_ = -1;
};

// The waits of sequence.h from every point of a frame, with two fixed steps a
// frame: a wait for time (even none) or for the next frame never resumes in
// the frame it was begun in; a wait for the end of the frame resumes at the
// end of that same frame unless it was begun there; a wait for the fixed
// update resumes after the next fixed step, never after the one it was begun in.
TEST_F(Sequences, EveryWaitKeepsItsContractFromEveryPointOfTheFrame) {
  using Kind = WaitProbe::Kind;
  using From = WaitProbe::From;
  struct Case {
    Kind kind;
    From from;
    Moment resumed;
  };
  const Moment frame2{2, 0, Point::Frame};
  const Moment endOf1{1, 0, Point::EndOfFrame};
  // Steps 1 and 2 belong to frame 1, so a fixed wait begun after them ends at step 3.
  const Moment firstFixedOf2{2, 3, Point::Fixed};
  // Four kinds of wait from seven origins give 28 rows. As an example, a fixed-update wait begun
  // in step 1 must skip the rest of that step and resume at {1, 2, Fixed}, while one begun before
  // the first frame can already take step 1.
  const Case cases[] = {
      {Kind::SecondsZero, From::Outside, {1, 0, Point::Frame}},
      {Kind::SecondsZero, From::FixedUpdate, frame2},
      {Kind::SecondsZero, From::FixedPass, frame2},
      {Kind::SecondsZero, From::Update, frame2},
      {Kind::SecondsZero, From::FramePass, frame2},
      {Kind::SecondsZero, From::LateUpdate, frame2},
      {Kind::SecondsZero, From::EndOfFramePass, frame2},
      {Kind::NextFrame, From::Outside, {1, 0, Point::Frame}},
      {Kind::NextFrame, From::FixedUpdate, frame2},
      {Kind::NextFrame, From::FixedPass, frame2},
      {Kind::NextFrame, From::Update, frame2},
      {Kind::NextFrame, From::FramePass, frame2},
      {Kind::NextFrame, From::LateUpdate, frame2},
      {Kind::NextFrame, From::EndOfFramePass, frame2},
      {Kind::EndOfFrame, From::Outside, endOf1},
      {Kind::EndOfFrame, From::FixedUpdate, endOf1},
      {Kind::EndOfFrame, From::FixedPass, endOf1},
      {Kind::EndOfFrame, From::Update, endOf1},
      {Kind::EndOfFrame, From::FramePass, endOf1},
      {Kind::EndOfFrame, From::LateUpdate, endOf1},
      {Kind::EndOfFrame, From::EndOfFramePass, {2, 0, Point::EndOfFrame}},
      {Kind::FixedUpdate, From::Outside, {1, 1, Point::Fixed}},
      {Kind::FixedUpdate, From::FixedUpdate, {1, 2, Point::Fixed}},
      {Kind::FixedUpdate, From::FixedPass, {1, 2, Point::Fixed}},
      {Kind::FixedUpdate, From::Update, firstFixedOf2},
      {Kind::FixedUpdate, From::FramePass, firstFixedOf2},
      {Kind::FixedUpdate, From::LateUpdate, firstFixedOf2},
      {Kind::FixedUpdate, From::EndOfFramePass, firstFixedOf2},
  };
  const char* const kKindNames[] = {"WaitForSeconds(0)", "WaitForNextFrame", "WaitForEndOfFrame",
                                    "WaitForFixedUpdate"};
  const char* const kFromNames[] = {
      "before the first frame",   "in FixedUpdate", "in the fixed step's sequences", "in Update",
      "in the frame's sequences", "in LateUpdate",  "at the end of the frame"};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << kKindNames[static_cast<int>(c.kind)] << " begun "
                                      << kFromNames[static_cast<int>(c.from)]);
    // The expected frame and step numbers count from the start of a case, so each case needs the
    // frame count back at zero and a new probe.
    world.Reset();
    world.SetTargetFrameRate(25);  // 0.04 s: two fixed steps a frame
    auto* probe = GameObject::Create("P")->AddComponent<WaitProbe>();
    // Both must be set before Begin, since Probe reads them as soon as it starts.
    probe->kind = c.kind;
    probe->from = c.from;
    // These origins start the sequence before frame 1, and the pass origins then reach their point
    // through the leading wait in Probe. The remaining three are begun by the probe's own
    // callbacks during frame 1.
    if (c.from == From::Outside || c.from == From::FixedPass || c.from == From::FramePass ||
        c.from == From::EndOfFramePass)
      probe->Begin();
    // The latest expected end is in frame 2; the third frame lets a late wait finish and show its
    // wrong moment.
    world.StepFrames(3);
    // Stops here if the wait never ended, because resumed would still hold its default values.
    ASSERT_TRUE(probe->done);
    // Confirms that the leading wait really brought the probe to the point the case names;
    // otherwise a right end could come from a wrong start.
    if (c.from == From::FixedPass) {
      EXPECT_EQ(probe->begun, (Moment{1, 1, Point::Fixed}));
    }
    if (c.from == From::FramePass) {
      EXPECT_EQ(probe->begun, (Moment{1, 0, Point::Frame}));
    }
    if (c.from == From::EndOfFramePass) {
      EXPECT_EQ(probe->begun, endOf1);
    }
    EXPECT_EQ(probe->resumed, c.resumed);
  }
}

TEST_F(Sequences, StartingANameAgainStopsTheRunningOne) {
  Script* script = Make();
  auto first = std::make_shared<int>(1);
  script->StartSequence("IEProp", script->Forever(first));
  std::weak_ptr<int> firstAlive = first;
  // Drops the test's own reference, so from here on only the coroutine's frame keeps the number
  // alive.
  first.reset();
  EXPECT_FALSE(firstAlive.expired());

  // No frame is stepped before the check, so the old sequence is destroyed within this call. The
  // new one then takes 0.5 s, which is 15 frames.
  script->StartSequence("IEProp", script->Wait("again", 0.5f));
  EXPECT_TRUE(firstAlive.expired()) << "the old frame was destroyed";
  world.StepFrames(15);
  EXPECT_THAT(journal, ElementsAre("again.begin@0", "again.end@15"));
}

TEST_F(Sequences, StopByNameAndStopAll) {
  Script* script = Make();
  script->StartSequence("A", script->Wait("a", 0.1f));
  script->StartSequence("B", script->Wait("b", 0.1f));
  // Started without a name, so StopSequence has nothing to find it by; StopAllSequences must still
  // end it.
  script->StartSequence(script->Wait("anon", 0.1f));
  script->StopSequence("A");
  EXPECT_FALSE(script->IsSequenceRunning("A"));
  EXPECT_TRUE(script->IsSequenceRunning("B"));
  script->StopAllSequences();
  // Ten frames are well past the 0.1 s waits, so an .end note would be in the journal if one of
  // them had survived.
  world.StepFrames(10);
  EXPECT_THAT(journal, ElementsAre("a.begin@0", "b.begin@0", "anon.begin@0"));
}

TEST_F(Sequences, DieWithTheirComponentAndStopWhenTheObjectIsDeactivated) {
  Script* script = Make();
  auto token = std::make_shared<int>(1);
  std::weak_ptr<int> alive = token;
  // The pointer is moved in, leaving the sequence as its only owner; the weak pointer expires
  // exactly when the coroutine is destroyed.
  script->StartSequence("IEForever", script->Forever(std::move(token)));
  // Deactivation ends the sequence at once, without a frame in between.
  script->GetGameObject()->SetActive(false);
  EXPECT_TRUE(alive.expired());

  script->GetGameObject()->SetActive(true);
  auto second = std::make_shared<int>(2);
  alive = second;
  // The first sequence is gone for good, so reactivating the object does not bring it back and a
  // new one is needed.
  script->StartSequence("IEForever", script->Forever(std::move(second)));
  script->SetEnabled(false);  // a disabled component keeps its sequences
  world.StepFrame();
  EXPECT_FALSE(alive.expired());
  Component::Destroy(script);
  // A frame is stepped before the check, which leaves room for the destruction to be carried out
  // in the frame loop.
  world.StepFrame();
  EXPECT_TRUE(alive.expired());
}

TEST_F(Sequences, InactiveObjectsRefuseToStartOne) {
  LogCapture log;
  Script* script = Make();
  script->GetGameObject()->SetActive(false);
  // The refusal is a log line and not an exception, so the caller simply goes on without a running
  // sequence.
  script->StartSequence("IEWait", script->Wait("w", 0.1f));
  EXPECT_FALSE(script->IsSequenceRunning("IEWait"));
  EXPECT_TRUE(log.Contains("StartSequence \"IEWait\" ignored: the object \"S\" is inactive"));
}

TEST_F(Sequences, AnEscapingExceptionEndsThatSequenceOnly) {
  LogCapture log;
  Script* script = Make();
  script->StartSequence("IEThrows", script->Throws());
  script->StartSequence("IEWait", script->Wait("w", 0.1f));
  // The throwing sequence fails in frame 1, and the other still ends on time in frame 3.
  world.StepFrames(3);
  EXPECT_FALSE(script->IsSequenceRunning("IEThrows"));
  // The message names the sequence, the component's full type, the object, and the exception's
  // type and text. Renaming Script or moving it to another namespace changes the expected words.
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
  // No frame is lost at either end of the await: Inner begins in the frame in which Outer reaches
  // it, and Outer goes on in the frame in which Inner ends.
  EXPECT_THAT(journal, ElementsAre("outer.begin@0", "inner.begin@0", "inner.end@3", "outer.after@3"));
  EXPECT_FALSE(script->IsSequenceRunning("IEOuter"));
}

TEST_F(Sequences, WaitUntilPollsEveryFrame) {
  Script* script = Make();
  bool ready = false;
  // The lambda takes what it needs as parameters and captures nothing. Its closure is a temporary
  // that is gone after this statement, so captures would dangle when the coroutine resumes,
  // whereas the script and the flag outlive the frames stepped here.
  script->StartSequence("IEReady", [](Script& s, bool& flag) -> Sequence {
    co_await WaitUntil([&flag] { return flag; });
    s.Note("ready");
  }(*script, ready));
  world.StepFrames(5);
  EXPECT_TRUE(journal.empty());
  // Set between frames 5 and 6, so the poll in frame 6 is the first to see it.
  ready = true;
  world.StepFrame();
  EXPECT_THAT(journal, ElementsAre("ready@6"));
}

// ---- invokes

TEST_F(Sequences, InvokeAndInvokeRepeatingCountGameTime) {
  Script* script = Make();
  int once = 0;
  int repeats = 0;
  // Due at 0.5 s, while the repeating one is due at 1, 2 and 3 s. After 90 frames the first has
  // run once and the second three times, the call due at exactly 3 s included.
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
  // A repeat needs an interval above zero; zero is refused with an exception when it is asked for.
  EXPECT_THROW(script->InvokeRepeating("Bad", 0.0f, 0.0f, [] {}), EngineError);
}

TEST_F(Sequences, InvokeRepeatingCatchesUpAndMayCancelItself) {
  Script* script = Make();
  int calls = 0;
  // 0.01 s interval at 30 frames a second: three or four calls per frame.
  script->InvokeRepeating("Fast", 0.0f, 0.01f, [&] { ++calls; });
  world.StepFrames(30);
  // Thirty frames are one second, and calls due at 0, 0.01 and so on up to 1.00 would be 101. The
  // tolerance of one allows for rounding at the end.
  EXPECT_NEAR(calls, 100, 1);

  int selfCancelled = 0;
  script->InvokeRepeating("Self", 0.0f, 0.01f, [&] {
    ++selfCancelled;
    // Several calls are due within one frame here, so a single call shows that cancelling also
    // drops those still to be caught up in that frame.
    script->CancelInvoke("Self");
  });
  world.StepFrames(5);
  EXPECT_EQ(selfCancelled, 1);
}

TEST_F(Sequences, InvokesSurviveDeactivationButNotDestruction) {
  Script* script = Make();
  int calls = 0;
  script->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++calls; });
  // Unlike sequences, invokes go on while the object is inactive: the call due at 0.1 s still
  // comes in the third frame.
  script->GetGameObject()->SetActive(false);
  world.StepFrames(3);
  EXPECT_EQ(calls, 1);
  GameObject::Destroy(script->GetGameObject());
  // Another second would bring ten more calls if the invoke had outlived its object.
  world.StepFrames(30);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::test
