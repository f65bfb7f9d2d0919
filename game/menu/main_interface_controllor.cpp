/*
 * Runs the menu's home screen around carousel.modelIndex: a turn, a swipe or an upgrade changes
 * the carousel first, and the 3D stage, the page dots, the labels and the price are then refreshed
 * from it. Init has to come before Show, because it binds the buttons, spawns the models and lays
 * out the dots that later calls only move or reveal. Upgrades come back through the profile's
 * model event, not straight from the click. A click ends in another module opened through
 * UIManager, in a purchase, or, for the endless mode, in a saved choice and a scene load.
 */
#include "game/menu/main_interface_controllor.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/audio/audio_manger.h"
#include "game/data/model_data.h"
#include "game/frontend/auto_gift_checker.h"
#include "game/frontend/guide_steps.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/menu/actor_camera_controller1.h"
#include "game/menu/character_detail_controllor.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/level_select_controllor.h"
#include "game/menu/lock_tip_controllor.h"
#include "game/menu/property_display_controllor.h"
#include "game/menu/slide_area.h"
#include "game/menu/ui_manager.h"
#include "game/menu/valkor_zhaohuan_controllor.h"
#include "game/platform/collect_info_event.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"

namespace game {

namespace {

using M = UISceneModuleType;

// While the hero-change step shows, the mask lies on this render layer and
// the heroes' camera draws above it.
constexpr int kLeftRoleMaskLayer = 11;
constexpr int kLeftRoleCameraDepth = 4;

// Pairs the object name of a button under "Buttons" with the module its click opens.
struct FeatureButton {
  const char* name;
  M module;
};

// Init gives each entry the same handler, OpenModuleOnClick, so a button that only opens a module
// needs just a row here. A button with more to do on its click is bound by name in Init.
constexpr FeatureButton kFeatureButtons[] = {
    {"TurnplateButton", M::Turnplate},
    {"SettingButton", M::Setting},
    {"ComplainButton", M::Complain},
    {"ShopButton", M::Shop},
    {"ConversionButton", M::ConvertCenter},
    {"MissionButton", M::DailyMission},
    {"AchieveButton", M::Achievement},
    {"ActivityButton", M::Activity},
    {"ExchangeActivityButton", M::ExchangeActivity},
    {"SignInButton", M::SignIn},
    {"SmashEggButton", M::SmashEgg},
};

// The hero switch tweens the new model in from above.
constexpr engine::Vector3 kTurnEntrance{0.0f, 50.0f, 0.0f};
constexpr float kTurnSeconds = 0.1f;

// The effect is stopped before it is played, so that a click during a running effect starts it
// anew. An unset reference is skipped.
void Play(engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* system = effect.Get()) {
    system->Stop(true, true);
    system->Play();
  }
}

// Turns each bar into a line break: "Fast|Strong" becomes two lines, "A||B" keeps an empty line
// between them, and a text without a bar passes through whole.
std::string JoinedDescription(const std::string& desc) {
  std::string text;
  size_t start = 0;
  for (;;) {
    const size_t bar = desc.find('|', start);
    // After a closing bar, start equals the text's length; substr accepts that and returns an
    // empty string, so the loop ends without a special case.
    text += desc.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (bar == std::string::npos) break;
    text += "\n";
    start = bar + 1;
  }
  return text;
}

}  // namespace

MainInterfaceControllor* MainInterfaceControllor::Instance = nullptr;

void MainInterfaceControllor::OnEnable() {
  // The visit is counted 0.2 s after the screen is enabled, and only if IsSignIn is set at that
  // later moment.
  Invoke("CountMainInterfaceEntry", 0.2f, [] {
    if (GlobalConst::IsSignIn) ++AutoGiftChecker::iEnterMainInterfaceTimes;
  });
}

void MainInterfaceControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  // A handler of -1 means Init never subscribed. The subscribed lambda holds this object's
  // address, so it must be gone from the event before the object is.
  if (upgradeHandler_ >= 0) PlayerData::Instance().UpdateModelChangeEvent.Remove(upgradeHandler_);
}

