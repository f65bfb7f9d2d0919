// The race's screen-side drops, one manager per race scene: the coin icons
// that fly from the road to the coin bar, the labels that slide across the
// screen (eliminations, laps, colour eggs), and the prop draw of prop boxes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class SpawnPool;
class UICamera;
}  // namespace engine

namespace game {

class DropItemManage : public engine::Component {
 public:
  // The race scene's manager while it exists.
  static DropItemManage* Instance;

  // Where flying coins end, on the canvas.
  static constexpr engine::Vector2 kCoinBarPosition{186.0f, 213.0f};
  static constexpr char kDropCoinItemName[] = "DropCoinItem";
  static constexpr char kShowLabelName[] = "ShowLabel";

  engine::SpawnPool* dropItemPool = nullptr;
  // The icons and labels on their way, until they go back to the pool.
  std::vector<engine::Ref<engine::GameObject>> dropItemList;
  engine::Ref<engine::GameObject> uiCanva;
  engine::Ref<engine::UICamera> uiCamera;
  engine::Ref<engine::Camera> mainCamera;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A prop kind for a prop box, by the player's or the opponents' rates of the
  // kinds 14 to 25; ShapeShift when the draw lies past the rates' sum.
  static int GetRandomPropId(bool isPlayer);

  // Flies Count coin icons from a world position to the coin bar.
  void DropCoin(engine::Vector3 worldPos, int Count);

  // The label naming the hero whose car was eliminated.
  void ShowWeedOut(int playerID);
  // The label with the number of the lap just begun.
  void ShowCircleCount(int count);
  // The label of a colour egg taken.
  void ShowGetColorEgg();

  // Takes a finished icon or label back to the pool.
  void Recycle(engine::GameObject* item);

  // Every elimination and lap label asked for, oldest first.
  std::vector<int> weedOutIds;
  std::vector<int> circleCounts;

 private:
  // The canvas, the cameras and the pool, looked up when first needed.
  void FindScreen();
  void ShowLabel(std::string text);
};

}  // namespace game
