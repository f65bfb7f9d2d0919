// Small helpers of the race screens for the display nodes they hold by
// reference: a node that is not there is simply left alone.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/frontend/ui_scene_module_type.h"
#include "game/raceflow/game_ui_manager.h"

namespace game::screen_nodes {

inline void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

inline void SetActive(const engine::Ref<engine::GameObject>& node, bool active) {
  SetActive(node.Get(), active);
}

// The object of a component node (a sprite, a label, a button).
template <typename T>
void SetActive(const engine::Ref<T>& node, bool active) {
  if (T* item = node.Get()) SetActive(item->GetGameObject(), active);
}

inline void SetText(const engine::Ref<engine::UILabel>& label, std::string text) {
  if (engine::UILabel* item = label.Get()) item->SetText(std::move(text));
}

inline void OnClick(const engine::Ref<engine::UIButton>& button, std::function<void()> handler) {
  if (engine::UIButton* item = button.Get()) item->onClick.push_back(std::move(handler));
}

// The button on a node.
inline void OnClick(const engine::Ref<engine::GameObject>& node, std::function<void()> handler) {
  engine::GameObject* object = node.Get();
  if (engine::UIButton* item = object ? object->GetComponent<engine::UIButton>() : nullptr)
    item->onClick.push_back(std::move(handler));
}

// Opens a race screen through the race scene's screen manager.
inline void ShowModule(UISceneModuleType module) {
  if (GameUIManager* screens = GameUIManager::Instance) screens->ShowModule(module);
}

}  // namespace game::screen_nodes
