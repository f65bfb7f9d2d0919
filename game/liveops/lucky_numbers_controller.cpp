/*
 * Builds the lucky-number rows from LuckyNumbersData and pays a reward when its profile flag is
 * set and the row is pressed. The screen registers itself as Instance, resets its tip count and
 * then spawns the rows, each of which reads its own flag. A claimable row raises two counts, the
 * screen's and the shared activity count, and claiming it lowers both. Instance has to be set
 * before the rows are filled, because they reach the screen through it.
 */
#include "game/liveops/lucky_numbers_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/reward_data.h"
#include "game/liveops/activity_tips.h"
#include "game/menu/scene_modules.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"

namespace game {

// Without a PlatformSetting the feature counts as switched off.
bool LuckyNumbersIsOpen() {
  const PlatformSetting* platform = PlatformSetting::Instance;
  return platform && platform->isOpenLuckyNumbersActivity;
}

void LuckyNumbersItem::Init(int id) {
  const LuckyNumbersData& table = LuckyNumbersData::Instance();
  AwardType = table.GetAwardType(id);
  if (engine::UISprite* icon = iconImage.Get())
    icon->SetSpriteName(RewardData::Instance().GetIconName(AwardType));
  AwardCount = table.GetAwardCount(id);
  if (engine::UILabel* count = awardCount.Get()) count->SetText("X" + std::to_string(AwardCount));
  if (engine::UILabel* text = desc.Get()) text->SetText(table.GetDesc(id));
  luckyNumbersType = table.GetLuckyNumbersType(id);
  // Keeps a second Init of the same row from adding the handler again, which would run OnClick
  // twice for one press.
  if (!bound_) {
    bound_ = true;
    if (engine::UIButton* button = yellowBtnImage.Get()) button->onClick.push_back([this] { OnClick(); });
  }
  if (GetBtnState()) {
    curBtnState = BtnState::ReciveState;
    ShowFaces(true);
    if (LuckyNumbersController* screen = LuckyNumbersController::Instance) {
      screen->SetTipCount(screen->TipCount() + 1);
    }
    AddActivityTipCount(1);
    if (engine::ParticleSystem* frame = uiFangkuangPs.Get()) frame->GetGameObject()->SetActive(true);
  } else {
    curBtnState = BtnState::UnFinishState;
    ShowFaces(false);
    if (engine::ParticleSystem* frame = uiFangkuangPs.Get()) frame->GetGameObject()->SetActive(false);
  }
}

// The two faces exclude each other: yellow for a claimable row, green for one not yet reached or
// already claimed.
void LuckyNumbersItem::ShowFaces(bool claimable) {
  if (engine::GameObject* green = greenBtnImage.Get()) green->SetActive(!claimable);
  if (engine::UIButton* yellow = yellowBtnImage.Get()) yellow->GetGameObject()->SetActive(claimable);
}

bool LuckyNumbersItem::GetBtnState() const {
  PlayerData& profile = PlayerData::Instance();
  switch (luckyNumbersType) {
    case LuckyNumbersType::One:
      return profile.GetLuckyNumbersOneState();
    case LuckyNumbersType::Six:
      return profile.GetLuckyNumbersSixState();
    case LuckyNumbersType::Eight:
      return profile.GetLuckyNumbersEightState();
    case LuckyNumbersType::OneSixEight:
      return profile.GetLuckyNumbersOneSixEightState();
  }
  // A value outside the four types has no flag, so its row shows as not claimable.
  return false;
}

void LuckyNumbersItem::SetBtnState() {
  PlayerData& profile = PlayerData::Instance();
  switch (luckyNumbersType) {
    case LuckyNumbersType::One:
      profile.SetLuckyNumbersOneState(false);
      break;
    case LuckyNumbersType::Six:
      profile.SetLuckyNumbersSixState(false);
      break;
    case LuckyNumbersType::Eight:
      profile.SetLuckyNumbersEightState(false);
      break;
    case LuckyNumbersType::OneSixEight:
      profile.SetLuckyNumbersOneSixEightState(false);
      break;
  }
  // A claimed row returns to the same state as one not yet reached, since BtnState has no third
  // value. OnClick tests this state, so a second press ends there.
  curBtnState = BtnState::UnFinishState;
  ShowFaces(false);
}

void LuckyNumbersItem::OnClick() {
  // Only the yellow face claims; a row already claimed pays nothing.
  if (curBtnState != BtnState::ReciveState) return;
  SetBtnState();
  PlayerData::Instance().AddItemNum(static_cast<ItemType>(AwardType), AwardCount);
  // Takes back the two additions Init made for this claimable row.
  if (LuckyNumbersController* screen = LuckyNumbersController::Instance)
    screen->SetTipCount(screen->TipCount() - 1);
  AddActivityTipCount(-1);
  if (engine::ParticleSystem* frame = uiFangkuangPs.Get()) frame->GetGameObject()->SetActive(false);
  if (engine::ParticleSystem* burst = uiJiangLiPs.Get()) burst->Play();
}

LuckyNumbersController* LuckyNumbersController::Instance = nullptr;

void LuckyNumbersController::OnDestroy() {
  // Clears the pointer only while it still names this screen, so destroying an older one leaves a
  // newer one registered.
  if (Instance == this) Instance = nullptr;
}

void LuckyNumbersController::SetTipCount(int value) {
  _tipCount = LuckyNumbersIsOpen() ? value : 0;
  // Uses the stored count, not the argument, so the mark goes off while the feature is switched
  // off.
  ShowActivityRowTip(ActivityRow::LuckyNumbers, _tipCount >= 1);
}

void LuckyNumbersController::Init() {
  Instance = this;
  // The rows add to this count as they are filled, so it must be 0 before the loop.
  SetTipCount(0);
  if (engine::UIButton* close = closeButton.Get()) close->onClick.push_back([this] { Close(); });
  if (!LuckyNumbersIsOpen()) return;
  engine::SpawnPool& pool = engine::PoolManager::Pools("UIItemsPool");
  const int rows = LuckyNumbersData::Instance().GetDataRow();
  // Row ids start at 1 while i starts at 0. Rows run downwards: at the default spacing of 85, the
  // row with id 3 sits at y = -170.
  for (int i = 0; i < rows; ++i) {
    engine::GameObject* row = pool.Spawn("LuckyNumbersItem", contentTran.Get());
    // Named by row id, so each row can be told apart; it takes presses on its
    // dialog's input layer.
    row->SetName("LuckyNumbersItem" + std::to_string(i + 1));
    row->SetLayerRecursively(GetGameObject()->Layer());
    row->GetTransform().SetLocalPosition({0.0f, -static_cast<float>(i) * ySpacing, 0.0f});
    if (auto* item = row->GetComponent<LuckyNumbersItem>()) {
      items_.emplace_back(item);
      item->Init(i + 1);
    }
  }
  UIBoxBase::Init();
}

void LuckyNumbersController::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::LuckyNumbers);
}

void LuckyNumbersController::Back() {
  Close();
}

void LuckyNumbersController::Close() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

}  // namespace game
