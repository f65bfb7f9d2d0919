/*
 * Fills five envelope rows from the design table and lets the player collect each one once. The
 * screen's Init records the target levels in the profile on first use, then spawns and initialises
 * the rows; a row finds its place in that record and shows itself as locked, collectable or
 * collected. A collectable row raises two counts, the screen's own and the activity list's, and
 * collecting it lowers both. The record must exist before the rows do, and Instance must be set
 * before they report to it.
 */
#include "game/liveops/clearance_red_paper.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/cell.h"
#include "game/data/reward_data.h"
#include "game/liveops/activity_tables.h"
#include "game/liveops/activity_tips.h"
#include "game/menu/scene_modules.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"

namespace game {

bool ClearanceRedPaperIsOpen() {
  const PlatformSetting* platform = PlatformSetting::Instance;
  return platform && platform->isOpenClearanceRedPaper;
}

void ClearanceRedPaperItem::Init(int id) {
  const ClearanceRedPaperData& table = ClearanceRedPaperData::Instance();
  const std::string target = table.GetTargetLevel(id);
  targetLevelId = cell::Reader(table, "TargetLevel", id).Int();
  if (engine::UILabel* text = targetLevelText.Get()) text->SetText("Complete " + target);
  awardTypeIds = table.GetAwardType(id);
  awardCount = table.GetAwardCount(id);
  // Icons and counts are filled as far as both the row's lists and the template's slots reach, so
  // lists of unequal length are not overrun.
  for (size_t k = 0; k < awardTypeIds.size(); ++k) {
    if (k < awardTypeSprit.size()) {
      if (engine::UISprite* icon = awardTypeSprit[k].Get()) {
        icon->SetSpriteName(RewardData::Instance().GetIconName(awardTypeIds[k]));
      }
    }
    if (k < awardCountText.size() && k < awardCount.size()) {
      if (engine::UILabel* text = awardCountText[k].Get()) text->SetText("X" + std::to_string(awardCount[k]));
    }
  }
  // Handlers pile up in onClick, so a second Init of the same row must not add another.
  if (!bound_) {
    bound_ = true;
    if (engine::UIButton* button = getBtnTran.Get()) button->onClick.push_back([this] { OnClick(); });
  }
  SetBtnState();
}

// Null stands for collectable and shows the button; a sprite name shows that picture in its place,
// so one replaces the other.
void ClearanceRedPaperItem::ShowState(const char* sprite) {
  if (engine::GameObject* state = beforeGetTran.Get()) state->SetActive(sprite != nullptr);
  if (sprite) {
    if (engine::UISprite* picture = beforeGetSpite.Get()) picture->SetSpriteName(sprite);
  }
  if (engine::UIButton* button = getBtnTran.Get()) button->GetGameObject()->SetActive(sprite == nullptr);
}

void ClearanceRedPaperItem::SetBtnState() {
  PlayerData& profile = PlayerData::Instance();
  const std::vector<int> ids = profile.GetClearanceRedIds().value_or(std::vector<int>{});
  // The position in the record, not the table id, addresses the profile's states. Equal target
  // levels would share the first match, so the targets must differ.
  const auto found = std::find(ids.begin(), ids.end(), targetLevelId);
  if (found == ids.end()) {
    // The record was made from another table: this envelope has no state.
    engine::Log("ClearanceRedPaper: target level {} is not in the record", targetLevelId);
    ShowState("un_finish_gray");
    return;
  }
  index = static_cast<int>(found - ids.begin());
  const auto collectable = [this] {
    ShowState(nullptr);
    if (ClearanceRedPaper* screen = ClearanceRedPaper::Instance) screen->SetTipCount(screen->TipCount() + 1);
    AddActivityTipCount(1);
  };
  // Collected comes first: collecting resets the state to 0, and the level test further down would
  // otherwise offer the envelope again.
  if (profile.GetClearanceRedAlreadyIsGet(index) == 1) {
    ShowState("after_get");
  } else if (profile.GetClearanceRedState(index) == 1) {
    collectable();
  } else if (targetLevelId < profile.GetCurrentChallengeLevel()) {
    // The player must be past the target: with target 10, current level 10 stays locked and 11
    // unlocks. Saving the 1 lets later calls skip the level test.
    profile.SetClearanceRedState(index, 1);
    collectable();
  } else {
    ShowState("un_finish_gray");
  }
}

void ClearanceRedPaperItem::OnClick() {
  PlayerData& profile = PlayerData::Instance();
  // Only a collectable envelope pays, and only once.
  if (profile.GetClearanceRedAlreadyIsGet(index) == 1 || profile.GetClearanceRedState(index) != 1) return;
  // Both flags change before the payment, so a further press stops at the check above.
  profile.SetClearanceRedState(index, 0);
  profile.SetClearanceRedAlreadyIsGet(index, 1);
  for (size_t k = 0; k < awardTypeIds.size() && k < awardCount.size(); ++k) {
    profile.AddItemNum(static_cast<ItemType>(awardTypeIds[k]), awardCount[k]);
  }
  ShowState("after_get");
  if (ClearanceRedPaper* screen = ClearanceRedPaper::Instance) screen->SetTipCount(screen->TipCount() - 1);
  AddActivityTipCount(-1);
  StartSequence("CollectEffect", CollectEffect());
}

engine::Sequence ClearanceRedPaperItem::CollectEffect() {
  const auto play = [](engine::Ref<engine::ParticleSystem>& ref) {
    if (engine::ParticleSystem* effect = ref.Get()) effect->Play();
  };
  // The waits add up: the effects start 0, 0.1, 0.3 and 1.5 seconds into the sequence.
  play(uiDianjiPs);
  co_await engine::WaitForSeconds(0.1f);
  play(uiHongbaoPs);
  co_await engine::WaitForSeconds(0.2f);
  play(uiJinagliPs);
  co_await engine::WaitForSeconds(1.2f);
  play(uiFangkuangPs);
}

ClearanceRedPaper* ClearanceRedPaper::Instance = nullptr;

void ClearanceRedPaper::OnDestroy() {
  // A newer screen may have taken Instance over, and its pointer must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

void ClearanceRedPaper::SetTipCount(int value) {
  _tipCount = ClearanceRedPaperIsOpen() ? value : 0;
  ShowActivityRowTip(ActivityRow::ClearanceRedPaper, _tipCount >= 1);
}

void ClearanceRedPaper::InitData() {
  PlayerData& profile = PlayerData::Instance();
  if (profile.GetClearanceRedInit()) return;
  const ClearanceRedPaperData& table = ClearanceRedPaperData::Instance();
  std::vector<int> ids;
  for (int id = 1; id <= itemCount; ++id) ids.push_back(cell::Reader(table, "TargetLevel", id).Int());
  profile.SetClearanceRedIds(ids);
  // The three lists share one order: slot 0 belongs to table row 1.
  profile.SetClearanceRedState(std::vector<int>(itemCount, 0));
  profile.SetClearanceRedAlreadyIsGet(std::vector<int>(itemCount, 0));
  profile.SetClearanceRedInit(true);
}

void ClearanceRedPaper::Init() {
  Instance = this;
  // Starts the count afresh, since the rows below add themselves one by one.
  SetTipCount(0);
  if (engine::UIButton* close = closeButton.Get()) close->onClick.push_back([this] { Close(); });
  if (!ClearanceRedPaperIsOpen()) return;
  InitData();
  engine::SpawnPool& pool = engine::PoolManager::Pools("UIItemsPool");
  for (int i = 0; i < itemCount; ++i) {
    engine::GameObject* row = pool.Spawn("ClearanceRedPaperItem", ItemContainer.Get());
    row->SetName("ClearanceRePaperItem" + std::to_string(i));
    // The row takes presses on its dialog's input layer.
    row->SetLayerRecursively(GetGameObject()->Layer());
    // Rows run downwards: with the default ItemLength of 110 they stand at y 100, -10, -120, -230
    // and -340.
    row->GetTransform().SetLocalPosition({0.0f, 100.0f - ItemLength * static_cast<float>(i), 0.0f});
    row->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    itemTran = row;
    if (auto* item = row->GetComponent<ClearanceRedPaperItem>()) {
      itemScript = item;
      items_.emplace_back(item);
      item->Init(i + 1);
    }
  }
  if (engine::UIScrollView* area = scroll.Get()) area->SetContentLength(240.0f);
  UIBoxBase::Init();
}

void ClearanceRedPaper::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::ClearanceRedPaper);
}

void ClearanceRedPaper::Back() {
  Close();
}

void ClearanceRedPaper::Close() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

}  // namespace game
