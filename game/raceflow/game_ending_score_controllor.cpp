/*
 * Settles a finished race and shows its result: it pays the winnings into the profile, records
 * progress and achievements, and lets the buttons choose the next scene. Show splits by game mode,
 * and the level mode splits again into win and loss. After a win the panels slide in, IEStarEffect
 * pops the stars, and only then are the buttons released or the star-reward screen opened. Showing
 * is what pays, so one race needs exactly one Show. The button handlers do nothing while
 * isButtonEnable is false.
 */
#include "game/raceflow/game_ending_score_controllor.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/level_data.h"
#include "game/data/model_data.h"
#include "game/data/reward_data.h"
#include "game/data/wu_jing_config_data.h"
#include "game/frontend/auto_gift_checker.h"
#include "game/frontend/public_scene_object.h"
#include "game/frontend/quality_setting.h"
#include "game/platform/collect_info_event.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_passed_gfit_controllor.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/race_field.h"
#include "game/raceflow/race_screen_nodes.h"
#include "game/rewards/achievement_check_manager.h"
#include "game/rewards/daily_mission_check_manager.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"

namespace game {

namespace {

using screen_nodes::OnClick;
using screen_nodes::SetActive;
using screen_nodes::SetText;

using M = UISceneModuleType;

constexpr float kModelScale = 45.0f;

// Does nothing when the referenced node is gone.
void PlaceAt(const engine::Ref<engine::GameObject>& node, engine::Vector3 position) {
  if (engine::GameObject* live = node.Get()) live->GetTransform().SetLocalPosition(position);
}

GameData* Data() {
  return GameData::Instance;
}

}  // namespace

GameEndingScoreControllor* GameEndingScoreControllor::Instance = nullptr;

void GameEndingScoreControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Instance is set here, so other code finds this screen only once Init has run.
void GameEndingScoreControllor::Init() {
  Instance = this;
  modelPool = &engine::PoolManager::Pools("CharactersPool");
  OnClick(goLevelModeRestartBtn, [this] { LevelModeRestartOnClick(); });
  OnClick(goNextLevelBtn, [this] { NextLevelOnClick(); });
  OnClick(goLevelModeCloseBtn, [this] { CloseOnClick(); });
  OnClick(goClassicModeCloseBtn, [this] { CloseOnClick(); });
  OnClick(goClassicModeRestartBtn, [this] { ClassicModeRestartOnClick(); });
  UIBoxBase::Init();
}

// With the 1.1 bonus, 5 coins pay 6 (5.5 goes to the even 6) while 15 pay 16 (16.5 goes to the
// even 16). A multiplier of 1 leaves ordinary counts unchanged.
int GameEndingScoreControllor::PaidCoins(float addCoinPecent, int curCoin) {
  // The product in float, as the multiplier is kept: 1.1 x 35 is then exactly
  // 38.5, and nearbyint takes halves to the even neighbour (38).
  const float coins = addCoinPecent * static_cast<float>(curCoin);
  return static_cast<int>(std::nearbyint(coins));
}

// Looks at the last digit only: 1236 gives 6, while 1235 and 1230 both give 0, which the caller's
// switch treats as no match.
int GameEndingScoreControllor::LuckyDigit(int distance) {
  const int digit = distance % 10;
  return digit == 1 || digit == 6 || digit == 8 ? digit : 0;
}

void GameEndingScoreControllor::Show() {
  UIBoxBase::Show();
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
  // Must come before the mode branches, since their Pay calls fill the list again with this race's
  // payments.
  paid.clear();
  if (PlayerData::Instance().IsWuJinGameMode()) {
    SetActive(goLevelMode, false);
    SetActive(goClassicMode, true);
    ShowClassicMode();
  } else {
    SetActive(goLevelMode, true);
    SetActive(goClassicMode, false);
    ShowLevelMode();
  }
}

// Adds to the profile and to the paid list together, so the two agree. An amount of 0 still
// reaches AddItemNum but leaves no entry in paid.
void GameEndingScoreControllor::Pay(ItemType type, int amount) {
  PlayerData::Instance().AddItemNum(type, amount);
  if (amount > 0) paid.emplace_back(type, amount);
}

void GameEndingScoreControllor::ShowLevelMode() {
  PlayerData& profile = PlayerData::Instance();
  const GameData* data = Data();
  iCurLevel = profile.GetSelectedLevel();
  // Read before ShowLevelWin stores the new challenge level, which would otherwise hide whether
  // this win was on the newest level.
  iOldChallengeLevel = profile.GetCurrentChallengeLevel();
  const int coins = data ? PaidCoins(data->AddCoinPecent, data->curCoin()) : 0;
  iStarCount = data ? data->StarCount : 0;
  // Also taken before anything is saved: IEStarEffect compares it with iStarCount to see whether
  // this race earned more stars than before.
  iOldStarCount = profile.GetLevelStarState(iCurLevel);
  // Missing race data counts as a loss. ShowLevelWin and CheckAchievement dereference Data()
  // without a test and rely on this branch.
  if (data && data->IsWin) {
    ShowLevelWin(coins);
  } else {
    ShowLevelLose();
  }
}

// Expects coins with the hero's multiplier already applied by PaidCoins. The order matters towards
// the end: progress and stars are stored before the achievements are counted.
void GameEndingScoreControllor::ShowLevelWin(int coins) {
  PlayerData& profile = PlayerData::Instance();
  const GameData& data = *Data();
  Pay(ItemType::ColorEgg, data.curEggCount);
  SetText(textLevelColorEggCount, fmt::format("x{}", data.curEggCount));
  SetActive(goLevelColorEgg, false);

  if (engine::GameObject* left = LeftContent.Get()) {
    left->GetTransform().SetLocalPosition(GlobalConst::LeftHidePos);
    engine::Tween::MoveLocal(*left, engine::Vector3::Zero(), GlobalConst::PlayTime)
        .SetEase(engine::Ease::OutBack);
  }
  if (engine::GameObject* right = RightContent.Get()) {
    right->GetTransform().SetLocalPosition(GlobalConst::RightHidePos);
    // Only the right half carries the callback, so the stars start once, after the slide has
    // ended.
    engine::Tween::MoveLocal(*right, engine::Vector3::Zero(), GlobalConst::PlayTime)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { StartSequence("IEStarEffect", IEStarEffect()); });
  } else {
    // With no right half there is no tween to wait for. The stars still have to run, because
    // IEStarEffect is what releases the buttons.
    StartSequence("IEStarEffect", IEStarEffect());
  }
  // The handlers and the back key stay blocked during the star show.
  SetButtonEnable(false);