void MainInterfaceControllor::Init() {
  Instance = this;
  GetTransform().SetLocalPosition(engine::Vector3::Zero());
  upgradeHandler_ = PlayerData::Instance().UpdateModelChangeEvent.Add([this](int id) { UpgradeModel(id); });
  engine::GameObject* buttons = GetGameObject()->FindChild(kButtonsPath);
  // Looks the button up by name and adds the handler to its click list. A missing panel, object or
  // UIButton is skipped without a message, so a renamed button simply stops reacting.
  const auto bind = [buttons](const char* name, std::function<void()> handler) {
    engine::GameObject* object = buttons ? buttons->FindChild(name) : nullptr;
    if (auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr)
      button->onClick.push_back(handler);
  };
  bind("ZaohuanButton", [this] { ZaohuanOnClick(); });
  bind("MaxLevelButton", [this] { MaxLevelOnClick(); });
  bind("LevelGameButton", [this] { LevelGameOnClick(); });
  bind("ClassicGameButton", [this] { ClassicGameOnClick(); });
  bind("LeftButton", [this] { LeftOnClick(); });
  bind("RightButton", [this] { RightOnClick(); });
  bind("ValkorFamilyButton", [this] { ValkorFamilyOnClick(); });
  // A swipe needs both callbacks: the press only stores its point, and the release compares the
  // two points and decides whether to turn.
  if (auto* slide = GetGameObject()->GetComponentInChildren<SlideArea>(true)) {
    slide->onDown = [this](engine::Vector2 at) { SlideOnDown(at); };
    slide->onUp = [this](engine::Vector2 at) { SlideOnUp(at); };
  }
  for (const FeatureButton& feature : kFeatureButtons) {
    // The module is copied into a local so that each closure keeps its own value after the loop
    // has moved on.
    const M module = feature.module;
    bind(feature.name, [this, module] { OpenModuleOnClick(module); });
  }
  InitData();
  UIBoxBase::Init();
}

// The carousel is filled first, since the stage spawns its models from it and the dots need its
// modelCount. This is the one call here that passes firstInit as true, so the dots are created
// once; the other calls just move the marker.
void MainInterfaceControllor::InitData() {
  carousel.InitData();
  stage.Spawn(carousel, HeroModelStage::kMainMenuLayer, true);
  carousel.modelIndex = 0;
  pagePoint.Init(carousel.modelCount, 0, true);
}

void MainInterfaceControllor::Show() {
  if (PropertyDisplayControllor* bar = PropertyDisplayControllor::Instance) bar->ChangeLayer();
  UIBoxBase::Show();
  ShowGuide();
  PlayerData& profile = PlayerData::Instance();
  // With the LeftRoleGuide state true at challenge level 4 the screen opens on the first hero.
  // Otherwise it opens on the selected hero's type, the id without its last two digits: 203 gives
  // type 2.
  if (profile.GetUIGuideState(UIGuideType::LeftRoleGuide) && profile.GetCurrentChallengeLevel() == 4) {
    carousel.modelIndex = 0;
  } else {
    carousel.modelIndex = carousel.IndexOfType(profile.GetSelectedModel() / 100);
  }
  stage.ShowOnly(carousel.modelIndex, true);
  pagePoint.Init(carousel.modelCount, carousel.modelIndex, false);
  SetButtonData();
  StartIdleAnimation();
  // The activity entry and the winners' display show only while the host has
  // the activities on.
  const PlatformSetting* platform = PlatformSetting::Instance;
  // Without a PlatformSetting the activities count as off, and both objects are hidden.
  const bool activities = platform && platform->isOpenActivity;
  for (engine::GameObject* shown : {goWinnerDisplay.Get(), goActivityButton.Get()}) {
    if (shown) shown->SetActive(activities);
  }
  if (activities) ShakeActivityButton();
}

void MainInterfaceControllor::ShowGuide() {
  PlayerData& profile = PlayerData::Instance();
  const int level = profile.GetCurrentChallengeLevel();
  // The conditions are tried in order and at most one step is shown, so the start-game step wins
  // over the other two.
  if (GlobalConst::StartGameGuideEnabled()) {
    GuideSteps::Show(UIGuideType::MainInterfaceStartGameGuide, 0);
    HideFingerGuide();
  } else if (GlobalConst::IsSignIn && level == 3 &&
             profile.GetUIGuideState(UIGuideType::CharaterDetailGuide) && carousel.modelIndex == 0 &&
             !carousel.modelAllStateIds.empty() && carousel.modelAllStateIds[0] % 100 == 1) {
    ShowUpgradeGuide();
  } else if (GlobalConst::IsSignIn && GlobalConst::LeftRoleGuideEnabled()) {
    ShowLeftRoleGuide();
  }
}

