/*
 * Checks which object receives a press and which callbacks follow. Presses enter by hierarchy
 * path, by simulated touch or by a direct click, while HitAt asks for the target without pressing.
 * Camera masks and depths, panel and widget depths, colliders and the button's enabled state
 * decide the outcome. The fixture's buttons write down, up and click entries to a shared log, so
 * tests compare its order and clear it before a new scenario. Simulated touches need a frame step
 * before their effect is read; path presses are checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/ui/ui_message_receiver.h"
#include "engine/ui/ui_press.h"
#include "tests/engine/ui/canvas_fixture.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::UIPress;
using uitest::kDialogLayer;
using uitest::kUILayer;

using PressRouting = uitest::Canvas;

TEST_F(PressRouting, CameraEventMaskDecidesWhichLayerReceivesPresses) {
  Button("Start", Panel("Main", 0), kUILayer);
  struct Case {
    int mask;
    bool reacts;
  } cases[] = {{LayerMask::All(), true},
               {LayerMask::GetMask({"UI"}), true},
               {LayerMask::GetMask({"UI", "FirstDialog"}), true},
               {LayerMask::GetMask({"FirstDialog"}), false},
               {LayerMask::None(), false}};
  for (const Case& c : cases) {
    // The log is shared by the cases, so leftovers from an accepted press would spoil the count
    // for the next mask.
    log.clear();
    camera->SetEventMask(c.mask);
    EXPECT_EQ(UIPress::ByPath("UIRoot/Main/Start"), c.reacts) << "mask " << c.mask;
    // One accepted press leaves three entries: down, up and click. A refused one must leave none,
    // not even a down.
    EXPECT_EQ(log.size(), c.reacts ? 3u : 0u) << "mask " << c.mask;
  }
}

TEST_F(PressRouting, TopmostColliderWinsByPanelDepthThenWidgetDepthThenHierarchy) {
  struct Case {
    int panelA, depthA, panelB, depthB;
    const char* winner;
  } cases[] = {
      {2, 0, 1, 9, "A"},                     // the higher panel wins over any widget depth
      {1, 0, 2, 0, "B"}, {1, 5, 1, 4, "A"},  // same panel depth: the higher widget
      {1, 4, 1, 5, "B"}, {1, 3, 1, 3, "B"},  // a full tie: the later one in the hierarchy
  };
  for (const Case& c : cases) {
    // Reset clears the previous case's panels, which would otherwise compete for the hit. SetUp
    // must follow, since Panel and the hit test need a new root and camera.
    engine::World::Instance().Reset();
    SetUp();
    Button("A", Panel("PanelA", c.panelA), kUILayer, 0, 0, 100, c.depthA);
    Button("B", Panel("PanelB", c.panelB), kUILayer, 20, 20, 100, c.depthB);
    // A spans -50 to 50 and B, centred at 20, spans -30 to 70 on both axes. The point (10, 10)
    // lies in both, so order alone picks the winner.
    GameObject* hit = UIPress::HitAt(Screen(10, 10));
    // Stops here on a miss, because the next line reads the name through the pointer.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), c.winner) << c.panelA << "/" << c.depthA << " vs " << c.panelB << "/" << c.depthB;
  }
}

TEST_F(PressRouting, CoveredButtonDoesNotReactUnlessTheCoverIsMaskedOut) {
  Button("Start", Panel("Main", 0));
  Button("Cover", Panel("Dialog", 20), kDialogLayer, 0, 0, 400);
  // The path names Start, but the cover lies over it and takes the whole press. The result is
  // false because the named object did not react, even though another one did.
  EXPECT_FALSE(UIPress::ByPath("UIRoot/Main/Start"));
  EXPECT_EQ(log, (std::vector<std::string>{"down Cover", "up Cover", "click Cover"}));

  log.clear();
  camera->SetEventMask(LayerMask::GetMask({"UI"}));  // the dialog layer no longer takes presses
  EXPECT_TRUE(UIPress::ByPath("UIRoot/Main/Start"));
  EXPECT_EQ(log, (std::vector<std::string>{"down Start", "up Start", "click Start"}));
}

TEST_F(PressRouting, HigherCameraIsAskedFirstAndALowerOneTakesWhatItMisses) {
  camera->SetEventMask(LayerMask::GetMask({"UI"}));
  GameObject* dialogRoot = GameObject::Create("DialogCamera1");
  auto* dialogCamera = dialogRoot->AddComponent<engine::UICamera>();
  dialogCamera->SetDepth(1);
  dialogCamera->SetEventMask(LayerMask::GetMask({"FirstDialog"}));
  // Back spans -300 to 300 and Sure only -50 to 50, so x = 0 is over both and x = 200 is over Back
  // alone.
  Button("Back", Panel("Main", 50), kUILayer, 0, 0, 600);
  Button("Sure", Panel("Dialog", 0, dialogRoot), kDialogLayer, 0, 0, 100);

  EXPECT_EQ(UIPress::HitAt(Screen(0, 0))->Name(), "Sure");    // despite the lower panel depth
  EXPECT_EQ(UIPress::HitAt(Screen(200, 0))->Name(), "Back");  // outside the dialog button
  // An empty mask takes the upper camera out of the search, and the same point falls through to
  // the lower camera.
  dialogCamera->SetEventMask(0);
  EXPECT_EQ(UIPress::HitAt(Screen(0, 0))->Name(), "Back");
}

TEST_F(PressRouting, HiddenPanelsDisabledCollidersAndDisabledButtons) {
  GameObject* main = Panel("Main", 0);
  Button("Lower", main, kUILayer, 0, 0, 300);
  engine::UIButton* upper = Button("Upper", Panel("Dialog", 5));
  GameObject* dialog = upper->GetGameObject()->Parent();

  dialog->SetActive(false);
  EXPECT_EQ(UIPress::HitAt(Screen(0, 0))->Name(), "Lower");
  EXPECT_FALSE(UIPress::ByPath("UIRoot/Dialog/Upper"));  // not found while hidden
  dialog->SetActive(true);

  // Switching off the collider opens the way to what lies below, unlike disabling the button
  // further down, which leaves the collider in place.
  upper->GetGameObject()->GetComponent<engine::UIBoxCollider>()->SetEnabled(false);
  EXPECT_EQ(UIPress::HitAt(Screen(0, 0))->Name(), "Lower");
  upper->GetGameObject()->GetComponent<engine::UIBoxCollider>()->SetEnabled(true);

  // A disabled button still covers what lies below it, but does nothing.
  upper->SetIsEnabled(false);
  log.clear();
  EXPECT_FALSE(UIPress::ByPath("UIRoot/Dialog/Upper"));
  // Lower is centred under Upper, so its press is swallowed by the disabled button and reaches
  // neither of them.
  EXPECT_FALSE(UIPress::ByPath("UIRoot/Main/Lower"));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(upper->Click());
}

TEST_F(PressRouting, HeldButtonGetsDownThenUpByPathAndByTouch) {
  engine::UIButton* left = Button("LeftBtn", Panel("GamePlayerUI", 0), kUILayer, -300, 0);
  ASSERT_TRUE(UIPress::DownByPath("UIRoot/GamePlayerUI/LeftBtn"));
  // Holding for several frames must not repeat the down entry.
  engine::World::Instance().StepFrames(5);
  EXPECT_TRUE(left->IsPressed());
  EXPECT_EQ(log, std::vector<std::string>{"down LeftBtn"});
  EXPECT_TRUE(UIPress::UpByPath("UIRoot/GamePlayerUI/LeftBtn"));
  EXPECT_EQ(log, (std::vector<std::string>{"down LeftBtn", "up LeftBtn", "click LeftBtn"}));

  log.clear();
  engine::Input::SimulateTouchDown(0, Screen(-300, 0));
  engine::World::Instance().StepFrame();
  EXPECT_EQ(log, std::vector<std::string>{"down LeftBtn"});
  engine::World::Instance().StepFrames(3);
  // The button is centred at (-300, 0) and reaches 50 each way. A shift of 20 right and 10 up
  // stays inside, so lifting there still clicks.
  engine::Input::SimulateTouchMove(0, Screen(-280, 10));  // still on the button
  engine::Input::SimulateTouchUp(0, Screen(-280, 10));
  engine::World::Instance().StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"down LeftBtn", "up LeftBtn", "click LeftBtn"}));

  // Lifted elsewhere: released, not clicked.
  log.clear();
  engine::Input::SimulateTouchDown(1, Screen(-300, 0));
  engine::World::Instance().StepFrame();
  // The finger lifts 600 to the right of where it went down, far outside the button. The up must
  // still arrive, or the button would stay held.
  engine::Input::SimulateTouchUp(1, Screen(300, 0));
  engine::World::Instance().StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"down LeftBtn", "up LeftBtn"}));
}

TEST_F(PressRouting, ClickRunsPlainItemAndMessageCallbacksInOrder) {
  engine::UIButton* item = Button("LevelItem3", Panel("LevelSelect", 0));
  GameObject* controller = GameObject::Create("LevelSelectControllor");
  auto* receiver = controller->AddComponent<engine::UIMessageReceiver>();
  receiver->On("OnLevelItemClick",
               [this](GameObject* from) { log.push_back("message from " + from->Name()); });
  item->onClickWithItem.push_back([this](GameObject* from) { log.push_back("item " + from->Name()); });
  item->messageTarget = controller;
  item->messageName = "OnLevelItemClick";

  EXPECT_TRUE(item->Click());  // what key navigation does with the focused button
  // A direct click adds no down or up entry. Plain callbacks come first, then those given the
  // item, and the message to the target last.
  EXPECT_EQ(log,
            (std::vector<std::string>{"click LevelItem3", "item LevelItem3", "message from LevelItem3"}));

  engine::LogCapture capture;
  item->messageName = "NoSuchHandler";
  // A message without a handler is reported in the log but does not fail the press: the button did
  // react.
  EXPECT_TRUE(UIPress::ByPath("UIRoot/LevelSelect/LevelItem3"));
  EXPECT_TRUE(capture.Contains("no handler for it"));
}

TEST_F(PressRouting, PressByPathExplainsWhatIsMissing) {
  Panel("Main", 0);
  GameObject::Create("Label", GameObject::Find("UIRoot/Main"));
  engine::LogCapture capture;
  EXPECT_FALSE(UIPress::ByPath("UIRoot/Main/NoSuchButton"));
  // Label exists and is active but has no collider, so it fails for another reason than the
  // missing path and needs its own message.
  EXPECT_FALSE(UIPress::ByPath("UIRoot/Main/Label"));
  EXPECT_TRUE(capture.Contains("no active object at \"UIRoot/Main/NoSuchButton\""));
  EXPECT_TRUE(capture.Contains("has no UIBoxCollider"));
}

}  // namespace
