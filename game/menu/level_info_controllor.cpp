/*
 * Runs the dialog that stands before a race. Init wires the buttons and spawns the heroes,
 * InitData(level) fills in missions and drops, and Show presents both with the hero chosen last.
 * The carousel's index is the shared state: turning it, buying a hero and starting all work on its
 * current id, and SetButtonData must follow each change so that name, price and buttons match.
 * StartOnClick spends the strength point, writes level and hero into PlayerData and hands over to
 * the loading page.
 */
#include "game/menu/level_info_controllor.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/game_level_data.h"
#include "game/data/level_data.h"
#include "game/data/mission_data.h"
#include "game/data/model_data.h"
#include "game/data/reward_data.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/guide_steps.h"
#include "game/frontend/public_scene_object.h"
#include "game/frontend/quality_setting.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/menu/box_buttons.h"
#include "game/menu/property_display_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/menu/slide_area.h"
#include "game/menu/ui_manager.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"

namespace game {

namespace {

constexpr int kShownMissions = 3;
constexpr int kTestDriveFailCount = 3;
constexpr int kTestDriveFirstLevel = 3;
constexpr int kTestDriveLastLevel = 10;
constexpr int kTestDriveHeroType = 5;
// Hero ids are type * 100 + level, as SetButtonData splits them: 505 is type 5 at level 5.
constexpr int kTestDriveHero = 505;

// The mission's description with every "N" replaced by its number; a
// description without an "N" is followed by the number.
std::string MissionText(int missionId, int number) {
  const std::string desc = MissionData::Instance().GetDesc(missionId);
  if (desc.find('N') == std::string::npos) return fmt::format("{}: {}", desc, number);
  std::string text;
  // The match is on the single capital letter: "Collect N coins" with 20 becomes "Collect 20
  // coins". A description can therefore hold no other capital N that should stay.
  for (const char c : desc) text += c == 'N' ? std::to_string(number) : std::string(1, c);
  return text;
}

}  // namespace

LevelInfoControllor* LevelInfoControllor::Instance = nullptr;

void LevelInfoControllor::OnDestroy() {
  // Cleared only while it still points here, so destroying an old dialog does not drop a newer one
  // that has registered since.
  if (Instance == this) Instance = nullptr;
  // The handler captures this and would be called on a destroyed object if it stayed registered.
  // An index of -1 means Init never added it.
  if (upgradeHandler_ >= 0) PlayerData::Instance().UpdateModelChangeEvent.Remove(upgradeHandler_);
}

void LevelInfoControllor::Init() {
  Instance = this;
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
  HideSideContents(LeftContent, RightContent);
  upgradeHandler_ = PlayerData::Instance().UpdateModelChangeEvent.Add([this](int id) { UpgradeModel(id); });
  OnClick(goBackButton, [this] { BackOnClick(); });
  OnClick(goStartButton, [this] { StartOnClick(); });
  OnClick(goZaohuanButton, [this] { ZaohuanOnClick(); });
  OnClick(goLeftButton, [this] { LeftOnClick(); });
  OnClick(goRightButton, [this] { RightOnClick(); });
  if (auto* slide = GetGameObject()->GetComponentInChildren<SlideArea>(true)) {
    // The press only records its position; the release compares the two and turns the carousel.
    slide->onDown = [this](engine::Vector2 at) { SlideOnDown(at); };
    slide->onUp = [this](engine::Vector2 at) { SlideOnUp(at); };
  }
  InitData();
  UIBoxBase::Init();
}

// The order matters: the carousel's ids are loaded first, then the guided hero is put in, and only
// then are the models spawned from those ids.
void LevelInfoControllor::InitData() {
  carousel.InitData();
  // During the guide on level 4 the fifth entry is replaced by 505, so it counts as owned at level
  // 5 here. The size check keeps index 4 inside the list.
  if (PlayerData::Instance().GetUIGuideState(UIGuideType::LeftRoleGuide) &&
      PlayerData::Instance().GetCurrentChallengeLevel() == 4 && carousel.modelAllStateIds.size() > 4) {
    carousel.modelAllStateIds[4] = 505;
  }
  stage.Spawn(carousel, HeroModelStage::kDialogLayer, false);
  carousel.modelIndex = 0;
  pagePoint.Init(carousel.modelCount, 0, true);
}

// Fills the dialog for one level without showing it, so it has to run before the dialog is opened.
// Slots beyond the level's data are switched off, which also clears what a previously shown level
// left there.
void LevelInfoControllor::InitData(int level) {
  levelId = level;
  if (engine::UILabel* text = LevelText.Get()) text->SetText(fmt::format("Race {}", level));
  const LevelData& levels = LevelData::Instance();
  const std::vector<int> missions = levels.GetMissionIdList(level);
  const std::vector<int> numbers = levels.GetMissionNumList(level);
  const std::vector<int> drops = levels.GetDropItemRewardIdList(level);
  PlayerData& profile = PlayerData::Instance();
  for (int k = 0; k < kShownMissions; ++k) {
    const size_t i = static_cast<size_t>(k);
    if (engine::GameObject* tasks = TaskContainer.Get()) {
      if (engine::GameObject* task = tasks->FindChild(fmt::format("TaskItem{}", k))) {
        // The two lists run in parallel: mission i takes number i, so a slot needs both. With two
        // missions and two numbers, TaskItem2 is hidden.
        const bool shown = i < missions.size() && i < numbers.size();
        task->SetActive(shown);
        if (shown) {
          if (auto* text = task->FindChild("ContentText")) {
            // A time limit shows the level's own limit.
            const int number = MissionData::Instance().GetMissionType(missions[i]) == MissionType::LimitTime
                                   ? GameLevelData::Instance().GetUseTime(level)
                                   : numbers[i];
            if (auto* label = text->GetComponent<engine::UILabel>())
              label->SetText(MissionText(missions[i], number));
          }
          // The mark is set both ways, since the same slot may have shown a completed mission of
          // another level.
          if (auto* done = task->FindChild("DoneMark"))
            done->SetActive(profile.GetLevelMissionState(level, missions[i]));
        }
      }
    }
    if (engine::GameObject* dropList = DropContainer.Get()) {
      if (engine::GameObject* drop = dropList->FindChild(fmt::format("DropItem{}", k))) {
        drop->SetActive(i < drops.size());
        if (i < drops.size()) {
          if (auto* icon = drop->FindChild("IconImage")) {
            if (auto* sprite = icon->GetComponent<engine::UISprite>())
              sprite->SetSpriteName(RewardData::Instance().GetIconName(drops[i]));
          }
        }
      }
    }
  }
}

void LevelInfoControllor::Show() {
  if (PropertyDisplayControllor* bar = PropertyDisplayControllor::Instance) bar->ChangeLayer();
  UIBoxBase::Show();
  // The tutorial's start step on the second level, and with its bubble and the
  // mask over the whole screen for the guided test drive on the fourth.
  PlayerData& profile = PlayerData::Instance();
  const int level = profile.GetCurrentChallengeLevel();
  if (profile.GetUIGuideState(UIGuideType::LevelInfoGuide) && (level == 2 || level == 4)) {
    GuideSteps::Show(UIGuideType::LevelInfoGuide,
                     level == 4 ? static_cast<int>(UIGuideType::LevelInfoGuide) : 0);
    if (level == 4) {
      if (TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance) mask->SetLayer(12);
    }
  }
  // The first levels' and the guided fourth's halves stand at once.
  ShowSideContents(LeftContent, RightContent,
                   QualitySetting::IsHighQuality() && level != 1 && level != 2 && level != 4);
  // StartOnClick raises this mask, so it is lowered again each time the dialog opens.
  if (engine::GameObject* mask = EventMask.Get()) mask->SetActive(false);
  // The index is used as it stands, so a hero picked through SetModelIndex before the call is the
  // one shown; its voice stays silent on opening.
  stage.ShowOnly(carousel.modelIndex, false);
  pagePoint.Init(carousel.modelCount, carousel.modelIndex, false);
  SetButtonData();
  ShowModelAnim();
}

void LevelInfoControllor::ShowModelAnim() {
  ShowDialogModelAnim(*this, carousel, stage);
}

// Splits the current id into type and level and sets up name, badge and buttons from it. For 302
// that is type 3 at level 2, owned, so start is shown; for 300 the level is 0, so the buy button
// appears with its price.
void LevelInfoControllor::SetButtonData() {
  const int id = carousel.CurrentId();
  modelLevel = id % 100;
  modelType = id / 100;
  SetUpgradeCount();
  if (engine::UILabel* name = NameText.Get()) {
    // An id of 0 or below stands for no hero: it is not looked up, the name stays empty and no
    // price is set.
    const std::string heroName = id > 0 ? ModelData::Instance().GetName(id) : std::string();
    name->SetText(modelLevel >= 1 ? fmt::format("{} Lvl{}", heroName, modelLevel) : heroName);
  }
  const bool owned = modelLevel >= 1;
  if (engine::UIButton* start = goStartButton.Get()) start->GetGameObject()->SetActive(owned);
  if (engine::UIButton* buy = goZaohuanButton.Get()) buy->GetGameObject()->SetActive(!owned);
  if (!owned && id > 0) {
    // The price is kept in members because ZaohuanEvent pays with it later. For an owned hero the
    // old values remain, but ZaohuanEvent rejects such ids before using them.
    upgradeType = ModelData::Instance().GetZhaohuanCostType(id);
    upgradeCount = ModelData::Instance().GetZhaohuanCost(id);
    price.Show({upgradeType, upgradeCount}, "Buy");
  }
}

void LevelInfoControllor::SetUpgradeCount() {
  const int id = carousel.CurrentId();
  // Without a hero the count is 0, which makes SetBadge hide the badge.
  const int count = id > 0 ? ToolController::GetTipCounnt(id) : 0;
  SetBadge(ZaohuanCountText.Get(), count, std::to_string(count));
}

void LevelInfoControllor::LeftOnClick() {
  // The turn changes the carousel's index, so the animation and the button data come after it;
  // done earlier they would still describe the previous hero.
  TurnDialogCarousel(carousel, stage, pagePoint, -1);
  ShowModelAnim();
  SetButtonData();
}

void LevelInfoControllor::RightOnClick() {
  TurnDialogCarousel(carousel, stage, pagePoint, 1);
  ShowModelAnim();
  SetButtonData();
}

void LevelInfoControllor::SlideOnUp(engine::Vector2 position) {
  upPos = position;
  // A negative step turns left, a positive one right, and 0 leaves the carousel alone. The turn
  // goes through the button handlers, so a swipe and a click have the same effect.
  const int step = SwipeStep(downPos, upPos);
  if (step < 0) LeftOnClick();
  if (step > 0) RightOnClick();
}

void LevelInfoControllor::ZaohuanOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  ZaohuanEvent();
}

