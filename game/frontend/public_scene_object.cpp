/*
 * Lets keys and a joystick button work the menus by moving a focus marker between buttons, and
 * also raises the back key and saves the profile on pause. Screens register their buttons under a
 * layer mask; ChangeLayerEvent picks a mask, and after a short wait its active buttons are placed
 * in a coarse grid over the screen. Arrow keys search that grid from the cell (x, y), and Enter
 * clicks the focused button. The object outlives scene changes, so ChangeScene has to drop the old
 * scene's buttons.
 */
#include "game/frontend/public_scene_object.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "game/profile/player_data.h"

namespace game {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Matches anywhere in the name and ignores case: "BuyButton" matches through "buy", and "Restart"
// through "start".
bool NameIsPreferred(std::string_view name) {
  static constexpr std::array<std::string_view, 11> kWords = {"sure",      "enter",    "start",   "buy",
                                                              "yellow",    "reborn",   "classic", "zaohuan",
                                                              "levelgame", "continue", "pause"};
  const std::string lower = Lower(name);
  return std::any_of(kWords.begin(), kWords.end(),
                     [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

// The index of the lowest set bit, so 0x800 gives 11; an empty mask gives 0.
int LowestLayer(int mask) {
  for (int i = 0; i < 32; ++i) {
    if (mask & (1 << i)) return i;
  }
  return 0;
}

constexpr int kFrameRate = 30;

void SaveProfileInUse() {
  if (PlayerData::HasInstance()) PlayerData::Instance().SaveData();
}

// How much wider and taller than its button the focus marker's frame is.
constexpr float kFocusFrameMargin = 14.0f;

}  // namespace

void PublicSceneObject::FocusPoint::OnClick() const {
  if (engine::UIButton* button = curFocusItem.Get()) button->Click();
}

void PublicSceneObject::Awake() {
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  // Gives the grid its cells before any layer is chosen, so that Cell never indexes an empty
  // vector.
  SizeGrid();
}

void PublicSceneObject::Update() {
  using engine::Input;
  using engine::Key;
  if (!Input::AnyKeyDownOrUp()) return;
  if (Input::GetKeyDown(Key::Escape)) {
    // While the back key is off, no key counts in this frame.
    if (!isReceiveAndroidBackKeyEvent) return;
    RaiseAndroidBackKey();
  }
  if (Input::GetKeyDown(Key::Return)) KeyBoardHandle(KeyOrder::Enter);
  if (Input::GetKeyDown(Key::LeftArrow)) KeyBoardHandle(KeyOrder::LeftDown);
  if (Input::GetKeyUp(Key::LeftArrow)) KeyBoardHandle(KeyOrder::LeftUp);
  if (Input::GetKeyDown(Key::RightArrow)) KeyBoardHandle(KeyOrder::RightDown);
  if (Input::GetKeyUp(Key::RightArrow)) KeyBoardHandle(KeyOrder::RightUp);
  if (Input::GetKeyDown(Key::UpArrow)) {
    KeyBoardHandle(KeyOrder::Up);
    Input::ResetInputAxes();
  }
  if (Input::GetKeyDown(Key::DownArrow)) {
    KeyBoardHandle(KeyOrder::Down);
    Input::ResetInputAxes();
  }
  if (Input::GetKeyDown(Key::JoystickButton0)) KeyBoardHandle(KeyOrder::Enter);
}

void PublicSceneObject::OnApplicationPause(bool paused) {
  engine::World::Instance().SetTargetFrameRate(paused ? 0 : kFrameRate);
  // A phone's system may end a paused app without another call, so the profile is saved on the way
  // into the pause.
  if (paused) SaveProfileInUse();
}

void PublicSceneObject::OnDisable() {
  SaveProfileInUse();
}

void PublicSceneObject::AddAndroidBackKeyEvent(std::function<void()> handler) {
  // Empty handlers are refused here because RaiseAndroidBackKey calls each one unchecked.
  if (handler) AndroidBackKeyEvent.push_back(std::move(handler));
}

void PublicSceneObject::RaiseAndroidBackKey() {
  if (!isReceiveAndroidBackKeyEvent) return;
  // Runs over a copy, since a handler that opens or closes a screen may change the list during the
  // loop.
  const auto handlers = AndroidBackKeyEvent;
  for (const auto& handler : handlers) handler();
}

// Appends, so boxes that share a mask add up and a button registered twice is listed twice. The
// whole mask is the key: buttons stored under 0x800 are found by 0x800 alone.
void PublicSceneObject::RegisterBoxAllButton(const ButtonList& buttons, int layerMask) {
  ButtonList& list = layerBtnDic[layerMask];
  list.insert(list.end(), buttons.begin(), buttons.end());
}

void PublicSceneObject::HideFocusPoint() {
  focusPoint.curFocusItem = nullptr;
  if (engine::GameObject* marker = focusPoint.focusPointTrans.Get()) marker->SetActive(false);
}

void PublicSceneObject::ChangeLayerEvent(int layerMask) {
  curLayerMask = layerMask;
  // A wait still running for the previous layer would otherwise end later and put the focus on
  // that layer's buttons.
  StopSequence("ShowFocusPoint");
  // The EveryThing mask is ~0, which is negative as an int, so it hides the marker just as Nothing
  // does.
  if (layerMask > 0 && layerBtnDic.count(layerMask) > 0) {
    HideFocusPoint();
    StartSequence("ShowFocusPoint", ShowFocusPoint(layerMask));
  } else {
    HideFocusPoint();
  }
}

engine::Sequence PublicSceneObject::ShowFocusPoint(int layerMask) {
  co_await engine::WaitForSeconds(0.1f);
  curSelectBtnList.clear();
  for (const auto& ref : layerBtnDic[layerMask]) {
    engine::UIButton* button = ref.Get();
    // Destroyed buttons and those inactive at this moment are left out; one activated later is not
    // picked up until the layer is chosen again or it is added by AddButtonToSelectList.
    if (button && button->GetGameObject()->ActiveInHierarchy()) curSelectBtnList.push_back(ref);
  }
  if (curSelectBtnList.empty()) {
    HideFocusPoint();
    engine::Log("{} Layer hasn't any button, please check again!",
                engine::Layers::LayerToName(LowestLayer(layerMask)));
    co_return;
  }
  PlaceBtnToGrid(false);
}

void PublicSceneObject::AddButtonToSelectList(const ButtonList& buttons) {
  StartSequence(AddButtons(buttons));
}

// Takes the list by value so that the sequence owns it across the wait; a reference could dangle
// by then. The focus is then chosen afresh over old and new buttons together.
engine::Sequence PublicSceneObject::AddButtons(ButtonList buttons) {
  co_await engine::WaitForSeconds(0.5f);
  curSelectBtnList.insert(curSelectBtnList.end(), buttons.begin(), buttons.end());
  if (curSelectBtnList.empty()) {
    HideFocusPoint();
  } else {
    PlaceBtnToGrid(false);
  }
}

void PublicSceneObject::SizeGrid() {
  const engine::Vector2 screen = engine::UISystem::Instance().ScreenSize();
  // The extra cell covers the remainder at the far edge: if xWidth were 100, a 1280 wide screen
  // would get 12 + 1 = 13 columns, and x = 1279 would fall in column 12.
  xCount = std::max(1, static_cast<int>(screen.x) / xWidth + 1);
  yCount = std::max(1, static_cast<int>(screen.y) / yWidth + 1);
  btnPlaceGrid.assign(static_cast<size_t>(xCount * yCount), nullptr);
}

engine::UIButton* PublicSceneObject::Cell(int cx, int cy) const {
  if (cx < 0 || cy < 0 || cx >= xCount || cy >= yCount) return nullptr;
  // Cells are stored row by row: with 13 columns, cell (2, 1) is at index 1 * 13 + 2 = 15.
  return btnPlaceGrid[static_cast<size_t>(cy * xCount + cx)].Get();
}

// Rebuilds the grid from curSelectBtnList. With focus true the focused button stays and only its
// cell (x, y) is updated; with false a new button is chosen.
void PublicSceneObject::PlaceBtnToGrid(bool focus) {
  SizeGrid();
  const engine::Vector2 screen = engine::UISystem::Instance().ScreenSize();
  bool preferredFound = false;
  for (const auto& ref : curSelectBtnList) {
    engine::UIButton* button = ref.Get();
    if (!button) continue;
    const engine::Vector3 p = button->GetTransform().Position();
    // Positions have their origin at the screen centre, so half the screen is added first: on a
    // 1280 wide screen with cells of 100, x = 0 gives 640 / 100 = column 6. Rows count upwards
    // from the bottom in the same way.
    const int cx = (static_cast<int>(p.x) + static_cast<int>(screen.x) / 2) / xWidth;
    const int cy = (static_cast<int>(p.y) + static_cast<int>(screen.y) / 2) / yWidth;
    if (cx < 0 || cy < 0 || cx >= xCount || cy >= yCount) continue;
    // When two buttons fall in one cell, the later one in the list takes it.
    btnPlaceGrid[static_cast<size_t>(cy * xCount + cx)] = ref;
    if (focus) {
      if (button == focusPoint.curFocusItem.Get()) {
        x = cx;
        y = cy;
      }
    } else if (!preferredFound) {
      x = cx;
      y = cy;
      // Each placed button takes the focus until a preferred one has had it. For Close, Buy, Help
      // the focus goes to Close, then Buy, and stays there; with no preferred name the last one
      // placed keeps it.
      SetCurrentFocusItem(button);
      preferredFound = IsFirstBtn(*button->GetGameObject());
    }
  }
}

void PublicSceneObject::SetCurrentFocusItem(engine::UIButton* item) {
  focusPoint.curFocusItem = item;
  // The scroll handlers run even for a null item, so they must accept one.
  for (const auto& [screen, scrollTo] : onFocusItem) {
    if (scrollTo) scrollTo(item);
  }
  if (engine::GameObject* marker = focusPoint.focusPointTrans.Get()) {
    marker->SetActive(item != nullptr);
    if (item) {
      marker->SetLayer(item->GetGameObject()->Layer());
      marker->GetTransform().SetPosition(item->GetTransform().Position());
      // A marker picture frames the button it is on.
      const auto* face = item->GetComponent<engine::UISprite>();
      if (auto* frame = marker->GetComponent<engine::UISprite>(); frame && face) {
        // A button of 200 by 80 gets a frame of 214 by 94, which leaves 7 on each side when both
        // are centred.
        const engine::Rect2D box = face->WorldRect();
        frame->SetSize(box.width + kFocusFrameMargin, box.height + kFocusFrameMargin);
      }
    }
  }
}

// Changes x and y only on success, so a search that finds nothing leaves the focus where it was.
bool PublicSceneObject::TryFocus(int cx, int cy) {
  engine::UIButton* button = Cell(cx, cy);
  if (!button || !button->ReactsToPress()) return false;
  x = cx;
  y = cy;
  SetCurrentFocusItem(button);
  return true;
}

// Searches the current line in the given direction, then the neighbouring lines, each from the
// same starting column or row. Right from (2, 3) tries columns 3 and up in row 3, then columns 3
// and up in row 2, and so on, wrapping from row 0 to the top row. Left moves to the rows above
// instead. Each line is tried once at most, so the search ends.
void PublicSceneObject::SelectNextBtn(int xInc, int yInc) {
  if (xInc != 0) {
    const int startX = x;
    int row = y;
    for (int attempt = 0; attempt < yCount; ++attempt) {
      int cx = startX;
      for (int step = 0; step < xCount; ++step) {
        cx += xInc;
        if (cx < 0 || cx >= xCount) break;
        if (TryFocus(cx, row)) return;
      }
      row -= xInc;
      if (row < 0) row = yCount - 1;
      if (row > yCount - 1) row = 0;
    }
  } else if (yInc != 0) {
    // The vertical search mirrors this: Up from column 2 tries the cells above in column 2, then
    // in column 3, wrapping to column 0 after the last.
    const int startY = y;
    int column = x;
    for (int attempt = 0; attempt < xCount; ++attempt) {
      int cy = startY;
      for (int step = 0; step < yCount; ++step) {
        cy += yInc;
        if (cy < 0 || cy >= yCount) break;
        if (TryFocus(column, cy)) return;
      }
      column += yInc;
      if (column < 0) column = xCount - 1;
      if (column > xCount - 1) column = 0;
    }
  }
}

void PublicSceneObject::SelectNextBtnInList() {
  const engine::UIButton* focused = focusPoint.curFocusItem.Get();
  for (size_t i = 0; i < curSelectBtnList.size(); ++i) {
    // The test of focused keeps a destroyed entry, which also reads as null, from matching when
    // nothing has the focus. The modulo leads from the last button back to the first.
    if (curSelectBtnList[i].Get() == focused && focused) {
      SetCurrentFocusItem(curSelectBtnList[(i + 1) % curSelectBtnList.size()].Get());
      return;
    }
  }
}

// Looks at the button's own name and then its direct parent's, so a plainly named button under a
// "BuyPanel" is still preferred.
bool PublicSceneObject::IsFirstBtn(const engine::GameObject& node) {
  if (NameIsPreferred(node.Name())) return true;
  const engine::Transform* parentNode = node.GetTransform().Parent();
  const engine::GameObject* parent = parentNode ? &parentNode->GetGameObject() : nullptr;
  return parent && NameIsPreferred(parent->Name());
}

void PublicSceneObject::KeyBoardHandle(KeyOrder key) {
  switch (key) {
    case KeyOrder::Up:
      SelectNextBtn(0, 1);
      break;
    case KeyOrder::Down:
      SelectNextBtn(0, -1);
      break;
    case KeyOrder::LeftDown:
      SelectNextBtn(-1, 0);
      break;
    case KeyOrder::RightDown:
      SelectNextBtn(1, 0);
      break;
    case KeyOrder::Enter:
    case KeyOrder::Jump:
      focusPoint.OnClick();
      break;
    // Releases and the other orders are accepted but move nothing.
    case KeyOrder::LeftUp:
    case KeyOrder::RightUp:
    case KeyOrder::Back:
    case KeyOrder::Attack:
      break;
  }
}

void PublicSceneObject::ChangeScene() {
  // Stopped before the lists are cleared, or a pending wait would look up its mask in the emptied
  // dictionary and add a blank entry.
  StopSequence("ShowFocusPoint");
  layerBtnDic.clear();
  curSelectBtnList.clear();
  focusPoint.curFocusItem = nullptr;
}

}  // namespace game