void MainInterfaceControllor::ShowUpgradeGuide() {
  GuideSteps::Show(UIGuideType::MainInterfaceUpgradeGuide,
                   static_cast<int>(UIGuideType::MainInterfaceUpgradeGuide));
  HideFingerGuide();
}

void MainInterfaceControllor::ShowLeftRoleGuide() {
  GuideSteps::Show(UIGuideType::LeftRoleGuide, 0);
  if (TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance) mask->SetLayer(kLeftRoleMaskLayer);
  ActorCameraController1::SetCameraDepth(kLeftRoleCameraDepth);
  HideFingerGuide();
}

void MainInterfaceControllor::HideFingerGuide() {
  engine::GameObject* buttons = GetGameObject()->FindChild(kButtonsPath);
  engine::GameObject* campaign = buttons ? buttons->FindChild("LevelGameButton") : nullptr;
  if (engine::GameObject* finger = campaign ? campaign->FindChild("FingerGuide") : nullptr)
    finger->SetActive(false);
}

// The earlier repeat is cancelled first, or each turn of the carousel would add another timer. The
// interval is drawn once per start and then stays the same until the next one; the first animation
// has no delay, so a newly shown hero moves right away.
void MainInterfaceControllor::StartIdleAnimation() {
  CancelInvoke("PlayModelAnim");
  const float every = engine::Random::Range(3.5f, 5.0f);
  InvokeRepeating("PlayModelAnim", 0.0f, every, [this] { PlayModelAnim(); });
}

void MainInterfaceControllor::PlayModelAnim() {
  stage.PlayModelAnim(carousel.modelIndex);
}

// Every 2 s the activity button shakes four times, for as long as the menu lives.
void MainInterfaceControllor::ShakeActivityButton() {
  engine::GameObject* button = goActivityButton.Get();
  // Show calls this on each visit with the activities on. A second tween would not only double the
  // movement, it could also read a position in mid-shake as the resting place.
  if (!button || engine::Tween::IsRunningByName("shakeExActivity")) return;
  const engine::Vector3 rest = button->GetTransform().LocalPosition();
  // The tween repeats without end and may outlast the button, so it holds a Ref and looks the
  // object up again on each step.
  engine::Ref<engine::GameObject> target(button);
  // The value runs from 0 to 2.4 in 2.4 s with linear easing, so t equals the seconds passed in
  // the loop. Another easing or duration would bend the timing of the shakes.
  engine::Tween::Value(this, 0.0f, 2.4f, 2.4f,
                       [target, rest](float t) {
                         engine::GameObject* shaken = target.Get();
                         if (!shaken) return;
                         // 2 s of rest, then four shakes of 0.1 s.
                         const float shake = t - 2.0f;
                         engine::Vector3 at = rest;
                         if (shake > 0.0f) {
                           // One full wave takes 0.1 s. At shake = 0.025 the sine is 1 and the
                           // cosine 0, so the button stands 5 units to the right at its resting
                           // height; at 0.4 the sine is back at 0, and the loop restarts without a
                           // jump.
                           const float wave = std::sin(shake * 3.14159265f * 10.0f * 2.0f);
                           at.x += 5.0f * wave;
                           at.y += 5.0f * std::cos(shake * 3.14159265f * 10.0f * 2.0f) * std::abs(wave);
                         }
                         shaken->GetTransform().SetLocalPosition(at);
                       })
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1)
      .SetName("shakeExActivity");
}

