/*
 * Checks the scroll view, grid, text input, label and slider through the state they leave behind:
 * local positions, values, text and callback records. Layout is driven by direct calls or by a UI
 * frame, and input by simulated touches and text, which take effect when the world steps. Apart
 * from the label test, which needs no scene, the tests share the canvas fixture and its one-to-one
 * mapping of canvas units to screen pixels. Many expected numbers follow from a size or length set
 * a few lines earlier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_slider.h"
#include "tests/engine/ui/canvas_fixture.h"

namespace {

using engine::GameObject;
using engine::UIPress;
using engine::Vector3;
using engine::World;

using Widgets = uitest::Canvas;

// Makes a plain object at a local position, with no widget or panel of its own; the tests add the
// components they need.
GameObject* Child(const std::string& name, GameObject* parent, Vector3 position = {}) {
  GameObject* object = GameObject::Create(name, parent);
  object->GetTransform().SetLocalPosition(position);
  return object;
}

TEST_F(Widgets, ScrollViewCentresAnItemWithinItsEnds) {
  GameObject* area = Child("ScrollArea", Panel("LevelSelect", 0));
  auto* scroll = area->AddComponent<engine::UIScrollView>();
  GameObject* content = Child("ItemContainer", area);
  scroll->SetViewLength(800);
  scroll->SetContentLength(7900);
  // The offset runs from 0 to content length minus view length, 7900 - 800 = 7100. An item at 300
  // is centred exactly, one at 7500 stops at 7100 and one at -50 stops at 0.
  struct Case {
    float itemX, offset;
  } horizontal[] = {{0, 0}, {300, 300}, {7100, 7100}, {7500, 7100}, {-50, 0}};
  for (const Case& c : horizontal) {
    GameObject* item = Child("LevelItem", content, {c.itemX, 0, 0});
    EXPECT_TRUE(scroll->CenterOn(*item));
    // Scrolling forward moves the content the other way, so offset 300 puts it at x = -300.
    EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().x, -c.offset) << c.itemX;
    GameObject::Destroy(item);
    World::Instance().StepFrame();
  }
  // The last case was held at the start of the list, which is scroll value 0.
  EXPECT_FLOAT_EQ(scroll->ScrollValue(), 0.0f);
  scroll->SetScrollValue(0.5f);
  // Half of the 7100 range.
  EXPECT_FLOAT_EQ(scroll->Offset(), 3550.0f);
  EXPECT_FALSE(scroll->CenterOn(*root));  // not in the list

  // A vertical list: rows go down, the content moves up.
  scroll->SetAxis(engine::UIScrollView::Axis::Vertical);
  scroll->SetContentLength(1000);
  scroll->SetViewLength(425);
  // The odd depth is there to show that scrolling leaves z alone.
  content->GetTransform().SetLocalPosition({0, 0, 0.3f});
  // Here itemX holds the row's y. The range is 1000 - 425 = 575, so a row at -340 gives offset
  // 340, one at -5000 stops at 575 and one above the start, at 110, gives 0.
  struct Case vertical[] = {{110, 0}, {-340, 340}, {-5000, 575}};
  for (const Case& c : vertical) {
    GameObject* row = Child("AchievementItem", content, {0, c.itemX, 0});
    scroll->CenterOn(*row);
    EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().y, c.offset) << c.itemX;
    EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().z, 0.3f);
  }
}

TEST_F(Widgets, DraggingInsideAScrollAreaScrollsInsteadOfClicking) {
  GameObject* area = Child("ScrollArea", Panel("LevelSelect", 0));
  auto* scroll = area->AddComponent<engine::UIScrollView>();
  scroll->SetViewLength(800);
  scroll->SetContentLength(2000);
  GameObject* content = Child("ItemContainer", area);
  Button("LevelItem1", content, uitest::kUILayer, 0, 0, 200);
  scroll->SetOffset(500);
  GameObject* item = content->FindChild("LevelItem1");
  // Offset 500 has moved the content to -500, so local x = 500 lands on canvas 0, under the
  // finger.
  item->GetTransform().SetLocalPosition({500, 0, 0});  // on screen at the view's centre

  engine::Input::SimulateTouchDown(0, Screen(0, 0));
  World::Instance().StepFrame();
  engine::Input::SimulateTouchMove(0, Screen(-60, 0));  // finger moves left: the list follows
  World::Instance().StepFrame();
  engine::Input::SimulateTouchUp(0, Screen(-60, 0));
  World::Instance().StepFrames(2);
  // The finger went 60 to the left, which adds 60 to the offset of 500.
  EXPECT_FLOAT_EQ(scroll->Offset(), 560.0f);
  // The button is 200 wide and the finger lifts still over it, so the missing click comes from the
  // drag and not from leaving the button.
  EXPECT_EQ(log, (std::vector<std::string>{"down LevelItem1", "up LevelItem1"}));
}

TEST_F(Widgets, GridLaysOutChildrenInRowsOrColumns) {
  using Arrangement = engine::UIGrid::Arrangement;
  // Cells are 10 by 5 and rows go down, so y is negative. A maximum of 0 means one unbroken line.
  // With 3 per row, the fourth child starts row two at (0, -5); with 2 per column, the third
  // starts column two at (10, 0). Sorted by name, "c" is third, so with 2 per row it gets (0, -5)
  // although it is the first child.
  struct Case {
    Arrangement arrangement;
    int maxPerLine;
    engine::UIGrid::Sorting sorting;
    std::vector<std::pair<float, float>> cells;  // of children "c", "a", "d", "b" in child order
  } cases[] = {
      {Arrangement::Horizontal, 0, engine::UIGrid::Sorting::None, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}},
      {Arrangement::Horizontal, 3, engine::UIGrid::Sorting::None, {{0, 0}, {10, 0}, {20, 0}, {0, -5}}},
      {Arrangement::Vertical, 2, engine::UIGrid::Sorting::None, {{0, 0}, {0, -5}, {10, 0}, {10, -5}}},
      {Arrangement::Horizontal, 2, engine::UIGrid::Sorting::Alphabetic, {{0, -5}, {0, 0}, {10, -5}, {10, 0}}},
  };
  for (const Case& c : cases) {
    GameObject* holder = Child("Grid", Panel("Shop", 0));
    auto* grid = holder->AddComponent<engine::UIGrid>();
    grid->SetCellSize(10, 5);
    grid->SetMaxPerLine(c.maxPerLine);
    grid->SetArrangement(c.arrangement);
    grid->SetSorting(c.sorting);
    std::vector<GameObject*> children;
    // Children start away from any expected cell, so one the grid forgot would fail. Their z of 7
    // must survive the layout.
    for (const char* name : {"c", "a", "d", "b"}) children.push_back(Child(name, holder, {99, 99, 7}));
    Child("hidden", holder, {99, 99, 0})->SetActive(false);  // takes no cell
    grid->Reposition();
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Vector3 at = children[i]->GetTransform().LocalPosition();
      EXPECT_EQ(std::make_pair(at.x, at.y), c.cells[i]) << "child " << children[i]->Name();
      EXPECT_EQ(at.z, 7.0f);
    }
    // Removes the whole Shop panel with its grid, so the next case starts without it.
    GameObject::Destroy(holder->Parent());
    World::Instance().StepFrame();
  }
}

TEST_F(Widgets, DirtyGridIsLaidOutByTheNextUIFrameOnlyWhileItsPanelShows) {
  GameObject* panel = Panel("Shop", 0);
  GameObject* holder = Child("Grid", panel);
  auto* grid = holder->AddComponent<engine::UIGrid>();
  grid->SetCellSize(10, 10);
  GameObject* second = Child("b", holder, {50, 50, 0});
  World::Instance().StepFrame();
  EXPECT_EQ(second->GetTransform().LocalPosition().x, 0.0f);  // alone, it takes the first cell

  panel->SetActive(false);
  // Putting "a" first pushes "b" to the second cell, x = 10, but only once a layout has run.
  Child("a", holder)->GetTransform().SetAsFirstSibling();
  grid->MarkDirty();
  World::Instance().StepFrame();
  EXPECT_TRUE(grid->IsDirty());  // nothing runs under a hidden panel
  panel->SetActive(true);
  World::Instance().StepFrame();
  EXPECT_EQ(second->GetTransform().LocalPosition().x, 10.0f);
}

TEST_F(Widgets, PhoneNumberFieldTakesDigitsUpToItsLengthAndSubmitsOnReturn) {
  GameObject* field = Child("PhoneNumInput", Panel("PhoneNumberInput", 0));
  field->SetLayer(uitest::kUILayer);
  field->AddComponent<engine::UISprite>()->SetSize(300, 60);
  field->AddComponent<engine::UIBoxCollider>();
  auto* input = field->AddComponent<engine::UIInput>();
  input->SetMaxLength(11);
  input->SetValidator(engine::UIInput::DigitsOnly());
  auto* label = Child("Label", field)->AddComponent<engine::UILabel>();
  input->SetLabel(label);
  std::vector<std::string> submitted;
  input->onSubmit.push_back([&](const std::string& value) { submitted.push_back(value); });

  engine::Input::SimulateText("138");  // not selected yet: ignored
  World::Instance().StepFrame();
  EXPECT_EQ(input->Value(), "");
  // The press selects the field. Typing below depends on it, so the test stops here if it fails.
  ASSERT_TRUE(UIPress::ByPath("UIRoot/PhoneNumberInput/PhoneNumInput"));
  EXPECT_TRUE(input->IsSelected());
  // The validator drops the dash, the space and the x; the 11 digits left fill the field exactly.
  engine::Input::SimulateText("138-0013 8000x");
  World::Instance().StepFrame();
  EXPECT_EQ(input->Value(), "13800138000");
  // At 11 digits the 5 is refused, the delete removes the final 0 and the 9 takes its place.
  // Characters are handled one by one, in order.
  engine::Input::SimulateText("5\b9");  // the 5 does not fit; a delete, then a 9
  World::Instance().StepFrame();
  EXPECT_EQ(input->Value(), "13800138009");
  EXPECT_EQ(label->Text(), "13800138009");
  engine::Input::SimulateText("\n7");
  World::Instance().StepFrame();
  EXPECT_EQ(submitted, std::vector<std::string>{"13800138009"});
  EXPECT_FALSE(input->IsSelected());  // what follows the Return goes nowhere
  EXPECT_EQ(input->Value(), "13800138009");
}

TEST(LabelText, ACounterFontDrawsItsSeparatorLetterAsASlash) {
  engine::UILabel label;
  label.SetText("12I40 Items");
  EXPECT_EQ(label.DrawnText(), "12I40 Items");
  label.SetSeparatorLetter('I');
  EXPECT_EQ(label.DrawnText(), "12/40 /tems");
  EXPECT_EQ(label.Text(), "12I40 Items") << "the text itself is kept";
}

TEST_F(Widgets, SliderFollowsTheFingerAndDrivesItsForeground) {
  GameObject* bar = Child("MusicValueBar", Panel("Setting", 0));
  bar->SetLayer(uitest::kUILayer);
  bar->AddComponent<engine::UISprite>()->SetSize(400, 40);
  bar->AddComponent<engine::UIBoxCollider>();
  auto* slider = bar->AddComponent<engine::UISlider>();
  auto* fill = Child("Foreground", bar)->AddComponent<engine::UISprite>();
  fill->SetType(engine::UISprite::Type::Filled);
  slider->SetForeground(fill);
  std::vector<bool> held;
  slider->onPress.push_back([&](bool down) { held.push_back(down); });

  // The bar is 400 wide and centred, from -200 to 200. At x = -100 the finger is 100 from the left
  // end, and 100 / 400 = 0.25.
  engine::Input::SimulateTouchDown(0, Screen(-100, 0));  // a quarter along
  World::Instance().StepFrame();
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
  // The finger has left the collider, yet the slider keeps following it and holds the value at 0
  // instead of going negative.
  engine::Input::SimulateTouchMove(0, Screen(-400, 0));  // past the left end
  World::Instance().StepFrame();
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  engine::Input::SimulateTouchUp(0, Screen(100, 0));
  World::Instance().StepFrames(2);
  // One true and one false for the whole drag: moving reports no further press, and the release
  // arrives once.
  EXPECT_EQ(held, (std::vector<bool>{true, false}));
}

}  // namespace
