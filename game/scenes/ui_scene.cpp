#include "game/scenes/ui_scene.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/ui_manager.h"
#include "game/platform/ads_manager.h"
#include "game/platform/platform_setting.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"
#include "game/scenes/race_screen_templates.h"

namespace game {

namespace {

using engine::GameObject;

// Above every screen of both scenes.
constexpr int kLoadingPageDepth = 100;
constexpr float kBarWidth = 800.0f;
constexpr float kBarHeight = 24.0f;

// The menu scene's start, with the screens the menu has: the first entry of
// the process, then the readiness flags the loading page waits for.
class MenuSceneStart : public engine::Component {
 public:
  void Start() override {
    if (GlobalConst::FirstIn) LoadingPage::RunFirstEntry(SceneType::UIScene);
    if (EventLayerController* layers = EventLayerController::Instance) layers->Init();
    GlobalConst::IsReady = true;
    GlobalConst::IsUIReady = true;
  }
};

void BuildLoadingPage(GameObject& root) {
  auto* page = root.AddComponent<LoadingPage>();
  GameObject* panel = GameObject::Create("Page", &root);
  panel->SetActive(false);
  panel->AddComponent<engine::UIPanel>()->SetDepth(kLoadingPageDepth);
  page->pagePanel = panel;

  GameObject* barObject = GameObject::Create("ProgressBar", panel);
  barObject->AddComponent<engine::UISprite>()->SetSize(kBarWidth, kBarHeight);
  auto* fill = GameObject::Create("Fill", barObject)->AddComponent<engine::UISprite>();
  fill->SetSize(kBarWidth, kBarHeight);
  auto* bar = barObject->AddComponent<engine::UIProgressBar>();
  bar->SetForeground(fill);
  bar->SetValue(0.0f);
  page->ProgressBar = bar;
  page->ProgressText = GameObject::Create("ProgressText", panel)->AddComponent<engine::UILabel>();
  page->TipText = GameObject::Create("TipText", panel)->AddComponent<engine::UILabel>();
  root.SetLayerRecursively(kRaceUILayer);
}

void BuildUIScene() {
  CreateMenuUIRoot();
  // Kept across scene loads: a later entry finds the first one's.
  if (!AdsManager::Instance()) AdsManager::Create();
}

}  // namespace

GameObject* CreateMenuUIRoot() {
  GameObject* root = GameObject::Create("UIRoot");
  root->SetLayer(kRaceUILayer);
  root->AddComponent<engine::UICamera>();
  root->AddComponent<EventLayerController>();
  root->AddComponent<UIManager>();
  root->AddComponent<MenuSceneStart>();
  return root;
}

void RegisterUIScene() {
  engine::Templates::Register("UIScene/LoadingPage", BuildLoadingPage);
  PlatformSetting::RegisterTemplate();
  engine::SceneManager::RegisterScene(std::string(kUISceneName), BuildUIScene);
}

}  // namespace game