// Refreshes all that depends on the shown hero's id, which is type times 100 plus level: 203 is
// type 2 at level 3. Without a valid id the labels, buttons and stored values stay as they are.
void MainInterfaceControllor::SetButtonData() {
  const int id = carousel.CurrentId();
  if (id <= 0) return;
  const ModelData& heroes = ModelData::Instance();
  modelLevel = id % 100;
  modelType = id / 100;
  maxLevel = heroes.GetMaxLevel(id);
  if (engine::UILabel* desc = DescText.Get()) desc->SetText(JoinedDescription(heroes.GetDesc(id)));
  SetUpgradeCount();
  // A hero at level 0 is still to be bought, so its name carries no level.
  if (engine::UILabel* name = NameText.Get())
    name->SetText(modelLevel == 0 ? heroes.GetName(id)
                                  : fmt::format("{} Lvl{}", heroes.GetName(id), modelLevel));
  // The two buttons exclude each other: the upgrade button shows below the top level, the other
  // one from the top level on.
  const bool maxed = modelLevel >= maxLevel;
  if (engine::UIButton* up = goZaohuanButton.Get()) up->GetGameObject()->SetActive(!maxed);
  if (engine::UIButton* top = goMaxLevelButton.Get()) top->GetGameObject()->SetActive(maxed);
  // A maxed hero has no next step to price, so upgradeType and upgradeCount keep their previous
  // values from here on.
  if (maxed) return;
  // These two are more than display data: UpgradeModelEvent pays with them, so they have to be
  // refreshed whenever the shown id changes.
  upgradeType = heroes.GetUpgradeCostType(id);
  upgradeCount = heroes.GetUpgradeCost(id);
  price.Show({upgradeType, upgradeCount}, modelLevel == 0 ? "Buy" : "Up");
}

// Jumps straight to a hero, without the sound, the entrance from above or the restart of the idle
// timer that TurnTo adds. The index is not checked here, so the caller must pass one the carousel
// has.
void MainInterfaceControllor::SetModelIndex(int index) {
  carousel.modelIndex = index;
  pagePoint.Init(carousel.modelCount, index, false);
  SetButtonData();
  stage.ShowOnly(index, false);
}

// Also called by the property bar when coins or jewels change. Without a valid id the count is 0.
void MainInterfaceControllor::SetUpgradeCount() {
  const int id = carousel.CurrentId();
  const int count = id > 0 ? ToolController::GetTipCounnt(id) : 0;
  SetBadge(UpgradeCountText.Get(), count, std::to_string(count));
}

void MainInterfaceControllor::SetTurnplateCount(int count) {
  // The text is capped but the count is passed on unchanged: 99 shows as "99", 100 as "99+".
  SetBadge(TurnplateCountText.Get(), count, count > 99 ? "99+" : std::to_string(count));
}

void MainInterfaceControllor::TurnToLeft() {
  TurnTo(-1);
}

void MainInterfaceControllor::TurnToRight() {
  TurnTo(1);
}

// The arrows and the swipe share this path. The carousel turns first, because the steps after it
// read the new modelIndex. The marker moves exactly one dot whatever the size of step, so step
// should be -1 or 1 for marker and hero to stay together.
void MainInterfaceControllor::TurnTo(int step) {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  carousel.Turn(step);
  stage.ShowOnly(carousel.modelIndex, true);
  stage.Enter(carousel.modelIndex, kTurnEntrance, kTurnSeconds);
  StartIdleAnimation();
  if (step < 0) {
    pagePoint.PrePage();
  } else {
    pagePoint.NextPage();
  }
  SetButtonData();
  Play(ChangePlayerParticle);
}

void MainInterfaceControllor::SlideOnUp(engine::Vector2 position) {
  upPos = position;
  // A step of 0 means the movement does not count as a swipe, and the hero stays. downPos must
  // come from the press of the same gesture.
  const int step = SwipeStep(downPos, upPos);
  if (step != 0) TurnTo(step);
}

// Runs as the listener of UpdateModelChangeEvent, so an upgrade made on another screen that raises
// the event reaches this one too. The carousel takes the new id before the labels and the price
// are rebuilt from it.
void MainInterfaceControllor::UpgradeModel(int modelId) {
  carousel.UpgradeModel(modelId);
  SetButtonData();
}

void MainInterfaceControllor::UpgradeModelEvent() {
  const int id = carousel.CurrentId();
  if (id <= 0) return;
  // Pays the price last stored by SetButtonData. If the step is refused, neither the level nor the
  // effect changes.
  if (!BuyHeroStep(id, {upgradeType, upgradeCount})) return;
  // id was read before the purchase, so the new level comes from id + 1: buying 200 gives 201,
  // level 1.
  modelLevel = (id + 1) % 100;
  Play(upgradeBtnParticle);
}

// At level 0 the click buys the hero on the spot; from level 1 on it opens the character detail
// screen instead, just as the max-level button does.
void MainInterfaceControllor::ZaohuanOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  if (carousel.Level() == 0) {
    UpgradeModelEvent();
    return;
  }
  MaxLevelOnClick();
}