  SetActive(starBGLight, true);
  SetActive(barLight, true);
  SetActive(starBGGray, false);
  SetActive(barGray, false);
  SetText(textNextLevelBtn, "Next level");
  if (engine::UISprite* title = titleSprite.Get()) title->SetSpriteName("text_crosslevel");
  if (engine::ParticleSystem* effect = WinPS.Get()) effect->GetGameObject()->SetActive(true);
  AudioManger::Instance()->PlaySound(SoundName::Win);

  // Only a win on the newest level opens the next one. With challenge level 7, winning 7 stores 8,
  // while replaying and winning 5 stores 7 again; at iMaxLevel the value stays put.
  const bool frontier = iCurLevel == iOldChallengeLevel;
  profile.SetCurrentChallengeLevel(frontier && iCurLevel < iMaxLevel ? iCurLevel + 1 : iOldChallengeLevel);
  // True when this win makes UnlockWujinLevel the next level: if that were 10, winning level 9 for
  // the first time would set it. The buttons then lead to the LockTip screen before anything else.
  showLockTip = frontier && iCurLevel == GlobalConst::UnlockWujinLevel - 1;
  // A race without completed missions leaves the level's stored mission state as it was.
  if (!data.completeMissionIds.empty()) profile.SetLevelMissionState(iCurLevel, data.completeMissionIds);
  Pay(ItemType::Coin, coins);
  if (profile.GetNewPlayerState()) profile.SetNewPlayerToFalse();
  SetScoreText(true);
  SetText(textLevelCoinCount, std::to_string(coins));
  SetProps();
  // SaveData is called on every win, whether or not IEStarEffect opens that screen later. What it
  // paid is appended, so that paid covers the whole result.
  if (GamePassedGfitControllor* gifts = GamePassedGfitControllor::Instance) {
    gifts->SaveData();
    paid.insert(paid.end(), gifts->paid.begin(), gifts->paid.end());
  } else {
    engine::Log("GameEndingScoreControllor: no star-reward screen to store the stars");
  }
  // The list alternates names and values: the level result is a win, and the star count is
  // iStarCount.
  CollectInfoEvent::SendEventWithCount(CollectInfoEvent::EventType::Level_, std::to_string(iCurLevel),
                                       {"关卡结果", "胜利", "星星数目", std::to_string(iStarCount)});
  CollectInfoEvent::FinishLevel(iCurLevel);
  profile.SetEachLevelFailCount(0);
  DailyMissionCheckManager::Instance()->Check(DailyMissionType::LevelModel, 1);
  // Comes after the challenge level and the stars are stored, because it reads both back from the
  // profile and must count this win.
  CheckAchievement();
  ShowModel();
}

