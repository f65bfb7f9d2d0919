/*
 * Feeds keys, touches and text through the Simulate calls and checks what the Input getters
 * report. Simulated events wait until World::StepFrame takes them in, so the tests feed first,
 * step, then read. Edges, touch phases and typed text belong to a single frame, while held keys
 * and axes last until a release or a reset. Input and World are reached through static calls and
 * so share their state with whatever else runs in the process.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "tests/support/engine_sandbox.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vector2;
using engine::World;

// The loops over keys cover just this list, so a key added to Key goes untested there until it is
// added here too.
constexpr Key kAllKeys[] = {Key::Escape,    Key::Return,     Key::UpArrow,        Key::DownArrow,
                            Key::LeftArrow, Key::RightArrow, Key::JoystickButton0};

class InputTest : public ::testing::Test {
 protected:
  test_support::EngineSandbox sandbox;
};

// The three answers for one key, compared as a whole. The expected values are written
// positionally, so the order down, up, held must match the one Picture fills in.
struct KeyPicture {
  bool down, up, held;
  friend bool operator==(const KeyPicture&, const KeyPicture&) = default;
};

KeyPicture Picture(Key key) {
  return {Input::GetKeyDown(key), Input::GetKeyUp(key), Input::GetKey(key)};
}

TEST_F(InputTest, DownAndUpWithinOneFrameBothReportForThatFrameOnly) {
  for (Key key : kAllKeys) {
    SCOPED_TRACE(engine::KeyName(key));
    // Both events are taken in by one step: the two edges show together, but the key ends
    // released, so held is false.
    Input::SimulateKeyPress(key);
    World::Instance().StepFrame();
    EXPECT_EQ(Picture(key), (KeyPicture{true, true, false}));
    World::Instance().StepFrame();
    EXPECT_EQ(Picture(key), (KeyPicture{false, false, false}));
  }
}

TEST_F(InputTest, HeldKeyReportsItsEdgesInTheirOwnFrames) {
  Input::SimulateKeyDown(Key::LeftArrow);
  World::Instance().StepFrame();
  EXPECT_EQ(Picture(Key::LeftArrow), (KeyPicture{true, false, true}));
  World::Instance().StepFrames(3);
  EXPECT_EQ(Picture(Key::LeftArrow), (KeyPicture{false, false, true}));
  // Left alone gives the full -1, and the release below brings 0 in the same frame as the up edge,
  // with no easing.
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  Input::SimulateKeyUp(Key::LeftArrow);
  World::Instance().StepFrame();
  EXPECT_EQ(Picture(Key::LeftArrow), (KeyPicture{false, true, false}));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, AnyKeyDownOrUpTellsWhetherSomeKeyHasAnEdgeThisFrame) {
  World::Instance().StepFrame();
  EXPECT_FALSE(Input::AnyKeyDownOrUp());
  for (Key key : kAllKeys) {
    SCOPED_TRACE(engine::KeyName(key));
    Input::SimulateKeyDown(key);
    World::Instance().StepFrame();
    EXPECT_TRUE(Input::AnyKeyDownOrUp());
    World::Instance().StepFrame();
    EXPECT_FALSE(Input::AnyKeyDownOrUp()) << "held, no edge";
    Input::SimulateKeyUp(key);
    World::Instance().StepFrame();
    EXPECT_TRUE(Input::AnyKeyDownOrUp());
  }
  Input::SimulateKeyDown(Key::Return);
  World::Instance().StepFrame();
  // The reset acts at once: the edge from the step above is gone without another step.
  Input::ResetInputAxes();
  EXPECT_FALSE(Input::AnyKeyDownOrUp());
}

// Records what it sees in Update and feeds a key from inside the frame.
class KeyProbe : public engine::Component {
 public:
  void Update() override {
    seen.push_back(Input::GetKeyDown(Key::Return));
    // Runs after the read, and only in the first Update. The key is then taken in by frame two and
    // its edge is over by frame three, hence false, true, false.
    if (seen.size() == 1) Input::SimulateKeyDown(Key::Return);
  }
  std::vector<bool> seen;
};

TEST_F(InputTest, KeyFedDuringAFrameBelongsToTheNextFrame) {
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<KeyProbe>();
  World::Instance().StepFrames(3);
  EXPECT_EQ(probe->seen, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, ResetInputAxesDropsEdgesAndHeldKeysUntilReleased) {
  Input::SimulateKeyDown(Key::RightArrow);
  Input::SimulateKeyDown(Key::JoystickButton0);
  World::Instance().StepFrame();
  Input::ResetInputAxes();
  EXPECT_FALSE(Input::GetKeyDown(Key::JoystickButton0));
  EXPECT_FALSE(Input::GetKey(Key::RightArrow));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // Right was never released, yet the axis stays 0 in a later frame too: the reset silences the
  // press itself, not just the current frame.
  World::Instance().StepFrame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // The release still reports, so a held steering button gets its "up".
  Input::SimulateKeyUp(Key::RightArrow);
  World::Instance().StepFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::RightArrow));
  // After the release, a new press counts again.
  Input::SimulateKeyDown(Key::RightArrow);
  World::Instance().StepFrame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

TEST_F(InputTest, UnknownAxisIsAnError) {
  EXPECT_THROW(Input::GetAxis("Jump"), engine::EngineError);
  // No finger is down, so index 0 is already out of range; callers need to check TouchCount first.
  EXPECT_THROW(Input::GetTouch(0), engine::EngineError);
}

TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
  // Unlike a key press, a tap is spread over two frames, because a touch has only one phase per
  // frame. The finger id 3 is kept, but GetTouch takes a position in the list, here 0.
  Input::SimulateTouchDown(3, {100, 200});
  Input::SimulateTouchUp(3, {100, 200});
  World::Instance().StepFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  World::Instance().StepFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  World::Instance().StepFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TouchMovesReportDeltaAndStationaryFrames) {
  Input::SimulateTouchDown(0, {10, 10});
  World::Instance().StepFrame();
  Input::SimulateTouchMove(0, {15, 12});
  // Two moves in one frame merge. The delta runs from the last frame's position, (20, 14) - (10,
  // 10) = (10, 4), not from the previous move, which would give (5, 2).
  Input::SimulateTouchMove(0, {20, 14});
  World::Instance().StepFrame();
  engine::Touch moved = Input::GetTouch(0);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.position, Vector2(20, 14));
  EXPECT_EQ(moved.deltaPosition, Vector2(10, 4));
  World::Instance().StepFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

TEST_F(InputTest, TypedTextIsPerFrameAndCleanUtf8) {
  // The literal is split because a hex escape would swallow the 8 as another digit. The byte 0xff
  // cannot occur in UTF-8, so it is dropped and the digits around it stay.
  Input::SimulateText(
      "13\xff"
      "8");
  // A valid two-byte character, which is kept whole and joined to the text fed earlier in the same
  // frame.
  Input::SimulateText("\xc3\xa9");
  World::Instance().StepFrame();
  EXPECT_EQ(Input::InputString(), "138\xc3\xa9");
  World::Instance().StepFrame();
  EXPECT_EQ(Input::InputString(), "");
}

TEST_F(InputTest, WorldResetForgetsHeldKeysAndPendingEvents) {
  Input::SimulateKeyDown(Key::UpArrow);
  World::Instance().StepFrame();
  // Still waiting when the reset comes, while UpArrow is already held; the step after the reset
  // would bring Escape in if the queue had survived.
  Input::SimulateKeyDown(Key::Escape);
  World::Instance().Reset();
  World::Instance().StepFrame();
  EXPECT_FALSE(Input::GetKey(Key::UpArrow));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
}

}  // namespace