void MainInterfaceControllor::MaxLevelOnClick() {
  // The detail screen gets the index before it is shown, so that it opens on the hero the player
  // was looking at.
  if (CharacterDetailControllor* garage = CharacterDetailControllor::Instance)
    garage->SetModelIndex(carousel.modelIndex);
  if (UIManager* menu = UIManager::Instance) menu->ShowModule(M::CharacterDetail);
}

void MainInterfaceControllor::LevelGameOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Play(levelGameBtnParticle);
  PlayerData& profile = PlayerData::Instance();
  // The same test as in Show. During the tutorial it lets a hero of level 0 through to the level
  // map, which otherwise takes level 1 or higher.
  const bool guided =
      profile.GetUIGuideState(UIGuideType::LeftRoleGuide) && profile.GetCurrentChallengeLevel() == 4;
  if (guided || carousel.Level() >= 1) {
    // The map's flag and the level info's hero are set before the module opens, so both are in
    // place when it is shown.
    if (LevelSelectControllor* map = LevelSelectControllor::Instance) map->bMainInterfaceEnter = true;
    if (LevelInfoControllor* info = LevelInfoControllor::Instance) info->SetModelIndex(carousel.modelIndex);
    if (UIManager* menu = UIManager::Instance) menu->ShowModule(M::LevelSelect);
    return;
  }
  // A hero not yet bought leads to the summon dialog, which must know the id before it is shown.
  if (ValkorZhaohuanControllor* summon = ValkorZhaohuanControllor::Instance)
    summon->InitData(carousel.CurrentId());
  if (UIManager* menu = UIManager::Instance) menu->ShowModule(M::ValkorZhaohuan);
}

void MainInterfaceControllor::ClassicGameOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Play(classGameBtnParticle);
  PlayerData& profile = PlayerData::Instance();
  UIManager* menu = UIManager::Instance;
  // Ownership is tested before the mode's lock, so with an unbought hero the player sees the
  // summon dialog even while the mode is still locked.
  if (carousel.Level() == 0) {
    if (ValkorZhaohuanControllor* summon = ValkorZhaohuanControllor::Instance)
      summon->InitData(carousel.CurrentId());
    if (menu) menu->ShowModule(M::ValkorZhaohuan);
    return;
  }
  // Level 7 still gets the lock dialog, level 8 goes on to the game.
  if (profile.GetCurrentChallengeLevel() < kUnlockWujinLevel) {
    if (LockTipControllor* tip = LockTipControllor::Instance) tip->InitData(LockTipType::LockTip);
    if (menu) menu->ShowModule(M::LockTip);
    return;
  }
  // Mode, hero and test-drive flag go into the profile and are saved before the scene changes.
  // SceneName has to be set before LoadScene, which takes no argument.
  profile.SetGameMode("WuJin");
  profile.SetSelectedModel(carousel.CurrentId());
  profile.SetSelectModelIsTestDrive(false);
  profile.SaveData();
  GlobalConst::SceneName = SceneType::GameScene;
  LoadingPage::Instance()->LoadScene();
}

void MainInterfaceControllor::OpenModuleOnClick(UISceneModuleType module) {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  if (UIManager* menu = UIManager::Instance) menu->ShowModule(module);
}

void MainInterfaceControllor::ValkorFamilyOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  // The hero's voice is stopped first, or it could go on speaking over the family screen.
  stage.StopVoice(carousel.modelIndex);
  if (UIManager* menu = UIManager::Instance) menu->ShowModule(M::ValkorFamily);
}

void MainInterfaceControllor::Back() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  const PlatformSetting* platform = PlatformSetting::Instance;
  // On an SDK channel the platform handles the exit; elsewhere the menu opens its own exit dialog.
  if (platform && platform->channelType == ChannelItemType::SDK) {
    PlatformSetting::ExitGame();
    return;
  }
  if (UIManager* menu = UIManager::Instance) menu->ShowModule(M::ExitGame);
}

void MainInterfaceControllor::Hide() {
  GetGameObject()->SetActive(false);
  GetTransform().SetLocalPosition(GlobalConst::TopHidePos);
  if (UIManager* menu = UIManager::Instance) menu->HideModule(M::MainInterface);
  // Comes after HideModule, because the bar picks its layer from the module that is current at the
  // time of the call.
  if (PropertyDisplayControllor* bar = PropertyDisplayControllor::Instance) bar->ChangeLayer();
}

}  // namespace game
