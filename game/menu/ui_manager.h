// The menu scene's screen manager. At scene start it creates every menu
// screen (module) one per frame: the mask, then the main menu, the level map,
// the tutorial box, the currency bar, the sign-in and the level info (after
// which the scene reports itself ready to the loading page), then the other
// dialogs. Showing a
// module makes it current and remembers in its box the one below it; hiding
// it restores that one. Either way the input layer and the dimmed background
// follow the module now on top. The back key goes to the box on top.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/frontend/ui_scene_module_type.h"

namespace engine {
class GameObject;
class SpawnPool;
}  // namespace engine

namespace game {

class UIBoxBase;

// The parent node a menu module's panel is attached to.
enum class MenuCanvas { UICanvas, FirstCanvas, SecondCanvas, ThirdCanvas };

// One module with a menu box: its panel name (the enumerator's name) and parent.
struct MenuModuleRow {
  UISceneModuleType module;
  const char* panel;
  MenuCanvas parent;
};

class UIManager : public engine::Component {
 public:
  static constexpr int kModuleSlots = 61;

  // The scene's manager while it exists.
  static UIManager* Instance;

  engine::Ref<engine::GameObject> UICanvas;
  engine::Ref<engine::GameObject> FirstCanvas;
  engine::Ref<engine::GameObject> SecondCanvas;
  engine::Ref<engine::GameObject> ThirdCanvas;
  engine::Ref<engine::GameObject> tranUIMask;

  // The pool "UIModulesPool" the panels are spawned from.
  engine::SpawnPool* spUIModules = nullptr;
  // The module on top.
  UISceneModuleType curBoxType = UISceneModuleType::MainInterface;
  // Every module asked for, oldest first: the menu's screen history.
  std::vector<UISceneModuleType> shownModules;

  void Awake() override;
  // The back key reaches this scene's top box, and nothing else.
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void ShowModule(UISceneModuleType boxType);
  void HideModule(UISceneModuleType boxType);
  void AndroidBackOnClick();
  // Spawns the panel, attaches it to parent and deactivates it; nullptr when no
  // panel of that name is registered.
  engine::GameObject* CreateUIBox(std::string_view prefabName, engine::GameObject* parent);

  // The module's box and panel once created; nullptr before.
  UIBoxBase* BoxOf(UISceneModuleType boxType) const;
  engine::GameObject* NodeOf(UISceneModuleType boxType) const;
  // The menu-box row of a module; nullptr for the modules without one.
  static const MenuModuleRow* RowOf(UISceneModuleType boxType);
  // Every module with a menu box, in creation order.
  static const std::array<MenuModuleRow, 46>& CreationOrder();
  // The menu as the loading page enters it: the currency bar, the main menu
  // and the screen GlobalConst::ShowModuleType names (the sign-in over the main
  // menu from the second level on, while not signed in today).
  void EnterMenu();
  // Whether every module of the table has been created.
  bool AllCreated() const { return allCreated_; }

 private:
  engine::Sequence UIBoxInit();
  void ApplyTopModule();

  std::array<engine::Ref<UIBoxBase>, kModuleSlots> boxes_{};
  std::array<engine::Ref<engine::GameObject>, kModuleSlots> nodes_{};
  bool allCreated_ = false;
};

}  // namespace game
