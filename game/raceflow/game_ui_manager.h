// The race scene's screen manager: it creates the race's screens (modules)
// one per frame and brings them to the top and back. Showing a module makes
// it current and remembers the one below it in the box; hiding it restores
// that one. Either way the input layer and the dimmed background follow the
// module now on top. The back key goes to the box on top.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frontend/ui_scene_module_type.h"

namespace engine {
class GameObject;
class SpawnPool;
}  // namespace engine

namespace game {

class UIBoxBase;

class GameUIManager : public engine::Component {
 public:
  // The race scene's screen manager while it exists.
  static GameUIManager* Instance;

  // The parents that the race screens are attached to.
  engine::Ref<engine::GameObject> UICanvas;
  engine::Ref<engine::GameObject> FirstCanvas;
  engine::Ref<engine::GameObject> SecondCanvas;
  engine::Ref<engine::GameObject> ThirdCanvas;
  // The translucent mask panel and the shared dialog panel.
  engine::Ref<engine::GameObject> tranUIMask;
  engine::Ref<engine::GameObject> tranDialog;

  // One box and one panel per race module.
  engine::Ref<UIBoxBase> hGamePlayerUIControllor;
  engine::Ref<engine::GameObject> tranGamePlayerUI;
  engine::Ref<UIBoxBase> hGamePauseControllor;
  engine::Ref<engine::GameObject> tranGamePause;
  engine::Ref<UIBoxBase> hGameRebornControllor;
  engine::Ref<engine::GameObject> tranGameReborn;
  engine::Ref<UIBoxBase> hGameGiftPackageControllor;
  engine::Ref<engine::GameObject> tranGameGiftPackage;
  engine::Ref<UIBoxBase> hGameEndingScoreControllor;
  engine::Ref<engine::GameObject> tranGameEndingScore;
  engine::Ref<UIBoxBase> hGamePassedGfitControllor;
  engine::Ref<engine::GameObject> tranGamePassedGfit;
  engine::Ref<UIBoxBase> hCharacterDetailControllor;
  engine::Ref<engine::GameObject> tranCharacterDetail;
  engine::Ref<UIBoxBase> hPropertyDisplayControllor;
  engine::Ref<engine::GameObject> tranPropertyDisplay;
  engine::Ref<UIBoxBase> hShopControllor;
  engine::Ref<engine::GameObject> tranShop;
  engine::Ref<UIBoxBase> hOneKeyToFullLevelControllor;
  engine::Ref<engine::GameObject> tranOneKeyToFullLevel;
  engine::Ref<UIBoxBase> hHintInGameControllor;
  engine::Ref<engine::GameObject> tranHintInGame;
  engine::Ref<UIBoxBase> hShopSecondSureControllor;
  engine::Ref<engine::GameObject> tranShopSecondSure;
  engine::Ref<UIBoxBase> hStrengthControllor;
  engine::Ref<engine::GameObject> tranStrength;
  engine::Ref<UIBoxBase> hGameResumeControllor;
  engine::Ref<engine::GameObject> tranGameResume;
  engine::Ref<UIBoxBase> hUIGuideControllor;
  engine::Ref<engine::GameObject> tranUIGuide;
  engine::Ref<UIBoxBase> hGameSkillControllor;
  engine::Ref<engine::GameObject> tranGameSkill;
  engine::Ref<UIBoxBase> hLevelGiftControllor;
  engine::Ref<engine::GameObject> tranLevelGift;
  engine::Ref<UIBoxBase> hProtectShieldControllor;
  engine::Ref<engine::GameObject> tranProtectShield;
  engine::Ref<UIBoxBase> hGameRankControllor;
  engine::Ref<engine::GameObject> tranGameRank;

  // The module on top.
  UISceneModuleType curBoxType = UISceneModuleType::GamePlayerUI;
  // The pool "UIModulesPool" that the panels are spawned from.
  engine::SpawnPool* spUIModules = nullptr;

  // Every module asked for, oldest first: the race's screen history.
  std::vector<UISceneModuleType> shownModules;

  void Awake() override;
  // The back key reaches this scene's top box, and nothing else.
  void OnEnable() override;
  void OnDestroy() override;

  // Creates the race screens, one per frame (GlobalConst::IsUIReady once the
  // HUD and the countdown exist); on the first entry of the process it first
  // sets up the persistent objects.
  void Init();
  void ShowModule(UISceneModuleType boxType);
  void HideModule(UISceneModuleType boxType);
  void AndroidBackOnClick();
  // Spawns the panel, attaches it to parent at its origin and hides it;
  // nullptr when no panel of that name is registered.
  engine::GameObject* CreateUIBox(std::string_view prefabName, engine::GameObject* parent);

  // Whether the module is one of the race screens.
  static bool IsRaceModule(UISceneModuleType boxType);
  // The panel name of a race screen ("GameReborn"); nullptr for other modules.
  static const char* PanelOf(UISceneModuleType boxType);
  // The module's box once it has been created; nullptr otherwise.
  UIBoxBase* BoxOf(UISceneModuleType boxType) const;

 private:
  engine::Sequence UIBoxInit();
  // The input layer and the mask for the module now on top.
  void ApplyTopModule();
};

}  // namespace game
