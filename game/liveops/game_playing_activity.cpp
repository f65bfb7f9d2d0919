/*
 * Shows the saved score on a progress bar with four stages and pays the stages' rewards one at a
 * time. Init copies the table into the arrays, places the stage groups and the marker, then lets
 * SetGetBtn choose the button's state from the saved stage and flags. GetBtn pays, advances the
 * stage and calls SetGetBtn again, so a score past several thresholds is collected press by press.
 * SetGetBtn adds one to the activity list's count for a collectable stage, and GetBtn takes it
 * off.
 */
#include "game/liveops/game_playing_activity.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/reward_data.h"
#include "game/liveops/activity_tables.h"
#include "game/liveops/activity_tips.h"
#include "game/menu/scene_modules.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"

namespace game {
namespace {

// The bar runs from startY to -startY: a share p of it sits at this x.
float BarX(float p) {
  // Share 0 gives -267, 0.5 gives 0 and 1 gives 267.
  return 2.0f * p * -GamePlayingActivity::startY + GamePlayingActivity::startY;
}

}  // namespace

bool GamePlayingActivityIsOpen() {
  const PlatformSetting* platform = PlatformSetting::Instance;
  return platform && platform->isOpenGamePlayingActivity;
}

GamePlayingActivity* GamePlayingActivity::Instance = nullptr;

void GamePlayingActivity::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GamePlayingActivity::Init() {
  Instance = this;
  if (engine::UIButton* close = closeButton.Get()) close->onClick.push_back([this] { Close(); });
  if (!GamePlayingActivityIsOpen()) return;
  const GamePlayingActivityData& table = GamePlayingActivityData::Instance();
  // At least 1, because the shares below are divided by it.
  const int last = std::max(table.GetScore(awardStageCount), 1);
  for (int i = 1; i <= awardStageCount; ++i) {
    const size_t k = static_cast<size_t>(i - 1);
    score[k] = table.GetScore(i);
    if (engine::UILabel* text = scoreText[k].Get()) text->SetText(std::to_string(score[k]));
    awardTypeId[k] = table.GetAwardType(i);
    if (engine::UISprite* icon = awardTypeSprite[k].Get()) {
      icon->SetSpriteName(RewardData::Instance().GetIconName(awardTypeId[k]));
    }
    awardCount[k] = table.GetAwardCount(i);
    if (engine::UILabel* text = awardCountText[k].Get()) {
      text->SetText("X" + std::to_string(awardCount[k]));
      // Moves the label's parent, which carries the stage's icon and texts along: 500 points of
      // 2000 is a share of 0.25 and x -133.5.
      if (engine::Transform* group = text->GetTransform().Parent()) {
        group->SetLocalPosition({BarX(static_cast<float>(score[k]) / static_cast<float>(last)), 4.0f, 0.0f});
      }
    }
  }
  hasScore = PlayerData::Instance().GetGamePlayingActivityScore();
  // A score beyond the last threshold keeps the bar full and the marker at its end.
  const float p = std::clamp(static_cast<float>(hasScore) / static_cast<float>(last), 0.0f, 1.0f);
  if (engine::UISprite* bar = progress.Get()) bar->SetFillAmount(p);
  if (engine::GameObject* marker = iconTran.Get()) {
    engine::Vector3 at = marker->GetTransform().LocalPosition();
    at.x = BarX(p);
    marker->GetTransform().SetLocalPosition(at);
  }
  if (engine::UIButton* get = lightBtn.Get()) get->onClick.push_back([this] { GetBtn(); });
  SetGetBtn();
  UIBoxBase::Init();
}

void GamePlayingActivity::SetStageEffect(int stageIndex, bool active) {
  if (stageIndex < 0 || stageIndex >= awardStageCount) return;
  if (engine::ParticleSystem* effect = uiJiangLiPs[static_cast<size_t>(stageIndex)].Get()) {
    effect->GetGameObject()->SetActive(active);
  }
}

void GamePlayingActivity::SetGetBtn() {
  PlayerData& profile = PlayerData::Instance();
  // Stages count from 1 in the profile and from 0 in the arrays; the clamp keeps s - 1 a valid
  // index whatever value was saved.
  const int s = std::clamp(profile.GetGamePlayingActivityStage(), 1, awardStageCount);
  // Stages already collected lose their effect: at stage 3 these are indexes 0 and 1.
  for (int i = 0; i <= s - 2; ++i) SetStageEffect(i, false);
  const auto setButtons = [this](bool usable) {
    isCanClickGet = usable;
    if (engine::UIButton* light = lightBtn.Get()) light->GetGameObject()->SetActive(usable);
    if (engine::GameObject* gray = grayBtn.Get()) gray->SetActive(!usable);
  };
  // Tested first because the last collection leaves the achieved flag set, which would otherwise
  // make the button usable again.
  if (profile.GetGamePlayingActivityAllAchievie()) {
    setButtons(false);
    ShowActivityRowTip(ActivityRow::GamePlaying, false);
    SetStageEffect(s - 1, false);
    return;
  }
  // The score must exceed the threshold: 500 does not reach 500, 501 does. Once saved, the flag
  // alone keeps the stage collectable.
  const bool reached =
      profile.GetGamePlayingActivityAchievie() || hasScore > score[static_cast<size_t>(s - 1)];
  if (reached) {
    profile.SetGamePlayingActivityAchievie(true);
    setButtons(true);
    AddActivityTipCount(1);
    ShowActivityRowTip(ActivityRow::GamePlaying, true);
  } else {
    setButtons(false);
    ShowActivityRowTip(ActivityRow::GamePlaying, false);
    SetStageEffect(s - 1, false);
  }
}

void GamePlayingActivity::GetBtn() {
  if (!isCanClickGet) return;
  PlayerData& profile = PlayerData::Instance();
  const int s = std::clamp(profile.GetGamePlayingActivityStage(), 1, awardStageCount);
  AddActivityTipCount(-1);
  const size_t k = static_cast<size_t>(s - 1);
  profile.AddItemNum(static_cast<ItemType>(awardTypeId[k]), awardCount[k]);
  if (s < awardStageCount) {
    profile.SetGamePlayingActivityStage(s + 1);
    // Without this reset the next stage would pass as reached whatever its threshold.
    profile.SetGamePlayingActivityAchievie(false);
  } else {
    profile.SetGamePlayingActivityAchievie(true);
    profile.SetGamePlayingActivityAllAchievie(true);
  }
  SetGetBtn();
}

void GamePlayingActivity::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::GamePlayingActivity);
}

void GamePlayingActivity::Back() {
  Close();
}

void GamePlayingActivity::Close() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

}  // namespace game