// Pays nothing: there is no Pay call, the coin label reads 0 and the item slots are hidden,
// whatever was picked up. The panels are placed at once instead of sliding in, as no star show has
// to follow them.
void GameEndingScoreControllor::ShowLevelLose() {
  SetActive(goLevelColorEgg, false);
  PlaceAt(LeftContent, engine::Vector3::Zero());
  PlaceAt(RightContent, engine::Vector3::Zero());
  SetActive(starBGGray, true);
  SetActive(barGray, true);
  SetActive(starBGLight, false);
  SetActive(barLight, false);
  // The same button as after a win with another label; NextLevelOnClick does not distinguish the
  // two outcomes.
  SetText(textNextLevelBtn, "Level info");
  if (engine::UISprite* title = titleSprite.Get()) title->SetSpriteName("again_word");
  if (engine::ParticleSystem* effect = WinPS.Get()) effect->GetGameObject()->SetActive(false);
  AudioManger::Instance()->PlaySound(SoundName::Lose);
  SetScoreText(false);
  SetText(textLevelCoinCount, "0");
  for (const auto& slot : tranArrProps) SetActive(slot, false);
  for (const auto& star : transArrStarsFront) SetActive(star, false);
  PlayerData::Instance().SetEachLevelFailCount(1);
  CollectInfoEvent::SendEventWithCount(CollectInfoEvent::EventType::Level_, std::to_string(iCurLevel),
                                       {"关卡结果", "失败", "星星数目", std::to_string(iStarCount)});
  CollectInfoEvent::FailLevel(iCurLevel);
  ShowModel();
}

void GameEndingScoreControllor::SetScoreText(bool isWin) {
  const RaceField* field = RaceField::Instance;
  const GameLevelModel mode = field ? field->gameLevelModel() : GameLevelModel::Rank;
  // A won LimitTime race and a lost Weedout race show the time used, and other results show the
  // place. The field pointer is valid inside this branch: without a field the mode falls back to
  // Rank, which matches neither test.
  if ((isWin && mode == GameLevelModel::LimitTime) || (!isWin && mode == GameLevelModel::Weedout)) {
    // The cast drops any fraction of a second.
    const auto seconds = static_cast<int64_t>(field->playerUseTime().Seconds());
    SetText(textLevelScoreCount, fmt::format("{}(s)", seconds));
    return;
  }
  SetText(textLevelScoreCount, fmt::format("Rank {}", Data() ? Data()->rank() : 0));
}

void GameEndingScoreControllor::SetProps() {
  std::vector<RewardDictionary::Entry> kept;
  if (const GameData* data = Data()) {
    for (const RewardDictionary::Entry& entry : data->RewardDic) {
      // Drops the fruits that InitDropProps seeded with 0 and that stayed there; they take no slot
      // and are not paid.
      if (entry.second > 0) kept.push_back(entry);
    }
  }
  // Pays every kept item, including those that find no slot. With seven items and four slots, all
  // seven are paid and the first four are shown.
  for (const RewardDictionary::Entry& entry : kept) Pay(entry.first, entry.second);
  for (size_t i = 0; i < tranArrProps.size(); ++i) {
    const bool shown = i < kept.size();
    SetActive(tranArrProps[i], shown);
    if (!shown) continue;
    // The label and icon lists may be shorter than the slot list, so each is checked by its own
    // size.
    if (i < textPropsCount.size()) SetText(textPropsCount[i], fmt::format("x{}", kept[i].second));
    // Every slot shows its item's own icon: a slot's picture is laid out once,
    // and the items a race pays vary from race to race.
    if (i < imageArrPropsIcon.size()) {
      const std::string name = RewardData::Instance().GetIconName(static_cast<int>(kept[i].first));
      engine::UISprite* icon = imageArrPropsIcon[i].Get();
      if (icon && !name.empty()) icon->SetSpriteName(name);
    }
  }
}

