/*
 * Checks how widgets are tied to the panel above them and what that means for drawing and presses.
 * Tests build panels and buttons through the canvas fixture, change the hierarchy, step the world
 * one frame and then read the draw list or a widget's panel. That step matters, because the
 * expectations are about what a UI frame has gathered, not about the moment of the change.
 * Activity, depth order, reparenting and the loss of a panel component are covered in turn.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "tests/engine/ui/canvas_fixture.h"

namespace {

using engine::GameObject;
using engine::UISystem;
using engine::World;

using PanelRegistry = uitest::Canvas;

// Reduces the draw list to the names of the objects directly above the drawn widgets. A set drops
// repeats, so a panel with a sprite and a label counts once. It gives panel names only while
// widgets are direct children of their panel.
std::set<std::string> DrawnPanels() {
  std::set<std::string> names;
  for (const engine::UIDrawItem& item : UISystem::Instance().DrawList()) {
    names.insert(item.widget->GetGameObject()->Parent()->Name());
  }
  return names;
}

TEST_F(PanelRegistry, OnlyActivePanelsAreVisitedAndDrawn) {
  for (int i = 0; i < 60; ++i) {
    GameObject* panel = Panel("Module" + std::to_string(i), i);
    Button("Close", panel);
    GameObject::Create("Title", panel)->AddComponent<engine::UILabel>()->SetText("title");
    panel->SetActive(i == 3 || i == 17 || i == 42);
  }
  World::Instance().StepFrame();
  EXPECT_EQ(UISystem::Instance().ActivePanels().size(), 3u);
  EXPECT_EQ(DrawnPanels(), (std::set<std::string>{"Module3", "Module17", "Module42"}));
  // Three shown panels with two widgets in each, the button's sprite and the title label, give 6
  // items.
  EXPECT_EQ(UISystem::Instance().DrawList().size(), 6u);

  GameObject::Find("UIRoot/Module17")->SetActive(false);
  // Module50 is inactive at this point, so it is reached through the root's transform and then
  // switched on.
  root->GetTransform().Find("Module50")->GetGameObject().SetActive(true);
  World::Instance().StepFrame();
  EXPECT_EQ(DrawnPanels(), (std::set<std::string>{"Module3", "Module42", "Module50"}));
  EXPECT_EQ(engine::UIPress::HitAt(Screen(0, 0))->Parent()->Name(), "Module50");  // the deepest shown panel
}

TEST_F(PanelRegistry, DrawListIsInPanelThenWidgetDepthOrderWithPanelAlpha) {
  GameObject* back = Panel("Back", 0);
  GameObject* front = Panel("Front", 10);
  front->GetComponent<engine::UIPanel>()->SetAlpha(0.5f);
  // The buttons are created in the reverse of the expected order, so creation order cannot produce
  // the right list by accident.
  Button("F", front, uitest::kUILayer, 0, 0, 100, 0);
  Button("B2", back, uitest::kUILayer, 0, 0, 100, 2);
  Button("B1", back, uitest::kUILayer, 0, 0, 100, 1);
  World::Instance().StepFrame();
  const auto& list = UISystem::Instance().DrawList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].widget->GetGameObject()->Name(), "B1");
  EXPECT_EQ(list[1].widget->GetGameObject()->Name(), "B2");
  EXPECT_EQ(list[2].widget->GetGameObject()->Name(), "F");
  EXPECT_FLOAT_EQ(list[2].color.a, 0.5f);
  // The rectangle is a corner and a size: 100 wide around canvas 0 starts at -50.
  EXPECT_EQ(list[2].rect, (engine::Rect2D{-50, -50, 100, 100}));
}

TEST_F(PanelRegistry, ItemMovedToAnotherPanelFollowsItAtTheNextFrame) {
  GameObject* pool = Panel("UIItemsPool", 0);
  GameObject* list = Panel("Achievement", 30);
  engine::UIButton* row = Button("AchievementItem0", pool);
  GameObject* rowObject = row->GetGameObject();
  EXPECT_EQ(rowObject->GetComponent<engine::UISprite>()->Panel(), pool->GetComponent<engine::UIPanel>());
  rowObject->GetTransform().SetParent(&list->GetTransform(), false);
  World::Instance().StepFrame();
  EXPECT_EQ(rowObject->GetComponent<engine::UISprite>()->Panel(), list->GetComponent<engine::UIPanel>());
  // With the old panel hidden, the press below can succeed only if the row no longer depends on
  // it.
  pool->SetActive(false);
  EXPECT_TRUE(engine::UIPress::ByPath("UIRoot/Achievement/AchievementItem0"));
}

TEST_F(PanelRegistry, MovesAfterQuietFramesAreStillFollowed) {
  // Frames in which nothing moves under another panel skip the check; the
  // first move, a panel coming or one going after them is still followed.
  GameObject* pool = Panel("UIItemsPool", 0);
  GameObject* list = Panel("Achievement", 30);
  GameObject* rowObject = Button("AchievementItem0", pool)->GetGameObject();
  const auto panelOfRow = [&] { return rowObject->GetComponent<engine::UISprite>()->Panel(); };
  // Lets the frames go quiet first, so the move below has to end the skipping.
  for (int i = 0; i < 3; ++i) World::Instance().StepFrame();
  rowObject->GetTransform().SetParent(&list->GetTransform(), false);
  World::Instance().StepFrame();
  EXPECT_EQ(panelOfRow(), list->GetComponent<engine::UIPanel>());

  // Out of every panel: a member of the root's lists, until a panel comes
  // onto its parent.
  World::Instance().StepFrame();
  GameObject* group = GameObject::Create("Group", root);
  rowObject->GetTransform().SetParent(&group->GetTransform(), false);
  World::Instance().StepFrame();
  // Neither Group nor the root has a UIPanel, so the search upwards ends with null.
  EXPECT_EQ(panelOfRow(), nullptr);
  World::Instance().StepFrame();
  auto* groupPanel = group->AddComponent<engine::UIPanel>();
  World::Instance().StepFrame();
  EXPECT_EQ(panelOfRow(), groupPanel);
  World::Instance().StepFrame();
  rowObject->GetTransform().SetParent(&list->GetTransform(), false);
  World::Instance().StepFrame();
  EXPECT_EQ(panelOfRow(), list->GetComponent<engine::UIPanel>());
  // The row has one sprite. A count of 1 after all the moves shows that no earlier list still
  // draws it.
  EXPECT_EQ(UISystem::Instance().DrawList().size(), 1u);
}

TEST_F(PanelRegistry, MembersSurviveTheirPanelComponent) {
  GameObject* outer = Panel("Outer", 1);
  GameObject* inner = Panel("Inner", 5, outer);
  Button("Buy", inner);
  // Just the component goes; the Inner object stays in the hierarchy. Buy must then pass to the
  // next panel above, Outer, and still take presses.
  engine::Component::Destroy(inner->GetComponent<engine::UIPanel>());
  World::Instance().StepFrame();
  EXPECT_EQ(inner->FindChild("Buy")->GetComponent<engine::UIBoxCollider>()->Panel(),
            outer->GetComponent<engine::UIPanel>());
  EXPECT_TRUE(engine::UIPress::ByPath("UIRoot/Outer/Inner/Buy"));
}

}  // namespace
