/*
 * Builds the race scene in code and connects it to the loading page. RegisterGameScene makes the
 * templates known and records two callbacks: BuildGameScene, which creates the objects when the
 * scene is loaded, and StartFromLoadingPage, which shows the HUD and starts the race once the
 * page's wait is over. The build prepares layers, templates, pools, camera and screens first and
 * the managers last, because activating the managers sets the race up. The parts then find each
 * other through static instances, which the start callback also relies on.
 */
#include "game/scenes/game_scene.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_camera.h"
#include "game/frontend/event_layer_controller.h"
#include "game/menu/hero_model_stage.h"
#include "game/props/create_prop_manager.h"
#include "game/props/drop_item_manage.h"
#include "game/props/hazard_templates.h"
#include "game/props/item_prefabs_collection.h"
#include "game/props/pickup_templates.h"
#include "game/props/scene_particle_controller.h"
#include "game/props/thrown_prop_templates.h"
#include "game/race/camera_effect.h"
#include "game/race/car_camera_follow.h"
#include "game/race/car_manager.h"
#include "game/race/hero_templates.h"
#include "game/race/race_car_object.h"
#include "game/race/race_layers.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/mission_board.h"
#include "game/rewards/reward_checkers.h"
#include "game/sceneflow/loading_page.h"
#include "game/scenes/car_hud_field.h"
#include "game/scenes/car_race_field.h"
#include "game/scenes/guide_templates.h"
#include "game/scenes/race_result_templates.h"
#include "game/scenes/race_screen_templates.h"
#include "game/track/road_model.h"
#include "game/track/road_path_manager.h"