// Called after a win only. The win counters are passed 1 for this race, while the star sum and the
// challenge level are passed as the profile's present totals.
void GameEndingScoreControllor::CheckAchievement() {
  AchievementCheckManager& achievements = *AchievementCheckManager::Instance();
  const GameData& data = *Data();
  achievements.Check(AchievementType::UsePropCount_Total, data.itemUseCount());
  achievements.Check(AchievementType::WinCountTotal, 1);
  const RaceField* field = RaceField::Instance;
  // Without a race field the win counts as a Rank win.
  switch (field ? field->gameLevelModel() : GameLevelModel::Rank) {
    case GameLevelModel::Rank:
      achievements.Check(AchievementType::RankWinCount, 1);
      break;
    case GameLevelModel::DualMeet:
      achievements.Check(AchievementType::DealMeatWinCount, 1);
      break;
    case GameLevelModel::Weedout:
      achievements.Check(AchievementType::WeedoutWinCount, 1);
      break;
    case GameLevelModel::LimitTime:
      achievements.Check(AchievementType::LimitTimeWinCount, 1);
      break;
    case GameLevelModel::WuJing:
      break;
  }
  PlayerData& profile = PlayerData::Instance();
  int stars = 0;
  // A profile without a star list yields an empty vector and a sum of 0.
  for (const int count : profile.GetLevelStarState().value_or(std::vector<int>{})) stars += count;
  achievements.Check(AchievementType::Level_Star_Count_Total, stars);
  achievements.Check(AchievementType::Level_Count, profile.GetCurrentChallengeLevel());
}

void GameEndingScoreControllor::ShowModel() {
  engine::GameObject* parent = tranCharacterParent.Get();
  if (!parent || !modelPool) return;
  const std::string prefab = ModelData::Instance().GetPrefabName(PlayerData::Instance().GetSelectedModel());
  // The prefab may be registered under the pool's path or under its bare name. If neither exists,
  // the screen simply stays without a hero and Spawn is not reached.
  if (!engine::Templates::Has(modelPool->Name() + "/" + prefab) && !engine::Templates::Has(prefab)) {
    engine::Log("GameEndingScoreControllor: there is no hero model \"{}\" to show", prefab);
    return;
  }
  engine::GameObject* shown = modelPool->Spawn(prefab, parent);
  engine::Transform& placed = shown->GetTransform();
  // A pooled object can come back with the placement of its last use, so position, rotation and
  // scale are all set again.
  placed.SetLocalPosition(engine::Vector3::Zero());
  placed.SetLocalRotation(engine::Quaternion::Identity());
  placed.SetLocalScale(engine::Vector3::One() * kModelScale);
  shown->SetActive(true);
  shown->SetLayer(kModelLayer);
  // The loop covers what Children() yields for the root and does not descend further by itself.
  for (engine::Transform* child : placed.Children()) child->GetGameObject().SetLayer(kModelLayer);
  // Remembered so that Hide can give the object back to the pool.
  model = shown;
}

