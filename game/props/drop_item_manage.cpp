/*
 * Draws prop kinds by their configured rates and runs the coin icons and labels that move over the
 * race's canvas. DropCoin and ShowLabel follow one path: look up the screen, spawn from the pool,
 * note the object in dropItemList and start its tweens. The last tween ends in RecycleDrop, which
 * reaches the manager through Instance, so a tween that outlives the manager does nothing there.
 */
#include "game/props/drop_item_manage.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "game/data/model_data.h"
#include "game/data/prop_config_data.h"
#include "game/data/prop_type.h"
#include "game/props/drop_coin_item.h"
#include "game/raceflow/game_ui_manager.h"

namespace game {

namespace {

constexpr char kDropItemPoolName[] = "DropItemPool";
constexpr int kFirstDrawnProp = static_cast<int>(PropType::ShapeShift);
constexpr int kLastDrawnProp = static_cast<int>(PropType::SpeedAdd);

// A label slides in from the left, waits, and slides out to the right.
constexpr float kLabelOutside = 600.0f;
// A label takes 0.4 + 0.8 + 0.4 = 1.6 from start to end. Labels are not queued, so two asked for
// within that time overlap in their runs.
constexpr float kLabelSlideTime = 0.4f;
constexpr float kLabelStay = 0.8f;

// A drop that reached its end goes back, when the race scene is still there.
void RecycleDrop(engine::GameObject* item) {
  if (DropItemManage* drops = DropItemManage::Instance) drops->Recycle(item);
}

}  // namespace

DropItemManage* DropItemManage::Instance = nullptr;

void DropItemManage::Awake() {
  Instance = this;
}

void DropItemManage::Start() {
  FindScreen();
}

void DropItemManage::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Looks up only what is still empty. It runs again before each drop and label, so a canvas or
// camera that was not there in Start is picked up later.
void DropItemManage::FindScreen() {
  if (!dropItemPool) dropItemPool = &engine::PoolManager::Pools(kDropItemPoolName);
  if (!uiCanva) {
    if (GameUIManager* screens = GameUIManager::Instance) uiCanva = screens->UICanvas;
  }
  if (!uiCamera) {
    if (engine::GameObject* canvas = uiCanva.Get())
      uiCamera = canvas->GetComponentInParent<engine::UICamera>();
  }
  if (!mainCamera) mainCamera = engine::Camera::Main();
}

int DropItemManage::GetRandomPropId(bool isPlayer) {
  const PropConfigData& props = PropConfigData::Instance();
  const int r = engine::Random::Range(1, 101);
  float sum = 0.0f;
  for (int propId = kFirstDrawnProp; propId <= kLastDrawnProp; ++propId) {
    // Adds up the rates as percentages and takes the first kind whose running sum reaches the
    // draw. With rates of 0.1 and 0.2 a draw of 25 passes the sum of 10 and stops at 30, the
    // second kind. A rate of 0 leaves the sum unchanged, so that kind is passed over.
    sum += 100.0f * (isPlayer ? props.GetPropRate(propId) : props.GetNPCPropRate(propId));
    if (static_cast<float>(r) <= sum) return propId;
  }
  return kFirstDrawnProp;
}

void DropItemManage::DropCoin(engine::Vector3 worldPos, int Count) {
  FindScreen();
  engine::GameObject* canvas = uiCanva.Get();
  if (!canvas || Count <= 0) return;
  // The canvas origin is the starting point when either camera is missing; the coins still fly.
  engine::Vector2 at{0.0f, 0.0f};
  const engine::Camera* world = mainCamera.Get();
  const engine::UICamera* screen = uiCamera.Get();
  if (world && screen) {
    // Two steps: the world camera gives the screen point, and the UI camera turns that into canvas
    // coordinates.
    const engine::Vector3 onScreen = world->WorldToScreenPoint(worldPos);
    at = screen->ScreenToCanvas({onScreen.x, onScreen.y});
  }
  for (int i = 0; i < Count; ++i) {
    engine::GameObject* icon = dropItemPool->Spawn(kDropCoinItemName, canvas);
    icon->GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    dropItemList.emplace_back(icon);
    // If the icon is destroyed on its way this Ref yields null, and Recycle then only tidies the
    // list.
    engine::Ref<engine::GameObject> flying = icon;
    icon->RequireComponent<DropCoinItem>().ShowOneAndMoveToBar(kCoinBarPosition,
                                                               [flying] { RecycleDrop(flying.Get()); });
  }
}

void DropItemManage::ShowWeedOut(int playerID) {
  // Noted before the label is tried, so the id is kept even when there is no canvas to show it on.
  weedOutIds.push_back(playerID);
  ShowLabel("Passed " + ModelData::Instance().GetName(playerID));
}

void DropItemManage::ShowCircleCount(int count) {
  circleCounts.push_back(count);
  ShowLabel(std::to_string(count));
}

void DropItemManage::ShowGetColorEgg() {
  ShowLabel("Egg treasure");
}

void DropItemManage::ShowLabel(std::string text) {
  FindScreen();
  engine::GameObject* canvas = uiCanva.Get();
  if (!canvas) return;
  engine::GameObject* label = dropItemPool->Spawn(kShowLabelName, canvas);
  if (auto* textMesh = label->GetComponentInChildren<engine::UILabel>(true))
    textMesh->SetText(std::move(text));
  label->GetTransform().SetLocalPosition({-kLabelOutside, 0.0f, 0.0f});
  dropItemList.emplace_back(label);
  // Both callbacks test or pass on this Ref, so a label destroyed halfway does not start its
  // second slide.
  engine::Ref<engine::GameObject> sliding = label;
  engine::Tween::MoveLocal(*label, {0.0f, 0.0f, 0.0f}, kLabelSlideTime)
      .SetEase(engine::Ease::OutBounce)
      .OnComplete([sliding] {
        engine::GameObject* shown = sliding.Get();
        if (!shown) return;
        engine::Tween::MoveLocal(*shown, {kLabelOutside, 0.0f, 0.0f}, kLabelSlideTime)
            .SetDelay(kLabelStay)
            .SetEase(engine::Ease::InBounce)
            .OnComplete([sliding] { RecycleDrop(sliding.Get()); });
      });
}

void DropItemManage::Recycle(engine::GameObject* item) {
  // Clears the item and also the entries whose object no longer exists. A null item therefore
  // still cleans the list but puts nothing back.
  std::erase_if(dropItemList,
                [item](const engine::Ref<engine::GameObject>& held) { return !held || held.Get() == item; });
  if (item && dropItemPool) dropItemPool->Despawn(item);
}

}  // namespace game