void LevelInfoControllor::ZaohuanEvent() {
  const int id = carousel.CurrentId();
  // Only a hero at level 0 can be bought: 300 passes, 301 and an id of 0 return.
  if (id <= 0 || id % 100 != 0) return;
  BuyHeroStep(id, {upgradeType, upgradeCount});
}

// Called by PlayerData's model change event. The carousel has to take the new id first;
// SetButtonData then reads the new level, and a hero just bought gets the start button in place of
// the buy button.
void LevelInfoControllor::UpgradeModel(int modelId) {
  carousel.UpgradeModel(modelId);
  SetButtonData();
}

// Checks strength first and ownership second, and changes the profile only after both have passed,
// so a refused start costs nothing.
void LevelInfoControllor::StartOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  PlayerData& profile = PlayerData::Instance();
  if (profile.GetItemNum(ItemType::Strength) < 1) {
    // No energy: the strength offer opens instead of the race.
    CollectInfoEvent::SendGiftEvent(CollectInfoEvent::EventType::Gift_Strengh,
                                    CollectInfoEvent::GiftEventType::Show, {});
    ShowModuleInScene(UISceneModuleType::GiftPackage);
    return;
  }
  // Level 0 means the hero is not owned; this must return before the strength point is taken.
  if (carousel.Level() == 0) return;
  profile.ReduceItemNum(ItemType::Strength, 1);
  profile.SetSelectedLevel(levelId);
  profile.SetGameMode("Level");
  if (engine::ParticleSystem* effect = OnClickParticle.Get()) effect->Play();
  // A player stuck on an early level gets the last hero at its top level
  // for a test drive.
  const bool testDrive = profile.GetEachLevelFailCount() >= kTestDriveFailCount &&
                         levelId >= kTestDriveFirstLevel && levelId <= kTestDriveLastLevel &&
                         profile.GetLevePlayCount() <= levelId && carousel.modelCount >= kTestDriveHeroType;
  // With three failures, level 6 qualifies at 6 recorded plays but not at 7. The demand for at
  // least five models keeps entry 4, written below, inside the list.
  if (testDrive) {
    // Index and id are changed before CurrentId is read for the profile. In a carousel of five,
    // the last entry is entry 4, so 505 is what gets stored.
    carousel.modelIndex = carousel.modelCount - 1;
    carousel.modelAllStateIds[kTestDriveHeroType - 1] = kTestDriveHero;
  }
  // Written on every start that gets this far, so false clears the mark left by an earlier test
  // drive.
  profile.SetSelectModelIsTestDrive(testDrive);
  profile.SetSelectedModel(carousel.CurrentId());
  if (engine::GameObject* icon = IconImageTran.Get()) {
    icon->SetActive(true);
    // The icon's resting scale and position are read before being overwritten: it jumps to the
    // corner at scale one and flies back to them in 1.5 s.
    const engine::Vector3 scale = icon->GetTransform().LocalScale();
    const engine::Vector3 position = icon->GetTransform().LocalPosition();
    icon->GetTransform().SetLocalScale(engine::Vector3::One());
    icon->GetTransform().SetLocalPosition({-552.0f, 355.0f, 0.0f});
    engine::Tween::ScaleTo(*icon, scale, 1.5f).SetEase(engine::Ease::Linear);
    // The callback runs 1.5 s later, so it holds a Ref and loads nothing if the dialog is gone by
    // then.
    engine::Ref<LevelInfoControllor> self(this);
    engine::Tween::MoveLocal(*icon, position, 1.5f).SetEase(engine::Ease::OutCubic).OnComplete([self] {
      if (LevelInfoControllor* info = self.Get()) info->LoadScene();
    });
  } else {
    // With no icon there is no flight to wait for, so the scene loads at once.
    LoadScene();
  }
  // Set right after the flight begins and not at its end; otherwise the buttons and the back key
  // would stay live for 1.5 s and a second start could take another strength point.
  if (engine::GameObject* mask = EventMask.Get()) mask->SetActive(true);
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(false);
  if (EventLayerController* layers = EventLayerController::Instance)
    layers->SetEventLayer(EventLayer::Nothing);
}

void LevelInfoControllor::LoadScene() {
  // The loading call takes no scene, so the target has to be stored before it.
  GlobalConst::SceneName = SceneType::GameScene;
  LoadingPage::Instance()->LoadScene();
}

// The panel must stay active while its halves slide out, so it is switched off in the callback.
// UIManager and the property bar are told right away, without waiting for the slide.
void LevelInfoControllor::Hide() {
  UIBoxBase::Hide();
  // Held as a Ref because the panel may be destroyed before the slide ends.
  engine::Ref<engine::GameObject> panel(GetGameObject());
  SlideSideContentsOut(LeftContent, RightContent, QualitySetting::IsHighQuality(), [panel] {
    if (engine::GameObject* box = panel.Get()) box->SetActive(false);
  });
  if (UIManager* menu = UIManager::Instance) menu->HideModule(UISceneModuleType::LevelInfo);
  if (PropertyDisplayControllor* bar = PropertyDisplayControllor::Instance) bar->ChangeLayer();
}

void LevelInfoControllor::Back() {
  BackOnClick();
}

void LevelInfoControllor::BackOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
}

}  // namespace game