engine::Sequence GameEndingScoreControllor::IEStarEffect() {
  // Hides all the stars first, so none is left over from an earlier showing while the others wait
  // their turn.
  for (const auto& star : transArrStarsFront) SetActive(star, false);
  for (size_t i = 0; i < transArrStarsFront.size(); ++i) {
    // With two stars earned, indexes 0 and 1 pop one after the other; index 2 is skipped without a
    // wait and stays hidden.
    if (static_cast<int>(i) >= iStarCount) continue;
    engine::GameObject* star = transArrStarsFront[i].Get();
    if (!star) continue;
    // Held in a reference member across the wait below and fetched again afterwards, because the
    // star may be destroyed in the meantime.
    tranFronStarTemp = star;
    FronStarTempScale = engine::Vector3::One() * kStarPopScale;
    star->GetTransform().SetLocalScale(FronStarTempScale);
    star->SetActive(true);
    co_await engine::WaitForSeconds(kStarPopWait);
    if (engine::GameObject* live = tranFronStarTemp.Get()) {
      engine::Tween::ScaleTo(*live, engine::Vector3::One(), kStarShrinkTime)
          .SetEase(engine::Ease::InOutBack)
          .SetName("StarEffectTween");
      AudioManger::Instance()->PlaySound(SoundName::Star);
      engine::GameObject* sparkle = live->FindChild("UI_XingXing");
      FronStarParticle = sparkle ? sparkle->GetComponent<engine::ParticleSystem>() : nullptr;
      if (engine::ParticleSystem* effect = FronStarParticle.Get()) effect->Play();
    }
    co_await engine::WaitForSeconds(kStarWait);
  }
  if (QualitySetting::IsHighQuality() && iStarCount > 0) co_await engine::WaitForSeconds(kStarWait);
  // Three stars after an earlier two open the reward screen; two after an earlier three do so only
  // if the level's pass gift state is 1. In that branch this sequence leaves the buttons disabled.
  if (iStarCount > iOldStarCount || LevelData::Instance().GetPassGameGiftState(iCurLevel) == 1) {
    if (GameUIManager* screens = GameUIManager::Instance) screens->ShowModule(M::GamePassedGfit);
  } else {
    SetButtonEnable(true);
  }
}

// Whole units only: a moveLen of 1168.9 gives 1168. Without a race field or a player car in the
// list the distance is 0.
int GameEndingScoreControllor::PlayerDistance() {
  const RaceField* field = RaceField::Instance;
  if (!field) return 0;
  for (const RaceField::Car& car : field->GetCarMoveSortList()) {
    if (car.isPlayer) return static_cast<int>(car.moveLen);
  }
  return 0;
}

// This mode has no win or loss here: eggs and coins are paid whatever IsWin says, and the distance
// decides the jewel label and the activity entries.
void GameEndingScoreControllor::ShowClassicMode() {
  PlayerData& profile = PlayerData::Instance();
  const GameData* data = Data();
  const int eggs = data ? data->curEggCount : 0;
  Pay(ItemType::ColorEgg, eggs);
  const int coins = data ? PaidCoins(data->AddCoinPecent, data->curCoin()) : 0;
  Pay(ItemType::Coin, coins);
  SetText(textClassicCoinCount, std::to_string(coins));
  const int distance = PlayerDistance();
  SetText(textClassicJewelCount,
          std::to_string(WuJingConfigData::Instance().GetJewelCountByDistance(static_cast<float>(distance))));
  SetText(textClassDistance, fmt::format("{} m", distance));
  CollectInfoEvent::FinishLevel(0);
  SetActive(goClassColorEgg, eggs > 0);
  if (eggs > 0) SetText(textClassicColorEggCount, fmt::format("x{}", eggs));
  const PlatformSetting* platform = PlatformSetting::Instance;
  if (platform && platform->isOpenGamePlayingActivity)
    profile.SetGamePlayingActivityScore(profile.GetGamePlayingActivityScore() + distance);
  if (platform && platform->isOpenLuckyNumbersActivity) {
    // A distance ending in 168 reaches that reward as well as the one of its last digit, 8.
    if (distance % 1000 == 168) profile.SetLuckyNumbersOneSixEightState(true);
    // At most one of the three digit flags is set per race: 1168 sets the Eight flag here, after
    // the 168 test above has set its own. Other digits leave the flags from earlier races
    // untouched.
    switch (LuckyDigit(distance)) {
      case 1:
        profile.SetLuckyNumbersOneState(true);
        break;
      case 6:
        profile.SetLuckyNumbersSixState(true);
        break;
      case 8:
        profile.SetLuckyNumbersEightState(true);
        break;
      default:
        break;
    }
  }
  DailyMissionCheckManager::Instance()->Check(DailyMissionType::ClassModel, 1);
}