namespace game {

namespace {

using engine::GameObject;

// Gives each manager a child object of its own under parent and returns the component, so that it
// can be configured before the parent is activated.
template <typename T>
T* Part(GameObject& parent, const char* name) {
  return GameObject::Create(name, &parent)->AddComponent<T>();
}

// The car manager receives its cars here, while it is still inactive, so the lists are complete
// when its set-up runs. All cars hang under one "Car" object, which is a root of its own and not a
// child of "Manager".
void BuildCars(CarManager& manager) {
  GameObject* cars = GameObject::Create("Car");
  GameObject* player = CreateRaceCarObject("PlayerCar", CarMove::CarType::PlayerCar, kPlayerStartLen);
  player->GetTransform().SetParent(&cars->GetTransform(), false);
  manager.playerCarTrans = player;
  // One opponent is made per start length, so the table's size sets the size of the field. Slot 0
  // becomes "OpponentCar0" at kOpponentStartLens[0], and opponentCarTrans keeps the same order.
  for (size_t slot = 0; slot < kOpponentStartLens.size(); ++slot) {
    GameObject* opponent = CreateRaceCarObject(fmt::format("OpponentCar{}", slot),
                                               CarMove::CarType::OpponentCar, kOpponentStartLens[slot]);
    opponent->GetTransform().SetParent(&cars->GetTransform(), false);
    manager.opponentCarTrans.emplace_back(opponent);
  }
}

// Configured while inactive: the road chooses and builds itself, and the car
// manager sets the race up, only once everything is in place.
void BuildManagers() {
  GameObject* managers = GameObject::Create("Manager");
  managers->SetActive(false);
  auto* road = Part<RoadPathManager>(*managers, "Road");
  road->isTest = false;
  road->isShowDebugLine = false;
  auto* carManager = Part<CarManager>(*managers, "CarManager");
  BuildCars(*carManager);
  Part<GameData>(*managers, "GameData");
  BuildMissionBoardRows(*Part<MissionBoard>(*managers, "MissionBoard"));
  Part<DropItemManage>(*managers, "DropItemManage");
  Part<CreatePropManager>(*managers, "CreatePropManager");
  // These two sit on the "Manager" object itself, not on children, and answer the race flow and
  // the HUD from the managers added above.
  managers->AddComponent<CarRaceField>();
  managers->AddComponent<CarHudField>();
  // Last, so that its set-up runs after the others'.
  Part<GameController>(*managers, "GameController");
  managers->SetActive(true);
}

void BuildCamera() {
  GameObject* cameraObject = GameObject::Create("RaceCamera");
  // The tag marks this as the scene's main camera for code that looks it up that way.
  cameraObject->SetTag(std::string(engine::Camera::kMainCameraTag));
  // The garage's heroes (opened from the revive screen) stand on its own
  // stage, not on the road.
  cameraObject->AddComponent<engine::Camera>()->SetCullingMask(engine::LayerMask::All() &
                                                               ~(1 << HeroModelStage::kDialogLayer));
  cameraObject->AddComponent<CameraEffect>();
  auto* follow = cameraObject->AddComponent<CarCameraFollow>();
  // Both effects are children of the camera, so they move with it. They start switched off, and
  // the follow component gets the references it needs to show them.
  GameObject* speedLines = GameObject::Create("SpeedLines", cameraObject);
  speedLines->SetActive(false);
  follow->SpeedUpEffectGO = speedLines;
  GameObject* lightning = GameObject::Create("Lightning", cameraObject);
  lightning->SetActive(false);
  follow->LightingEffectGO = lightning;
}

}  // namespace

// Creates the root that holds the race's screens. The four canvases are separate children, handed
// to GameUIManager so that it can place screens on them. The caller gets the root, which is
// already active.
GameObject* CreateRaceUIRoot() {
  GameObject* root = GameObject::Create("UIRoot");
  root->SetLayer(kRaceUILayer);
  root->AddComponent<engine::UICamera>();
  root->AddComponent<EventLayerController>();
  auto* screens = root->AddComponent<GameUIManager>();
  screens->UICanvas = GameObject::Create("UICanvas", root);
  screens->FirstCanvas = GameObject::Create("FirstCanvas", root);
  screens->SecondCanvas = GameObject::Create("SecondCanvas", root);
  screens->ThirdCanvas = GameObject::Create("ThirdCanvas", root);
  return root;
}

namespace {

// What the loading page does once the scene is ready: the HUD first, then the race starts.
void StartFromLoadingPage() {
  // Either part may be missing: without the screens the race still starts, and without the
  // controller the HUD still shows.
  if (GameUIManager* screens = GameUIManager::Instance) screens->ShowModule(UISceneModuleType::GamePlayerUI);
  if (GameController* controller = GameController::Instance) controller->StartFromLoading();
}

void BuildGameScene() {
  // The layers are defined before the camera and the UI root are built, since the UI root is put
  // on one of them.
  DefineRaceLayers();
  StartRewardCheckers();
  RegisterRoadTemplates();
  // The pools are created as empty root objects, and nothing is put in them here.
  for (const char* pool : {"CharactersPool", "CarParticlePool", "UIModulesPool", "DropItemPool"})
    GameObject::Create(pool);
  auto* roadItems = GameObject::Create("ItemPool")->AddComponent<ItemPrefabsCollection>();
  // Pickups come first and traffic cars follow, so a traffic car's index is offset by the number
  // of pickups. With 10 pickup names, the first traffic car would be entry 10. Code that selects
  // by index depends on this order.
  roadItems->itemPrefabs.assign(kPickupTemplateNames.begin(), kPickupTemplateNames.end());
  roadItems->itemPrefabs.insert(roadItems->itemPrefabs.end(), kTrafficCarTemplateNames.begin(),
                                kTrafficCarTemplateNames.end());
  GameObject::Create("SceneParticle")->AddComponent<SceneParticleController>();
  BuildCamera();
  CreateRaceUIRoot();
  // Kept last: this call activates the managers, and the camera, the screens and the item list
  // have to exist by then.
  BuildManagers();
}

}  // namespace

// Has to run before a change to the race scene is asked for, because LoadingPage::LoadScene turns
// down a scene that is not registered. Nothing of the scene is built here. kGameSceneName must
// equal the name SceneTypeName gives for the race scene, or that lookup fails.
void RegisterGameScene() {
  RegisterHeroTemplates();
  RegisterPickupTemplates();
  RegisterHazardTemplates();
  RegisterRaceScreenTemplates();
  RegisterGuideTemplates();
  RegisterThrownPropTemplates();
  engine::SceneManager::RegisterScene(std::string(kGameSceneName), BuildGameScene);
  LoadingPage::RegisterGameSceneStart(StartFromLoadingPage);
}

}  // namespace game
