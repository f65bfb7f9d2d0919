// The persistent object that outlives both scenes: the back key switch and its
// handlers, the buttons every box registered for key navigation (per layer
// mask), and the key and remote-control focus that walks over the buttons of
// the input layer on top.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/data/mono_singleton_base.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

namespace game {

class PublicSceneObject : public MonoSingletonBase<PublicSceneObject> {
 public:
  using ButtonList = std::vector<engine::Ref<engine::UIButton>>;

  enum class KeyOrder : int {
    Up = 0,
    Down = 1,
    LeftDown = 2,
    LeftUp = 3,
    RightDown = 4,
    RightUp = 5,
    Enter = 6,
    Back = 7,
    Attack = 8,
    Jump = 9,
  };

  // The key-navigation marker and the button it stands on.
  struct FocusPoint {
    engine::Ref<engine::GameObject> focusPointTrans;
    engine::Ref<engine::UIButton> curFocusItem;
    // Clicks the focused button as a finger would.
    void OnClick() const;
  };

  // Grid cells of the key navigation, in screen pixels.
  static constexpr int xWidth = 30;
  static constexpr int yWidth = 30;

  void Awake() override;
  // The keys of this frame: back, return, the arrows and the first gamepad button.
  void Update() override;
  // Paused: the platform's frame rate and the profile saved; resumed: 30 frames a second.
  void OnApplicationPause(bool paused) override;
  // A profile in use is saved.
  void OnDisable() override;

  // Whether the back key is acted on (off while a scene loads).
  bool IsReceiveAndroidBackKeyEvent() const { return isReceiveAndroidBackKeyEvent; }
  void SetIsReceiveAndroidBackKeyEvent(bool receive) { isReceiveAndroidBackKeyEvent = receive; }

  // The back-key handlers, raised in the order they were added.
  void AddAndroidBackKeyEvent(std::function<void()> handler);
  void ClearAndroidBackKeyEvent() { AndroidBackKeyEvent.clear(); }
  // Raises the back-key handlers when the back key is acted on.
  void RaiseAndroidBackKey();

  // Appends the buttons to the list of that layer mask.
  void RegisterBoxAllButton(const ButtonList& buttons, int layerMask);
  // The input layer changed to the layer of this mask: the focus moves to the
  // buttons registered under it, after 0.1 s.
  void ChangeLayerEvent(int layerMask);
  // Adds buttons to the reachable ones after 0.5 s.
  void AddButtonToSelectList(const ButtonList& buttons);
  void KeyBoardHandle(KeyOrder key);
  void PlaceBtnToGrid(bool focus);
  void SelectNextBtn(int xInc, int yInc);
  void SelectNextBtnInList();
  static bool IsFirstBtn(const engine::GameObject& node);
  void ChangeScene();
  void SetCurrentFocusItem(engine::UIButton* item);

  // The screens that scroll to the focused button (the achievement list),
  // by screen: each is told of every new focus and acts while it is shown.
  std::map<std::string, std::function<void(engine::UIButton*)>, std::less<>> onFocusItem;

  bool isReceiveAndroidBackKeyEvent = false;
  std::vector<std::function<void()>> AndroidBackKeyEvent;
  std::map<int, ButtonList> layerBtnDic;
  ButtonList curSelectBtnList;
  FocusPoint focusPoint;
  int selectBtnIndex = 0;
  int x = 0;
  int y = 0;
  // The mask of the last layer change.
  int curLayerMask = 0;

 private:
  engine::Sequence ShowFocusPoint(int layerMask);
  engine::Sequence AddButtons(ButtonList buttons);
  void HideFocusPoint();
  // The grid size from the screen size; at least one cell each way.
  void SizeGrid();
  engine::UIButton* Cell(int cx, int cy) const;
  bool TryFocus(int cx, int cy);

  int xCount = 1;
  int yCount = 1;
  std::vector<engine::Ref<engine::UIButton>> btnPlaceGrid;
};

}  // namespace game
