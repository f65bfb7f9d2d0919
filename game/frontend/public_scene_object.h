// The persistent object that outlives both scenes: the back key switch and its
// handlers, the buttons every box registered for key navigation, per layer
// mask, and the mask of the last input layer change.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "game/data/mono_singleton_base.h"

namespace engine {
class UIButton;
}  // namespace engine

namespace game {

class PublicSceneObject : public MonoSingletonBase<PublicSceneObject> {
 public:
  using ButtonList = std::vector<engine::Ref<engine::UIButton>>;

  void Awake() override;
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

  // Appends the buttons to the list of that layer mask.
  void RegisterBoxAllButton(const ButtonList& buttons, int layerMask);
  // The input layer changed to the layer of this mask.
  void ChangeLayerEvent(int layerMask) { curLayerMask = layerMask; }

  bool isReceiveAndroidBackKeyEvent = false;
  std::vector<std::function<void()>> AndroidBackKeyEvent;
  std::map<int, ButtonList> layerBtnDic;
  // The mask of the last layer change.
  int curLayerMask = 0;
};

}  // namespace game