// The flag is what stops the handlers, and the back key follows the same switch. Only the level
// restart button also has its collider turned off.
void GameEndingScoreControllor::SetButtonEnable(bool enable) {
  isButtonEnable = enable;
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(enable);
  if (engine::GameObject* restart = goLevelModeRestartBtn.Get()) {
    if (auto* collider = restart->GetComponent<engine::UIBoxCollider>()) collider->SetEnabled(enable);
  }
}

// Both values must be in GlobalConst before LoadScene, which is given no destination.
void GameEndingScoreControllor::GoToMenu(UISceneModuleType module) {
  GlobalConst::ShowModuleType = module;
  GlobalConst::SceneName = SceneType::UIScene;
  LoadingPage::Instance()->LoadScene();
}

void GameEndingScoreControllor::CloseOnClick() {
  if (!isButtonEnable) return;
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  SetActive(goLevelMode, false);
  // A pending LockTip screen takes precedence over the main interface.
  GoToMenu(showLockTip ? M::LockTip : M::MainInterface);
}

void GameEndingScoreControllor::LevelModeRestartOnClick() {
  if (!isButtonEnable) return;
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  // The first match wins: the lock tip goes before the gift offer, and only when neither is due is
  // the restart itself tried.
  if (showLockTip) {
    GoToMenu(M::LockTip);
  } else if (AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::HuiKuiBigGift)) {
    GoToMenu(M::MainInterface);
  } else {
    RestartCall();
  }
}

// A restart costs one Strength, taken before the scene reloads. With 1 left the race restarts and
// 0 remain; with 0 nothing is taken and the offer opens instead.
void GameEndingScoreControllor::RestartCall() {
  PlayerData& profile = PlayerData::Instance();
  if (profile.GetItemNum(ItemType::Strength) >= 1) {
    profile.ReduceItemNum(ItemType::Strength, 1);
    if (GameController* controller = GameController::Instance) controller->RestartGame();
  } else {
    OpenStrengthOffer();
  }
}

void GameEndingScoreControllor::OpenStrengthOffer() {
  // Set before the offer opens. The callback runs RestartCall from the top, so the bought Strength
  // is checked and charged like any other, and the offer opens again if there is still none.
  onStrengthBought = [this] { RestartCall(); };
  if (GameUIManager* screens = GameUIManager::Instance) screens->ShowModule(M::GiftPackage);
}

// Picks a menu screen by the first test that holds, and charges no Strength here, unlike
// RestartCall.
void GameEndingScoreControllor::NextLevelOnClick() {
  if (!isButtonEnable) return;
  if (showLockTip) {
    GoToMenu(M::LockTip);
  } else if (AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::HuiKuiBigGift)) {
    GoToMenu(M::MainInterface);
  } else if (AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::DoubleCoin) ||
             AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::NewPlayerGift)) {
    GoToMenu(M::LevelSelect);
  } else {
    GoToMenu(M::LevelInfo);
  }
}

// Restarts directly, with no lock tip, gift or Strength test of its own.
void GameEndingScoreControllor::ClassicModeRestartOnClick() {
  if (!isButtonEnable) return;
  if (GameController* controller = GameController::Instance) controller->RestartGame();
}

void GameEndingScoreControllor::Back() {
  if (!isButtonEnable) return;
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  // Goes to the main interface even when showLockTip is set, unlike CloseOnClick.
  GoToMenu(M::MainInterface);
}

void GameEndingScoreControllor::Hide() {
  // Only the level mode spawns a hero through ShowModel, so only there is one to return. The
  // IsSpawned test keeps an object that the pool no longer counts as spawned from being despawned
  // again.
  if (!PlayerData::Instance().IsWuJinGameMode() && modelPool) {
    if (engine::GameObject* shown = model.Get(); shown && modelPool->IsSpawned(shown))
      modelPool->Despawn(shown);
    model = nullptr;
  }
  GetGameObject()->SetActive(false);
  // Parks the screen at the hidden position; Show moves it back to ShowPos.
  GetTransform().SetLocalPosition(GlobalConst::LeftHidePos);
  if (GameUIManager* screens = GameUIManager::Instance)
    screens->HideModule(UISceneModuleType::GameEndingScore);
}

}  // namespace game
