// The slide and zoom of a box's panel: each show mode starts from its hidden
// place or scale and arrives at the shown one, each hide mode goes to its
// target and deactivates the panel at the end; with the tween off or on a
// device that is not of high quality both happen in the same frame.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/frontend/quality_setting.h"
#include "game/frontend/ui_box_tween.h"
#include "tests/support/profile_sandbox.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Holds one panel with a tween component. The quality level is static, so it is set to High before
// each test, because lower levels skip the animation, and set to Low again afterwards.
class UIBoxTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QualitySetting::deviceQualityLevel = DeviceQualityLevel::High;
    panel = engine::GameObject::Create("Panel");
    tween = panel->AddComponent<UIBoxTween>();
  }
  void TearDown() override { QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low; }
  static void Frames(int count) { engine::World::Instance().StepFrames(count); }
  Vector3 Position() const { return panel->GetTransform().LocalPosition(); }
  Vector3 Scale() const { return panel->GetTransform().LocalScale(); }

  test_support::ProfileSandbox sandbox;
  engine::GameObject* panel = nullptr;
  UIBoxTween* tween = nullptr;
};

// Compares each axis within 0.001, since a finished tween may leave small rounding errors.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(UIBoxTweenTest, EachShowModeStartsHiddenAndArrivesShown) {
  struct Case {
    _ShowTweenMode mode;
    Vector3 startPos;
    Vector3 startScale;
  };
  // A mode is named after its direction of travel, so LeftToRight starts at x -1000 and moves
  // right. The enlarge modes keep the position and start from scale instead; the two one-axis
  // modes also start with z at 0.
  const Case cases[] = {
      {_ShowTweenMode::LeftToRight, {-1000, 0, 0}, {1, 1, 1}},
      {_ShowTweenMode::RightToLeft, {1000, 0, 0}, {1, 1, 1}},
      {_ShowTweenMode::TopToBottom, {0, 1000, 0}, {1, 1, 1}},
      {_ShowTweenMode::BottomToTop, {0, -1000, 0}, {1, 1, 1}},
      {_ShowTweenMode::Enlarge, {0, 0, 0}, {0, 0, 0}},
      {_ShowTweenMode::HorizontalEnlarge, {0, 0, 0}, {0, 1, 0}},
      {_ShowTweenMode::VerticalEnlarge, {0, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    tween->ShowTweenMode = c.mode;
    // With ShowPos at zero, having arrived means position zero and scale one in every case.
    tween->ShowPos = {0, 0, 0};
    tween->ShowUIBoxTween();
    // No frame has run yet, so the show call itself must put the panel in its hidden place.
    ExpectNear(Position(), c.startPos);
    ExpectNear(Scale(), c.startScale);
    Frames(1);
    // After one frame the panel must not be fully shown yet, which proves that it is animated and
    // does not jump. Thirteen frames in all must be enough to finish.
    EXPECT_FALSE(Position() == Vector3(0, 0, 0) && Scale() == Vector3(1, 1, 1));
    Frames(12);
    ExpectNear(Position(), {0, 0, 0});
    ExpectNear(Scale(), {1, 1, 1});
  }
}

TEST_F(UIBoxTweenTest, EachHideModeGoesToItsTargetAndDeactivatesThePanel) {
  struct Case {
    _HideTweenMode mode;
    Vector3 endPos;
    Vector3 endScale;
  };
  // Hiding keeps the direction in the name: LeftToRight leaves towards x +1000, the side opposite
  // to where a LeftToRight show begins.
  const Case cases[] = {
      {_HideTweenMode::LeftToRight, {1000, 0, 0}, {1, 1, 1}},
      {_HideTweenMode::RightToLeft, {-1000, 0, 0}, {1, 1, 1}},
      {_HideTweenMode::TopToBottom, {0, -1000, 0}, {1, 1, 1}},
      {_HideTweenMode::BottomToTop, {0, 1000, 0}, {1, 1, 1}},
      {_HideTweenMode::Shrink, {0, 0, 0}, {0, 0, 0}},
      {_HideTweenMode::HorizontalShrink, {0, 0, 0}, {0, 1, 0}},
      {_HideTweenMode::VerticalShrink, {0, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The previous case left the panel inactive and moved or shrunk, so it is put back to the
    // shown state before the next hide.
    panel->SetActive(true);
    panel->GetTransform().SetLocalPosition({0, 0, 0});
    panel->GetTransform().SetLocalScale({1, 1, 1});
    tween->HideTweenMode = c.mode;
    tween->HideUIBoxTween();
    Frames(1);
    // The panel must stay active while it moves, as deactivating it at the start would hide the
    // animation.
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(12);
    EXPECT_FALSE(panel->ActiveSelf());
    // The final place and scale are kept after deactivation, so the next show has to set its own
    // start.
    ExpectNear(Position(), c.endPos);
    ExpectNear(Scale(), c.endScale);
  }
}

TEST_F(UIBoxTweenTest, WithoutTheTweenOrOnALesserDeviceThePanelMovesInTheSameFrame) {
  // Each pass removes just one condition: the first turns the tween off at High quality, the
  // second leaves it on at Middle. Either one must be enough to skip the animation.
  for (const bool tweenOff : {true, false}) {
    SCOPED_TRACE(tweenOff ? "tween off" : "middle quality");
    tween->TweenEnabled = !tweenOff;
    QualitySetting::deviceQualityLevel = tweenOff ? DeviceQualityLevel::High : DeviceQualityLevel::Middle;
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    // A place other than the origin shows that ShowPos is really applied. No frame is stepped in
    // this test, so the checks see what the calls did at once.
    tween->ShowPos = {5, 6, 0};
    panel->SetActive(true);
    tween->ShowUIBoxTween();
    ExpectNear(Position(), {5, 6, 0});
    ExpectNear(Scale(), {1, 1, 1});
    tween->HideUIBoxTween();
    EXPECT_FALSE(panel->ActiveSelf());
  }
}

}  // namespace
}  // namespace game::testing
