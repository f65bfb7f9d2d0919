/*
 * Registers the menu scene with its templates and builds its object tree when the scene is loaded.
 * RegisterUIScene hands the builders to the engine; BuildUIScene then runs for the scene, creates
 * the pools, the root and the module manager, and adds the ad manager if there is none. The
 * loading page is a template of its own and reaches the menu through EnterMenu. Scene objects are
 * made anew on each build, while the focus marker and the ad manager are checked for first and
 * kept.
 */
#include "game/scenes/ui_scene.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_sprite.h"
#include "game/exchange/exchange_screen_templates.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/public_scene_object.h"
#include "game/liveops/liveops_screen_templates.h"
#include "game/menu/bg_manager.h"
#include "game/menu/ui_manager.h"
#include "game/platform/ads_manager.h"
#include "game/platform/platform_setting.h"
#include "game/race/hero_templates.h"
#include "game/rewards/reward_checkers.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"
#include "game/scenes/guide_templates.h"
#include "game/scenes/menu_screen_templates.h"
#include "game/scenes/race_screen_templates.h"
#include "game/scenes/reward_screen_templates.h"
#include "game/scenes/settings_screen_templates.h"

namespace game {

namespace {

using engine::GameObject;

// Above every screen of both scenes.
constexpr int kLoadingPageDepth = 100;
// Shared by the loading bar and its fill, so that both cover the same area.
constexpr float kBarWidth = 800.0f;
constexpr float kBarHeight = 24.0f;

// The menu scene's start on the process's first entry: the platform settings
// and the loading page. It runs before the module manager starts creating the
// screens, whose creation reports the menu ready.
class MenuSceneStart : public engine::Component {
 public:
  void Start() override {
    // On later entries this does nothing, so the loading page is not started a second time.
    if (GlobalConst::FirstIn) LoadingPage::RunFirstEntry(SceneType::UIScene);
  }
};

// The key-navigation marker draws over every screen (under the ads).
constexpr int kFocusMarkerDepth = 900;

void BuildFocusMarker(GameObject& root) {
  root.AddComponent<engine::UIPanel>()->SetDepth(kFocusMarkerDepth);
  auto* marker = root.AddComponent<engine::UISprite>();
  marker->SetSpriteName("focus_point");
  marker->SetType(engine::UISprite::Type::Sliced);
  marker->SetSize(64.0f, 64.0f);
}

// The menu's entry once the loading page has waited for it.
void EnterMenu() {
  // The manager is looked up at the call and not stored at registration, because each build of the
  // scene makes a new one. Without one the call is logged and the menu is not entered.
  if (UIManager* screens = UIManager::Instance) {
    screens->EnterMenu();
  } else {
    engine::Log("UIScene: the menu has no module manager to enter");
  }
}

void BuildLoadingPage(GameObject& root) {
  auto* page = root.AddComponent<LoadingPage>();
  // The page component sits on the root and its visible part on this child. Hiding the child
  // leaves the component's own object active, so it can show the panel again.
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
  // Comes last because it reaches only the children that exist by now; a node added after it would
  // keep its default layer.
  root.SetLayerRecursively(kRaceUILayer);
}

void BuildUIScene() {
  CreateMenuUIRoot();
  // Kept across scene loads: a later entry finds the first one's.
  if (!AdsManager::Instance()) AdsManager::Create();
}

}  // namespace

GameObject* CreateMenuUIRoot() {
  // The pools have no parent and are roots of the scene. Their names are also the first part of
  // the template names, as in "UIModulesPool/Setting".
  for (const char* pool : {"UIModulesPool", "UIItemsPool", "CharactersPool"}) GameObject::Create(pool);
  StartRewardCheckers();
  PublicSceneObject& keys = *PublicSceneObject::Instance();
  // The marker outlives the scene, so a second entry finds it here and makes no other. If the
  // template gives nothing, the field stays empty and the next build tries again.
  if (!keys.focusPoint.focusPointTrans) {
    if (GameObject* marker = engine::Templates::TryInstantiate("UIScene/AndroidTVPoint")) {
      GameObject::DontDestroyOnLoad(marker);
      marker->SetActive(false);
      keys.focusPoint.focusPointTrans = marker;
    }
  }
  GameObject* root = GameObject::Create("UIRoot");
  root->SetLayer(kMenuUILayer);
  root->AddComponent<engine::UICamera>();
  root->AddComponent<EventLayerController>();
  // Added ahead of UIManager because its start has to run before the screens are created.
  root->AddComponent<MenuSceneStart>();
  GameObject::Create("BGManager", root)->AddComponent<BGManager>();
  auto* screens = root->AddComponent<UIManager>();
  // The four canvas fields are filled only after AddComponent has returned, so the manager cannot
  // use them while it is being added.
  screens->UICanvas = GameObject::Create("UICanvas", root);
  screens->FirstCanvas = GameObject::Create("FirstCanvas", root);
  screens->SecondCanvas = GameObject::Create("SecondCanvas", root);
  screens->ThirdCanvas = GameObject::Create("ThirdCanvas", root);
  return root;
}

void RegisterUIScene() {
  // The heroes' models on the menu's stages.
  RegisterHeroTemplates();
  // The order counts: the reward and settings calls register names that the menu's call has
  // already given plain boxes, and the later one wins. Run the menu's call last and the plain
  // boxes would come back.
  RegisterMenuScreenTemplates();
  RegisterRewardScreenTemplates();
  RegisterSettingScreenTemplates();
  RegisterGuideTemplates();
  RegisterExchangeScreenTemplates();
  RegisterLiveOpsScreenTemplates();
  engine::Templates::Register("UIScene/AndroidTVPoint", BuildFocusMarker);
  engine::Templates::Register("UIScene/LoadingPage", BuildLoadingPage);
  // Passes the function itself; it runs only when the loading page is done waiting.
  LoadingPage::RegisterUISceneStart(EnterMenu);
  PlatformSetting::RegisterTemplate();
  engine::SceneManager::RegisterScene(std::string(kUISceneName), BuildUIScene);
}

}  // namespace game
