/*
 * Registers the menu scene and builds its root objects when it is entered. RegisterMenuScene only
 * stores templates and the build function; BuildMenuScene runs later and creates the focus marker
 * by its template name, so registration has to come first. The marker and the save callback are
 * kept in PublicSceneObject and are filled in only while unset.
 */
#include "game/scenes/menu_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/public_scene_object.h"
#include "game/liveops/liveops_screen_templates.h"
#include "game/menu/ui_manager.h"
#include "game/profile/player_data.h"
#include "game/scenes/menu_screen_templates.h"

namespace game {

namespace {

using engine::GameObject;

void BuildFocusMarker(GameObject& root) {
  auto* marker = root.AddComponent<engine::UISprite>();
  marker->SetSpriteName("focus_point");
  marker->SetSize(64.0f, 64.0f);
}

void BuildMenuScene() {
  for (const char* pool : {"UIModulesPool", "UIItemsPool", "CharactersPool"}) GameObject::Create(pool);
  PublicSceneObject& keys = *PublicSceneObject::Instance();
  // DontDestroyOnLoad carries the marker across scene changes, so a later entry finds it here and
  // makes no second one. If the template cannot be instantiated, the field stays empty and the
  // next entry tries again.
  if (!keys.focusPoint.focusPointTrans) {
    if (GameObject* marker = engine::Templates::TryInstantiate("UIScene/AndroidTVPoint")) {
      GameObject::DontDestroyOnLoad(marker);
      marker->SetActive(false);
      keys.focusPoint.focusPointTrans = marker;
    }
  }
  // A callback that was set earlier is kept.
  if (!keys.saveProfile) keys.saveProfile = [] { PlayerData::Instance().SaveData(); };
  GameObject* root = GameObject::Create("UIRoot");
  root->SetLayer(kMenuUILayer);
  root->AddComponent<engine::UICamera>();
  root->AddComponent<EventLayerController>();
  auto* screens = root->AddComponent<UIManager>();
  // The canvases are plain nodes under the root, handed to the manager through its fields.
  screens->UICanvas = GameObject::Create("UICanvas", root);
  screens->FirstCanvas = GameObject::Create("FirstCanvas", root);
  screens->SecondCanvas = GameObject::Create("SecondCanvas", root);
  screens->ThirdCanvas = GameObject::Create("ThirdCanvas", root);
}

}  // namespace

void RegisterMenuScene() {
  RegisterMenuScreenTemplates();
  RegisterLiveOpsScreenTemplates();
  engine::Templates::Register("UIScene/AndroidTVPoint", BuildFocusMarker);
  engine::SceneManager::RegisterScene(std::string(kMenuSceneName), BuildMenuScene);
}

}  // namespace game
